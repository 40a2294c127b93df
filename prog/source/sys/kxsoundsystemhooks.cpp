// The game's sound system in the running game: the factory kxSndSys::Create
// calls, the "kxSndCtrl" and "kxSndDraw" frame tasks' steps, the start-up's
// sound steps (the kit's configuration, the common set's load and banks, and
// their release at the end) and the duel fighters' character ids the player
// sounds read.
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "sound/kxsndfileloader.h"
#include "sound/kxsoundsystem.h"
#include "sys/kxgameservicehooks.h"

namespace {

void SoundSystemDrawStep() {}

kxSoundSystem* SoundSystem() { return kxSoundSystem::Get(); }

// The game's start sets the voice-language setting to 1 (the save's options
// set it from then on).
void SoundSystemGameRunning() {
  if (kxSoundSystem* sys = SoundSystem()) sys->SetVoiceLanguage(1);
}

void SoundSystemRegisterConfig() {
  if (kxSoundSystem* sys = SoundSystem()) sys->RegisterSoundConfiguration();
}
void SoundSystemUnregisterConfig() {
  if (kxSoundSystem* sys = SoundSystem()) sys->ResetKitSound();
}
void SoundSystemLoadSet(int32_t set, int32_t argument, int32_t /*extra*/) {
  if (kxSoundSystem* sys = SoundSystem()) sys->LoadSoundSet(set, argument);
}
bool SoundSystemLoadIdle() { return kxIsSoundLoadIdle() != 0; }
void SoundSystemCreateCommonSet() {
  if (kxSoundSystem* sys = SoundSystem()) sys->CreateSoundSet(0);
}
void SoundSystemUnloadAll() {
  if (kxSoundSystem* sys = SoundSystem()) sys->UnloadAllSoundSets();
}
void SoundSystemClearNames() {
  if (kxSoundSystem* sys = SoundSystem()) sys->ClearSoundNameIndex();
}

int32_t SoundSystemFighterChara(int32_t side) {
  const kxPlayer* fighter = kxGame::GetDuelPlayer(side);
  return fighter != nullptr ? fighter->GetCharaId() : -1;
}

}  // namespace

void kxInstallSoundSystem() {
  kxSndSys::SetFactory(&kxSoundSystem::Make);
  kxSoundSystem::SetFighterSource(&SoundSystemFighterChara);
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.soundCtrl = &kxSoundSystem::CtrlTask;
  hooks.soundDraw = &SoundSystemDrawStep;
  hooks.setGameRunning = &SoundSystemGameRunning;
  hooks.registerSoundConfig = &SoundSystemRegisterConfig;
  hooks.unregisterSoundConfig = &SoundSystemUnregisterConfig;
  hooks.loadSoundSet = &SoundSystemLoadSet;
  hooks.isSoundLoadIdle = &SoundSystemLoadIdle;
  hooks.loadCommonSoundBank = &SoundSystemCreateCommonSet;
  hooks.releaseSoundModeData = &SoundSystemUnloadAll;
  hooks.resetSoundTables = &SoundSystemClearNames;
  kxSetGameServiceHooks(&hooks);
}
