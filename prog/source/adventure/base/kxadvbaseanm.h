#pragma once
// The game's small holder of one engine animation: found by container path
// and chunk name, placed by a position, a rotation and a scale (or a whole
// matrix), advanced by one frame per update while it plays, drawn while
// drawing is on, released with the holder. Stage animations, stage
// gimmicks, fighters' props, the situation finish and the cutscene player
// animate their props through it; derived holders override Update and Draw
// and call these versions.
//
// Times (frame position, end frame, blend time) are in animation units,
// 3000 a second.

#include <cstdint>

#include "cmntypeinfo.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class zokxAnm;
class zokxChunkAnm;
class zokxClump;

class kxAdvBaseAnm : public zokxStlAllocator {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  // The player kind of a mirror player driving its owner's clump.
  static constexpr int32_t kMirrorKind = 1;

  kxAdvBaseAnm();
  // Release.
  ~kxAdvBaseAnm() override;
  kxAdvBaseAnm(const kxAdvBaseAnm&) = delete;
  kxAdvBaseAnm& operator=(const kxAdvBaseAnm&) = delete;

  // Binds the animation chunk `name` of the loaded document of `file` to a
  // new player at frame 0: a mirror player for kind 1, a plain one
  // otherwise, driving `owner` (when given) in place of a clump of its
  // own. It plays from the next Update when autoStart is set and waits for
  // Restart otherwise. Nothing when a player exists, or when the document
  // is not loaded or holds no such chunk (the kind is stored before the
  // player is made).
  void Load(const char* file, const char* name, zokxClump* owner, int32_t kind);
  void Load(const char* file, const char* name, int32_t kind) { Load(file, name, nullptr, kind); }
  // Unregisters the lights and deletes the player; the kind goes back to 0.
  void Release();
  // Plays another chunk of a loaded document on the player from frame 0
  // (the bound chunk again only rewinds it and keeps its speed); with
  // blend frames, blends from the current pose over that many frames of
  // the running rate. Nothing without a player or that chunk.
  void Change(const char* file, const char* name);
  void ChangeBlend(const char* file, const char* name, int32_t frames);

  // Places the animation and, while it plays, advances it: the first update
  // after a load, change or restart shows the start frame, later ones step
  // by one frame of the running frame rate times the speed.
  virtual void Update();
  // Draws the player while drawEnabled is set.
  virtual void Draw();

  // Back to frame 0, playing; the particle root and the effect the player
  // has are made again.
  void Restart();
  // The particle root and the effect made again whether or not they exist
  // (each only while allowed).
  void RestartEffects();
  // Kills the particle root and stops the effect at once; the player keeps
  // their handles.
  void StopEffects();
  // Lets the particle root and the effect go and forgets them.
  void RemoveEffects();
  // The permissions to make the particle root and the effect, used at the
  // next load, change or restart.
  void DisableEffects();
  void EnableEffects();
  // The bound animation does not loop and has reached its end frame.
  bool IsEnd() const;
  // The multiplier of every time step (1 after a load or a change to
  // another chunk).
  void SetSpeed(float speed);
  // The play rate handed to the player; GetPlaySpeed answers the last one
  // given (1 initially).
  void SetPlaySpeed(float rate);
  float GetPlaySpeed() const { return playSpeed_; }
  void SetPattern(int32_t index);
  // Level of detail of every clump: bit 15 forces the level of bits 0-14
  // (capped to the clump's last level); clear lets the distance choose.
  void SetLod(uint16_t value);
  // The extra draw step of every clump's flagged models, on for 1.
  void SetClumpPassFlag(int32_t on);
  // The opacity of every clump the animation binds (their fade value).
  void SetAlpha(float alpha);
  int32_t GetFrame() const;
  void SetFrame(int32_t time);
  int32_t GetEndFrame() const;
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
  void PlayChunk(zokxChunkAnm* chunk, uint32_t blendTime);
  void RegisterLights();
  void UnregisterLights();

  float playSpeed_ = 1.0f;
};
