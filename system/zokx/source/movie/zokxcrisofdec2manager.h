#pragma once
// The engine's single movie player over the middleware movie kit: one global
// manager with one kit player. Prepare makes the player before a movie,
// Start gives it a file, Update copies the frame that is due into the Y, U
// and V plane buffers and their textures each frame, Draw shows it over the
// whole screen with the movie shader (YUV to RGB), and Close stops and
// releases the player after the movie (waiting two frame times first, so the
// kit's decoding has let go). Every operation without a player does nothing;
// queries answer false.

#include <cstdint>

#include "middleware/movie.h"
#include "texture/zokxcritexturebuffer.h"

namespace mwfs {
struct Binder;
}

// The movie shader of the post-effect pack: "g_ScreenToUV" (1 / width,
// 1 / height, width, height of the target) and the planes "texY", "texU",
// "texV".
constexpr int32_t kZokxShaderMovie = 0x11000036;

// One plane buffer: 128-byte aligned, zero-filled when made.
struct zokxCriSofdec2Plane {
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  uint32_t width = 0;
};

// The resources a movie is played into.
struct zokxCriSofdec2Work {
  enum : int32_t { kTexY, kTexU, kTexV, kTex1, kTextureCount };
  enum : int32_t { kPlaneY, kPlaneU, kPlaneV, kPlaneCount };

  mwmovie::Player* player = nullptr;
  // The header information was read since the last start.
  bool informationRead = false;
  mwmovie::MovieInfo information;
  zokxCriSofdec2Plane planes[kPlaneCount];
  // "texY" (width x height, format 5), "texU" and "texV" (half width and
  // height, format 5), "tex1" (width x height, format 14, the sprite's).
  zokxCriTextureBuffer textures[kTextureCount];
  float matrix[2][2] = {};
  float scale = 1.0f;
  // The data channel the player reads (-1 off); the kit's movie files
  // carry no data track, so its 32-byte buffer stays empty.
  uint8_t data[32] = {};
  int32_t dataChannel = -1;
  // Frames whose planes reached the textures since the manager was made.
  uint32_t uploadCount = 0;
};

class zokxCriSofdec2Manager {
 public:
  // Asked at the end of a file for the next one to play seamlessly.
  using DataRequestFn = void (*)(void* user, const char** path, mwfs::Binder** binder);

  // Creates the manager once (its allocations go to the heap current then);
  // Destroy closes its player and deletes it.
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
  // Stops the player, waits two frame times, then releases the textures and
  // the plane buffers and destroys the player.
  void Close();
  // Per frame: advances the player; a frame of another size remakes the
  // textures and planes first; a due frame is copied and uploaded. A frame
  // whose planes cannot be allocated is discarded without an upload.
  void Update();
  // Draws the current frame over the scene target with the movie shader.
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
  const zokxCriSofdec2Work* GetWork() const { return &work_; }
  mwmovie::Player* GetPlayer() { return work_.player; }
  uint32_t GetDrawCount() const { return drawCount_; }
  // The binder the movie wrapper opens files through (null: host paths).
  void SetBinder(mwfs::Binder* binder) { binder_ = binder; }
  mwfs::Binder* GetBinder() const { return binder_; }
  // Two frame times of the engine's frame rate (60 without a system).
  static uint32_t CloseWaitMilliseconds();

 private:
  zokxCriSofdec2Manager() = default;
  ~zokxCriSofdec2Manager();
  // Releases the four textures and the three planes.
  void ReleaseFrameResources();
  // Makes them for frames of that size; false when a plane cannot be had.
  bool MakeFrameResources(uint32_t width, uint32_t height);

  zokxCriSofdec2Work work_;
  int32_t heapId_ = -1;
  mwfs::Binder* binder_ = nullptr;
  uint32_t drawCount_ = 0;
};
