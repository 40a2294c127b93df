#include "battle/player/damage/kxplayerattackorder.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "std/zokxvector.h"

namespace {

kxPlayer* FindPlayer(const kxPlayer* owner, int32_t objectId) {
  if (owner == nullptr || objectId < 0) return nullptr;
  return IsKindOf<kxPlayer>(owner->GetCharacterManager().Find(static_cast<uint32_t>(objectId)));
}

bool ClashPaused() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && (duel->GetSideSlot(0).IsPaused() || duel->GetSideSlot(1).IsPaused());
}

// Same class: both rush at one height, else the strengths decide.
int32_t SameClass(const kxAttackClass& own, const kxAttackClass& other, bool throwTest) {
  if (throwTest && !other.notThrow) return 0;
  if (own.rush && other.rush && own.height == other.height) return 2;
  if (own.strength == other.strength) return 1;
  return own.strength < other.strength ? 3 : 0;
}

int32_t Overpowering(const kxAttackClass& own, const kxAttackClass& other) {
  if (!other.overpowering || !own.notThrow || !other.notThrow) return 0;
  if (own.rush && other.rush && own.height == other.height) return 2;
  if (own.strength == other.strength) return 1;
  return own.strength < other.strength ? 3 : 0;
}

}  // namespace

kxAttackClass kxAttackClass::Of(const kxDamageSpec& spec, const kxPlayer* body) {
  kxFlagSet128 a;
  kxFlagSet128::Or(GetAttackKindAttributes(spec.attributePreset), spec.attributes, &a);
  const kxDamageParamRow* row = GetDamageParam(spec.damageId);
  const bool support = body != nullptr && body->IsSupportFighter();
  kxAttackClass c;
  c.strength = (a.Has(6) ? 1 : 0) | (a.Has(7) ? 2 : 0) | (a.Has(8) ? 4 : 0);
  c.hhaAttack = a.Has(16);
  c.ghaAttack = a.Has(17);
  c.clashBit = a.Has(60);
  c.throwFinish = row != nullptr && row->reactionKind == 19;
  c.throwKind = row != nullptr && row->reactionKind == 7;
  c.clashAccepted = (body != nullptr && body->AcceptsAttributeBit(60)) || a.Has(23);
  c.height = (a.Has(4) ? 1 : 0) | (a.Has(3) ? 2 : 0) | (a.Has(2) ? 4 : 0);
  c.rush = a.Has(30) && !support;
  c.notThrow = !c.throwKind && !c.throwFinish;
  c.overpowering = a.Has(48);
  c.overpowerOnly = a.Has(72);
  c.supportExempt = support && a.Has(68);
  return c;
}

int32_t CompareAttackClass(const kxAttackClass& own, const kxAttackClass& other) {
  if (own.supportExempt || other.supportExempt) return 0;
  const bool strong = own.overpowering || own.ghaAttack || other.overpowering || other.ghaAttack;
  if (!strong && own.notThrow != other.notThrow) return 0;
  if (own.overpowerOnly && !other.overpowering) return 0;
  if (other.overpowerOnly) return own.overpowering ? Overpowering(own, other) : 0;
  if (own.overpowering) return Overpowering(own, other);

  const bool otherSuper = other.overpowering || other.ghaAttack || other.hhaAttack;
  if (own.ghaAttack && own.notThrow) {
    if (other.overpowering) return 3;
    if (!other.ghaAttack) return 0;
    return SameClass(own, other, true);
  }
  if (own.ghaAttack && own.throwFinish) return other.overpowering || (other.ghaAttack && other.notThrow) ? 3 : 0;
  if (own.hhaAttack && own.notThrow) {
    if (other.overpowering || other.ghaAttack) return 3;
    if (!other.hhaAttack) return 0;
    return SameClass(own, other, true);
  }
  if (own.hhaAttack && own.throwFinish)
    return other.overpowering || other.ghaAttack || (other.hhaAttack && other.notThrow) ? 3 : 0;
  if (own.clashBit && own.clashAccepted) {
    if (own.notThrow) {
      if (otherSuper) return 3;
      if (!other.clashBit || !other.clashAccepted) return 0;
      return SameClass(own, other, true);
    }
    if (own.throwFinish) return otherSuper || (other.clashBit && other.clashAccepted && other.notThrow) ? 3 : 0;
  }
  if (own.clashBit && !own.clashAccepted) {
    if (own.notThrow) {
      if (otherSuper) return 3;
      if (!other.clashBit) return 0;
      if (other.clashAccepted) return 3;
      return SameClass(own, other, true);
    }
    if (own.throwFinish) return otherSuper || (other.clashBit && (other.clashAccepted || other.notThrow)) ? 3 : 0;
  }
  if (own.notThrow && own.strength != 0) {
    if (otherSuper || other.clashBit) return 3;
    if (!other.notThrow || other.strength == 0) return 0;
    return SameClass(own, other, false);
  }
  if (own.throwKind) return otherSuper || other.clashBit || (other.notThrow && other.strength != 0) ? 3 : 0;
  return 0;
}

// ---------------------------------------------------------------------------

class kxPlayerAttackOrder::Impl {
 public:
  explicit Impl(kxPlayer* owner) : owner_(owner) {}

  bool Has(const zokxVector<int32_t>& list, int32_t id) const {
    for (int32_t v : list)
      if (v == id) return true;
    return false;
  }
  void Add(int32_t id) {
    if (!Has(clashed_, id)) firstClash_.push_back(id);
    clashed_.push_back(id);
  }

  kxPlayer* owner_;
  zokxVector<int32_t> clashed_;
  zokxVector<int32_t> firstClash_;
  int32_t pending_ = 0;
  kxCollisionContact contact_;
};

kxPlayerAttackOrder::kxPlayerAttackOrder(kxPlayer* owner) : impl_(kxNew<Impl>(owner)) {}
kxPlayerAttackOrder::kxPlayerAttackOrder(const kxPlayerAttackOrder& other) : impl_(kxNew<Impl>(*other.impl_)) {}
kxPlayerAttackOrder& kxPlayerAttackOrder::operator=(const kxPlayerAttackOrder& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
kxPlayerAttackOrder::~kxPlayerAttackOrder() { kxDelete(impl_); }

// Adds the other fighter, its main body and its stand to the clashed lists
// of the owner and of the owner's main body.
static void RegisterClash(kxPlayer* owner, kxPlayer* other, kxPlayer* otherMain, kxPlayer* otherStand) {
  kxPlayer* ownMain = owner->GetOwnerPlayer();
  kxPlayerAttackOrder* orders[2] = {owner->GetAttackOrder(), ownMain != owner ? ownMain->GetAttackOrder() : nullptr};
  for (kxPlayerAttackOrder* order : orders) {
    if (order == nullptr) continue;
    order->AddClashed(static_cast<int32_t>(other->GetId()));
    if (otherMain != nullptr && otherMain != other) order->AddClashed(static_cast<int32_t>(otherMain->GetId()));
    if (otherStand != nullptr) order->AddClashed(static_cast<int32_t>(otherStand->GetId()));
  }
}

int32_t kxPlayerAttackOrder::ResolveAttackClash(const kxCollisionContact& contact) {
  kxPlayer* owner = impl_->owner_;
  if (ClashPaused()) return 1;
  kxPlayer* other = FindPlayer(owner, contact.otherOwnerId);
  if (other == nullptr) return 0;
  kxPlayer* otherMain = other->GetOwnerPlayer();
  kxPlayer* otherStand = other->GetStand();
  const kxDamageSpec* ownSpec = owner->GetHitShapeGroupSpec(0);
  const kxDamageSpec* otherSpec = other->GetHitShapeGroupSpec(0);
  if (ownSpec == nullptr || otherSpec == nullptr) return 0;
  kxPlayer* ownMain = owner->GetOwnerPlayer();
  const kxAttackClass own = kxAttackClass::Of(*ownSpec, ownMain);
  const kxAttackClass theirs = kxAttackClass::Of(*otherSpec, otherMain);
  const int32_t result = CompareAttackClass(own, theirs);
  kxPlayerAttackOrder* mainOrder =
      ownMain != nullptr && ownMain->GetAttackOrder() != nullptr ? ownMain->GetAttackOrder() : this;
  mainOrder->impl_->pending_ = result;
  mainOrder->impl_->contact_ = contact;
  if (result >= 1 && result <= 3) RegisterClash(owner, other, otherMain, otherStand);
  return result;
}

bool kxPlayerAttackOrder::CheckThrowCatch(const kxCollisionContact& contact) {
  kxPlayer* owner = impl_->owner_;
  if (ClashPaused()) return false;
  kxPlayer* target = FindPlayer(owner, contact.otherOwnerId);
  if (target == nullptr) return false;
  const kxDamageSpec* spec = owner->GetHitShapeGroupSpec(0);
  if (spec == nullptr) return false;
  const kxAttackClass own = kxAttackClass::Of(*spec, owner->GetOwnerPlayer());
  if (!own.throwKind && !own.throwFinish) return false;
  if (!target->IsThrowableByThrow()) return false;
  kxPlayer* targetMain = target->GetOwnerPlayer();
  RegisterClash(owner, target, targetMain, nullptr);
  return true;
}

bool kxPlayerAttackOrder::IsClashedWith(int32_t objectId, bool onlyOld) const {
  if (!impl_->Has(impl_->clashed_, objectId)) return false;
  return !(onlyOld && impl_->Has(impl_->firstClash_, objectId));
}

void kxPlayerAttackOrder::ClearClashes() {
  impl_->clashed_.clear();
  impl_->firstClash_.clear();
}

void kxPlayerAttackOrder::ClearFirstClashes() { impl_->firstClash_.clear(); }

void kxPlayerAttackOrder::ApplyPendingClash() {
  if (impl_->pending_ == kOffsetBlow) impl_->owner_->OnAttackClash();
  if (impl_->pending_ == kRushClash) impl_->owner_->OnRushClash(impl_->contact_);
  impl_->pending_ = kNone;
}

int32_t kxPlayerAttackOrder::GetPendingClash() const { return impl_->pending_; }
void kxPlayerAttackOrder::SetPendingClash(int32_t state) { impl_->pending_ = state; }
const kxCollisionContact& kxPlayerAttackOrder::GetLastContact() const { return impl_->contact_; }
int32_t kxPlayerAttackOrder::GetClashedCount() const { return static_cast<int32_t>(impl_->clashed_.size()); }
int32_t kxPlayerAttackOrder::GetFirstClashCount() const { return static_cast<int32_t>(impl_->firstClash_.size()); }
void kxPlayerAttackOrder::AddClashed(int32_t objectId) { impl_->Add(objectId); }
