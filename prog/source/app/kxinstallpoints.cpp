#include "app/kxinstallpoints.h"

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/player/kxplayer/action/kxplayerhudnotify.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/scene/kxscenebattle.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "cmn/kxgameutil.h"
#include "file/zokxcrifsmanager.h"
#include "gameservice/gameservice.h"
#include "mode/customize/kxcustomizesoundeffecteditor.h"
#include "movie/zokxcrisofdec2manager.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxplayercarddata.h"
#include "savedata/kxsaveachievement.h"
#include "sys/kxconfigini.h"
#include "app/kxfighterhooks.h"
#include "sys/kxgameservicehooks.h"
#include "app/kxinputdevices.h"
#include "sys/kxmovie.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

const kxGameInstallPoint kPoints[] = {
    {"SetDesktopSizeSource", "WinMain", [] { return GetDesktopSizeSource() != nullptr; }},
    {"SetKeyBindingResetHook", "WinMain", [] { return GetKeyBindingResetHook() != nullptr; }},
    {"platform::gameservice::SetGameBoards (the game's leaderboards)", "WinMain",
     [] { return !platform::gameservice::GetGameBoards().empty(); }},
    {"kxApplyKeyBindings (the binding store in the engine's keyboards)", "GameMain",
     [] { return kxKeyBindingsApplied(); }},
    {"SetScreenSettingTargets", "GameMain", [] { return HasScreenSettingTargets(); }},
    {"kxSetMovieHooks", "kxApplication::Initialize",
     [] {
       return kxGetMovieHooks().isAppSuspended != nullptr && kxGetMovieHooks().getRegion != nullptr &&
              kxGetMovieHooks().getMiddlewareSoundVolumeFactor != nullptr &&
              kxGetMovieHooks().getGameLayerFlags != nullptr;
     }},
    {"zokxCriSofdec2Manager::SetBinder (the file system's binder)", "kxApplication::Initialize",
     [] {
       const zokxCriSofdec2Manager* movies = zokxCriSofdec2Manager::Get();
       return movies != nullptr && movies->GetBinder() != nullptr &&
              movies->GetBinder() == zokxCriFsManager::GetBinder();
     }},
    {"kxSetGameServiceHooks (message tables)", "GameMain",
     [] {
       return kxGetGameServiceHooks().registerMessageTable != nullptr &&
              kxGetGameServiceHooks().unloadMessageTables != nullptr;
     }},
    {"kxSetGameServiceHooks (battle data)", "GameMain",
     [] {
       const kxGameServiceHooks& h = kxGetGameServiceHooks();
       return h.requestBattleData != nullptr && h.releaseBattleData != nullptr && h.areBattleDataLoaded != nullptr &&
              h.battleDataFailedPath != nullptr && h.setupBattleData != nullptr && h.terminateBattleData != nullptr;
     }},
    {"kxSetGameServiceHooks .setPresenceTexts", "GameMain (kxInstallPresenceTextHooks)",
     [] { return kxGetGameServiceHooks().setPresenceTexts != nullptr; }},
    {"kxSetGameServiceHooks .startPlayTime, .measurePlayTime", "GameMain (kxInstallSaveDataHooks)",
     [] {
       const kxGameServiceHooks& h = kxGetGameServiceHooks();
       return h.startPlayTime != nullptr && h.measurePlayTime != nullptr;
     }},
    {"SetAchievementUnlockHook", "GameMain (kxInstallSaveDataHooks)",
     [] { return GetAchievementUnlockHook() != nullptr; }},
    {"kxSetGameServiceHooks (particle root manager and draw workers)", "GameMain",
     [] {
       const kxGameServiceHooks& h = kxGetGameServiceHooks();
       return h.particleCtrl != nullptr && h.particleDraw != nullptr && h.particleDeferredStart != nullptr &&
              h.particleWaitWorkers != nullptr;
     }},
    {"kxSetGameServiceHooks (effect manager)", "GameMain",
     [] {
       const kxGameServiceHooks& h = kxGetGameServiceHooks();
       return h.effectCtrl != nullptr && h.effectDraw != nullptr && h.effectNextFrame != nullptr;
     }},
    {"kxSetGameServiceHooks (lettering manager)", "GameMain (kxInstallUiSoundEffectHooks)",
     [] {
       const kxGameServiceHooks& h = kxGetGameServiceHooks();
       return h.uiSoundEffectCtrl != nullptr && h.uiSoundEffectDraw != nullptr &&
              kxUiSoundEffectManager::GetFighterSource() != nullptr && kxGetCustomizePreviewModelFactory() != nullptr;
     }},
    {"kxSetGameServiceHooks (speaking-line manager)", "GameMain (kxInstallSpeakingLineHooks)",
     [] {
       const kxGameServiceHooks& h = kxGetGameServiceHooks();
       return h.createSpeakingLineManager != nullptr && h.destroySpeakingLineManager != nullptr &&
              h.speakingLineCtrl != nullptr && h.speakingLineDraw != nullptr;
     }},
    {"kxSetPlayerCaptionHooks .play, .playAuto", "GameMain (kxInstallSpeakingLineHooks)",
     [] { return kxGetPlayerCaptionHooks().play != nullptr && kxGetPlayerCaptionHooks().playAuto != nullptr; }},
    {"kxSetPlayerCaptionHooks .idle, .stopAll, .stopVoice, .voicePlaying", "GameMain (kxInstallSpeakingLineHooks)",
     [] {
       const kxPlayerCaptionHooks& h = kxGetPlayerCaptionHooks();
       return h.idle != nullptr && h.stopAll != nullptr && h.stopVoice != nullptr && h.voicePlaying != nullptr;
     }},
    {"kxSetGameServiceHooks .createNetManager, .destroyNetManager, .netShutdownSwitch",
     "GameMain (kxInstallNetManagerHooks)",
     [] {
       return kxGetGameServiceHooks().createNetManager != nullptr &&
              kxGetGameServiceHooks().destroyNetManager != nullptr &&
              kxGetGameServiceHooks().netShutdownSwitch != nullptr;
     }},
    {"kxNetPlatformUser .nameOf (the platform name of another player's identity)",
     "GameMain (kxInstallNetManagerHooks)", [] { return kxNetPlatformUser::Get().nameOf != nullptr; }},
    {"kxSetGameServiceHooks .stopAllSound", "GameMain (kxInstallSoundSystem)",
     [] { return kxGetGameServiceHooks().stopAllSound != nullptr; }},
    {"kxSetGameServiceHooks (camera director)", "GameMain",
     [] { return kxGetGameServiceHooks().cameraDirectorCtrl != nullptr; }},
    {"kxSetGameServiceHooks (screen begin and end)", "GameMain (kxInstallDrawEnvHooks)",
     [] { return kxGetGameServiceHooks().beginScreen != nullptr && kxGetGameServiceHooks().endScreen != nullptr; }},
    {"kxSceneBattle::SetHooks .createStageWorld, .stopSpeakingLines, .reportBattle",
     "GameMain (kxInstallBattleSceneHooks)",
     [] {
       return kxSceneBattle::GetHooks().createStageWorld != nullptr &&
              kxSceneBattle::GetHooks().stopSpeakingLines != nullptr &&
              kxSceneBattle::GetHooks().reportBattle != nullptr;
     }},
    {"kxNetworkWrapper::SetDuelModeQuery", "GameMain (kxInstallBattleSceneHooks)",
     [] { return kxNetworkWrapper::GetDuelModeQuery() != nullptr; }},
    {"kxPlayerActionManager::SetHudNotify", "GameMain (kxInstallBattleSceneHooks)",
     [] { return kxGetPlayerHudNotify() != nullptr; }},
    {"kxBattleLoadingCtrl::SetColourHook, SetFileHook, SetStageHook (the fighters' rows)",
     "GameMain (kxInstallFighterLoadHooks)", [] { return kxFighterLoadHooksInstalled(); }},
    {"kxCameraJudgeDuel::SetRequests .situationFinishCamera, .rushCamera", "GameMain (kxInstallBattleSceneHooks)",
     [] {
       const kxCameraJudgeDuel::Requests& r = kxCameraJudgeDuel::GetRequests();
       return r.situationFinishCamera != nullptr && r.rushCamera != nullptr;
     }},
    {"kxSetGameServiceHooks .setupFontTables, .releaseFonts (icon tables)", "GameMain (kxInstallUiElementHooks)",
     [] {
       return kxGetGameServiceHooks().setupFontTables != nullptr && kxGetGameServiceHooks().releaseFonts != nullptr;
     }},
    {"kxUiPointReward::SetBattleSource", "GameMain (kxInstallUiElementHooks)",
     [] {
       const kxUiPointReward::BattleSource& s = kxUiPointReward::GetBattleSource();
       return s.overallGrade != nullptr && s.duelMode != nullptr && s.endlessWins != nullptr;
     }},
    {"kxUiManager layer set (the UI screen's)", "kxGame::Initialize",
     [] { return kxUiManager::Get() != nullptr && kxUiManager::Get()->layerSet != nullptr; }},
    {"SetSphereContactTimeQuery", "kxGame::Initialize", [] { return GetSphereContactTimeQuery() != nullptr; }},
    {"the light-callback tables (cmnLightManager's game and UI light sets)",
     "kxGameDrawEnv::Build (cmnLightManager::InstallLightSets; BeginScreen pushes one for every screen)",
     [] {
       const cmnLightManager& lights = kxGame::GetDrawEnv().GetLightManager();
       for (uint32_t set = 0; set < 5; ++set)
         if (lights.GetGameLightSets().GetCallback(set) == nullptr) return false;
       for (uint32_t set : {0u, 1u, 3u})
         if (lights.GetUiLightSets().GetCallback(set) == nullptr) return false;
       return true;
     }},
    {"zokxSystem confirm and cancel masks (button layout)", "kxGame::Initialize",
     [] {
       const zokxSystem* s = zokxSystem::Get();
       return s != nullptr && s->confirmMask != 0 && s->cancelMask != 0 && s->confirmMask != s->cancelMask;
     }},
};

}  // namespace

const kxGameInstallPoint* kxGameGetInstallPoints(uint32_t* count) {
  *count = static_cast<uint32_t>(sizeof kPoints / sizeof kPoints[0]);
  return kPoints;
}
