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

#include "battle/duelmanager/kxdueltimermanager.h"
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

// A fighter's own timed command ("ME_GENERIC_TIMING", its name in the
// text): commands may change the fighter's action table and reach the HUD,
// so they run in the join after the work step.
// Two commands belong to every fighter: "GRAVITY_RATE" and "LINK_NOTIFY";
// the others are the fighter's own.
int32_t kxPlayer::OnME_GENERIC_TIMING(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return 1;
  KX_DEFER_MOTION_EVENT(ME_GENERIC_TIMING);
  const kxmotion::Field name(event->text);
  if (name.Is("GRAVITY_RATE")) {
    ExecGravityRateEvent(event);
  } else if (name.Is("LINK_NOTIFY")) {
    ExecLinkNotifyEvent();
  } else {
    ExecMotionCommand(event, next);
  }
  return 1;
}

bool kxPlayer::ExecGravityRateEvent(const kxMotionEventRecord* event) {
  if (event == nullptr) return false;
  SetGravityRates(event->a0, kxDuelSpeedRate);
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
