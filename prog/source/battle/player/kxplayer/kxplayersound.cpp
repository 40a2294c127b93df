// The fighter's sounds and voices, its screen blur and its guard spark.
// Positional sounds play at the fighter (or a given point), flat while a
// battle direction of kind 6 runs; a voice is silent while the fighter's
// voices are off or another side's time stop holds it. Damage cries pass
// the damage voice gate.

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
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
// The share of the sideways vector a spark's direction is turned by.
constexpr float kSparkTurn = 0.45f;
// Damage cries: the light one and the one of the blown and crash reactions
// (actions 27 to 33); none while the fighter lies down (action 20). Cries
// of ordinary hits wait 20 gate ticks; the side's speaking lines of tag 11
// stop for a cry.
constexpr int32_t kVoiceDamageLight = 8246;
constexpr int32_t kVoiceDamageBlown = 8252;
constexpr int32_t kActDmgDown = 20;
constexpr int32_t kActDmgBlownFirst = 27;
constexpr int32_t kActDmgBlownLast = 33;
constexpr int32_t kDamageVoiceCooldown = 20;
constexpr int32_t kCutVoiceTag = 11;
// Floor attributes keep the material bits.
constexpr uint32_t kFloorMaterialMask = 0xF0F0F0;
constexpr int32_t kHitSoundFloor = 3;

}  // namespace

void kxPlayer::PlaySoundAt(int32_t id, const zokxVector3* at) {
  if (id < 0) return;
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  if (IsDirectionKind6Running())
    sound->PlayFlat(id, 1.0f, 0);
  else
    sound->PlayAtMoving(id, at != nullptr ? *at : GetPositionRef(), GetMovement().displacement);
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
  if (IsDirectionKind6Running() || flat != 0) return sound->PlayVoiceFlat(id, m_side, 0, 0.0f, volume, 0);
  if (isSupport != 0) return sound->PlaySupportVoice(id, m_side, GetPositionRef());
  return sound->PlayVoice(id, m_side, 0, GetPositionRef());
}

int32_t kxPlayer::PlayVoiceSlotOnce(int32_t id) {
  const int32_t slot = PlayVoiceSlot(id, 0, 1.0f);
  m_voiceEnabled = 0;
  return slot;
}

void kxPlayer::PlayHitSound(int32_t kind) {
  if (kind == 0) PlaySoundAt(kGuardSound);
  if (kind == kHitSoundFloor) PlayFloorSound();
}

void kxPlayer::PlayFloorSound() {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  const uint32_t floor = static_cast<uint32_t>(GetGroundAttribute()) & kFloorMaterialMask;
  sound->PlayFloorSound(GetCharaId(), m_costume, floor, GetPositionRef());
}

void kxPlayer::PlayDamageVoice() {
  if (m_skipNextDamageVoice != 0) {
    m_skipNextDamageVoice = 0;
    return;
  }
  const int32_t action = actionManager_.GetCurrentId();
  if (action == kActDmgDown) return;
  int32_t id = kVoiceDamageLight;
  int32_t force = 0;
  if (action >= kActDmgBlownFirst && action <= kActDmgBlownLast) {
    id = kVoiceDamageBlown;
    force = 1;
  } else {
    // The draw keeps both peers' generators in step whether or not a
    // voice plays.
    (void)Rand();
  }
  if (m_damageVoiceGate.TryPass(id, kDamageVoiceCooldown, force, 0) == 0) return;
  PlayVoiceSlot(id, 0, 1.0f);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->CutSideVoices(m_side, kCutVoiceTag);
}

void kxPlayer::UpdateVoiceGates() {
  if (!kxGame::IsEvenDuelFrame()) return;
  m_damageVoiceGate.Tick();
  m_hitVoiceGate.Tick();
  if (IsKindOf<kxPlAct_Damage>(actionManager_.GetCurrentAction()) == nullptr) m_damageVoiceGate.Arm();
}

void kxPlayer::PlayLayeredSound4096() {
  PlaySound(kLayeredSound, kLayeredSoundParam);
  PlaySoundAt(kLayeredSound);
}

void kxPlayer::PlayHitSpark() {
  if (m_playerDamage == nullptr) return;
  PlayHitSparkFor(m_playerDamage->GetCurrentHit());
}

void kxPlayer::PlayHitSparkFor(const kxDamageInfo& hit) {
  const int32_t effect = m_guardFlag != 0                                  ? kSparkGuard
                         : hit.attributes.Has(8) || hit.attributes.Has(29) ? kSparkHeavy
                                                                           : kSparkNormal;
  // At the hit kept in front of the fighter, world up as up, the facing
  // turned a little about the vertical (the other way when mirrored).
  zokxVector3 at;
  KeepPointInFront(&at, hit.hitPosition);
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  zokxVector3 forward = GetFacingShown();
  const float length = forward.Length();
  if (length > 0.0f) forward = zokxVector3(forward.x / length, forward.y / length, forward.z / length);
  const zokxVector3 side(up.y * forward.z - up.z * forward.y, up.z * forward.x - up.x * forward.z,
                         up.x * forward.y - up.y * forward.x);
  const float turn = m_facing != 0 ? -kSparkTurn : kSparkTurn;
  const zokxVector3 direction(forward.x + side.x * turn, forward.y + side.y * turn, forward.z + side.z * turn);
  GetEffects()->PlayDirected(effect, nullptr, at, up, &direction, -1);
}

void kxPlayer::StartScreenBlur(int32_t frames, float x, float y, float strength, float falloff) {
  if (m_screenBlurFrames != 0) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetBlurEnabled(0, 1);
  env.SetBlurAtScreenPoint(0, x, y, strength > 0.0f ? strength : 30.0f, falloff > 0.0f ? falloff : 0.4f, 1.0f);
  m_screenBlurFrames = frames;
}
