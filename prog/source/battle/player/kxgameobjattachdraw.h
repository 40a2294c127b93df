#pragma once
// One attached part of a character's model: a further instance of the body
// that plays an animation of its own (a clone or a double of the character,
// an extra object of a special move). The owning model deletes its parts.
// What is here is what the fighter's clone drives: the part's animation
// player and its words; the model's sub-object set-up, which creates,
// places and draws the parts, builds on it.

#include <cstdint>

#include "cmn/kxanmmirror.h"
#include "std/zokxstlallocator.h"

class zokxChunkAnm;

class kxGameObjAttachDraw : public zokxStlAllocator {
 public:
  kxGameObjAttachDraw() = default;
  virtual ~kxGameObjAttachDraw() = default;
  kxGameObjAttachDraw(const kxGameObjAttachDraw&) = delete;
  kxGameObjAttachDraw& operator=(const kxGameObjAttachDraw&) = delete;

  // Plays the chunk from its first frame; nothing for a null chunk.
  void PlayAnm(zokxChunkAnm* chunk);
  // Lets go of the animation.
  void StopAnm();
  // Back to the first frame.
  void ResetAnm();
  kxAnmMirror& GetPlayer() { return anm_; }
  const kxAnmMirror& GetPlayer() const { return anm_; }

  int32_t shown = 1;
  int32_t visible = 1;
  // The fighter code's own words on the part.
  uint32_t flags = 0;

 private:
  kxAnmMirror anm_;
};
