#pragma once
// The game's small holder of one engine animation: found by container path
// and chunk name, placed by a position, a rotation and a scale (or a whole
// matrix), advanced by one frame per update while it plays, drawn while
// drawing is on, released with the holder. Stage animations and stage
// gimmicks animate their props through it.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class zokxAnm;

class kxAdvBaseAnm : public zokxStlAllocator {
 public:
  kxAdvBaseAnm();
  // Release.
  ~kxAdvBaseAnm() override;
  kxAdvBaseAnm(const kxAdvBaseAnm&) = delete;
  kxAdvBaseAnm& operator=(const kxAdvBaseAnm&) = delete;

  // Binds the animation chunk `name` of the loaded document of `file` to a
  // new player at frame 0; it plays from the next Update when autoStart is
  // set and waits for Restart otherwise. Nothing when a player exists, or
  // when the document is not loaded or holds no such chunk.
  void Load(const char* file, const char* name, int32_t kind);
  // Unregisters the lights and deletes the player.
  void Release();

  // Places the animation and, while it plays, advances it: the first update
  // after a load or restart shows the start frame, later ones step by one
  // frame of the running frame rate times the speed.
  virtual void Update();
  // Draws the player while drawEnabled is set.
  virtual void Draw();

  // Back to frame 0, playing, with the particle root made again.
  void Restart();
  // The bound animation does not loop and has reached its end frame.
  bool IsEnd() const;
  void SetSpeed(float speed);
  // The opacity of every clump the animation binds (their fade value).
  void SetAlpha(float alpha);
  int32_t GetFrame() const;
  void SetFrame(int32_t time);
  zokxAnm* GetPlayer() const { return player; }

  zokxAnm* player = nullptr;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxMatrix44 rotation;
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  zokxMatrix44 matrix;
  int32_t drawEnabled = 1;
  int32_t useMatrix = 0;
  float frameTime;  // seconds per frame of the running rate
  int32_t started = 0;
  int32_t kind = 0;
  int32_t lightsEnabled = 1;
  // Load starts playing only while autoStart is set; `playing` is the play
  // flag Update steps by.
  int32_t autoStart = 1;
  int32_t playing = 0;

 private:
  void RegisterLights();
  void UnregisterLights();
};
