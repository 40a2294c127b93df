#include "battle/player/kxgameobjattachdraw.h"

void kxGameObjAttachDraw::PlayAnm(zokxChunkAnm* chunk) {
  if (chunk != nullptr) anm_.Play(chunk);
}

void kxGameObjAttachDraw::StopAnm() {
  if (anm_.IsBound()) anm_.Release();
}

void kxGameObjAttachDraw::ResetAnm() {
  anm_.frame = 0;
  anm_.frameValue = 0.0f;
}
