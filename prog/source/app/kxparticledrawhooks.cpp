// The particle system in the game's frame: the root manager's update and
// draw tasks; the frame-start step that starts the jobs of the last frame's
// draw (deferred mode); and the game screen's end, which waits for them and
// turns drawing on the calling thread on for the rest of the frame.
#include "effects/zokxparticledrawpool.h"
#include "effects/zokxparticlerootmanager.h"
#include "sys/kxgameservicehooks.h"

namespace {
zokxParticleRootManager* Manager() { return zokxParticleRootManager::GetInstance(); }

void ParticleCtrl() {
  if (Manager()->enabled != 0) Manager()->Ctrl();
}
void ParticleDraw() {
  if (Manager()->enabled != 0 && Manager()->drawOff == 0) Manager()->Draw();
}
void DeferredStart() {
  if (Manager()->initialised == 0 || Manager()->enabled == 0) return;
  zokxParticleDrawPool::Get().StartDeferredFrame();
}
void WaitWorkers() { zokxParticleDrawPool::Get().EndScreen(); }
}  // namespace

void kxInstallParticleDrawHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.particleCtrl = &ParticleCtrl;
  hooks.particleDraw = &ParticleDraw;
  hooks.particleDeferredStart = &DeferredStart;
  hooks.particleWaitWorkers = &WaitWorkers;
  kxSetGameServiceHooks(&hooks);
}
