#include "battle/duelmanager/kxdueltimestopbehavior_timeskip.h"

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxdueltimestopbehavior_default.h"
#include "kxstagebaseclump.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

kxAdvBaseAnm* LoadEffect(const char* name) {
  kxAdvBaseAnm* anm = ZOKX_NEW kxAdvBaseAnm();
  anm->Load(kxDuelTimeStopBehaviorTimeSkip::kFile, name, 0);
  return anm;
}

template <class T>
void Delete(T*& object) {
  if (object == nullptr) return;
  zokxDestroy(object);
  object = nullptr;
}

}  // namespace

kxDuelTimeStopBehaviorTimeSkip::~kxDuelTimeStopBehaviorTimeSkip() { End(); }

void kxDuelTimeStopBehaviorTimeSkip::Begin(const char* /*file*/, const char* /*clumpName*/) {
  End();
  plane = LoadEffect(kPlane);
  crack = LoadEffect(kCrack);
  field = ZOKX_NEW kxStageBaseClump();
  field->Load(kFile, zokxChunkKey::Make(kField));
  if (plane->player != nullptr) {
    zokxVector<void*> clumps;
    plane->player->CollectObjects(&zokxChunkTypeClump, "*", &clumps, false);
    for (void* clump : clumps)
      kxSetClumpDrawKind(static_cast<zokxClump*>(clump), kxDuelTimeStopBehaviorDefault::kPlateDrawKind);
  }
}

void kxDuelTimeStopBehaviorTimeSkip::End() {
  Delete(plane);
  Delete(crack);
  Delete(field);
}

void kxDuelTimeStopBehaviorTimeSkip::Draw() {
  if (plane != nullptr) plane->Draw();
}

void kxDuelTimeStopBehaviorTimeSkip::Update() {
  if (plane != nullptr) plane->Update();
  if (crack != nullptr) crack->Update();
  if (field != nullptr) field->Update();
}

void kxDuelTimeStopBehaviorTimeSkip::SetPosition(const zokxVector3& position) {
  if (plane != nullptr) plane->position = position;
}

void kxDuelTimeStopBehaviorTimeSkip::SetRotation(const zokxMatrix44& rotation) {
  if (plane != nullptr) plane->rotation = rotation;
}
