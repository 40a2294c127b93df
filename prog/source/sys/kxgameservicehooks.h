#pragma once
// The game state's, the start-up sequence's and the permanent frame tasks'
// calls on subsystems that are built later (sound front end, effects and
// particles, game draw environment, UI widgets, battle data, modes, save
// data, telemetry, online play). Each owner installs its entries; an entry
// left null is skipped, and a query left null answers as if its work were
// done, so the start-up goes on without that subsystem.

#include <cstdint>

struct kxGameServiceHooks {
  // ---- sound front end
  void (*setGameRunning)() = nullptr;
  void (*registerSoundConfig)() = nullptr;
  void (*unregisterSoundConfig)() = nullptr;
  void (*loadSoundSet)(int32_t mode, int32_t extra0, int32_t extra1) = nullptr;
  bool (*isSoundLoadIdle)() = nullptr;
  void (*loadCommonSoundBank)() = nullptr;
  void (*releaseSoundModeData)() = nullptr;
  void (*resetSoundTables)() = nullptr;
  void (*stopAllSound)(int32_t fadeFrames) = nullptr;
  void (*soundCtrl)() = nullptr;  // task "kxSndCtrl"
  void (*soundDraw)() = nullptr;  // task "kxSndDraw"

  // ---- engine effects and particles
  void (*effectCtrl)() = nullptr;
  void (*effectDraw)() = nullptr;
  void (*effectNextFrame)() = nullptr;
  void (*particleCtrl)() = nullptr;
  void (*particleDraw)() = nullptr;
  void (*particleDeferredStart)() = nullptr;
  // Waits for the particle draw workers of the frame.
  void (*particleWaitWorkers)() = nullptr;

  // ---- game draw environment: screen 0 the game screen, 1 the UI screen
  void (*beginScreen)(int32_t screen) = nullptr;
  void (*endScreen)(int32_t screen) = nullptr;
  void (*cameraDirectorCtrl)() = nullptr;

  // ---- game UI widgets
  void (*uiSoundEffectCtrl)() = nullptr;
  void (*uiSoundEffectDraw)() = nullptr;
  void (*speakingLineCtrl)() = nullptr;
  void (*speakingLineDraw)() = nullptr;
  void (*createSpeakingLineManager)() = nullptr;
  void (*destroySpeakingLineManager)() = nullptr;
  void (*setupFontTables)() = nullptr;
  // The message table file of the start-up under its table name.
  // Installed by kxInstallMessageTableHooks.
  void (*registerMessageTable)(const char* path, const char* tableName) = nullptr;
  void (*unloadMessageTables)() = nullptr;
  void (*releaseFonts)() = nullptr;

  // ---- battle data of the start-up (installed by kxInstallBattleDataHooks,
  // app/kxbattledata.h): requests every battle data file and
  // gives 0, or the failure code of the first request that failed (checked
  // in the order support-character data 6, effect parameters 5, damage
  // effects 4, damage parameters 3, player load parameters 2, player
  // parameters 1).
  int32_t (*requestBattleData)() = nullptr;
  // Releases the objects requested up to the failing one.
  void (*releaseBattleData)(int32_t failureCode) = nullptr;
  bool (*areBattleDataLoaded)() = nullptr;
  // The path of a battle data file whose load failed, or null; such a file
  // never arrives, so the start-up ends with its failure.
  const char* (*battleDataFailedPath)() = nullptr;
  void (*setupBattleData)() = nullptr;
  void (*terminateBattleData)() = nullptr;
  // The mode parameter objects read their tables (after the mode files).
  void (*setupModeParams)() = nullptr;
  void (*setPresenceTexts)() = nullptr;

  // ---- save data
  void (*resetSaveRecord)() = nullptr;
  void (*startPlayTime)() = nullptr;
  void (*measurePlayTime)() = nullptr;  // task "MeasureUpdatePlayTime"

  // ---- online play
  void (*createNetManager)() = nullptr;
  void (*netStartupStep)() = nullptr;
  void (*destroyNetManager)() = nullptr;
  void (*netShutdownSwitch)(int32_t on) = nullptr;
};

const kxGameServiceHooks& kxGetGameServiceHooks();
// Installers of the entries, called by the game's start-up (each keeps the
// other entries):
// registerMessageTable, unloadMessageTables: the framework's message manager.
void kxInstallMessageTableHooks();
// particleCtrl, particleDraw, particleDeferredStart, particleWaitWorkers:
// the engine's particle root manager and draw workers
// (app/kxparticledrawhooks.cpp).
void kxInstallParticleDrawHooks();
// effectCtrl, effectDraw, effectNextFrame: the engine's effect manager
// (app/kxeffecthooks.cpp).
void kxInstallEffectHooks();
// The lettering manager's update and draw tasks.
void kxInstallUiSoundEffectHooks();
// kxSndSys::SetFactory (the game's sound system), soundCtrl, soundDraw, the
// sound configuration and load-set entries and the sound system's fighter
// source (app/kxsoundsystemhooks.cpp).
void kxInstallSoundSystem();
// The sound events' reader of the battle's characters and lip sync's
// operations on the fighters' models (installed by kxInstallSoundSystem).
void kxInstallSoundEventReader();
// createSpeakingLineManager, destroySpeakingLineManager, speakingLineCtrl,
// speakingLineDraw: the speaking-line manager (sys/kxspeakingline.cpp).
void kxInstallSpeakingLineHooks();
// beginScreen, endScreen: the game draw environment's screen begin and end
// (sys/kxgamedrawenv.cpp).
void kxInstallDrawEnvHooks();
// cameraDirectorCtrl: the camera tables of the game's two screens
// (sys/kxcameradirector.cpp).
void kxInstallCameraDirectorHook();
// createNetManager, destroyNetManager, netShutdownSwitch: the network
// manager of online play (app/kxnetmanagerhooks.cpp).
void kxInstallNetManagerHooks();
// Copies the table; null restores the empty table.
void kxSetGameServiceHooks(const kxGameServiceHooks* hooks);
