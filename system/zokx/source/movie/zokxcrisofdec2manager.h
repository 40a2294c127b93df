#pragma once
// The engine's movie manager over the middleware movie kit: one global
// instance with one player, created on first use, and the work object that
// files are played on. Every call is safe before the player exists.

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
};

class zokxCriSofdec2Manager {
 public:
  using FileRequestFn = void (*)(void* user, const char** path, mwfs::Binder** binder);

  static void Startup();
  static void Shutdown();
  static zokxCriSofdec2Manager* Get();

  // Creates the kit's player on first use.
  void Prepare();
  // Stops the player (both end the movie at once in this kit).
  void Stop();
  void StopImmediately();
  // Per frame: advances the player and takes the current frame into the work.
  void Update();
  // Draws the current frame; counted until the render side takes it over.
  void Draw(int32_t a, int32_t b, int32_t c);
  // Stopped or played to the end (kit status 0 or 6).
  bool IsFinished() const;
  bool IsPaused() const;
  void Pause(bool on);
  void SetAudioTrack(int32_t track);
  void SetFileRequestCallback(FileRequestFn fn, void* user);
  // A positive value loops the movie; 0 and -1 play it once.
  void SetLoop(int32_t value);
  void SetVolume(float volume);
  // Sets the file and starts it on `work`.
  void PlayFile(zokxCriSofdec2Work* work, const char* path);
  // Starts the current file again from its first frame.
  void Start();

  zokxCriSofdec2Work* GetWork() { return &work_; }
  mwmovie::Player* GetPlayer() { return player_; }
  uint32_t GetDrawCount() const { return drawCount_; }
  // The binder files are opened through (null: host paths).
  void SetBinder(mwfs::Binder* binder) { binder_ = binder; }

 private:
  zokxCriSofdec2Manager() = default;
  ~zokxCriSofdec2Manager();

  mwmovie::Player* player_ = nullptr;
  zokxCriSofdec2Work work_;
  zokxCriSofdec2Work* playing_ = nullptr;
  mwfs::Binder* binder_ = nullptr;
  uint32_t drawCount_ = 0;
};
