#include "battle/stage/gimmick/kxstagegimmickstrike.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "system/stage/kxstageeffect.h"

namespace {

// The fighters' damage shapes collide in the attack pass.
constexpr uint32_t kAttackPass = 2;
constexpr int32_t kPriority = 5;

}  // namespace

kxStageGimmickStrike::~kxStageGimmickStrike() {
  Component* box = box_;
  kxStageGimmick::DeleteComponent(box);
  box_ = nullptr;
}

void kxStageGimmickStrike::Create(kxStageGimmick* owner, const zokxVector3& half, const zokxVector3& centre) {
  if (box_ != nullptr || owner == nullptr) return;
  owner->PushHeap();
  box_ = kxNew<BVObb>(owner, this, &OnContact);
  owner->PopHeap();
  if (box_ == nullptr) return;
  box_->ownerKind = Component::kOwnerGimmick;
  box_->priority = kPriority;
  box_->passBits = kAttackPass;
  kxCollisionGroupSet group, mask;
  group.Set(kGimmickGroup);
  mask.Set(kDamageGroup[0]);
  mask.Set(kDamageGroup[1]);
  box_->SetGroup(group);
  box_->SetMask(mask);
  box_->SetHalfExtentsVector(half);
  box_->SetCenter(centre);
  box_->Register();
  box_->Disable();
}

void kxStageGimmickStrike::SetEnabled(int32_t on) { kxStageGimmick::SetComponentEnabled(box_, on); }

void kxStageGimmickStrike::Place(const zokxVector3& centre) {
  Place(centre, zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 1.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f));
}

void kxStageGimmickStrike::Place(const zokxVector3& centre, const zokxVector3& x, const zokxVector3& y,
                                 const zokxVector3& z) {
  if (box_ == nullptr) return;
  box_->SetCenter(centre);
  box_->SetAxes(x, y, z);
}

void kxStageGimmickStrike::OnContact(void* self, kxCollisionContact* contact) {
  if (self != nullptr && contact != nullptr) static_cast<kxStageGimmickStrike*>(self)->Collect(*contact);
}

void kxStageGimmickStrike::Collect(const kxCollisionContact& contact) {
  if (!kxStageGimmick::IsBattleInPlay()) return;
  Contact c;
  if (contact.otherGroups.Has(kDamageGroup[0]))
    c.side = 0;
  else if (contact.otherGroups.Has(kDamageGroup[1]))
    c.side = 1;
  else
    return;
  if (const kxPlayer* fighter = kxGame::GetDuelPlayer(c.side); fighter != nullptr && fighter->gimmickExempt != 0)
    return;
  c.point = contact.point;
  contacts.push_back(c);
}

void kxStageGimmickStrike::ApplyDamage(kxStageGimmick& owner, const zokxVector3* direction) {
  for (const Contact& c : contacts) {
    if (owner.hitCounts[c.side] > 0) continue;
    ++owner.hitCounts[c.side];
    kxPlayer* fighter = kxGame::GetDuelPlayer(c.side);
    if (fighter == nullptr || fighter == hitLast || fighter->GetDamage() == nullptr) continue;
    hitLast = fighter;
    kxDamageInfo hit;
    if (owner.FillDamageInfo(&hit) != 0) {
      if (direction != nullptr) {
        hit.attackDirection = *direction;
      } else {
        const zokxVector3& facing = fighter->GetFacingShown();
        hit.attackDirection.Set(-facing.x, -facing.y, -facing.z);
      }
      hit.hitPosition = c.point;
      if (hitStop >= 0) hit.hitStopFrames = hitStop;
    }
    fighter->GetDamage()->QueueDamage(hit);
  }
  Clear();
}

void kxStageGimmickStrike::Clear() {
  contacts.clear();
  hitLast = nullptr;
}
