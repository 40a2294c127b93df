#pragma once
// Every hook and setting of the engine (system object, documents, channels,
// text, render bridge) that is filled in the running game, and who installs
// it:
//
//   hook                                   installed by
//   zokxSystem::SetHooks
//     .createDisplayObjects, .releaseDisplayObjects
//                                          zokxLibraryInitialize (layer manager,
//                                          main thread's draw environment)
//     .renderLayers, .finishDrawEnv, .updateDrawCommandBuffer
//                                          zokxLibraryInitialize (zokxFillLayerSystemHooks)
//     .clientSize                          zokxLibraryInitialize (the render engine's window)
//     .startDrawWorkers, .stopDrawWorkers  zokxLibraryInitialize (particle and trail draw
//                                          workers, layer sub-threads)
//     .updateSoundEngine, .updateSoundManager
//                                          zokxLibraryInitialize (zokxSoundSys::Update,
//                                          zokxCriAdx2Manager::UpdateInstance)
//   zokxParticleDrawPool::StartDrawThreads .startDrawWorkers (4 workers, 128 particles a job)
//   zokxTrailDrawPool::StartDrawThreads    .startDrawWorkers (4 workers; StopDrawThreads
//                                          in .stopDrawWorkers, before the particle workers)
//   zokxSetShadowPassJoins                 .startDrawWorkers (the particle workers' join and
//                                          the trail workers' join, which deletes the
//                                          released trails)
//   zokxShadowProjection                   zokxLibraryInitialize (Create; the atlas on first use);
//                                          cascade count and sizes from GameMain's
//                                          screen-setting targets
//   zokxSystem::SetSystemEventCallback     kxFramework::Initialize
//   window close hook (zokxGetCloseHook)   zokxSystem::Initialize
//   zorxPreInitialize (bridge sizes)       zokxSystem::Initialize, from the
//                                          application's parameter block
//   zorxSetVSyncCallback                   zokxSystem::Initialize (OnVsyncTick)
//   zokxChunkModelVertex::SetHooks         zokxSystem::Initialize (ZOD conversion,
//                                          CreateModelBuffers, ReleaseModelBuffers)
//   zorxSetRenderEngineHooks               GameMain (kxInstallRenderEngineStart)
//   zokxFramePacer::SetFreeRunning, ::SetWaiter
//                                          GameMain (UseRunPacing: headless runs
//                                          unpaced, waiting frames end on a
//                                          datagram of the peer transport)
//   zokxSetTgbinDocumentHooks              zokxLibraryInitialize (memory accounting,
//                                          texture groups released with their document)
//   zokxChannelWorker::SetFrameRateSource  zokxLibraryInitialize (the system's frame rate)
//   zokxTgbinDocManager::SetPump           zokxLibraryInitialize (zokxLibraryPump)
//   zorxSetFrameRenderTarget               zokxSystem::Initialize and every frame end
//                                          (the scene target the frame draws into;
//                                          the screen fit presents it)
//   zokxSystem main view                   zokxSystem::Initialize (reset by every
//                                          frame end)
//   zokxPostEffectManager                  zokxLibraryInitialize (filter stack, the
//                                          post-effect pack as shader group 32, work
//                                          textures, OnScreenResize as a system resize
//                                          callback); zokxLibraryShutdown
//   zorxSetPolygonShaderHooks              zokxLibraryInitialize (zorxCreateShaderManager:
//                                          the bridge's shader manager sets up the
//                                          shader of every immediate polygon)
//   zokxTransformNode::SetCameraSource    kxGameDrawEnv::Build (the camera of the
//                                          screen being drawn)
//   zokxReductionBuffer::Create, zokxSetTransparentMaskSwitch
//                                          kxGameDrawEnv::Build
//   zokxPostEffectManager switches and SetParam channels, zokxShadowProjection
//   per-frame values, the main colour filters' records
//                                          kxGameDrawEnv::BeginScreen (screen 0, every frame)
//   zokxInputConfig::SetKeyBindings        GameMain (kxApplyKeyBindings, once the engine
//                                          started) and every reset of the binding store:
//                                          the bindings of config.ini, or the defaults
//   zokxPinClockSeed                       WinMain's run scope, only when QEL_SEED is set
//                                          (unpinned when the run ends)
//   zokxVibration motor function           zokxSystem::Initialize (zokxSystem::DrivePlayerMotor:
//                                          the motors of the device a player is assigned,
//                                          which the boot logo assigns with
//                                          AssignPlayerDevices)
//   zokxEffectManager::SetLightAddCallback, SetLightRemoveCallback
//                                          kxApplication::Initialize (effect lights
//                                          join the game draw environment's lights)
//
// Hooks whose owner is not built yet (left empty; each owner installs its
// entry when it lands): zokxSystemHooks .createDrawCommandBuffer,
// .releaseDrawCommandBuffer (the main thread's draw environment makes and
// frees the buffer), .layersResized,
// .updateDrawEnv, .availableMemory;
// the post-effect manager's anti-alias selector and outline switch (nothing
// in the game writes them yet).
//
// The lights of an animation reach the game's light manager from their
// owners, not from the animation itself: the stages, characters and cutscenes
// add theirs with kxGameDrawEnv::AddLight, and the effect manager's light
// callbacks (installed above) add the lights of effect animations; a hook of
// the animation player would list every effect light twice, so it has none.
// The light-callback table that draws read from
// their draw environment (zokxDrawEnv entry 9) is the game's light manager's:
// kxGameDrawEnv::BeginScreen pushes it once per screen (the game's install
// points list it).
//
// Seams whose default is the running game's own: zokxSetLayerPassOps (the
// render bridge), zokxSetTextureServices (the bridge's texture manager),
// zokxSetRenderTargetOps (the bridge's render targets), zokxSetModelDrawOps
// (the bridge's model draws), zokxSetPrimitiveDrawOps (the bridge's polygon
// draws of model primitives and trail items), zokxSetSceneTargetSource (the system object's
// scene targets), zokxParticleRootManager::SetBillboardDrawer (the bridge's
// billboard draw).
//
// zokxGetInstallPoints lists the installed rows with a test of each; the
// start-up test checks them in the running game.

#include <cstdint>

struct zokxInstallPoint {
  const char* hook;
  const char* installedBy;
  bool (*installed)();
};

const zokxInstallPoint* zokxGetInstallPoints(uint32_t* count);
