#pragma once
// Every hook of the game (the application shell and its modules) that is
// filled in the running game, and who installs it:
//
//   hook                                   installed by
//   SetDesktopSizeSource                   WinMain (the platform's desktop size)
//   SetKeyBindingResetHook                 WinMain (kxKeyConfig::ResetToDefault),
//                                          before config.ini is read
//   platform::gameservice::SetGameBoards   WinMain (kxNetGameBoards), before the
//                                          service starts
//   kxUiOptionMenuTitle::SetKeyDefaultsWriter
//                                          WinMain (kxKeyConfig::ResetToDefault)
//   SetScreenSettingTargets                GameMain (window, engine system, bridge)
//   rxSetDeviceFailureText                 GameMain (the graphics failure text in
//                                          the start-up language), cleared at its end
//   kxApplyKeyBindings (zokxInputConfig::SetKeyBindings of every binding set)
//                                          GameMain, once the engine started, and
//                                          kxKeyConfig::ResetToDefault
//   platform::input::SetPadBackend         GameMain (kxInstallInputDevices), before
//                                          the engine starts
//   kxSetMovieHooks .isAppSuspended, .getRegion,
//     .getMiddlewareSoundVolumeFactor (the kit manager's master factor),
//     .getGameLayerFlags (kxGameDrawEnv::GetGameLayerFlags)
//                                          kxApplication::Initialize
//   zokxCriSofdec2Manager::SetBinder (zokxCriFsManager's binder)
//                                          kxApplication::Initialize
//   kxSetGameServiceHooks .registerMessageTable, .unloadMessageTables
//                                          GameMain (kxInstallMessageTableHooks)
//   kxSetGameServiceHooks .requestBattleData, .releaseBattleData,
//     .areBattleDataLoaded, .setupBattleData, .terminateBattleData,
//     .setupModeParams                     GameMain (kxInstallBattleDataHooks)
//   kxSetGameServiceHooks .setPresenceTexts
//                                          GameMain (kxInstallPresenceTextHooks)
//   kxSetGameServiceHooks .resetSaveRecord GameMain (kxInstallSaveDataHooks)
//   kxSetGameServiceHooks .startPlayTime, .measurePlayTime
//                                          GameMain (kxInstallSaveDataHooks)
//   SetAchievementUnlockHook               GameMain (kxInstallSaveDataHooks:
//                                          kxApplication::UnlockAchievement)
//   kxPadInput::SetMenuRemap, SetBattleRemap
//                                          the resetSaveRecord hook
//                                          (InstallKeyPresetHooks)
//   kxSetGameServiceHooks .particleCtrl, .particleDraw,
//     .particleDeferredStart, .particleWaitWorkers
//                                          GameMain (kxInstallParticleDrawHooks)
//   kxSetGameServiceHooks .effectCtrl, .effectDraw, .effectNextFrame
//                                          GameMain (kxInstallEffectHooks)
//   kxSetGameServiceHooks .uiSoundEffectCtrl, .uiSoundEffectDraw
//                                          GameMain (kxInstallUiSoundEffectHooks)
//   kxUiSoundEffectManager::SetFighterSource
//                                          GameMain (kxInstallUiSoundEffectHooks)
//   kxSetGameServiceHooks .createSpeakingLineManager,
//     .destroySpeakingLineManager, .speakingLineCtrl, .speakingLineDraw
//                                          GameMain (kxInstallSpeakingLineHooks)
//   kxSetPlayerCaptionHooks .play, .playAuto
//   kxSetPlayerCaptionHooks .idle, .stopAll, .stopVoice, .voicePlaying
//                                          GameMain (kxInstallSpeakingLineHooks)
//   kxSndSys::SetFactory (kxSoundSystem::Make), SetFighterSource,
//     kxSetGameServiceHooks .soundCtrl, .soundDraw, .setGameRunning, .registerSoundConfig,
//     .unregisterSoundConfig, .loadSoundSet, .isSoundLoadIdle,
//     .loadCommonSoundBank, .releaseSoundModeData, .resetSoundTables,
//     .stopAllSound                        GameMain (kxInstallSoundSystem)
//   kxSoundSystem::SetDuelSource (.recordChara, .gameMode, .humanSide,
//     .stageSeState; .mainModeMusic, .recordFlag, .secondVoiceBank idle)
//                                          GameMain (kxInstallSoundSystem)
//   kxSndEventManager::SetOwnerReader (.view, .locator, .anmIdName,
//     .slowMotion)                         GameMain (kxInstallSoundEventReader)
//   kxSndLipSync::SetModelOps (.fighterModel, .playMouth, .isMouthRunning,
//     .stopMouth, .fighterChara)           GameMain (kxInstallSoundEventReader)
//   kxSoundSystem::SetStoryMusicSource     GameMain (kxInstallSoundSystem)
//   kxSetGameServiceHooks .createNetManager, .destroyNetManager,
//     .netShutdownSwitch (kxNetManager::RequestServiceReset)
//                                          GameMain (kxInstallNetManagerHooks)
//   kxNetPlatformUser .nameOf (the platform service's name of an identity),
//     .userName, .identity (the local user's) GameMain (kxInstallNetManagerHooks)
//   kxSetGameServiceHooks .cameraDirectorCtrl
//                                          GameMain (kxInstallCameraDirectorHook)
//   kxSetGameServiceHooks .beginScreen, .endScreen
//                                          GameMain (kxInstallDrawEnvHooks)
//   kxSceneBattle::SetHooks .createStageWorld, .stopSpeakingLines,
//     .reportBattle                        GameMain (kxInstallBattleSceneHooks)
//   kxNetworkWrapper::SetDuelModeQuery     GameMain (kxInstallBattleSceneHooks)
//   kxPlayerActionManager::SetHudNotify    GameMain (kxInstallBattleSceneHooks:
//                                          kxUiBattleHud::NotifyActionDone)
//   kxBattleLoadingCtrl::SetColourHook, SetFileHook, SetStageHook
//                                          GameMain (kxInstallFighterLoadHooks:
//                                          the rows of kxfighterhooks.cpp: id
//                                          16's motion-parameter files, id 35's
//                                          companion files, id 100's helicopter
//                                          parts, id 38's cinematic file, id
//                                          12's cinematic file, id 36's
//                                          cinematic and motion files, id
//                                          43's Stands' files, cinematic file
//                                          and its Stand's stage files, id
//                                          96's style body and ice clump,
//                                          id 93's member files)
//   kxCameraJudgeDuel::SetRequests .situationFinishCamera, .rushCamera
//                                          GameMain (kxInstallBattleSceneHooks)
//   kxSetGameServiceHooks .setupFontTables, .releaseFonts (the game's and
//     the framework's icon tables)         GameMain (kxInstallUiElementHooks)
//   kxUiPointReward::SetBattleSource       GameMain (kxInstallUiElementHooks)
//   kxUiManager layer set                  kxGame::Initialize (the UI screen's)
//   SetSphereContactTimeQuery              kxGame::Initialize (both fighters ready
//                                          and the duel frame even)
//   the engine's light-callback tables (cmnLightManager's game sets 0-4 and
//     UI sets 0, 1, 3)                     kxGameDrawEnv::Build
//                                          (cmnLightManager::InstallLightSets);
//                                          kxGameDrawEnv::BeginScreen pushes the
//                                          UI table for screen 1 and the game
//                                          table for the others, once per screen
//
// Hooks whose owner is not built yet (left empty; each owner installs its
// entry when it lands): the other kxSetGameServiceHooks entries (save
// record; the network manager's .netStartupStep: what the manager reads at
// start-up, its rank table, is read with the mode tables by
// .setupModeParams (kxNetLoadRankTable), and its online log-on runs in the
// network start-up scene before online play);
// the stage, colour and file hooks of every id without a row in kxfighterhooks.cpp
// (each fighter class that brings files of its own adds its row there;
// until one does, the id takes the empty hook).
//
// zokxSystem::SetPlayerDevice has no caller yet: the running game assigns
// every player with AssignPlayerDevices when the boot logo begins, and the
// callers that set single players (the key configuration's device swap, the
// online slots) are not built.
//
// Seams whose default is the running game's own: kxGameRootSequence::
// SetMountOps (the middleware file system), kxGameRootSequence::
// SetErrorReporter (the game's own SYSTEM ERROR report),
// kxDatabaseSupportItem::SetPayloadSource (the loaded container's binary
// chunk), the platform's SetKeyNameSource (null: the SDL back end's key
// names), os::FakeClock::SetSleepObserver (tests watch a fake clock's
// sleeps; the game sleeps on the real clock), kxOnlineMissionManager::
// SetClockSource and SetLanguageSource (null: the broker's server time and
// the game's language), kxDuelTimeStopManager::SetNoticeReceiver (the
// battle HUD's face cut-in) and kxUiBattleSelectChar::SetPadReaderMaker
// (null: a plain pad reader of the side).
//
// The hooks the game installs into the lower layers are listed with those
// layers: rxinstallpoints.h, zokxinstallpoints.h, kxinstallpoints.h.
// kxGameGetInstallPoints lists the installed rows above with a test of each;
// the start-up test checks them in the running game.

#include <cstdint>

struct kxGameInstallPoint {
  const char* hook;
  const char* installedBy;
  bool (*installed)();
};

const kxGameInstallPoint* kxGameGetInstallPoints(uint32_t* count);
