#pragma once
// Two light animation players: zokxAnmSimple (effects: it also drives the
// particle root and the effect of its scene file) and zokxAnmLite
// (user-interface animations). Both make fresh clumps for the chunk they
// play (zokxAnmUtil) rather than reusing clumps like zokxAnm.

#include <cstdint>

#include "animation/zokxanmbase.h"

class zokxChunkAnm;

class zokxAnmSimple : public zokxAnmBase {
 public:
  explicit zokxAnmSimple(zokxChunkAnm* anm);
  ~zokxAnmSimple() override;

  // Frame as the core counts it; the particle root advances by the whole
  // frames x particle speed.
  int32_t Step(int32_t frames) override;
  // Every controller at the current frame, the clumps' matrices, then the
  // particle root's update.
  void Apply() override;
  void Update() override;
  // The clumps, then the particle root (handle above 0).
  void Draw() override;
  // Lets the previous chunk go, binds new clumps, the standalone objects
  // (a camera a controller drives becomes the camera) and the controllers,
  // and starts at the frame.
  void SetAnm(zokxChunkAnm* anm, int32_t startFrame) override;
  void PlayFrom(zokxChunkAnm* anm, int32_t frame) override { SetAnm(anm, frame); }
  void Play(zokxChunkAnm* anm) override { SetAnm(anm, 0); }
};

class zokxAnmLite : public zokxAnmCore {
 public:
  explicit zokxAnmLite(zokxChunkAnm* anm);
  ~zokxAnmLite() override;

  int32_t Step(int32_t frames) override;
  // Every controller at the current frame, then the clumps' matrices.
  void Apply() override;
  // Keeps the clumps when they still fit the chunk (see KeepsEntries),
  // otherwise builds new ones; then the controllers, and the chunk started
  // at frame 0.
  void SetAnm(zokxChunkAnm* anm);
  void SetAnm(zokxChunkAnm* anm, int32_t frame) override;
  // Whether the entries fit the chunk: as many as the chunk names, each
  // clump made from the entry's clump chunk, and every object the chunk
  // addresses still found in its clump (the objects are refreshed on the
  // way).
  bool KeepsEntries(zokxChunkAnm* anm);
};
