#pragma once
// The engine's single movie player over the middleware movie kit: one global
// manager with one kit player. Prepare makes the player before a movie,
// Start gives it a file, Update takes the frame that is due each frame,
// Draw shows it, and Close stops and releases the player after the movie
// (waiting two frame times first, so the kit's decoding has let go). Every
// operation without a player does nothing; queries answer false.

#include <cstdint>

namespace mwmovie {
class Player;
}
namespace mwfs {
struct Binder;
}

// The resources a movie is played into (the frame the render side shows).
struct zokxCriSofdec2Work {
  const uint8_t* frame = nullptr;  // current RGBA frame, null when none
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t frameIndex = -1;
  // The data channel the player reads (-1 off); the kit's movie files
  // carry no data track, so its 32-byte buffer stays empty.
  uint8_t data[32] = {};
  int32_t dataChannel = -1;
};

class zokxCriSofdec2Manager {
 public:
  // Asked at the end of a file for the next one to play seamlessly.
  using DataRequestFn = void (*)(void* user, const char** path, mwfs::Binder** binder);

  // Creates the manager once; Destroy closes its player and deletes it.
  static void Create();
  static void Destroy();
  static zokxCriSofdec2Manager* Get();

  // Makes the kit player when there is none.
  void Prepare();
  // With a player: gives it the binder (null: host paths) and the path and
  // starts playback.
  void Start(mwfs::Binder* binder, const char* path);
  // With a player: starts the same file again from its first frame.
  void Restart();
  // With a player: stops playback; the player stays.
  void Stop();
  // Stops the player, waits two frame times, then releases the frame and
  // destroys the player.
  void Close();
  // Per frame: advances the player and takes the frame that is due.
  void Update();
  // Draws the current frame; counted until the render side takes it over.
  void Draw();
  // True with a player that is stopped or played to its end; false without
  // a player.
  bool IsStopped() const;
  bool IsPaused() const;
  void SetPause(bool on);
  void SetAudioTrack(int32_t track);
  void SetDataRequestCallback(DataRequestFn fn, void* user);
  // Stores the data channel (-1 off) and passes it to the player.
  void SetDataChannel(int32_t channel);
  void SetVolume(float volume);

  zokxCriSofdec2Work* GetWork() { return &work_; }
  mwmovie::Player* GetPlayer() { return player_; }
  uint32_t GetDrawCount() const { return drawCount_; }
  // The binder the movie wrapper opens files through (null: host paths).
  void SetBinder(mwfs::Binder* binder) { binder_ = binder; }
  mwfs::Binder* GetBinder() const { return binder_; }
  // The frame rate Close's wait is two frames of (the engine's when 0).
  static uint32_t CloseWaitMilliseconds();

 private:
  zokxCriSofdec2Manager() = default;
  ~zokxCriSofdec2Manager();

  mwmovie::Player* player_ = nullptr;
  zokxCriSofdec2Work work_;
  mwfs::Binder* binder_ = nullptr;
  uint32_t drawCount_ = 0;
};
