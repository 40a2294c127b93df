#include "testfighter.h"

#include <algorithm>

#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"

namespace testsupport {

TestFighter::TestFighter() {
  GetActionManager().SetOwner(this);
  GetActionManager().BuildDefaultActions();
}

int32_t TestFighter::GetHealthConditionCount(int32_t id) const {
  auto it = conditions.find(id);
  return it != conditions.end() ? it->second : 0;
}

int32_t TestFighter::GetHealthConditionLevel(int32_t id) const { return GetHealthConditionCount(id); }

bool TestFighter::CurrentHitHasAttribute(int32_t bit) const {
  return std::find(hitAttributes.begin(), hitAttributes.end(), bit) != hitAttributes.end();
}

const kxMotionEventRecord* TestFighter::GetAnmMotionEvents(int32_t, int32_t* count) const {
  *count = static_cast<int32_t>(motionEvents.size());
  return motionEvents.empty() ? nullptr : motionEvents.data();
}

bool TestFighter::GetCoordWorldMatrix(const char* name, zokxMatrix44* out) const {
  auto it = bones.find(name);
  if (it == bones.end()) return false;
  *out = it->second;
  return true;
}

const kxAttachOffsetEntry* TestFighter::FindAttachOffset(const char* animationName, bool secondCharacter) const {
  auto it = attachOffsets.find(animationName);
  if (secondCharacter || it == attachOffsets.end()) return nullptr;
  entry_.animationName = it->first.c_str();
  entry_.rows = it->second.data();
  entry_.rowCount = static_cast<int32_t>(it->second.size());
  return &entry_;
}

void TestFighter::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  kxPlayer::OnActionChanged(previous, current);
  log.push_back("changed");
}

void TestFighter::Become(int32_t id) {
  kxPlayerActionManager& actions = GetActionManager();
  if (actions.IsPendingValid() != 0 && actions.GetPending().id == id) {
    // A request of the id already pending (the scenes ask for their poses
    // so) starts as the action manager's next update would start it.
    actions.ApplyRequest();
  } else if (!actions.RequestAction(id, 0)) {
    // An action whose start test refuses (a jump needs its take-off first)
    // is made current without starting it.
    actions.MakeRequestCurrent({id, 0, -1});
  } else {
    actions.ApplyRequest();
  }
  // The model plays no animation data, so a round pose (intro, win) the
  // stand-in takes is played out at once.
  if (auto* intro = IsKindOf<kxPlAct_BattleBegin>(actions.GetCurrentAction()))
    intro->phase = kxPlAct_BattleBegin::kDone;
  if (auto* win = IsKindOf<kxPlAct_BattleWin>(actions.GetCurrentAction())) win->phase = kxPlAct_BattleWin::kHeld;
}

void TestFighter::OpenCancel(uint32_t bits) {
  const kxCancelMaskEvent set{-1, bits, kxCancelMaskEvent::kSet, 0, 0};
  GetActionManager().AddInputCommand(&set);
}

RecordingAction::RecordingAction(TestFighter* fighter, const char* name, int32_t priority)
    : kxPlayerActionCommand(fighter, &fighter->GetActionManager(), name, priority), fighter_(fighter) {}

bool RecordingAction::Ctrl() {
  Log("Ctrl");
  return true;
}
void RecordingAction::Begin(int32_t, kxPlayerActionCommand*) { Log("Begin"); }
void RecordingAction::End(int32_t id, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(id, next);
  Log("End");
}
void RecordingAction::SetStartFrame(int32_t frame) {
  kxPlayerActionCommand::SetStartFrame(frame);
  Log("SetStartFrame");
}
void RecordingAction::PostBegin(int32_t, kxPlayerActionCommand*) { Log("PostBegin"); }
void RecordingAction::Log(const char* what) { fighter_->log.push_back(std::string(name) + "." + what); }

}  // namespace testsupport
