// The game's sound system in the running game: the factory kxSndSys::Create
// calls, the "kxSndCtrl" and "kxSndDraw" frame tasks' steps and the duel
// fighters' character ids the player sounds read.
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "sound/kxsoundsystem.h"
#include "sys/kxgameservicehooks.h"

namespace {

void SoundSystemDrawStep() {}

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
  kxSetGameServiceHooks(&hooks);
}
