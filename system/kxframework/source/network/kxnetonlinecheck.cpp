#include "network/kxnetonlinecheck.h"

#include <chrono>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "net/net.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

// Between two rounds the thread waits this long (or until stopped), so that
// watching the connection costs next to nothing.
std::atomic<uint32_t> g_roundPause{500};

uint32_t ThreadEntry(void* self) {
  static_cast<kxNetOnlineCheck*>(self)->Run();
  return 0;
}

}  // namespace

void kxNetOnlineCheck::SetRoundPause(uint32_t milliseconds) { g_roundPause.store(milliseconds); }

kxNetOnlineCheck::kxNetOnlineCheck() { zorxInitThread(&thread_); }

kxNetOnlineCheck::~kxNetOnlineCheck() { Stop(); }

void kxNetOnlineCheck::Start() {
  Stop();
  done_.store(0);
  offline_.store(0);
  threadStarted_ = 0;
  stop_.store(0);
  logOnError_ = 0;
  status_.store(0);
  zorxInitThread(&thread_);
  threadStarted_ =
      zorxCreateThread(&thread_, &ThreadEntry, this, 0, kStackSize, 0, "kxNetOnlineCheckThread", -1) == 1 ? 1 : 0;
}

void kxNetOnlineCheck::Stop() {
  if (threadStarted_ == 0) return;
  {
    std::lock_guard<std::mutex> guard(wakeLock_);
    stop_.store(1);
  }
  wake_.notify_all();
  zorxJoinThread(&thread_);
  zorxCloseThread(&thread_);
  threadStarted_ = 0;
}

void kxNetOnlineCheck::Run() {
  while (stop_.load() == 0) {
    if (platform::net::IsConnected()) {
      offline_.store(0);
      status_.store(0);
    } else if (offline_.load() == 0) {
      // One forced attempt per loss; the flag clears when the connection
      // comes back.
      if (!platform::net::CheckConnection()) {
        offline_.store(1);
        status_.store(kFailedStatus);
      }
    }
    const uint32_t pause = g_roundPause.load();
    if (pause == 0) continue;
    std::unique_lock<std::mutex> guard(wakeLock_);
    wake_.wait_for(guard, std::chrono::milliseconds(pause), [this] { return stop_.load() != 0; });
  }
}

void kxNetOnlineCheck::Update() {
  logOnError_ = 0;
  if (zokxSystem* system = zokxSystem::Get(); system != nullptr && system->GetPlayerDevice(0) < 0) {
    system->AssignPlayerDevices(0);
    if (kxUiManager* ui = kxFramework::Get().uiManager; ui != nullptr && ui->padInput != nullptr)
      ui->padInput->ResetSlots();
  }
  namespace gs = platform::gameservice;
  if (!gs::IsRunning() || !gs::IsValidId(gs::GetUserId())) logOnError_ = kNotLoggedOn;
  done_.store(1);
}
