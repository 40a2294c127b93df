#include "battle/skill/kxskilldraw.h"

#include <new>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"

kxSkillDraw* kxSkillDraw::Create(zokxChunkAnm* anm) {
  kxSkillDraw* draw = new (__FILE__, __LINE__) kxSkillDraw(anm);
  if (draw != nullptr) draw->RegisterLights();
  return draw;
}

kxSkillDraw::kxSkillDraw(zokxChunkAnm* anm) : chunk_(anm) {
  // A skill's model shows every model of its clumps, not only those its
  // animation attaches.
  attachedOnly = 0;
  PlayWith(anm, 0, 0, 0, 1);
}

kxSkillDraw::~kxSkillDraw() { UnregisterLights(); }

void kxSkillDraw::PlayFrom(zokxChunkAnm* anm, int32_t mode) {
  UnregisterLights();
  PlayWith(anm, 0, 0, 0, mode != 0 ? 1u : 0u);
  RegisterLights();
  chunk_ = anm;
}

void kxSkillDraw::RegisterLights() {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (uint32_t i = 0; i < GetLightCount(); ++i) env.AddLight(GetLight(i), 1);
}

void kxSkillDraw::UnregisterLights() {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (uint32_t i = 0; i < GetLightCount(); ++i) env.RemoveLight(GetLight(i));
}

void kxSkillDraw::KillParticles() {
  if (particleHandle < 0) return;
  zokxParticleRootManager::GetInstance()->KillRoot(particleHandle);
  particleHandle = -1;
}
