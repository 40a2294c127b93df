#include "battle/player/kxpart6_player/vuj/kxstand_6_zuq.h"

#include <string>

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/stand/kxplact_spmd_performer_stand.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_ZUQ, "kxStand_6_ZUQ", kxCharacter_Stand);

kxStand_6_ZUQ::kxStand_6_ZUQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_6_ZUQ::kxStand_6_ZUQ() { Construct(); }

kxStand_6_ZUQ::~kxStand_6_ZUQ() = default;

void kxStand_6_ZUQ::Construct() {
  // Make leaves no transition running (both frame counts -1).
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(40.0f, 50.0f, 10.0f), 1.1f);
}

void kxStand_6_ZUQ::UpdateBookPages(int32_t arg) {
  kxCharacter_Stand::UpdateBookPages(arg);
  kxGameObjDraw* model = GetModel();
  const auto* vuj = IsKindOf<kxPlayer_6_VUJ>(GetOwner());
  if (model == nullptr || vuj == nullptr || !vuj->IsStandOut() || vuj->GetModel() == nullptr) return;
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr) return;
  const std::string flip = model->GetFlip() != 0 ? "_f" : "";
  const std::string other = model->GetFlip() != 0 ? "" : "_f";
  const auto hide = [&](const char* limb, const std::string& form) {
    for (const char* side : {"l", "r"})
      HideModelPart((std::string(code) + "t0 " + side + " add " + limb + form).c_str(), nullptr);
  };
  // The form the model does not use stays hidden: both forms' objects are
  // drawn with the body.
  hide("arm", other);
  hide("leg", other);
  if (!vuj->HasSeal(kxPlayer_6_VUJ::kSealArms)) hide("arm", flip);
  if (!vuj->HasSeal(kxPlayer_6_VUJ::kSealLegs)) hide("leg", flip);
}

void kxStand_6_ZUQ::GetConditionFlags(uint32_t* flags) const {
  kxCharacter_Stand::GetConditionFlags(flags);
  if (flags == nullptr) return;
  if (const auto* vuj = IsKindOf<kxPlayer_6_VUJ>(GetOwner())) *flags |= vuj->GetSealConditionBits();
}

void kxStand_6_ZUQ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  kxPlayerActionManager& actions = GetActionManager();
  kxPlAct_SpecialMove* start = kxNew<kxPlAct_SpecialMove>(this, &actions, "HHA_01", 6);
  if (start == nullptr) return;
  start->SetStartAnimationId(kAnmHha);
  kxPlAct_SpecialMove* performer = kxNew<kxPlAct_SPMD_Performer_Stand>(start, this, &actions, "HHA_01", 6);
  if (performer == nullptr) {
    kxDelete(start);
    return;
  }
  if (!actions.RegisterAction(kActHha, performer)) kxDelete(performer);
}
