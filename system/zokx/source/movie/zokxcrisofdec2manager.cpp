#include "movie/zokxcrisofdec2manager.h"

#include "memory/zokxmemory.h"
#include "middleware/movie.h"
#include "os/os.h"
#include "zokxsystem.h"

namespace {
zokxCriSofdec2Manager* g_movieManager = nullptr;
}

void zokxCriSofdec2Manager::Create() {
  if (g_movieManager == nullptr) g_movieManager = new zokxCriSofdec2Manager();
}

void zokxCriSofdec2Manager::Destroy() {
  if (g_movieManager != nullptr) g_movieManager->Close();
  delete g_movieManager;
  g_movieManager = nullptr;
}

zokxCriSofdec2Manager* zokxCriSofdec2Manager::Get() { return g_movieManager; }

zokxCriSofdec2Manager::~zokxCriSofdec2Manager() { delete player_; }

void zokxCriSofdec2Manager::Prepare() {
  if (player_ == nullptr) {
    player_ = new mwmovie::Player();
    if (work_.dataChannel != -1) player_->SetDataChannel(work_.dataChannel);
  }
}

void zokxCriSofdec2Manager::Start(mwfs::Binder* binder, const char* path) {
  if (player_ == nullptr) return;
  player_->SetFile(binder, path);
  player_->Start();
}

void zokxCriSofdec2Manager::Restart() {
  if (player_ != nullptr) player_->Start();
}

void zokxCriSofdec2Manager::Stop() {
  if (player_ == nullptr) return;
  player_->Stop();
  work_.frame = nullptr;
  work_.frameIndex = -1;
}

uint32_t zokxCriSofdec2Manager::CloseWaitMilliseconds() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return 2000 / rate;
}

void zokxCriSofdec2Manager::Close() {
  if (player_ == nullptr) return;
  player_->Stop();
  // Two frame times for the kit to let go of the frames it handed out.
  os::Sleep(CloseWaitMilliseconds());
  work_.frame = nullptr;
  work_.width = 0;
  work_.height = 0;
  work_.frameIndex = -1;
  delete player_;
  player_ = nullptr;
}

void zokxCriSofdec2Manager::Update() {
  if (player_ == nullptr) return;
  player_->Update();
  work_.frame = player_->GetFrame();
  work_.width = player_->GetWidth();
  work_.height = player_->GetHeight();
  work_.frameIndex = player_->GetFrameIndex();
}

void zokxCriSofdec2Manager::Draw() {
  if (player_ != nullptr && player_->GetFrame() != nullptr) ++drawCount_;
}

bool zokxCriSofdec2Manager::IsStopped() const {
  if (player_ == nullptr) return false;
  const mwmovie::Status s = player_->GetStatus();
  return s == mwmovie::Status::Stop || s == mwmovie::Status::PlayEnd;
}

bool zokxCriSofdec2Manager::IsPaused() const { return player_ != nullptr && player_->IsPaused(); }

void zokxCriSofdec2Manager::SetPause(bool on) {
  if (player_ != nullptr) player_->Pause(on);
}

void zokxCriSofdec2Manager::SetAudioTrack(int32_t track) {
  if (player_ != nullptr) player_->SetAudioTrack(track);
}

void zokxCriSofdec2Manager::SetDataRequestCallback(DataRequestFn fn, void* user) {
  if (player_ != nullptr) player_->SetFileRequestCallback(fn, user);
}

void zokxCriSofdec2Manager::SetDataChannel(int32_t channel) {
  work_.dataChannel = channel;
  if (player_ != nullptr) player_->SetDataChannel(channel);
}

void zokxCriSofdec2Manager::SetVolume(float volume) {
  if (player_ != nullptr) player_->SetVolume(volume);
}
