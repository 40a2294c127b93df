#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_ghha_l.h"

#include <cmath>

#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_GHHA_L, "kxPlAct_5_WOJ_GHHA_L", kxPlAct_GHHA_L_TeamStyle);

namespace {

constexpr int32_t kMotionDamageInfo = 51;
constexpr float kEpsilon = 1.1920929e-7f;

}  // namespace

kxPlAct_5_WOJ_GHHA_L::kxPlAct_5_WOJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_L_TeamStyle(owner, manager, name, priority) {}

void kxPlAct_5_WOJ_GHHA_L::ReleaseOpponent() {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (turnAround != 0) {
    const zokxVector3& shown = p.GetFacingShown();
    const float length = std::sqrt(shown.x * shown.x + shown.y * shown.y);
    if (length > kEpsilon) {
      p.SetDirection(zokxVector3(-shown.x / length, -shown.y / length, 0.0f), true);
      p.SyncModelTransform();
    }
  }
  kxPlayer* opponent = GetEnemy();
  // The opponent's reaction: down when knocked out, else the hit of the
  // fighter's animation's first damage event, else a smash down.
  if (opponent != nullptr && timeType == 0) {
    if (opponent->IsDead()) {
      opponent->ChangeAction(kPlActDeadDuelDownLand, 0);
    } else if (p.GetModel() != nullptr) {
      int32_t count = 0;
      const kxMotionEventRecord* events = p.GetAnmMotionEvents(p.GetCurrentAnmId(), &count);
      if (events != nullptr) {
        const kxMotionEventRecord* hit = nullptr;
        for (int32_t i = 0; i < count && hit == nullptr; ++i)
          if (events[i].kind == kMotionDamageInfo && events[i].damage != nullptr) hit = &events[i];
        kxPlayerMultiHitGenerator* generator = p.GetMultiHitGenerator();
        if (hit != nullptr && generator != nullptr)
          generator->AddInfoHits(opponent, *hit->damage, hit->text, nullptr);
        else
          opponent->ChangeAction(kPlActDmgSmashDown, 0);
      }
    }
  }
  if (p.GetModelFlip() != modelFlip) p.SetMirror(modelFlip);
  if (opponent != nullptr) opponent->OnGhaReleased();
  p.OnGhaPostCinematic();
  if (kxCharacter_Stand* partner = style != nullptr ? style->GetStandCharacter() : nullptr) {
    partner->Appear();
    partner->ReturnToOwnerIfDone(1);
  }
}

void kxPlAct_5_WOJ_GHHA_L::ResetClumpPatterns() {
  if (kxGameObjDraw* model = owner != nullptr ? owner->GetModel() : nullptr) model->SetClumpPattern(kResetClumps, 0);
}

void kxPlAct_5_WOJ_GHHA_L::OnEnterDemo(zokxString state) {
  kxPlAct_GHHA_L_TeamStyle::OnEnterDemo(state);
  ResetClumpPatterns();
}

void kxPlAct_5_WOJ_GHHA_L::OnEnterEnd(zokxString state) {
  kxPlAct_GHHA_L_TeamStyle::OnEnterEnd(state);
  ResetClumpPatterns();
}
