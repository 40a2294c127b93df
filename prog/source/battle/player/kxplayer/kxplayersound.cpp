// The fighter's sounds and voices as the hit code plays them, its screen
// blur, its guard spark and its item count: the least of these operations
// that the hit application needs. Positional sounds play at the fighter
// (or a given point), flat while a battle direction of kind 6 runs; a voice
// is silent while the fighter's voices are off or another side's time stop
// holds it.

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "sound/kxsndsys.h"

namespace {

constexpr int32_t kGuardSound = 4129;
constexpr int32_t kLayeredSound = 4096;
constexpr int32_t kLayeredSoundParam = -400;
// Guard sparks: guarding with the guard flag, a heavy or great-heart hit,
// any other hit.
constexpr int32_t kSparkGuard = 41;
constexpr int32_t kSparkHeavy = 38;
constexpr int32_t kSparkNormal = 37;

}  // namespace

void kxPlayer::PlaySoundAt(int32_t id, const zokxVector3* at) {
  if (id < 0) return;
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  if (IsDirectionKind6Running())
    sound->PlayFlat(id, 1.0f, 0);
  else
    sound->PlayAt(id, at != nullptr ? *at : GetPositionRef(), nullptr, 0, -1);
}

void kxPlayer::PlaySound(int32_t id, int32_t param) {
  if (id < 0) return;
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  if (IsDirectionKind6Running())
    sound->PlayFlat(id, 1.0f, param);
  else
    sound->PlayAt(id, GetPositionRef(), nullptr, param, -1);
}

void kxPlayer::PlaySoundFlat(int32_t id) {
  if (id < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

int32_t kxPlayer::PlayVoiceSlot(int32_t id, int32_t flat, float volume) {
  (void)volume;
  if (m_voiceEnabled == 0 || IsTimeStopped() || id < 0) return -1;
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return -1;
  const int32_t mode = IsDirectionKind6Running() || flat != 0 ? 1 : 0;
  return sound->PlayVoice(id, m_side, mode, GetPositionRef());
}

int32_t kxPlayer::PlayVoiceSlotOnce(int32_t id) {
  const int32_t slot = PlayVoiceSlot(id, 0, 1.0f);
  m_voiceEnabled = 0;
  return slot;
}

void kxPlayer::PlayHitSound(int32_t kind) {
  if (kind == 0) PlaySoundAt(kGuardSound);
}

void kxPlayer::PlayLayeredSound4096() {
  PlaySound(kLayeredSound, kLayeredSoundParam);
  PlaySoundAt(kLayeredSound);
}

void kxPlayer::PlayHitSpark() {
  if (m_playerDamage == nullptr) return;
  const kxDamageInfo& hit = m_playerDamage->GetCurrentHit();
  const int32_t effect = m_guardFlag != 0                                  ? kSparkGuard
                         : hit.attributes.Has(8) || hit.attributes.Has(29) ? kSparkHeavy
                                                                           : kSparkNormal;
  GetEffects()->PlayAt(effect, nullptr, hit.hitPosition, 0, -1);
}

void kxPlayer::StartScreenBlur(int32_t frames, float x, float y, float strength, float falloff) {
  if (m_screenBlurFrames != 0) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetBlurEnabled(0, 1);
  env.SetBlurAtScreenPoint(0, x, y, strength > 0.0f ? strength : 30.0f, falloff > 0.0f ? falloff : 0.4f, 1.0f);
  m_screenBlurFrames = frames;
}

int32_t kxPlayer::GetItemCount() { return itemStock.GetCount(1); }
