#include "render/zokxspriteanm.h"

#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "render/zokxchunksprite.h"
#include "render/zokxsprite.h"
#include "tgbin/zokxtgbindocument.h"

zokxSpriteAnm::zokxSpriteAnm(zokxChunkSpriteAnm* chunk, zokxSprite* supplied) : supplied_(supplied) { SetAnm(chunk); }

zokxSpriteAnm::~zokxSpriteAnm() { DropSprite(); }

void zokxSpriteAnm::DropSprite() {
  if (flags_ & kOwnsSprite) {
    PushHeap();
    zokxDestroy(sprite_);
    PopHeap();
  }
  sprite_ = nullptr;
  flags_ &= ~kOwnsSprite;
}

void zokxSpriteAnm::SetAnm(zokxChunkSpriteAnm* chunk) {
  if (chunk && chunk == anm_) {
    frame = 0;
    return;
  }
  DropSprite();
  anm_ = chunk;
  if (supplied_) {
    sprite_ = supplied_;
  } else if (chunk && chunk->spriteEntry) {
    auto* spriteChunk = static_cast<zokxChunkSprite*>(chunk->spriteEntry->GetChunk());
    if (spriteChunk && chunk->spriteEntry->GetType() == &zokxChunkTypeSprite) {
      PushHeap();
      sprite_ = ZOKX_NEW zokxSprite();
      PopHeap();
      if (sprite_) {
        sprite_->SetChunk(spriteChunk);
        flags_ |= kOwnsSprite;
      }
    }
  }
  frame = 0;
  length = chunk ? chunk->length : 0;
}
