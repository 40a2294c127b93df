// Binds a sprite animation chunk to a sprite: one the caller supplies, or
// one made from the sprite chunk that the animation names and owned here.
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"

class zokxChunkSpriteAnm;
class zokxSprite;

class zokxSpriteAnm : public zokxStlAllocator {
 public:
  explicit zokxSpriteAnm(zokxChunkSpriteAnm* chunk, zokxSprite* supplied = nullptr);
  ~zokxSpriteAnm() override;
  zokxSpriteAnm(const zokxSpriteAnm&) = delete;
  zokxSpriteAnm& operator=(const zokxSpriteAnm&) = delete;

  virtual int32_t Query() const { return 0; }

  // The chunk already bound only rewinds; another one replaces the owned
  // sprite by one of its sprite chunk (or the supplied sprite).
  void SetAnm(zokxChunkSpriteAnm* chunk);

  zokxChunkSpriteAnm* GetAnm() const { return anm_; }
  zokxSprite* GetSprite() const { return sprite_; }
  bool OwnsSprite() const { return (flags_ & kOwnsSprite) != 0; }

  int32_t frame = 0;
  uint32_t length = 0;

 private:
  static constexpr uint32_t kOwnsSprite = 2;
  void DropSprite();

  zokxChunkSpriteAnm* anm_ = nullptr;
  zokxSprite* sprite_ = nullptr;
  uint32_t flags_ = 0;
  zokxSprite* supplied_ = nullptr;
};
