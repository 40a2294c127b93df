#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"

#include <string>

#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_WIJ02, "kxStand_4_WIJ02", kxStand_4_WIJ_Base);

namespace {

constexpr int32_t kGuardOverPhase = 1;
constexpr int32_t kSuperStart = 124, kSuperLeader = 125;

void GuardSphereContact(void* userData, kxCollisionContact* contact) {
  // The sphere reports as the Stand's owner, which hands it back.
  auto* actor = static_cast<kxGameActor*>(userData);
  kxPlayer* p = IsKindOf<kxPlayer>(actor);
  if (p == nullptr) return;
  if (auto* stand = IsKindOf<kxStand_4_WIJ02>(p->GetCompanion())) stand->OnGuardSphereContact(contact);
}

}  // namespace

kxStand_4_WIJ02::~kxStand_4_WIJ02() { guardSphere.Clear(); }

void kxStand_4_WIJ02::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  if (GetModel() == nullptr) return;
  const std::string grip = std::string(GetCharaCodeWithColour()) + "t0 lefthand02";
  HideModelPart(grip.c_str(), nullptr);
  HideModelPart((grip + "_f").c_str(), nullptr);
}

int32_t kxStand_4_WIJ02::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t number = pendingNumber;
  const int32_t placed = kxStand_4_WIJ_Base::ExecPositionedMotionEvent(event, next);
  if (placed != 0 && number != 0)
    if (kxGameObjectSkill* bomb = GetBomb()) bomb->FireEvent(number - 1);
  return placed;
}

int32_t kxStand_4_WIJ02::OnME_GUARDPOINTHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return 1;
  guardRecord = *event;
  // Placed on every frame from here on.
  guardRecord.frame = 0;
  guardSphere.Enable(0);
  PlaceEventShapes(guardSphere, &guardRecord, 1, guardRecord.kind);
  return 1;
}

int32_t kxStand_4_WIJ02::OnME_GUARDPOINTHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  ClearGuard();
  return 1;
}

void kxStand_4_WIJ02::Ctrl() {
  kxStand_4_WIJ_Base::Ctrl();
  if (guardSphere.GetCount() > 0 && IsGuardOn()) PlaceEventShapes(guardSphere, &guardRecord, 1, guardRecord.kind);
  if (guardObject != -1 && FindSkillObject(guardObject) == nullptr) {
    guardObject = -1;
    ClearGuard();
  }
}

void kxStand_4_WIJ02::ResetStatusForRound() {
  kxStand_4_WIJ_Base::ResetStatusForRound();
  ClearGuard();
}

void kxStand_4_WIJ02::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) {
    weights->SetWeight(52, 2, 3.0f);
    weights->SetWeight(72, 2, 3.0f);
    weights->SetWeight(72, 0, 2.0f);
    weights->SetWeight(72, 1, 2.0f);
  }
}

void kxStand_4_WIJ02::CreateHitShapes(int32_t side) {
  kxStand_4_WIJ_Base::CreateHitShapes(side);
  kxHitBoxParam param;
  param.count = 1;
  param.resultId = 1;
  param.priority = isSupport != 0 ? 0 : 5;
  param.passBits = 2;
  param.label = "4WIJ02::m_guardPointHitSphere";
  if (side == 0 || side == 1) {
    param.groups = side == 0 ? kxGroupWords(0, 0, 16, 0) : kxGroupWords(0, 0, 0x20, 0);
    param.mask = side == 0 ? kxGroupWords(1024, 0, 2, 0) : kxGroupWords(0x200, 0, 1, 0);
  }
  kxGameActor* reportedOwner = owner != nullptr ? static_cast<kxGameActor*>(owner) : this;
  kxHitObbGroup::Build(guardSphere, reportedOwner, param, &GuardSphereContact);
  guardSphere.DisableAll();
  const zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f), one(1.0f, 1.0f, 1.0f);
  if (guardSphere.GetCount() > 0) guardSphere.PlaceOnAxes(0, GetPositionRef(), x, y, z, one);
}

void kxStand_4_WIJ02::DestroyHitShapes() {
  guardSphere.Clear();
  kxStand_4_WIJ_Base::DestroyHitShapes();
}

void kxStand_4_WIJ02::OnEnterNoDisp(zokxString previous) {
  kxStand_4_WIJ_Base::OnEnterNoDisp(previous);
  const int32_t action = owner != nullptr ? owner->GetActionManager().GetCurrentId() : -1;
  if (action != kSuperStart && action != kSuperLeader) ClearGuard();
}

void kxStand_4_WIJ02::OnLeaveOut(zokxString next) {
  kxStand_4_WIJ_Base::OnLeaveOut(next);
  ClearGuard();
}

void kxStand_4_WIJ02::TakeSkillObject(int32_t number, kxGameObjectSkill* object) {
  if (number == kGuardNumber && object != nullptr) guardObject = object->objectId;
}

void kxStand_4_WIJ02::OnGuardSphereContact(kxCollisionContact* contact) {
  OnGuardPointTouch(contact);
  ClearGuard();
}

void kxStand_4_WIJ02::ClearGuard() {
  if (guardSphere.GetCount() > 0) guardSphere.DisableAll();
  if (kxGameObjectSkill* object = guardObject != -1 ? FindSkillObject(guardObject) : nullptr)
    object->FireEvent(kGuardOverPhase);
  guardObject = -1;
}
