// Middleware movie kit: our own small movie player. A movie is a file of
// frames with a fixed frame duration, each frame three planes (Y at the full
// size, U and V at half width and half height), and optionally sound tracks;
// the player opens it through the middleware file system (a binder, or a
// host path without one), keeps time with the os clock, refers the frame
// that is due and copies its planes on request. A movie's sound plays
// through the middleware sound kit (its output device's source) with the
// player's volume, pause and audio track. A movie that is missing or
// malformed ends at once (status PlayEnd), so that nothing waits for it.
//
// Movie file format (little-endian):
//   offset  0  char[4] magic "QMOV"
//           4  u32     version (2)
//           8  u32     width in pixels (even, not 0)
//          12  u32     height in pixels (even, not 0)
//          16  u32     number of frames
//          20  u32     frame duration in microseconds (not 0)
//          24  u32     bytes of the sound image after the frames (0: silent)
//          28  u32     0
//          32  frames, each the Y plane (width * height bytes), then U and
//              V (width / 2 * height / 2 bytes each), rows top first
//          then the sound image: a cue sheet of the middleware sound kit
//              (tools/content/kitsoundbuilder.h) whose cue k is audio track k
#pragma once

#include <cstddef>
#include <cstdint>

namespace mwfs {
struct Binder;
}
namespace mwsound {
struct CueSheet;
struct Player;
}  // namespace mwsound

namespace mwmovie {

inline constexpr char kMovieMagic[4] = {'Q', 'M', 'O', 'V'};
inline constexpr uint32_t kMovieVersion = 2;
inline constexpr uint32_t kMovieHeaderSize = 32;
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

// What the header says of the movie (zero before a file is open).
struct MovieInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t frameCount = 0;
  uint32_t frameMicroseconds = 0;
  uint32_t audioTracks = 0;
};

// A frame the player refers: its index and size.
struct FrameInfo {
  int32_t index = -1;
  uint32_t width = 0;
  uint32_t height = 0;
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
  // Pauses or resumes the picture and the sound.
  void Pause(bool on);
  bool IsPaused() const { return paused_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool IsLooping() const { return loop_; }
  // The sound track the next Start plays (one outside the file's tracks
  // plays none).
  void SetAudioTrack(int32_t track) { audioTrack_ = track; }
  int32_t GetAudioTrack() const { return audioTrack_; }
  void SetVolume(float volume);
  float GetVolume() const { return volume_; }
  void SetFileRequestCallback(FileRequestFn fn, void* user);
  // The data channel to read (-1 off); the files carry no data track.
  void SetDataChannel(int32_t channel) { dataChannel_ = channel; }
  int32_t GetDataChannel() const { return dataChannel_; }

  // Advances playback to the os clock's current time.
  void Update();
  Status GetStatus() const { return status_; }
  const MovieInfo& GetInfo() const { return info_; }
  // While playing: the due frame when it has not been discarded, else the
  // frame after it (not yet due); false when there is none.
  bool ReferFrame(FrameInfo* frame) const;
  // True when the frame's time has come.
  bool IsFrameOnTime(const FrameInfo& frame) const;
  // Copies the frame's planes into y (width * height bytes), u and v
  // (width / 2 * height / 2 bytes each); false for a frame the player does
  // not hold.
  bool CopyFrame(const FrameInfo& frame, uint8_t* y, uint8_t* u, uint8_t* v) const;
  // The frame is done with: ReferFrame moves on to the next.
  void DiscardFrame(const FrameInfo& frame);
  // The due frame's index (-1 when none).
  int32_t GetFrameIndex() const { return frameIndex_; }
  // True while the movie's sound plays (a track was found and started).
  bool IsSoundPlaying() const { return sound_ != nullptr; }
  uint32_t GetWidth() const { return info_.width; }
  uint32_t GetHeight() const { return info_.height; }
  uint32_t GetFrameCount() const { return info_.frameCount; }
  uint64_t GetDurationMicroseconds() const { return uint64_t{info_.frameCount} * info_.frameMicroseconds; }

 private:
  // False for a missing file or one that is not a whole movie; `reason`
  // (when given) then says which.
  bool Open(mwfs::Binder* binder, const char* path, const char** reason = nullptr);
  void Release();
  // The open file's sound track of the audio track, from its start.
  void StartSound();
  void StopSound();
  const uint8_t* FrameData(int32_t index) const;

  char path_[256] = {};
  mwfs::Binder* binder_ = nullptr;
  uint8_t* data_ = nullptr;  // whole file
  uint64_t size_ = 0;
  MovieInfo info_;
  uint64_t soundOffset_ = 0;
  uint32_t soundBytes_ = 0;
  mwsound::CueSheet* soundSheet_ = nullptr;
  mwsound::Player* sound_ = nullptr;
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
  int32_t discarded_ = -1;  // the last frame handed back
};

}  // namespace mwmovie
