#include "battle/player/kxplayer_mode/kxplact_style_mode.h"

#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style_Mode, "kxPlAct_Style_Mode", kxPlAct_SpecialMove);

kxPlAct_Style_Mode::kxPlAct_Style_Mode(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), player(IsKindOf<kxPlayer_ModeStyle>(owner)) {}

bool kxPlAct_Style_Mode::IsExecutable(int32_t button) {
  if (player == nullptr) return false;
  const int32_t c = player->GetModeState(), r = modeRank;
  const bool goingUp = c != 2 && (r == c + 1 || r == c + 2);
  if (!goingUp) {
    if (r != c) return false;
    if (interruptMotionID == 0 && player->GetGauge() > 0.0f) return false;
  }
  // Up by one mode costs the hold of the gauge; 0 -> 2 at once checks none.
  if (r == c + 1 && !player->HasGauge(checkConsumption)) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_Style_Mode::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (player != nullptr) {
    player->SetTimeMode(0, 1.0f, nullptr);
    const int32_t c = player->GetModeState(), r = modeRank;
    if (c == r - 1 || c == r - 2) {
      SetStartAnimationId(startMotionID);
    } else if (r == 0) {
      SetStartAnimationId(startMotionID);
      player->EndMode();
    } else if (player->GetGauge() >= 0.0f && interruptMotionID != 0) {
      SetStartAnimationId(interruptMotionID);
      player->EndMode();
    }
  }
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_Style_Mode::End(int32_t nextId, kxPlayerActionCommand* next) {
  // The mode starts when the action ends, whatever ends it.
  if (player != nullptr && GetStartAnimationId() == startMotionID) {
    if (modeRank == 1)
      player->StartMode1();
    else if (modeRank == 2)
      player->StartMode2();
  }
  kxPlAct_SpecialMove::End(nextId, next);
}

bool kxPlAct_Style_Mode::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "modeRank", &modeRank);
  kxSpmData::ReadAnimationId(element, "startMotionID", &startMotionID);
  kxSpmData::ReadAnimationId(element, "interruptMotionID", &interruptMotionID);
  int32_t consumption = 0;
  if (kxSpmData::ReadInt(element, "checkConsumption", &consumption)) checkConsumption = static_cast<float>(consumption);
  if (modeRank == 0 && player != nullptr) {
    int32_t actionId = 0;
    if (kxSpmData::ReadActionId(element, "actID", &actionId)) player->SetModeEndAction(actionId);
  }
  return kxPlAct_SpecialMove::ReadParameters(element);
}
