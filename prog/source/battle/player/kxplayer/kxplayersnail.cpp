// The snail transformation of status condition 52: the fighter's six move
// actions are swapped for their snail forms, it drops into a down reaction
// with a hit effect and flashes once; the end waits while a damage reaction
// plays out, then the plain actions come back and the fighter gets up
// through a down reaction of its own.

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/param/kxanimationid.h"

namespace {

constexpr int32_t kSnailsNutAnm = 662;
constexpr int32_t kSnailHitEffect = 264;
constexpr const char* kSnailHitName = "6VOQ_HHA_HIT";

}  // namespace

bool kxPlayer::HasSnailsAnm() {
  const kxGameObjDraw* model = GetModel();
  return model != nullptr && model->GetAnm(kSnailsNutAnm, 0) != nullptr;
}

void kxPlayer::BeginSnail() {
  const auto enterDown = [this]() {
    if (IsKindOf<kxPlAct_Dmg_Down>(GetActionManager().GetCurrentAction()) == nullptr)
      ChangeAction(GetGroundState() != kInAir ? kPlActDmgDownLand : kPlActDmgAir, 0);
    kxEffectRequest request;
    request.SetCoord("t0");
    GetEffects()->PlayRequest(kSnailHitEffect, kSnailHitName, request);
  };
  if (m_isSnail != 0) {
    enterDown();
    return;
  }
  // A fighter without the snail's animations is not turned.
  if (!HasSnailsAnm()) return;
  RegisterSnailsActions();
  m_isSnail = 1;
  enterDown();
  SetColorFlashPresetD();
}

void kxPlayer::EndSnailRequest() {
  kxPlayerActionCommand* current = GetActionManager().GetCurrentAction();
  const bool inDamage =
      IsKindOf<kxPlAct_Damage>(current) != nullptr && !IsGuardReactionId(GetActionManager().GetCurrentId());
  if (m_isSnail != 0 && !IsDead() && inDamage) {
    // The reaction plays out first; the combo-weight step ends the snail.
    m_snailEndPending = 1;
    return;
  }
  EndSnail();
}

void kxPlayer::EndSnail() {
  // The ending's own question (the model's test unless a fighter brings a
  // companion back): the styles' HasSnailsAnm put their second body away,
  // which belongs to the start of the snail, not to its end.
  if (m_isSnail == 0 || !EndSnails()) return;
  m_isSnail = 0;
  RegisterDefaultMoveActions();
  if (IsDownState() || kxBattleDirectionManager::IsDirecting(-1) || IsDead()) return;
  if (GetGroundState() != kInAir) {
    downFlag = 1;
    ChangeAction(kPlActDmgDownLand, 0);
  } else {
    ChangeAction(kPlActDmgAir, 0);
  }
}
