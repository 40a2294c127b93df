#include "middleware/movie.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "middleware/mwfs.h"
#include "middleware/sound.h"
#include "os/os.h"

namespace mwmovie {

namespace {

uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// Bytes of one frame's three planes.
uint64_t MovieFrameBytes(uint64_t width, uint64_t height) { return width * height + 2 * (width / 2) * (height / 2); }

// The name the movie's sound sheet is held under by the sound kit.
constexpr char kMovieSoundSheet[] = "mwmovie";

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

void Player::SetVolume(float volume) {
  volume_ = volume;
  if (sound_ != nullptr) mwsound::SetPlayerVolume(sound_, volume);
}

void Player::StopSound() {
  // A finalised kit took its players and sheets with it.
  if (!mwsound::IsInitialized()) {
    sound_ = nullptr;
    soundSheet_ = nullptr;
    return;
  }
  if (sound_ != nullptr) {
    mwsound::StopPlayer(sound_, true);
    mwsound::DestroyPlayer(sound_);
  }
  if (soundSheet_ != nullptr) mwsound::ReleaseCueSheet(soundSheet_);
  sound_ = nullptr;
  soundSheet_ = nullptr;
}

void Player::StartSound() {
  StopSound();
  // Without the sound kit (or without a track of that number) the picture
  // plays alone.
  if (soundBytes_ == 0 || data_ == nullptr || !mwsound::IsInitialized()) return;
  soundSheet_ = mwsound::LoadCueSheetData(kMovieSoundSheet, data_ + soundOffset_, soundBytes_);
  if (soundSheet_ == nullptr) return;
  if (audioTrack_ < 0 || audioTrack_ >= mwsound::CueCount(soundSheet_)) {
    StopSound();
    return;
  }
  sound_ = mwsound::CreatePlayer();
  if (sound_ == nullptr) {
    StopSound();
    return;
  }
  mwsound::SetPlayerCue(sound_, soundSheet_, audioTrack_);
  mwsound::SetPlayerVolume(sound_, volume_);
  mwsound::PausePlayer(sound_, paused_);
  if (mwsound::StartPlayer(sound_) == 0) StopSound();
}

void Player::Release() {
  StopSound();
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
  info_ = MovieInfo{};
  soundOffset_ = 0;
  soundBytes_ = 0;
  frameIndex_ = -1;
  discarded_ = -1;
}

bool Player::Open(mwfs::Binder* binder, const char* path, const char** reason) {
  Release();
  const char* unused = nullptr;
  const char*& why = reason != nullptr ? *reason : unused;
  why = "not found";
  mwfs::StdioFile* file = mwfs::StdioOpen(binder, path, mwfs::StdioMode::Read);
  if (file == nullptr) return false;
  why = "damaged: not a whole movie of this game's kind";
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
    const uint64_t sound = ReadU32(data_ + 24);
    const uint64_t body = static_cast<uint64_t>(size) - kMovieHeaderSize;
    // The header's sizes are checked against the bytes there; the frames
    // are raw pictures with no checksum, so a damaged byte among them shows
    // as other pixels of one frame and cannot make a read leave the file.
    // A frame must fit the size limit; checked by division, so that no
    // product of the two 32-bit sides can wrap the 64-bit frame size.
    const bool frameFits = w != 0 && h != 0 && w % 2 == 0 && h % 2 == 0 && w <= kMovieMaxBytes / 2 / h;
    const uint64_t frameBytes = frameFits ? MovieFrameBytes(w, h) : 0;
    ok = std::memcmp(data_, kMovieMagic, 4) == 0 && ReadU32(data_ + 4) == kMovieVersion && duration != 0 && n != 0 &&
         frameFits && sound <= body && n <= (body - sound) / frameBytes;
    if (ok) {
      info_.width = static_cast<uint32_t>(w);
      info_.height = static_cast<uint32_t>(h);
      info_.frameCount = static_cast<uint32_t>(n);
      info_.frameMicroseconds = duration;
      size_ = static_cast<uint64_t>(size);
      soundBytes_ = static_cast<uint32_t>(sound);
      soundOffset_ = kMovieHeaderSize + n * frameBytes;
      // The track count from the sheet's header; the sound kit checks the
      // rest of the image when a track plays.
      const uint8_t* sheet = data_ + soundOffset_;
      if (sound >= 12 && std::memcmp(sheet, "QKCS", 4) == 0) info_.audioTracks = ReadU32(sheet + 8);
    }
  }
  if (!ok) Release();
  return ok;
}

void Player::Start() {
  paused_ = false;
  playedMicroseconds_ = 0;
  lastClock_ = os::NowMicroseconds();
  const char* reason = nullptr;
  if (!Open(binder_, path_, &reason)) {
    // The movie is skipped as if it had ended; the file is named once.
    std::fprintf(stderr, "data: %s: %s; the movie is skipped\n", path_, reason);
    status_ = Status::PlayEnd;
    return;
  }
  frameIndex_ = 0;
  status_ = Status::Playing;
  StartSound();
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
  if (sound_ != nullptr) mwsound::PausePlayer(sound_, on);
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
      discarded_ = -1;
      break;
    }
    // End of this file: continue with the next one when the callback names one.
    const char* next = nullptr;
    mwfs::Binder* nextBinder = binder_;
    if (fileRequest_ != nullptr) fileRequest_(fileRequestUser_, &next, &nextBinder);
    const char* reason = nullptr;
    const bool opened = next != nullptr && Open(nextBinder, next, &reason);
    if (next != nullptr && !opened) std::fprintf(stderr, "data: %s: %s; the movie ends here\n", next, reason);
    if (!opened) {
      Release();
      status_ = Status::PlayEnd;
      return;
    }
    SetFile(nextBinder, next);
    playedMicroseconds_ -= duration;
    StartSound();
  }
  frameIndex_ = static_cast<int32_t>(playedMicroseconds_ / info_.frameMicroseconds);
}

const uint8_t* Player::FrameData(int32_t index) const {
  if (data_ == nullptr || index < 0 || static_cast<uint32_t>(index) >= info_.frameCount) return nullptr;
  return data_ + kMovieHeaderSize + static_cast<uint64_t>(index) * MovieFrameBytes(info_.width, info_.height);
}

bool Player::ReferFrame(FrameInfo* frame) const {
  if (frame == nullptr || status_ != Status::Playing || frameIndex_ < 0) return false;
  const int32_t index = discarded_ < frameIndex_ ? frameIndex_ : discarded_ + 1;
  if (FrameData(index) == nullptr) return false;
  frame->index = index;
  frame->width = info_.width;
  frame->height = info_.height;
  return true;
}

bool Player::IsFrameOnTime(const FrameInfo& frame) const {
  return status_ == Status::Playing && frame.index >= 0 && frame.index <= frameIndex_;
}

bool Player::CopyFrame(const FrameInfo& frame, uint8_t* y, uint8_t* u, uint8_t* v) const {
  const uint8_t* data = FrameData(frame.index);
  if (data == nullptr || frame.width != info_.width || frame.height != info_.height || y == nullptr || u == nullptr ||
      v == nullptr)
    return false;
  const uint64_t luma = uint64_t{info_.width} * info_.height;
  const uint64_t chroma = uint64_t{info_.width / 2} * (info_.height / 2);
  std::memcpy(y, data, luma);
  std::memcpy(u, data + luma, chroma);
  std::memcpy(v, data + luma + chroma, chroma);
  return true;
}

void Player::DiscardFrame(const FrameInfo& frame) {
  if (frame.index > discarded_) discarded_ = frame.index;
}

}  // namespace mwmovie
