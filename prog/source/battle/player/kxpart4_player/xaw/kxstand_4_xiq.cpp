#include "battle/player/kxpart4_player/xaw/kxstand_4_xiq.h"

#include <cstring>

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_hha.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_spm01derived.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_spm1.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_stand/kxstandtimestop.h"
#include "battle/player/param/kxmotionevent.h"
#include "database/kxparampayload.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_XIQ, "kxStand_4_XIQ", kxCharacter_Stand);

namespace {
// A skill object was fired (its id is the event's value).
constexpr int32_t kSkillFired = 18;
}  // namespace

kxStand_4_XIQ::kxStand_4_XIQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_4_XIQ::kxStand_4_XIQ() { Construct(); }

void kxStand_4_XIQ::Construct() {
  // Status conditions never replace the Stand's PL_ACT_SPM_10 either.
  GetActionManager().SetSubstitutionExempt(76, 1);
}

void kxStand_4_XIQ::SetupStand(int32_t charaId, int32_t side, int32_t colour, const kxDuelInput* sideSetting,
                               bool isSupport) {
  kxCharacter_Stand::SetupStand(charaId, side, colour, sideSetting, isSupport);
  WearSecondBody();
}

void kxStand_4_XIQ::WearSecondBody() {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || kxGetLoadedDocument(kSecondBodyFile) == nullptr) return;
  model->GetMainPlayer().AddAttachmentFromChunk(kSecondBodyPart, kFirstBodyCode, kSecondBodyCode, kSecondBodyFile,
                                                kSecondBodyPart);
  model->SetMotionFiles(kFirstBodyCode, kSecondBodyCode);
}

int32_t kxStand_4_XIQ::ShotValue() const {
  const kxGameObjDraw* model = GetModel();
  return model != nullptr ? model->modelInt : 0;
}

int32_t kxStand_4_XIQ::PostureSteps() const {
  const int32_t posture = GetDownKind();
  if ((posture & 0x1) != 0) return 1;
  if ((posture & 0x2) != 0) return 2;
  return 0;
}

const char* kxStand_4_XIQ::ShotSlot() const {
  const bool low = ShotValue() <= 0;
  if (IsExternallyControlled()) return low ? "4XAW_SLOT_06" : "4XAW_SLOT_01";
  if (kxStandTimeStop::IsDuelStopActive()) return low ? "4XAW_SLOT_05" : "4XAW_SLOT_04";
  return low ? "4XAW_SLOT_02" : "4XAW_SLOT_01";
}

void kxStand_4_XIQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || !kxmotion::Field(event->text).Is("SHOT_BULLET")) return;
  // The command's placement follows it; while time stands it is moved back
  // by the steps the posture lies beyond the shot value.
  kxMotionEventRecord place = next != nullptr ? *next : *event;
  if (kxStandTimeStop::IsDuelStopActive())
    place.a2 -= static_cast<int32_t>(kStopShotStep * static_cast<float>(PostureSteps() - ShotValue()));
  kxMotionEventRecord shot{};
  shot.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY"));
  std::strncpy(shot.text, ShotSlot(), sizeof shot.text - 1);
  if (ExecPositionedMotionEvent(&shot, &place) == 0) return;
  // The owner's move hears of the fired bearing as of its own objects.
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->OnPartnerMotionEvent(kSkillFired, GetLastSkillObjectId());
}

void kxStand_4_XIQ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

kxPlAct_SpecialMove* kxStand_4_XIQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "4xiq_spm01Derived") return kxMakeSpmMove<kxPlAct_4_XIQ_SPM01Derived>(this, m, name, priority);
  if (kind == "4xiq_spm01") return kxMakeSpmMove<kxPlAct_4_XIQ_SPM1>(this, m, name, priority);
  if (kind == "4xiq_hha") return kxMakeSpmMove<kxPlAct_4_XIQ_HHA>(this, m, name, priority);
  return kxCharacter_Stand::CreateSpecialMove(kind, name, priority);
}
