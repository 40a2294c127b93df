#include "zokxinstallpoints.h"

#include "effects/zokxeffectmanager.h"
#include "fw/zokxvibration.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxlayertransparent.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxreductionbuffer.h"
#include "effects/zokxshadowprojection.h"
#include "math/zokxcdspringctrl.h"
#include "model/zokxcdsprtree.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxtransformnode.h"
#include "effects/zokxparticledrawpool.h"
#include "render/zokxtraildrawpool.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsettings.h"
#include "std/zokxchannel.h"
#include "zokxsystem.h"

namespace {

const zokxSystemHooks& Hooks() { return zokxSystem::GetHooks(); }

const zokxInstallPoint kPoints[] = {
    {"zokxSystemHooks.createDisplayObjects", "zokxLibraryInitialize",
     [] { return Hooks().createDisplayObjects != nullptr && Hooks().releaseDisplayObjects != nullptr; }},
    {"zokxSystemHooks.renderLayers", "zokxLibraryInitialize",
     [] { return Hooks().renderLayers != nullptr && Hooks().finishDrawEnv != nullptr; }},
    {"zokxSystemHooks.updateDrawCommandBuffer", "zokxLibraryInitialize",
     [] { return Hooks().updateDrawCommandBuffer != nullptr; }},
    {"zokxSystemHooks.clientSize", "zokxLibraryInitialize", [] { return Hooks().clientSize != nullptr; }},
    {"zokxSystemHooks.startDrawWorkers", "zokxLibraryInitialize",
     [] { return Hooks().startDrawWorkers != nullptr && Hooks().stopDrawWorkers != nullptr; }},
    {"zokxParticleDrawPool::StartDrawThreads (4 PARTICLE_DRAW_THREAD)", "zokxSystemHooks.startDrawWorkers",
     [] { return zokxParticleDrawPool::Get().GetWorkerCount() == 4; }},
    {"zokxSetShadowPassJoins (particle draw workers)", "zokxSystemHooks.startDrawWorkers",
     [] { return zokxGetShadowPassJoins().particles != nullptr; }},
    {"zokxTrailDrawPool::StartDrawThreads (4 TRAIL_DRAW_THREAD)", "zokxSystemHooks.startDrawWorkers",
     [] { return zokxTrailDrawPool::Get().GetWorkerCount() == 4; }},
    {"zokxSetShadowPassJoins (trail draw workers)", "zokxSystemHooks.startDrawWorkers",
     [] { return zokxGetShadowPassJoins().trails != nullptr; }},
    {"zokxShadowProjection::Create", "zokxLibraryInitialize",
     [] { return zokxShadowProjection::GetInstance() != nullptr; }},
    {"zokxSystem::SetSystemEventCallback", "kxFramework::Initialize",
     [] { return zokxSystem::Get() != nullptr && zokxSystem::Get()->HasSystemEventCallback(); }},
    {"zokxEffectManager::SetLightAddCallback, SetLightRemoveCallback", "kxApplication::Initialize",
     [] {
       const zokxEffectManager* effects = zokxEffectManager::GetInstance();
       return effects->GetLightAddCallback() != nullptr && effects->GetLightRemoveCallback() != nullptr;
     }},
    {"zorxSetPolygonShaderHooks", "zokxLibraryInitialize (zorxCreateShaderManager)",
     [] { return zorxGetShaderManager() != nullptr && zorxHasPolygonShaderHooks(); }},
    {"window close hook", "zokxSystem::Initialize", [] { return zokxGetCloseHook() != nullptr; }},
    {"zorxPreInitialize", "zokxSystem::Initialize", [] { return zorxGetSettings() != nullptr; }},
    {"zorxSetVSyncCallback", "zokxSystem::Initialize", [] { return zorxHasVSyncCallback(); }},
    {"zokxChunkModelVertex::SetHooks", "zokxSystem::Initialize",
     [] {
       const zokxChunkModelVertex::Hooks& h = zokxChunkModelVertex::GetHooks();
       return h.swap != nullptr && h.registerBuffer != nullptr && h.releaseBuffer != nullptr;
     }},
    {"zorxSetRenderEngineHooks", "GameMain", [] { return zorxHasRenderEngineHooks(); }},
    {"zokxSetTgbinDocumentHooks", "zokxLibraryInitialize",
     [] {
       const zokxTgbinDocumentHooks& h = zokxGetTgbinDocumentHooks();
       return h.addGeometry != nullptr && h.addTextures != nullptr && h.releaseTextureGroup != nullptr;
     }},
    {"zokxChannelWorker::SetFrameRateSource", "zokxLibraryInitialize",
     [] { return zokxChannelWorker::GetFrameRateSource() != nullptr; }},
    {"zokxTgbinDocManager::SetPump", "zokxLibraryInitialize", [] { return zokxTgbinDocManager::GetPump() != nullptr; }},
    {"zokxSpringCtrl::SetBuilder", "zokxLibraryInitialize",
     [] { return zokxSpringCtrl::GetBuilder() == &zokxSpringTree::BuildController; }},
    {"zorxSetFrameRenderTarget (the scene target)", "zokxSystem::Initialize",
     [] {
       const zorxRenderTargetManager* m = zorxGetRenderTargetManager();
       return m != nullptr && m->FrameTarget() != -1;
     }},
    {"zokxSystem main view (reset at every frame end)", "zokxSystem::Initialize",
     [] { return zokxSystem::Get() != nullptr && zokxSystem::Get()->GetMainView() != nullptr; }},
    {"zokxPostEffectManager (filter stack; shader group 32 from the system folder)", "zokxLibraryInitialize",
     [] { return zokxPostEffectManager::GetInstance()->GetFilterStack() != nullptr; }},
    {"zokxTransformNode::SetCameraSource", "kxGameDrawEnv::Build (the current screen's camera)",
     [] { return zokxTransformNode::GetCameraSource() != nullptr; }},
    {"zokxReductionBuffer::Create, zokxSetTransparentMaskSwitch", "kxGameDrawEnv::Build",
     [] { return zokxReductionBuffer::GetInstance() != nullptr && zokxGetTransparentMaskSwitch() != 0; }},
    {"zokxInputConfig::SetKeyBindings (keyboards A and B, menu and battle sets)", "GameMain (kxApplyKeyBindings)",
     [] {
       zokxSystem* system = zokxSystem::Get();
       if (system == nullptr) return false;
       // Some key of the virtual keyboards is bound.
       for (int record = 0; record < 4; ++record)
         for (int set = 0; set < 2; ++set)
           for (int b = 0; b < zokxInputConfig::kButtons; ++b)
             if (system->InputConfig().GetKeyBindings(record, set)[b] != 0) return true;
       return false;
     }},
    {"zokxVibration motor function (zokxSystem::DrivePlayerMotor)", "zokxSystem::Initialize",
     [] {
       const zokxVibration* v = zokxVibration::Get();
       return v != nullptr && v->GetMotorFunction() == &zokxSystem::DrivePlayerMotor;
     }},
};

}  // namespace

const zokxInstallPoint* zokxGetInstallPoints(uint32_t* count) {
  *count = static_cast<uint32_t>(sizeof kPoints / sizeof kPoints[0]);
  return kPoints;
}
