#include "adventure/base/kxstatetabletask.h"

kxStateTableTask::kxStateTableTask(const State* table, int32_t stateCount)
    : stateCount_(table != nullptr ? stateCount : 0), table_(table) {}

kxStateTableTask::kxStateTableTask(int heapId, const State* table, int32_t stateCount)
    : kxTaskBase(heapId), stateCount_(table != nullptr ? stateCount : 0), table_(table) {}

void kxStateTableTask::RunStates() {
  PreUpdate();
  if (changeRequested_ != 0) {
    if (IsValid(current_) && table_[current_].leave != nullptr) table_[current_].leave(this);
    current_ = next_;
    changeRequested_ = 0;
    framesInState_ = 0;
    if (IsValid(current_) && table_[current_].enter != nullptr) table_[current_].enter(this);
  }
  BeginStep();
  if (IsValid(current_) && table_[current_].update != nullptr) table_[current_].update(this);
  EndStep();
  ++framesInState_;
  ++totalFrames_;
}

void kxStateTableTask::RequestState(int32_t index) {
  next_ = index;
  changeRequested_ = 1;
}

const char* kxStateTableTask::GetStateName() const { return IsValid(current_) ? table_[current_].name : nullptr; }

void kxStateTableTask::RunDraw() {
  if (IsValid(current_) && table_[current_].draw != nullptr) table_[current_].draw(this);
}
