#include "battle/skill/kxskillcollision.h"

#include <algorithm>

#include "battle/skill/kxgameobjectskill.h"
#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"

bool kxSkillHitList::Has(int32_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

void kxSkillHitList::Add(int32_t id) {
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it == ids_.end() || *it != id) ids_.insert(it, id);
}

void kxSkillHitList::Remove(int32_t id) {
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it != ids_.end() && *it == id) ids_.erase(it);
}

namespace {

struct GroupTable {
  kxSkillCollision::GroupEntry entries[kxSkillCollision::kKindCount][2];
  GroupTable() {
    auto fill = [](kxSkillCollision::GroupEntry& e, int32_t group, std::initializer_list<int32_t> mask, int32_t extra) {
      e.group.Set(group);
      for (int32_t bit : mask) e.mask.Set(bit);
      if (extra >= 0) e.extraMask.Set(extra);
    };
    // Character shapes meet the other side's fighters (damage 4/5, attack
    // 9/10, second damage class 68/69) and the other side's skills; the
    // extra mask adds the own side's damage shapes.
    for (int32_t kind : {kxSkillCollision::kCharacter, kxSkillCollision::kCharacterQuiet}) {
      fill(entries[kind][0], 64, {5, 10, 65, 69}, 4);
      fill(entries[kind][1], 65, {4, 9, 64, 68}, 5);
    }
    fill(entries[kxSkillCollision::kWorld][0], 64, {8}, -1);
    fill(entries[kxSkillCollision::kWorld][1], 65, {8}, -1);
    fill(entries[kxSkillCollision::kSkill][0], 66, {66}, -1);
    fill(entries[kxSkillCollision::kSkill][1], 66, {66}, -1);
  }
};

kxCollisionHitFn HandlerOf(int32_t collisionKind) {
  switch (collisionKind) {
    case kxSkillCollision::kCharacter: return &kxGameObjectSkill::CharacterContactFn;
    case kxSkillCollision::kWorld: return &kxGameObjectSkill::WorldContactFn;
    case kxSkillCollision::kSkill: return &kxGameObjectSkill::SkillContactFn;
    default: return nullptr;  // kind 1 drops its contacts
  }
}

}  // namespace

const kxSkillCollision::GroupEntry& kxSkillCollision::GetGroupEntry(int32_t collisionKind, int32_t side) {
  static const GroupTable table;
  return table.entries[collisionKind & 3][side & 1];
}

kxCollisionGroupSet kxSkillCollision::BuildMask(int32_t collisionKind, int32_t side, bool hitMySide) {
  const GroupEntry& e = GetGroupEntry(collisionKind, side);
  kxCollisionGroupSet mask = e.mask;
  if (hitMySide)
    for (int32_t w = 0; w < 4; ++w) mask.words[w] |= e.extraMask.words[w];
  mask.Set(kCommonGroup);
  return mask;
}

kxSkillCollision::~kxSkillCollision() {
  Reset();
  DestroyComponents();
}

Component* kxSkillCollision::GetComponent() const {
  if (sphere_ != nullptr) return sphere_;
  return box_;
}

bool kxSkillCollision::Setup(int32_t shapeKind, int32_t collisionKind, kxGameObjectSkill* skill, int32_t side,
                             bool hitMySide) {
  Reset();
  DestroyComponents();
  shapeKind_ = shapeKind;
  collisionKind_ = collisionKind;
  // A kind outside the table names no group sets: no component.
  if (collisionKind < 0 || collisionKind >= kKindCount) return false;
  if (shapeKind != kSphere && shapeKind != kBox) return false;
  // The components live in the skill object's heap.
  heapOwner_ = skill;
  if (heapOwner_ != nullptr) heapOwner_->PushHeap();
  Component* component = nullptr;
  if (shapeKind == kSphere) {
    sphere_ = kxNew<BVSphere>(skill, skill, HandlerOf(collisionKind));
    component = sphere_;
  } else {
    box_ = kxNew<BVObb>(skill, skill, HandlerOf(collisionKind));
    component = box_;
  }
  component->ownerKind = Component::kOwnerProjectile;
  component->priority = kComponentPriority;
  component->SetGroup(GetGroupEntry(collisionKind, side).group);
  component->SetMask(BuildMask(collisionKind, side, hitMySide));
  component->passBits = kPassBits;
  component->Register();
  if (heapOwner_ != nullptr) heapOwner_->PopHeap();
  return skill != nullptr && skill->objectId != -1;
}

void kxSkillCollision::SetSide(int32_t side, bool hitMySide) {
  if (collisionKind_ < 0 || collisionKind_ >= kKindCount) return;
  for (Component* c : {static_cast<Component*>(sphere_), static_cast<Component*>(box_)}) {
    if (c == nullptr) continue;
    c->SetGroup(GetGroupEntry(collisionKind_, side).group);
    c->SetMask(BuildMask(collisionKind_, side, hitMySide));
  }
}

void kxSkillCollision::UpdateShape(const zokxVector3& centre, float radius, const zokxVector3* sweep,
                                   const zokxVector3* xAxis, const zokxVector3* yAxis, const zokxVector3* zAxis,
                                   const zokxVector3* halfExtents) {
  if (shapeKind_ == kSphere && sphere_ != nullptr) {
    const zokxVector3 move =
        sweep != nullptr ? *sweep
                         : zokxVector3(centre.x - lastCentre_.x, centre.y - lastCentre_.y, centre.z - lastCentre_.z);
    sphere_->Set(centre, move, radius);
  } else if (shapeKind_ == kBox && box_ != nullptr) {
    box_->SetCenter(centre);
    if (xAxis != nullptr && yAxis != nullptr && zAxis != nullptr && halfExtents != nullptr) {
      box_->SetHalfExtents(halfExtents->x, halfExtents->y, halfExtents->z);
      box_->SetAxes(*xAxis, *yAxis, *zAxis);
    }
  }
  lastCentre_ = centre;
  hits_.Clear();
}

void kxSkillCollision::Enable() {
  if (sphere_ != nullptr) sphere_->Enable();
  if (box_ != nullptr) box_->Enable();
}

void kxSkillCollision::Disable() {
  if (sphere_ != nullptr) sphere_->Disable();
  if (box_ != nullptr) box_->Disable();
}

void kxSkillCollision::Reset() {
  if (sphere_ != nullptr) sphere_->Unregister();
  if (box_ != nullptr) box_->Unregister();
  hits_.Clear();
}

void kxSkillCollision::DestroyComponents() {
  if (sphere_ == nullptr && box_ == nullptr) return;
  if (heapOwner_ != nullptr) heapOwner_->PushHeap();
  if (sphere_ != nullptr) kxDelete(sphere_);
  sphere_ = nullptr;
  if (box_ != nullptr) kxDelete(box_);
  box_ = nullptr;
  if (heapOwner_ != nullptr) heapOwner_->PopHeap();
}
