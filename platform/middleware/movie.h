// Middleware movie kit: our own small movie player. A movie is a file of
// frames with a fixed frame duration; the player opens it through the
// middleware file system (a binder, or a host path without one), keeps time
// with the os clock and hands out the current frame. A movie that is missing
// or malformed ends at once (status PlayEnd), so that nothing waits for it.
//
// Movie file format (little-endian):
//   offset  0  char[4] magic "QMOV"
//           4  u32     version (1)
//           8  u32     width in pixels
//          12  u32     height in pixels
//          16  u32     number of frames
//          20  u32     frame duration in microseconds (not 0)
//          24  frames, each width * height * 4 bytes (RGBA)
#pragma once

#include <cstddef>
#include <cstdint>

namespace mwfs {
struct Binder;
}

namespace mwmovie {

inline constexpr char kMovieMagic[4] = {'Q', 'M', 'O', 'V'};
inline constexpr uint32_t kMovieVersion = 1;
inline constexpr uint32_t kMovieHeaderSize = 24;
// Largest movie the player accepts (whole file in memory).
inline constexpr uint64_t kMovieMaxBytes = 256ull << 20;

enum class Status : int32_t {
  Stop = 0,
  DecodeHeader = 1,
  WaitPrepare = 2,
  Prepare = 3,
  Ready = 4,
  Playing = 5,
  PlayEnd = 6,
  Error = 7,
};

// Asked at the end of a file for the next one to play seamlessly. Writes a
// path (and binder) to continue with, or leaves `path` null to end.
using FileRequestFn = void (*)(void* user, const char** path, mwfs::Binder** binder);

class Player {
 public:
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void SetFile(mwfs::Binder* binder, const char* path);
  // Opens the file and starts playing from frame 0 at the current time.
  void Start();
  // Stops and releases the file; status Stop.
  void Stop();
  void Pause(bool on);
  bool IsPaused() const { return paused_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool IsLooping() const { return loop_; }
  void SetAudioTrack(int32_t track) { audioTrack_ = track; }
  int32_t GetAudioTrack() const { return audioTrack_; }
  void SetVolume(float volume) { volume_ = volume; }
  float GetVolume() const { return volume_; }
  void SetFileRequestCallback(FileRequestFn fn, void* user);
  // The data channel to read (-1 off); the files carry no data track.
  void SetDataChannel(int32_t channel) { dataChannel_ = channel; }
  int32_t GetDataChannel() const { return dataChannel_; }

  // Advances playback to the os clock's current time.
  void Update();
  Status GetStatus() const { return status_; }
  // The current frame (RGBA) or null when none is decoded.
  const uint8_t* GetFrame() const;
  int32_t GetFrameIndex() const { return frameIndex_; }
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  uint32_t GetFrameCount() const { return frameCount_; }
  uint64_t GetDurationMicroseconds() const { return uint64_t{frameCount_} * frameDuration_; }

 private:
  bool Open(mwfs::Binder* binder, const char* path);
  void Release();

  char path_[256] = {};
  mwfs::Binder* binder_ = nullptr;
  uint8_t* data_ = nullptr;  // whole file
  uint32_t width_ = 0, height_ = 0, frameCount_ = 0, frameDuration_ = 0;
  Status status_ = Status::Stop;
  bool paused_ = false;
  bool loop_ = false;
  int32_t audioTrack_ = 0;
  int32_t dataChannel_ = -1;
  float volume_ = 1.0f;
  FileRequestFn fileRequest_ = nullptr;
  void* fileRequestUser_ = nullptr;
  uint64_t playedMicroseconds_ = 0;  // playing time of the current file
  uint64_t lastClock_ = 0;
  int32_t frameIndex_ = -1;
};

}  // namespace mwmovie
