// The particle draw workers in the game's frame: the frame-start step starts
// the jobs of the last frame's draw (deferred mode), and the game screen's
// end waits for them and turns drawing on the calling thread on for the
// rest of the frame.
#include "render/zokxparticledrawpool.h"
#include "sys/kxgameservicehooks.h"

namespace {
void DeferredStart() { zokxParticleDrawPool::Get().StartDeferredFrame(); }
void WaitWorkers() { zokxParticleDrawPool::Get().EndScreen(); }
}  // namespace

void kxInstallParticleDrawHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.particleDeferredStart = &DeferredStart;
  hooks.particleWaitWorkers = &WaitWorkers;
  kxSetGameServiceHooks(&hooks);
}
