// The join of the motion events a work step put off, and the placement
// beside the opponent that the warp events use.
//
// The animation-and-move and after-collision steps of both sides (and of
// their support characters) may run at the same time on their control
// threads, each allowed to touch only its own character. A motion event
// that reaches beyond the fighter records a copy of itself instead; the
// duel manager's join after the step (priorities 22 and 37) runs every
// character's records on the main thread: side 0's fighter, its support
// character, then side 1's, each in record order. The inline path records
// the same way, so a threaded and an inline run do the same work in the
// same order.

#include <cmath>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "zokxsystem.h"

namespace {
kxPlayerCaptionHooks g_captionHooks;
}  // namespace

void kxSetPlayerCaptionHooks(const kxPlayerCaptionHooks* hooks) {
  g_captionHooks = hooks != nullptr ? *hooks : kxPlayerCaptionHooks();
}

const kxPlayerCaptionHooks& kxGetPlayerCaptionHooks() { return g_captionHooks; }

int32_t kxmotion::DisplayFrames(int32_t n) {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate =
      system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
  return static_cast<int32_t>(static_cast<float>(n) * static_cast<float>(rate) / 30.0f);
}

bool kxPlayer::DeferMotionEvent(MotionEventHandler handler, const kxMotionEventRecord* event,
                                const kxMotionEventRecord* next) {
  if (event == nullptr || kxPlayerCurrentStepOwner() == nullptr) return false;
  DeferredMotionEvent record{};
  record.handler = handler;
  record.event = *event;
  record.hasNext = next != nullptr ? 1 : 0;
  if (next != nullptr) record.next = *next;
  record.source = event;
  m_deferredMotionEvents.push_back(record);
  return true;
}

void kxPlayer::RunDeferredMotionEvents() {
  if (m_deferredMotionEvents.empty()) return;
  zokxVector<DeferredMotionEvent> records;
  records.swap(m_deferredMotionEvents);
  for (const DeferredMotionEvent& r : records) {
    if ((this->*r.handler)(&r.event, r.hasNext != 0 ? &r.next : nullptr) == 0) RearmMotionEvent(r.source);
  }
}

void kxPlayer::ResetForRound() {
  m_motionEvents = kxPlayerMotionEventState();
  m_deferredMotionEvents.clear();
}

// ---- Placement beside the opponent ----

int32_t kxPlayer::FindSpotNearEnemy(float angle, float distance, float height, int32_t ownDirection, int32_t mask,
                                    int32_t useT0, zokxVector3* out) const {
  (void)mask;
  const kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr || out == nullptr) return 0;
  const kxCharacterBase& reference = ownDirection != 0 ? static_cast<const kxCharacterBase&>(*this) : *opponent;
  zokxVector3 d = reference.GetMoveDirection();
  d.Set(-d.x, -d.y, -d.z);
  const float length = d.Length();
  if (length <= 0.0f) return 0;
  d.Set(d.x / length, d.y / length, d.z / length);
  zokxVector3 base = opponent->GetMotionEventState().postCtrlPosition;
  zokxVector3 t0;
  if (useT0 != 0 && opponent->GetT0Position(&t0) != 0) base = t0;
  // A bigger opponent pushes the spot out by the difference of the radii.
  const float radii = opponent->GetBodyCapsuleRadius() - GetBodyCapsuleRadius();
  if (radii > 0.0f) distance += radii;
  // About the opponent's up axis (z).
  const float r = angle * 3.14159265f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  const zokxVector3 turned(d.x * c - d.y * s, d.x * s + d.y * c, d.z);
  out->Set(base.x + turned.x * distance, base.y + turned.y * distance, base.z + turned.z * distance + height);
  return 1;
}

void kxPlayer::WarpNearEnemy(float angle, float distance, float height, int32_t ownDirection, int32_t mask,
                             int32_t useT0) {
  zokxVector3 spot;
  if (FindSpotNearEnemy(angle, distance, height, ownDirection, mask, useT0, &spot) != 0) {
    SetPosition(spot);
    SetGroundPosition(spot);
  }
  const kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  zokxVector3 d;
  zokxVector3::Sub(opponent->GetPositionRef(), d, GetPositionRef());
  d.z = 0.0f;
  const float length = d.Length();
  if (length <= 0.0f) return;
  d.Set(d.x / length, d.y / length, 0.0f);
  SetDirection(d, true);
  SetSubDirection(d);
}
