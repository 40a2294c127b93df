#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"

#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_xov_nmm01.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_XOV, "kxStand_3_XOV", kxCharacter_Stand);

namespace {

constexpr int32_t kActSpm12 = 78;

}  // namespace

kxStand_3_XOV::kxStand_3_XOV(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_3_XOV::kxStand_3_XOV() { Construct(); }

void kxStand_3_XOV::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(0.0f, 0.0f, 0.0f), 1.1f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(zokxVector3(0.0f, 0.0f, 0.0f), 1.1f);
  GetActionManager().SetSubstitutionExempt(kActSpm12, 1);
}

void kxStand_3_XOV::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  if (kxmotion::Field(event->text).Is("DUMMY_YEK")) dummyObjectId = GetLastSkillObjectId();
}

void kxStand_3_XOV::OnEnterDmg(zokxString previous) {
  kxCharacter_Stand::OnEnterDmg(previous);
  constexpr int32_t kLimit = 2147483646;
  if (GetHitCount() < kLimit) SetHitCount(GetHitCount() + 1);
  if (secondHitCount < kLimit) ++secondHitCount;
}

void kxStand_3_XOV::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

kxPlAct_SpecialMove* kxStand_3_XOV::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "Tttt01") return kxMakeSpmMove<kxPlAct_3_XOV_NMM01>(this, &GetActionManager(), name, priority);
  return nullptr;
}
