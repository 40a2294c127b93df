#include "testfighter.h"

#include <algorithm>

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
  // An action whose start test refuses (a jump needs its take-off first)
  // is made current without starting it.
  if (!GetActionManager().RequestAction(id, 0)) {
    GetActionManager().MakeRequestCurrent({id, 0, -1});
    return;
  }
  GetActionManager().ApplyRequest();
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
