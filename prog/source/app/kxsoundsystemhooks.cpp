// The game's sound system in the running game: the factory kxSndSys::Create
// calls, the "kxSndCtrl" and "kxSndDraw" frame tasks' steps, the start-up's
// sound steps (the kit's configuration, the common set's load and banks, and
// their release at the end) and the duel fighters' character ids the player
// sounds read.
#include "adventure/system/kxadvmanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxanimationid.h"
#include "cmn/kxgame.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndlipsync.h"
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
// The return to the boot: the music players, every sound slot, the voice
// lines and the sound events stop (the fade is the engine's stop).
void SoundSystemStopAll(int32_t /*fadeFrames*/) {
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->StopAllSound();
}

int32_t SoundSystemFighterChara(int32_t side) {
  const kxPlayer* fighter = kxGame::GetDuelPlayer(side);
  return fighter != nullptr ? fighter->GetCharaId() : -1;
}

// Character 43's stage state: its Stand mode (2, JEV, holds the stage's
// sound effects).
int32_t SoundSystemStageSeState(int32_t side) {
  kxPlayer* fighter = kxGame::GetDuelPlayer(side);
  if (fighter == nullptr || fighter->GetCharaId() != 43) return -1;
  const kxPlayer_6_WEK* wek = IsKindOf<kxPlayer_6_WEK>(fighter);
  return wek != nullptr ? wek->standMode : -1;
}

kxDuelManager* SoundSystemDuel() { return kxGame::Get().owned.duelManager; }

// The duel's per-side records: 0 and 1 the sides' fighters, 2 and 3 their
// support characters.
int32_t SoundSystemRecordChara(int32_t index) {
  kxDuelManager* duel = SoundSystemDuel();
  return duel != nullptr && index >= 0 && index < 4 ? duel->GetFileSet(index).charaId : -1;
}
int32_t SoundSystemGameMode() {
  const kxDuelManager* duel = SoundSystemDuel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : -1;
}
int32_t SoundSystemHumanSide() {
  const kxDuelManager* duel = SoundSystemDuel();
  return duel != nullptr ? duel->GetDuelParam().GetHumanSide() : 0;
}

// What the sound events read of a character (every owner is a character
// object of the battle).
bool SoundEventOwnerView(const void* owner, kxSndEventOwnerView* out) {
  const auto* character = static_cast<const kxCharacterBase*>(owner);
  out->charaId = character->GetCharaId();
  const auto* fighter = dynamic_cast<const kxPlayer*>(character);
  out->player = fighter != nullptr ? fighter->GetSide() : -1;
  out->isSupport = fighter != nullptr && fighter->IsSupportFighter() ? 1 : 0;
  out->active = fighter != nullptr && (fighter->IsInHitStop() || fighter->IsTimeStopped()) ? 0 : 1;
  character->GetPosition(&out->position);
  const zokxMatrix44& m = character->GetModelMatrix();
  for (int32_t axis = 0; axis < 3; ++axis) out->axes[axis] = zokxVector3(m.m[axis][0], m.m[axis][1], m.m[axis][2]);
  const kxGameObjDraw* model = character->GetModel();
  out->hasModel = model != nullptr ? 1 : 0;
  out->anmName = model != nullptr ? model->GetAnmName() : "????";
  out->anmId = model != nullptr ? model->anmId : 1;
  out->anmFrames = model != nullptr ? static_cast<float>(model->GetEndFrame()) : 0.0f;
  out->timeScale = character->GetTimeScale();
  return true;
}

// A named coordinate of the character's model in the world.
bool SoundEventLocator(const void* owner, const char* name, zokxVector3* out) {
  return static_cast<const kxCharacterBase*>(owner)->GetCoordPosition(out, name);
}

float SoundEventSlowMotion() { return kxDuelSpeedRate; }

// The story music a cutscene names when its caller gives none: the
// adventure manager's music name, null without a manager.
const char* SoundSystemStoryMusic() {
  const kxAdvManager* manager = kxAdvManager::GetInstance();
  return manager != nullptr ? manager->musicName : nullptr;
}

// Lip sync's mouth: the second face player of a fighter's model.
void* LipSyncFighterModel(int32_t player, int32_t* held) {
  kxPlayer* fighter = kxGame::GetDuelPlayer(player);
  if (fighter == nullptr) return nullptr;
  if (fighter->IsInHitStop() || fighter->IsTimeStopped()) *held = 1;
  return fighter->GetModel();
}

bool LipSyncPlayMouth(void* model, const char* anmIdName, int32_t blend) {
  auto* draw = static_cast<kxGameObjDraw*>(model);
  const int32_t id = GetAnimationIdByName(anmIdName);
  zokxChunkAnm* entry = id > 0 ? draw->GetAnm(id, 0) : nullptr;
  if (entry == nullptr) return false;
  draw->PlaySecondFaceAnm(entry, blend, 0);
  draw->mouthAnmId = id;
  return true;
}

bool LipSyncMouthRunning(void* model) { return static_cast<kxGameObjDraw*>(model)->IsSecondFaceActive(); }
void LipSyncStopMouth(void* model) { static_cast<kxGameObjDraw*>(model)->DisableSecondFace(); }

}  // namespace

void kxInstallSoundEventReader() {
  kxSndLipSyncModelOps lips;
  lips.fighterModel = &LipSyncFighterModel;
  lips.playMouth = &LipSyncPlayMouth;
  lips.isMouthRunning = &LipSyncMouthRunning;
  lips.stopMouth = &LipSyncStopMouth;
  lips.fighterChara = &SoundSystemFighterChara;
  kxSndLipSync::SetModelOps(lips);
  kxSndEventOwnerReader events;
  events.view = &SoundEventOwnerView;
  events.locator = &SoundEventLocator;
  events.anmIdName = &kxGetAnimationNameOfId;
  events.slowMotion = &SoundEventSlowMotion;
  kxSndEventManager::SetOwnerReader(events);
}

void kxInstallSoundSystem() {
  kxSndSys::SetFactory(&kxSoundSystem::Make);
  kxSoundSystem::SetFighterSource(&SoundSystemFighterChara);
  kxSndDuelSource duel;
  duel.recordChara = &SoundSystemRecordChara;
  duel.gameMode = &SoundSystemGameMode;
  duel.humanSide = &SoundSystemHumanSide;
  duel.stageSeState = &SoundSystemStageSeState;
  // The save holds no main-mode music byte yet (side 0's theme plays), and
  // no fighter has a second voice bank or the special-voice flag.
  kxSoundSystem::SetDuelSource(duel);
  kxSoundSystem::SetStoryMusicSource(&SoundSystemStoryMusic);
  kxInstallSoundEventReader();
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
  hooks.stopAllSound = &SoundSystemStopAll;
  kxSetGameServiceHooks(&hooks);
}
