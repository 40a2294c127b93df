// The lettering manager in the game's frame: its update and draw tasks run
// the game's manager while it exists, and the letterings named after a
// fighter read the duel's fighters.
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "mode/customize/kxcustomizesoundeffecteditor.h"
#include "sys/kxgameservicehooks.h"
#include "system/ui/kxuisoundeffectmanager.h"

namespace {
void UiSoundEffectCtrl() {
  if (kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get()) manager->Ctrl();
}
void UiSoundEffectDraw() {
  if (kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get()) manager->Draw();
}
// The first player's fighter is the one of side 0.
bool DuelFighter(int32_t side, kxUiSoundEffectFighter* out) {
  const kxPlayer* fighter = kxGame::GetDuelPlayer(side);
  if (fighter == nullptr) return false;
  out->code = fighter->GetCharaCode();
  out->charaId = fighter->GetCharaId();
  out->firstPlayer = fighter->GetSide() == 0 ? 1 : 0;
  return true;
}
}  // namespace

void kxInstallUiSoundEffectHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.uiSoundEffectCtrl = &UiSoundEffectCtrl;
  hooks.uiSoundEffectDraw = &UiSoundEffectDraw;
  kxSetGameServiceHooks(&hooks);
  kxUiSoundEffectManager::SetFighterSource(&DuelFighter);
  // The lettering editor's preview draws battle model objects.
  kxSetCustomizePreviewModelFactory(&kxCreateCustomizePreviewGameModel);
}
