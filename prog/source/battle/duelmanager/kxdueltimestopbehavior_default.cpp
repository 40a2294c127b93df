#include "battle/duelmanager/kxdueltimestopbehavior_default.h"

#include "kxstagebaseclump.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

int32_t kxSetClumpDrawKind(zokxClump* clump, uint8_t drawKind) {
  if (clump == nullptr) return 0;
  zokxVector<zokxChunkObject*> models;
  clump->CollectObjects(&zokxChunkTypeModel, "*", &models);
  int32_t count = 0;
  for (zokxChunkObject* object : models) {
    if (object == nullptr) continue;
    static_cast<zokxModel*>(object)->drawKind = drawKind;
    ++count;
  }
  return count;
}

namespace {

kxStageBaseClump* LoadClump(const char* file, const char* name) {
  if (file == nullptr || name == nullptr) return nullptr;
  kxStageBaseClump* holder = ZOKX_NEW kxStageBaseClump();
  holder->Load(file, zokxChunkKey::Make(name));
  return holder;
}

void DeleteClump(kxStageBaseClump*& holder) {
  if (holder == nullptr) return;
  zokxDestroy(holder);
  holder = nullptr;
}

}  // namespace

kxDuelTimeStopBehaviorDefault::~kxDuelTimeStopBehaviorDefault() { End(); }

void kxDuelTimeStopBehaviorDefault::Begin(const char* file, const char* clumpName) {
  End();
  plate = LoadClump(file, clumpName);
  smoke = LoadClump(kSmokeFile, kSmokeClump);
  if (plate != nullptr) kxSetClumpDrawKind(plate->clump, kPlateDrawKind);
}

void kxDuelTimeStopBehaviorDefault::End() {
  DeleteClump(plate);
  DeleteClump(smoke);
}

void kxDuelTimeStopBehaviorDefault::Draw() {
  if (plate != nullptr) plate->Draw();
}

void kxDuelTimeStopBehaviorDefault::Update() {
  if (plate != nullptr) plate->Update();
  if (smoke != nullptr) smoke->Update();
}

void kxDuelTimeStopBehaviorDefault::SetPosition(const zokxVector3& position) {
  if (plate == nullptr) return;
  plate->position = position;
  plate->matrixSet = 0;
}

void kxDuelTimeStopBehaviorDefault::SetRotation(const zokxMatrix44& rotation) {
  if (plate == nullptr) return;
  plate->rotation = rotation;
  plate->matrixSet = 0;
}
