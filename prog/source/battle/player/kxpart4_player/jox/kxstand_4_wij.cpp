#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"

#include <string>

#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_WIJ_Base, "kxStand_4_WIJ_Base", kxCharacter_Stand);
KX_IMPLEMENT_TYPEINFO(kxStand_4_WIJ01, "kxStand_4_WIJ01", kxStand_4_WIJ_Base);

namespace {
constexpr int32_t kReplacedPhase = 1;
constexpr int32_t kDetonatePhase = 0;
constexpr int32_t kSuperStart = 124;
}  // namespace

kxStand_4_WIJ_Base::kxStand_4_WIJ_Base(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_4_WIJ_Base::kxStand_4_WIJ_Base() { Construct(); }

void kxStand_4_WIJ_Base::Construct() {
  // The Stand floats 20 ahead of its owner instead of 60.
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 10.0f), 1.1f);
}

kxGameObjectSkill* kxStand_4_WIJ_Base::GetBomb() const { return bombId != -1 ? FindSkillObject(bombId) : nullptr; }

bool kxStand_4_WIJ_Base::HasBomb() const { return GetBomb() != nullptr; }

int32_t kxStand_4_WIJ_Base::ExecPositionedMotionEvent(const kxMotionEventRecord* event,
                                                      const kxMotionEventRecord* next) {
  kxGameObjectSkill* previous = GetBomb();
  if (kxCharacter_Stand::ExecPositionedMotionEvent(event, next) == 0) return 0;
  const int32_t madeId = GetLastSkillObjectId();
  kxGameObjectSkill* made = madeId >= 0 ? FindSkillObject(madeId) : nullptr;
  if (made == nullptr) return 1;
  if (pendingNumber >= kTakenNumber) {
    TakeSkillObject(pendingNumber, made);
  } else {
    bombId = madeId;
    if (previous != nullptr && previous != made && previous->side == GetSide()) previous->FireEvent(kReplacedPhase);
  }
  pendingNumber = 0;
  return 1;
}

void kxStand_4_WIJ_Base::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  if (event->mode == kDetonateKind)
    DetonateBomb();
  else if (event->mode == kPendingKind)
    pendingNumber = event->a0;
  const kxmotion::Field name(event->text);
  if (name.Is("RELEASE_BOM") && pendingNumber < kTakenNumber) {
    kxGameObjectSkill* bomb = GetBomb();
    if (bomb != nullptr && bomb->spawnSide == GetSide()) bomb->Vanish();
  }
}

void kxStand_4_WIJ_Base::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  RemoveBomb(true);
}

void kxStand_4_WIJ_Base::ResetStatusForRound() {
  kxCharacter_Stand::ResetStatusForRound();
  bombId = -1;
}

void kxStand_4_WIJ_Base::RemoveBomb(bool silent) {
  if (kxGameObjectSkill* bomb = GetBomb()) {
    // Silent: gone at once, without a phase event.
    if (silent)
      bomb->Vanish();
    else
      bomb->FireEvent(kReplacedPhase);
  }
  bombId = -1;
}

void kxStand_4_WIJ_Base::DetonateBomb() {
  if (kxGameObjectSkill* bomb = GetBomb()) {
    if (GetCharaId() == kxStand_4_WIJ01::kCharaId) bomb->SetName("SCM_4JOX_SPATK_01");
    bomb->FireEvent(kDetonatePhase);
  }
  bombId = -1;
}

void kxStand_4_WIJ01::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  if (GetModel() == nullptr) return;
  const std::string code = GetCharaCodeWithColour();
  const std::string open = code + "t0 lefthand01", openFace = open + "_f";
  const std::string grip = code + "t0 lefthand02", gripFace = grip + "_f";
  const bool super = owner != nullptr && owner->GetActionManager().GetCurrentId() == kSuperStart;
  const std::string& shown = super ? grip : open;
  const std::string& shownFace = super ? gripFace : openFace;
  const std::string& hidden = super ? open : grip;
  const std::string& hiddenFace = super ? openFace : gripFace;
  HideModelPart(hidden.c_str(), nullptr);
  HideModelPart(hiddenFace.c_str(), nullptr);
  ShowModelPart(shown.c_str(), nullptr);
  ShowModelPart(shownFace.c_str(), nullptr);
}

void kxStand_4_WIJ01::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) {
    weights->SetWeight(52, 2, 3.0f);
    weights->SetWeight(73, 2, 3.0f);
  }
}
