#include "middleware/movie.h"

#include <cstdlib>
#include <cstring>

#include "middleware/mwfs.h"
#include "os/os.h"

namespace mwmovie {

namespace {

uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

}  // namespace

Player::Player() = default;
Player::~Player() { Release(); }

void Player::SetFile(mwfs::Binder* binder, const char* path) {
  binder_ = binder;
  std::strncpy(path_, path != nullptr ? path : "", sizeof(path_) - 1);
  path_[sizeof(path_) - 1] = '\0';
}

void Player::SetFileRequestCallback(FileRequestFn fn, void* user) {
  fileRequest_ = fn;
  fileRequestUser_ = user;
}

void Player::Release() {
  std::free(data_);
  data_ = nullptr;
  width_ = height_ = frameCount_ = frameDuration_ = 0;
  frameIndex_ = -1;
}

bool Player::Open(mwfs::Binder* binder, const char* path) {
  Release();
  mwfs::StdioFile* file = mwfs::StdioOpen(binder, path, mwfs::StdioMode::Read);
  if (file == nullptr) return false;
  const int64_t size = mwfs::StdioGetFileSize(file);
  bool ok = size >= kMovieHeaderSize && static_cast<uint64_t>(size) <= kMovieMaxBytes;
  if (ok) {
    data_ = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
    ok = data_ != nullptr && mwfs::StdioRead(file, size, data_, size) == size;
  }
  mwfs::StdioClose(file);
  if (ok) {
    const uint64_t w = ReadU32(data_ + 8), h = ReadU32(data_ + 12), n = ReadU32(data_ + 16);
    const uint32_t duration = ReadU32(data_ + 20);
    // A frame must fit the size limit; checked by division, so that no
    // product of the two 32-bit sides can wrap the 64-bit frame size.
    const bool frameFits = w != 0 && h != 0 && w <= kMovieMaxBytes / 4 / h;
    const uint64_t frameBytes = frameFits ? w * h * 4 : 0;
    ok = std::memcmp(data_, kMovieMagic, 4) == 0 && ReadU32(data_ + 4) == kMovieVersion && duration != 0 && n != 0 &&
         frameFits && n <= (static_cast<uint64_t>(size) - kMovieHeaderSize) / frameBytes;
    if (ok) {
      width_ = static_cast<uint32_t>(w);
      height_ = static_cast<uint32_t>(h);
      frameCount_ = static_cast<uint32_t>(n);
      frameDuration_ = duration;
    }
  }
  if (!ok) Release();
  return ok;
}

void Player::Start() {
  paused_ = false;
  playedMicroseconds_ = 0;
  lastClock_ = os::NowMicroseconds();
  if (!Open(binder_, path_)) {
    status_ = Status::PlayEnd;
    return;
  }
  frameIndex_ = 0;
  status_ = Status::Playing;
}

void Player::Stop() {
  Release();
  paused_ = false;
  status_ = Status::Stop;
}

void Player::Pause(bool on) {
  if (on == paused_) return;
  if (!on) lastClock_ = os::NowMicroseconds();  // paused time does not count
  paused_ = on;
}

void Player::Update() {
  if (status_ != Status::Playing) return;
  const uint64_t now = os::NowMicroseconds();
  if (!paused_ && now > lastClock_) playedMicroseconds_ += now - lastClock_;
  lastClock_ = now;
  if (paused_) return;
  for (;;) {
    const uint64_t duration = GetDurationMicroseconds();
    if (playedMicroseconds_ < duration) break;
    if (loop_) {
      playedMicroseconds_ %= duration;
      break;
    }
    // End of this file: continue with the next one when the callback names one.
    const char* next = nullptr;
    mwfs::Binder* nextBinder = binder_;
    if (fileRequest_ != nullptr) fileRequest_(fileRequestUser_, &next, &nextBinder);
    if (next == nullptr || !Open(nextBinder, next)) {
      Release();
      status_ = Status::PlayEnd;
      return;
    }
    SetFile(nextBinder, next);
    playedMicroseconds_ -= duration;
  }
  frameIndex_ = static_cast<int32_t>(playedMicroseconds_ / frameDuration_);
}

const uint8_t* Player::GetFrame() const {
  if (data_ == nullptr || frameIndex_ < 0) return nullptr;
  return data_ + kMovieHeaderSize + static_cast<uint64_t>(frameIndex_) * width_ * height_ * 4;
}

}  // namespace mwmovie
