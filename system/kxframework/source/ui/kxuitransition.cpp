#include "ui/kxuitransition.h"

#include <algorithm>

// The table's operations call the virtual operations, so an owner's
// overrides take effect.
class kxUiTransitionTable {
 public:
  template <void (kxUiTransition::*Method)()>
  static void* Call(void* context) {
    (static_cast<kxUiTransition*>(context)->*Method)();
    return nullptr;
  }
  static const kxStateTableEntry kEntries[4];
};

const kxStateTableEntry kxUiTransitionTable::kEntries[4] = {
    {kxUiTransition::kOpening, &Call<&kxUiTransition::EnterOpening>, &Call<&kxUiTransition::StepOpening>, nullptr,
     nullptr},
    {kxUiTransition::kOpened, &Call<&kxUiTransition::EnterOpened>, nullptr, nullptr, nullptr},
    {kxUiTransition::kClosing, &Call<&kxUiTransition::EnterClosing>, &Call<&kxUiTransition::StepClosing>, nullptr,
     nullptr},
    {kxUiTransition::kClosed, &Call<&kxUiTransition::EnterClosed>, nullptr, nullptr, nullptr},
};

kxUiTransition::kxUiTransition() {
  table.count = 4;
  table.entries = kxUiTransitionTable::kEntries;
  Request(kOpening);
}

void kxUiTransition::Open() {
  Request(kOpening);
  OnOpenRequested();
}

void kxUiTransition::Close() {
  if (table.current != nullptr && (table.current->phase == kClosing || table.current->phase == kClosed)) return;
  Request(kClosing);
  OnCloseRequested();
}

void kxUiTransition::Step() { UpdateStateTable(&table, this); }

int32_t kxUiTransition::GetPhase() const {
  if (table.requested != nullptr) return table.requested->phase;
  return table.current != nullptr ? table.current->phase : -1;
}

void kxUiTransition::EnterOpening() {
  counter = 0;
  progress = 0.0f;
  OnProgress(0.0f);
  OnOpeningEntered();
}

void kxUiTransition::StepOpening() {
  ++counter;
  if (counter < steps) {
    if (progress < maximum) {
      const float value = steps != 0 ? std::min(maximum, progress + maximum / static_cast<float>(steps)) : maximum;
      OnProgress(value);
      progress = value;
    }
  } else {
    Request(kOpened);
    OnProgress(maximum);
  }
  OnOpenStep();
}

void kxUiTransition::EnterOpened() {
  progress = maximum;
  counter = 0;
  OnProgress(maximum);
  OnOpenedEntered();
}

void kxUiTransition::EnterClosing() {
  counter = steps;
  OnClosingEntered();
}

void kxUiTransition::StepClosing() {
  --counter;
  if (counter > 0) {
    if (progress > 0.0f) {
      const float value = steps != 0 ? std::max(0.0f, progress - 1.0f / static_cast<float>(steps)) : 1.0f;
      OnProgress(value);
      progress = value;
    }
  } else {
    Request(kClosed);
    OnProgress(0.0f);
  }
  OnCloseStep();
}

void kxUiTransition::EnterClosed() {
  counter = 0;
  progress = 0.0f;
  OnProgress(0.0f);
  OnClosedEntered();
}
