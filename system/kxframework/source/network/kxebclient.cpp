#include "network/kxebclient.h"

void kxEbClient::Initialize() {
  pending_ = false;
  failedWhileBusy_ = false;
  hasResult_ = false;
  result_ = 0;
}

void kxEbClient::Update() {
  if (transport_ == nullptr) return;
  transport_->Update();
  if (pending_ && !transport_->IsBusy()) {
    pending_ = false;
    result_ = transport_->TakeResult();
    if (failedWhileBusy_ && result_ == 0) result_ = kFailed;
    failedWhileBusy_ = false;
    hasResult_ = true;
  }
}

bool kxEbClient::IsIdle() const { return !pending_; }

// A request that could not be started finishes at once with a failure (or,
// while another is in flight, makes that one's result a failure).
void kxEbClient::Began(bool started) {
  if (started) {
    pending_ = true;
    hasResult_ = false;
  } else if (pending_) {
    failedWhileBusy_ = true;
  } else {
    result_ = kFailed;
    hasResult_ = true;
  }
}

void kxEbClient::Start(int32_t mode, int32_t flags, const char* baseAddress, const char* appCode) {
  Began(transport_ != nullptr && transport_->Start(mode, flags, baseAddress, appCode));
}

void kxEbClient::Login(const void* /*reserved*/, const char* appCode, int32_t /*flags*/) {
  Began(transport_ != nullptr && transport_->Login(appCode));
}

void kxEbClient::SendAgreement(int32_t consent, const void* /*reserved*/, const char* appCode) {
  Began(transport_ != nullptr && transport_->SendAgreement(consent, appCode));
}

void kxEbClient::SendEvents(const zokxVector<kxEbEvent>& events, const void* /*reserved*/, const char* appCode) {
  Began(transport_ != nullptr && transport_->SendEvents(events, appCode));
}
