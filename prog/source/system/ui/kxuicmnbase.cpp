#include "system/ui/kxuicmnbase.h"

void kxUiCmnBase::Ctrl() {
  switch (state) {
    case kCmnOpenStart: StateOpenStart(); break;
    case kCmnOpening: StateOpening(); break;
    case kCmnOpen: StateOpen(); break;
    case kCmnClosing: StateClosing(); break;
    default: break;
  }
  kxUiObjectBase::Ctrl();
}

void kxUiCmnBase::ResetState() {
  kxUiObjectBase::ResetState();
  active_ = 0;
  closing_ = 0;
  result_ = 0;
}

void kxUiCmnBase::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    state = kCmnOpening;
  } else if (kind == kRequestClose) {
    state = kCmnClosing;
  }
}
