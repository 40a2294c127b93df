#include "battle/skill/kxskillinteraction.h"

#include <map>
#include <set>
#include <utility>

#include "battle/kxrushspeedcompare.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "kxeventmanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

namespace {

// The damage attribute that lets two cleared rush skills start the
// fighters' rush contest.
constexpr int32_t kRushAttributeBit = 30;
// Event argument kinds: an object id, an id hash.
constexpr uint32_t kArgObjectId = 0, kArgIdHash = 2;

kxSkillInteraction* g_instance = nullptr;

bool IsSupportOwner(const kxCharacterBase* owner) {
  const kxPlayer* player = dynamic_cast<const kxPlayer*>(owner);
  return player != nullptr && player->IsSupportFighter();
}

// The damage entry the skill's movement behaviour selects now.
bool CurrentDamageEntry(const kxGameObjectSkill& skill, kxSkillDamageEntry* out) {
  kxSkillActor* actor = skill.GetActor();
  kxSkillActorServices* services = skill.GetServices();
  if (actor == nullptr || services == nullptr || !actor->HasDamageEntry(services)) return false;
  actor->GetDamageEntry(services, out);
  return true;
}

void PostSkillEvent(const char* name, int32_t ownerId, uint32_t idHash) {
  const kxEventArg args[2] = {{kArgObjectId, static_cast<uint32_t>(ownerId)}, {kArgIdHash, idHash}};
  kxPostEventArgs(name, 0, 2, args);
}

// The skill leaves the clash: it changes to its vanish action and takes no
// further part in this frame's clashes.
void Retire(kxGameObjectSkill& skill) {
  skill.RequestAction(kxSkillInteraction::kVanishAction);
  skill.cleared = 1;
}

}  // namespace

class kxSkillInteraction::Impl {
 public:
  Impl() = default;
  ~Impl() { DeleteTasks(); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void ClearCollideResult();
  void ProcPostCollision();
  void Add(int32_t idA, int32_t idB);
  void CreateTasks();
  void DeleteTasks();

 private:
  // Pairs in report order by the first reporter's unsigned id; `reported`
  // holds each pair in both directions to drop repeated reports.
  std::multimap<uint32_t, int32_t, std::less<uint32_t>, zokxStdAllocator<std::pair<const uint32_t, int32_t>>> pairs_;
  std::set<std::pair<int32_t, int32_t>, std::less<std::pair<int32_t, int32_t>>,
           zokxStdAllocator<std::pair<int32_t, int32_t>>>
      reported_;
  kxTask* clearTask_ = nullptr;
  kxTask* resolveTask_ = nullptr;
};

namespace {

class StepCallback final : public kxTaskCallback {
 public:
  using Step = void (kxSkillInteraction::Impl::*)();
  StepCallback(kxSkillInteraction::Impl* impl, Step step) : impl_(impl), step_(step) {}
  void Invoke(uint32_t) override { (impl_->*step_)(); }

 private:
  kxSkillInteraction::Impl* impl_;
  Step step_;
};

}  // namespace

void kxSkillInteraction::Impl::CreateTasks() {
  if (clearTask_ == nullptr)
    clearTask_ = ZOKX_NEW kxCallbackTask("kxSkillInteraction::Impl::ClearCollideResult", kClearPriority, kTaskMask,
                                         ZOKX_NEW StepCallback(this, &Impl::ClearCollideResult));
  if (resolveTask_ == nullptr)
    resolveTask_ = ZOKX_NEW kxCallbackTask("kxSkillInteraction::Impl::ProcPostCollision", kResolvePriority, kTaskMask,
                                           ZOKX_NEW StepCallback(this, &Impl::ProcPostCollision));
}

void kxSkillInteraction::Impl::DeleteTasks() {
  zokxDestroy(clearTask_);
  clearTask_ = nullptr;
  zokxDestroy(resolveTask_);
  resolveTask_ = nullptr;
}

void kxSkillInteraction::Impl::Add(int32_t idA, int32_t idB) {
  if (reported_.count({idA, idB}) != 0) return;
  pairs_.emplace(static_cast<uint32_t>(idA), idB);
  reported_.insert({idA, idB});
  reported_.insert({idB, idA});
}

void kxSkillInteraction::Impl::ClearCollideResult() {
  pairs_.clear();
  reported_.clear();
}

void kxSkillInteraction::Impl::ProcPostCollision() {
  struct Cleared {
    int32_t ownerId;
    uint32_t idHash;
  };
  zokxVector<Cleared> noted;
  for (const auto& [keyA, idB] : pairs_) {
    kxGameObjectSkill* a = FindSkillObject(static_cast<int32_t>(keyA));
    kxGameObjectSkill* b = FindSkillObject(idB);
    if (a == nullptr || b == nullptr || a->cleared != 0 || b->cleared != 0) continue;
    const kxSkillDefinition* defA = a->GetSkillRecord();
    const kxSkillDefinition* defB = b->GetSkillRecord();
    if (defA == nullptr || defB == nullptr) continue;
    if (a->ignoreCancellation != 0 || b->ignoreCancellation != 0) continue;
    // Two skills without a live owner count as one owner's.
    if (a->GetOwner() == b->GetOwner()) continue;
    if (defA->ignoreOffset != 0 || defB->ignoreOffset != 0) continue;

    const bool aSurvives = defA->cancellationAttribute == 1;
    const bool bSurvives = defB->cancellationAttribute == 1;
    kxGameObjectSkill* loser = nullptr;
    if (aSurvives && bSurvives) continue;
    if (aSurvives || bSurvives) {
      loser = aSurvives ? b : a;
    } else {
      const uint32_t pA = static_cast<uint32_t>(a->GetPriority());
      const uint32_t pB = static_cast<uint32_t>(b->GetPriority());
      if (pA != pB) loser = pA > pB ? b : a;
    }
    if (loser != nullptr) {
      Retire(*loser);
      // The stored owner id: the owner may be gone (-1 when there never was one).
      PostSkillEvent("SkillVanish", loser->ownerCharacterId, loser->GetSkillIdHash());
      continue;
    }

    // Equal priorities: both are cleared; two rush skills of fighters start
    // the rush contest at their meeting point.
    kxCharacterBase* ownerA = a->GetOwner();
    kxCharacterBase* ownerB = b->GetOwner();
    if (a->reflected == 0 && b->reflected == 0 && a->firedAsSupport == 0 && b->firedAsSupport == 0 &&
        ownerA != nullptr && ownerB != nullptr && !IsSupportOwner(ownerA) && !IsSupportOwner(ownerB)) {
      kxSkillDamageEntry entryA, entryB;
      if (CurrentDamageEntry(*a, &entryA) && CurrentDamageEntry(*b, &entryB) &&
          entryA.attributes.Has(kRushAttributeBit) && entryB.attributes.Has(kRushAttributeBit)) {
        kxRushSpeedCompare* rush = kxRushSpeedCompare::Get();
        if (rush != nullptr && rush->Start() != 0) {
          const zokxVector3& pa = a->GetPositionRef();
          const zokxVector3& pb = b->GetPositionRef();
          rush->PlayClashHit(
              zokxVector3((pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, (pa.z + pb.z) * 0.5f + a->hitCentreOffset.z));
        }
      }
    }
    a->visuals.PlayClashEffect(*a);
    noted.push_back({a->ownerCharacterId, a->GetSkillIdHash()});
    noted.push_back({b->ownerCharacterId, b->GetSkillIdHash()});
    Retire(*a);
    Retire(*b);
  }
  for (const Cleared& c : noted) PostSkillEvent("SkillClearedAnother", c.ownerId, c.idHash);
}

kxSkillInteraction::kxSkillInteraction() = default;

kxSkillInteraction::~kxSkillInteraction() = default;

kxSkillInteraction* kxSkillInteraction::GetInstance() {
  if (g_instance == nullptr) g_instance = ZOKX_NEW kxSkillInteraction();
  return g_instance;
}

void kxSkillInteraction::DestroyInstance() {
  zokxDestroy(g_instance);
  g_instance = nullptr;
}

void kxSkillInteraction::RegisterTasks() {
  if (Impl* impl = impl_.Get()) impl->CreateTasks();
}

void kxSkillInteraction::UnregisterTasks() {
  if (Impl* impl = impl_.Get()) impl->DeleteTasks();
}

void kxSkillInteraction::AddCollideResult(int32_t idA, int32_t idB) {
  if (Impl* impl = impl_.Get()) impl->Add(idA, idB);
}

void kxSkillInteraction::ClearCollideResult() {
  if (Impl* impl = impl_.Get()) impl->ClearCollideResult();
}

void kxSkillInteraction::ProcPostCollision() {
  if (Impl* impl = impl_.Get()) impl->ProcPostCollision();
}
