#include "system/stage/kxstageobjectlist.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxstagebaseclump.h"
#include "kxstagecollisionbase.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

// Everything the gimmicks started stops and is forgotten.
void StopGimmickSounds() {
  kxStageGimmickSound::StopAllSe();
  kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::ClearLists();
}

template <class T>
void DeleteAll(zokxVector<T*>& objects) {
  for (T* object : objects) zokxDestroy(object);
  objects.clear();
}

bool IsBattleScene() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  return scenes != nullptr && scenes->GetCurrentSceneId() == kxStageObjectList::kBattleSceneId;
}

int32_t CurrentRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? static_cast<int32_t>(system->GetFrameRate()) : 60;
}

}  // namespace

kxStageObjectList::kxStageObjectList() {
  PushHeap();
  collisions.reserve(16);
  clumps.reserve(16);
  anims.reserve(8);
  gimmicks.reserve(2);
  highSafe.reserve(4);
  lowSafe.reserve(32);
  starts.reserve(2);
  PopHeap();
}

kxStageObjectList::~kxStageObjectList() { Clear(); }

void kxStageObjectList::Load(const kxStageInfo* record, int32_t collisionMode, int32_t a, int32_t b, int32_t c) {
  StopGimmickSounds();
  if (record == nullptr) return;
  PushHeap();
  for (int32_t i = 0; i < record->GetPlacementCount(); ++i) {
    const kxStagePlacement* placement = record->GetPlacement(i);
    if (placement == nullptr || placement->kind < 0 || placement->kind > 6) continue;
    switch (placement->kind) {
      case 0:
      case 2: {
        kxStageClump* holder = ZOKX_NEW kxStageClump();
        if (holder == nullptr) break;
        holder->Setup(*placement);
        clumps.push_back(holder);
        if (placement->option != 0) break;
        kxStageCollisionBase* part = ZOKX_NEW kxStageCollisionBase();
        if (part == nullptr) break;
        if (holder->clump != nullptr) {
          if (collisionMode == 0)
            part->BuildFromClump(-1, holder->clump, a, b, c);
          else if (collisionMode == 1)
            part->BuildFromClumpDefault(-1, holder->clump);
          else
            part->BuildFromClumpAdaptive(-1, holder->clump);
        }
        collisions.push_back(part);
        break;
      }
      case 1:
      case 3: {
        kxStageAnm* anm = ZOKX_NEW kxStageAnm();
        if (anm == nullptr) break;
        anm->Setup(*placement, active);
        // At 60 frames per second an animation too slow to move in one
        // frame, and the named one, step every other frame.
        const int32_t rate = CurrentRate();
        if (rate == 60 && (std::strcmp(placement->name, "sd02aeff01") == 0 ||
                           static_cast<int32_t>(static_cast<float>(3000 / rate) * placement->speed) == 0))
          anm->SetHalfRate();
        anims.push_back(anm);
        break;
      }
      default: {
        kxStageClump* holder = placement->kind == 4   ? static_cast<kxStageClump*>(ZOKX_NEW kxStageTree())
                               : placement->kind == 5 ? static_cast<kxStageClump*>(ZOKX_NEW kxStageGrass())
                                                      : static_cast<kxStageClump*>(ZOKX_NEW kxStageGrassHi());
        if (holder == nullptr) break;
        holder->Setup(*placement);
        clumps.push_back(holder);
        break;
      }
    }
  }
  PopHeap();
  if (IsBattleScene() && withGimmicks != 0)
    if (kxStageEffectFactoryMap* factories = kxGame::Get().owned.stageEffects)
      factories->CreateFor(record->GetKey(), &gimmicks, nullptr);
  LoadLocators(*record);
  env = record->GetEnvParam();
  if (active == 0) return;
  ApplyEnv();
  // The groups whose defaults the block holds take them at once.
  kxGameDrawEnv& draw = kxGame::GetDrawEnv();
  for (int32_t screen = 0; screen < kxGameDrawEnv::kScreenCount; ++screen) {
    draw.ResetShadow(screen);
    draw.ResetFog(screen);
    draw.ResetColorConvert(screen);
    draw.ResetGlare(screen);
    draw.ResetSoftFocus(screen);
    draw.ResetDof(screen);
  }
}

void kxStageObjectList::LoadLocators(const kxStageInfo& record) {
  PushHeap();
  // One locator per file in which a name is found, in file order.
  auto find = [](const char* file, const char* name) -> kxStageLocator* {
    kxStageLocator* locator = ZOKX_NEW kxStageLocator();
    if (locator == nullptr) return nullptr;
    locator->coord.Load(file, name);
    if (!locator->coord.HasNode()) {
      zokxDestroy(locator);
      return nullptr;
    }
    locator->nameKey = NameCrc32String(name);
    return locator;
  };
  char name[32];
  for (int32_t f = 0; f < record.GetFileCount(); ++f) {
    const char* file = record.GetFile(f);
    for (int32_t i = 0; i < 4; ++i) {
      std::snprintf(name, sizeof name, "dmysafe_high%02d", i);
      if (kxStageLocator* l = find(file, name)) highSafe.push_back(l);
    }
    for (int32_t i = 0; i < 32; ++i) {
      std::snprintf(name, sizeof name, "dmysafe_low%02d", i);
      if (kxStageLocator* l = find(file, name)) lowSafe.push_back(l);
    }
    for (const char* start : {"dmystart_1p", "dmystart_2p"})
      if (kxStageLocator* l = find(file, start)) starts.push_back(l);
    if (endDemo == nullptr) endDemo = find(file, "dmyenddemo");
    if (sf == nullptr) sf = find(file, "dmy_sf");
  }
  PopHeap();
}

void kxStageObjectList::DeleteLocators() {
  DeleteAll(highSafe);
  DeleteAll(lowSafe);
  DeleteAll(starts);
}

void kxStageObjectList::Clear() {
  PushHeap();
  DeleteAll(clumps);
  DeleteAll(anims);
  PopHeap();
  RemoveGimmicks();
  PushHeap();
  DeleteAll(collisions);
  DeleteLocators();
  StopGimmickSounds();
  zokxDestroy(endDemo);
  endDemo = nullptr;
  zokxDestroy(sf);
  sf = nullptr;
  PopHeap();
}

void kxStageObjectList::Ctrl() {
  if (kxGame::IsTimeStopActive()) return;
  for (kxStageClump* clump : clumps) clump->Ctrl();
  for (kxStageAnm* anm : anims) anm->Ctrl();
  kxStageGimmickSound::Purge();
  for (kxStageGimmick* gimmick : gimmicks) gimmick->Update();
}

void kxStageObjectList::Draw() {
  const kxStageObjectManager* manager = kxStageObjectManager::Get();
  if (manager != nullptr && manager->IsVisible() == 0) return;
  for (kxStageClump* clump : clumps) clump->Draw();
  for (kxStageAnm* anm : anims) anm->Draw();
  for (kxStageGimmick* gimmick : gimmicks)
    if (gimmick->drawEnabled == 1) gimmick->Draw();
}

void kxStageObjectList::Stop() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  for (kxStageAnm* anm : anims) {
    zokxAnm* player = anm->anm != nullptr ? anm->anm->player : nullptr;
    if (player == nullptr) continue;
    if (player->particleHandle >= 0) {
      roots->SetRootHidden(player->particleHandle, 1);
      roots->KillRoot(player->particleHandle);
    }
    player->particlesAllowed = 0;
  }
  for (kxStageGimmick* gimmick : gimmicks) gimmick->OnStageStop();
}

void kxStageObjectList::Start() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  for (kxStageAnm* anm : anims) {
    zokxAnm* player = anm->anm != nullptr ? anm->anm->player : nullptr;
    if (player == nullptr) continue;
    if (player->particleHandle >= 0) roots->SetRootHidden(player->particleHandle, 0);
    player->particlesAllowed = 1;
    player->RecreateParticles();
  }
  for (kxStageGimmick* gimmick : gimmicks) gimmick->OnStageStart();
}

void kxStageObjectList::OnRoundBegin() {
  for (kxStageGimmick* g : gimmicks) g->OnRoundBegin();
}
void kxStageObjectList::OnTimeStopBegin() {
  for (kxStageGimmick* g : gimmicks) g->OnTimeStopBegin();
}
void kxStageObjectList::OnTimeStopEnd() {
  for (kxStageGimmick* g : gimmicks) g->OnTimeStopEnd();
}
void kxStageObjectList::OnRoundEnd() {
  for (kxStageGimmick* g : gimmicks) g->OnRoundEnd();
}
void kxStageObjectList::OnBattleEnd() {
  for (kxStageGimmick* g : gimmicks) g->OnBattleEnd();
}
void kxStageObjectList::OnSuperAttack() {
  for (kxStageGimmick* g : gimmicks) g->OnSuperAttack();
}

void kxStageObjectList::ApplyEnv() { kxGame::GetDrawEnv().SetParamDefaults(env, 1); }

void kxStageObjectList::RemoveGimmicks() {
  for (kxStageGimmick* gimmick : gimmicks) {
    gimmick->Release();
    gimmick->GetContainer().Remove(gimmick->GetId());
  }
  PushHeap();
  gimmicks.clear();
  PopHeap();
}

kxStageAnm* kxStageObjectList::FindAnm(const char* name) const {
  if (name == nullptr) return nullptr;
  for (kxStageAnm* anm : anims)
    if (std::strcmp(anm->name.c_str(), name) == 0) return anm;
  return nullptr;
}

kxStageClump* kxStageObjectList::FindClump(const char* name) const {
  if (name == nullptr) return nullptr;
  for (kxStageClump* clump : clumps)
    if (std::strcmp(clump->name.c_str(), name) == 0) return clump;
  return nullptr;
}

kxStageLocator* kxStageObjectList::FindNearestLocator(const zokxVector3& position,
                                                      const zokxVector<kxStageLocator*>& locators) {
  kxStageLocator* best = nullptr;
  float bestDistance = FLT_MAX;
  for (kxStageLocator* locator : locators) {
    if (locator == nullptr || !locator->coord.HasNode()) continue;
    zokxVector3 p;
    locator->GetPosition(p);
    const float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (d < bestDistance) {
      bestDistance = d;
      best = locator;
    }
  }
  return best;
}
