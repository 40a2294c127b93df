#include "network/kxnetstartup.h"

#include "eos/kxeos.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "network/kxnetonlinecheck.h"

namespace {

bool LoggedOn() {
  namespace gs = platform::gameservice;
  return gs::IsRunning() && gs::IsValidId(gs::GetUserId());
}

}  // namespace

void kxNetStartup::Start() {
  error_ = 0;
  detail_ = 0;
  Enter(kPlatformLogOn);
}

void kxNetStartup::Fail(int32_t error, int32_t detail) {
  error_ = error;
  detail_ = detail;
  state_ = kFinished;
}

void kxNetStartup::Enter(int32_t state) {
  state_ = state;
  switch (state) {
    case kPlatformLogOn:
      if (kxNetOnlineCheck* check = kxFramework::Get().onlineCheck) check->Start();
      break;
    case kServicesLogIn: {
      kxEos* eos = kxEos::Get(false);
      if (eos != nullptr && eos->IsConnectLoggedIn()) {
        state_ = kFinished;
        break;
      }
      const int32_t result = eos != nullptr ? eos->ConnectLogin() : kxEos::kNotInitialized;
      if (result != kxEos::kOk && result != kxEos::kWaitingForTicket)
        Fail(kLogInFailed, eos != nullptr ? eos->error : kxEos::kNotInitialized);
      break;
    }
    default: break;
  }
}

void kxNetStartup::Update() {
  switch (state_) {
    case kPlatformLogOn:
      if (kxNetOnlineCheck* check = kxFramework::Get().onlineCheck) check->Update();
      if (LoggedOn()) {
        Enter(kServicesLogIn);
      } else {
        Fail(kNotLoggedOn, -1);
      }
      break;
    case kServicesLogIn: {
      kxEos* eos = kxEos::Get(false);
      if (eos == nullptr) {
        Fail(kLogInFailed, kxEos::kNotInitialized);
        break;
      }
      if (eos->pending != kxEos::kNone) break;
      if (eos->error == 0 && eos->detail == 0) {
        state_ = kFinished;
      } else {
        Fail(kLogInFailed, eos->error);
      }
      break;
    }
    default: break;
  }
}

void kxNetStartup::Stop() {
  kxEos* eos = kxEos::Get(false);
  if (eos == nullptr || !eos->IsConnectLoggedIn()) return;
  if (eos->ConnectLogout() != kxEos::kOk) {
    error_ = kLogInFailed;
    detail_ = eos->error;
  }
}
