#include "movie/zokxcrisofdec2manager.h"

#include "memory/zokxmemory.h"
#include "middleware/movie.h"

namespace {
zokxCriSofdec2Manager* g_manager = nullptr;
}

void zokxCriSofdec2Manager::Startup() {
  if (g_manager == nullptr) g_manager = new zokxCriSofdec2Manager();
}

void zokxCriSofdec2Manager::Shutdown() {
  delete g_manager;
  g_manager = nullptr;
}

zokxCriSofdec2Manager* zokxCriSofdec2Manager::Get() { return g_manager; }

zokxCriSofdec2Manager::~zokxCriSofdec2Manager() { delete player_; }

void zokxCriSofdec2Manager::Prepare() {
  if (player_ == nullptr) player_ = new mwmovie::Player();
}

void zokxCriSofdec2Manager::Stop() {
  if (player_ != nullptr) player_->Stop();
  if (playing_ != nullptr) *playing_ = zokxCriSofdec2Work{};
}

void zokxCriSofdec2Manager::StopImmediately() { Stop(); }

void zokxCriSofdec2Manager::Update() {
  if (player_ == nullptr) return;
  player_->Update();
  if (playing_ == nullptr) return;
  playing_->frame = player_->GetFrame();
  playing_->width = player_->GetWidth();
  playing_->height = player_->GetHeight();
  playing_->frameIndex = player_->GetFrameIndex();
}

void zokxCriSofdec2Manager::Draw(int32_t, int32_t, int32_t) {
  if (player_ != nullptr && player_->GetFrame() != nullptr) ++drawCount_;
}

bool zokxCriSofdec2Manager::IsFinished() const {
  if (player_ == nullptr) return true;
  const mwmovie::Status s = player_->GetStatus();
  return s == mwmovie::Status::Stop || s == mwmovie::Status::PlayEnd;
}

bool zokxCriSofdec2Manager::IsPaused() const { return player_ != nullptr && player_->IsPaused(); }

void zokxCriSofdec2Manager::Pause(bool on) {
  if (player_ != nullptr) player_->Pause(on);
}

void zokxCriSofdec2Manager::SetAudioTrack(int32_t track) {
  if (player_ != nullptr) player_->SetAudioTrack(track);
}

void zokxCriSofdec2Manager::SetFileRequestCallback(FileRequestFn fn, void* user) {
  if (player_ != nullptr) player_->SetFileRequestCallback(fn, user);
}

void zokxCriSofdec2Manager::SetLoop(int32_t value) {
  if (player_ != nullptr) player_->SetLoop(value > 0);
}

void zokxCriSofdec2Manager::SetVolume(float volume) {
  if (player_ != nullptr) player_->SetVolume(volume);
}

void zokxCriSofdec2Manager::PlayFile(zokxCriSofdec2Work* work, const char* path) {
  Prepare();
  playing_ = work;
  player_->SetFile(binder_, path);
  player_->Start();
}

void zokxCriSofdec2Manager::Start() {
  if (player_ != nullptr) player_->Start();
}
