#include "kxstatetablescene.h"

void kxStateTableScene::CallHandler(int32_t phase) {
  if (table_ == nullptr || state_ < 0 || state_ >= stateCount_) return;
  if (Handler handler = table_[state_]) handler(this, phase);
}

void kxStateTableScene::Update() { CallHandler(kFrame); }

void kxStateTableScene::ChangeState(int32_t state) {
  CallHandler(kLeave);
  state_ = state;
  CallHandler(kEnter);
}
