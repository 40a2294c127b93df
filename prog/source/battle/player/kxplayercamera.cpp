#include "battle/player/kxplayercamera.h"

#include "animation/zokxanm.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

namespace {

kxPlayerCameraWords g_words[2];

// The words of the fighter's duel side; null for a fighter without one.
const kxPlayerCameraWords* WordsOf(const kxPlayer* fighter) {
  if (fighter == nullptr) return nullptr;
  const int32_t side = fighter->GetSide();
  return side == 0 || side == 1 ? &g_words[side] : nullptr;
}

}  // namespace

kxPlayerCameraWords& kxGetPlayerCameraWords(int32_t side) { return g_words[side == 1 ? 1 : 0]; }

void kxResetPlayerCameraWords() {
  g_words[0] = kxPlayerCameraWords{};
  g_words[1] = kxPlayerCameraWords{};
}

bool kxPlayerIsSmashCamera(const kxPlayer* fighter) {
  const kxPlayerCameraWords* w = WordsOf(fighter);
  return w != nullptr && w->smashCamera != 0;
}

bool kxPlayerFindHitResult(const kxPlayer* fighter, zokxAnm** anm, float* inTime, float* outTime) {
  const kxPlayerCameraWords* w = WordsOf(fighter);
  if (w == nullptr || w->anmCameraOn == 0 || w->cameraAnm == nullptr || w->cameraAnm->camera == nullptr) return false;
  if (anm != nullptr) *anm = w->cameraAnm;
  if (inTime != nullptr) *inTime = w->anmInTime;
  if (outTime != nullptr) *outTime = w->anmOutTime;
  return true;
}

void kxPlayerGetCameraFocus(const kxPlayer* fighter, zokxVector3* out) {
  if (fighter == nullptr || out == nullptr) return;
  fighter->GetPosition(out);
  out->z += fighter->GetBodyHeight() * 0.65f;
}

kxCharacterBase* kxPlayerGetPartnerCharacter(const kxPlayer* fighter) {
  if (fighter == nullptr) return nullptr;
  const uint32_t id = fighter->GetPartnerObjectId();
  if (id == static_cast<uint32_t>(-1)) return nullptr;
  const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  kxGameObject* object = characters != nullptr ? characters->Find(id) : nullptr;
  auto* partner = dynamic_cast<kxCharacterBase*>(object);
  return partner != fighter ? partner : nullptr;
}

void kxGetCameraCentre(const kxPlayer* fighter, zokxVector3* out) { kxPlayerGetCameraFocus(fighter, out); }

float kxPlayerGetCameraTransitionTime(const kxPlayer* fighter) {
  const kxPlayerCameraWords* w = WordsOf(fighter);
  return w != nullptr ? w->cameraTransitionTime : -1.0f;
}

int32_t kxPlayerGetScreenSide(const kxPlayer* fighter) {
  const kxPlayerCameraWords* w = WordsOf(fighter);
  return w != nullptr ? w->screenSide : 0;
}

int32_t kxPlayerGetReverseCamera(const kxPlayer* fighter) {
  const kxPlayerCameraWords* w = WordsOf(fighter);
  return w != nullptr ? w->reverseCamera : 0;
}
