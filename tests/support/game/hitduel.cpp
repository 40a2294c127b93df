#include "hitduel.h"

#include <string>

#include "battle/player/damage/kxplayerdamage.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "fightertablebuilder.h"
#include "kernelmanagers.h"
#include "kxkernelmemory.h"

namespace testsupport {

namespace {
// Duels made inside a test that already holds one share its kernel.
int32_t g_kernelUsers = 0;
}  // namespace

int32_t HitFighter::GetHealthConditionCount(int32_t id) const {
  const auto it = conditions.find(id);
  return it != conditions.end() ? it->second : kxPlayer::GetHealthConditionCount(id);
}

void HitFighter::OnActionRequested(const kxPlayerActionRequest& pending) {
  requested.push_back(pending.id);
  kxPlayer::OnActionRequested(pending);
}

void HitFighter::RequestFreezeA(int32_t frames, bool force) {
  freezesA.push_back(frames);
  kxPlayer::RequestFreezeA(frames, force);
}

void HitFighter::RequestDuelFreeze(int32_t frames, bool force) {
  freezesB.push_back(frames);
  kxPlayer::RequestDuelFreeze(frames, force);
}

void HitFighter::Become(int32_t id) {
  GetActionManager().RequestAction(id, 0);
  GetActionManager().ApplyRequest();
  requested.clear();
}

HitDuel::HitDuel() {
  if (g_kernelUsers++ == 0) InstallKernelManagers();
  std::vector<DamageRowSpec> rows;
  for (int32_t kind = 0; kind <= 27; ++kind) {
    DamageRowSpec r;
    r.name = "KIND_" + std::to_string(kind);
    r.reactionKind = kind;
    r.paramC = 4;
    rows.push_back(r);
  }
  for (const auto& [name, kind] : std::vector<std::pair<std::string, int32_t>>{{"DAMAGE_ID_GUARDBREAK", 12},
                                                                               {"DAMAGE_ID_SMASH_ROLL", 5},
                                                                               {"DAMAGE_ID_DUMMY_NOREACTION", 0},
                                                                               {"DAMAGE_ID_RUSHSPEEDCOMPARE_LOSE", 1},
                                                                               {"DAMAGE_ID_SMASH_DEM_RUSH", 1}}) {
    DamageRowSpec r;
    r.name = name;
    r.reactionKind = kind;
    rows.push_back(r);
  }
  const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
  table_.BuildFromPayload(payload.data(), payload.size());
  const Bytes looks = DamageEffectPayload({{5, -1}, {5, 7}});
  looks_.BuildFromPayload(looks.data(), looks.size());
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  previousTable_ = owned.damageParam;
  previousLooks_ = owned.damageEffect;
  owned.damageParam = &table_;
  owned.damageEffect = &looks_;
  previousCharacters_ = owned.characterManager;
  manager_ = std::make_unique<kxCharacterManager>(kxGameObjectRegistry::Get());
  owned.characterManager = manager_.get();
  duel_ = std::make_unique<kxDuelManager>();
  owned.duelManager = duel_.get();
  for (int32_t side = 0; side < 2; ++side) {
    // The character manager owns its characters.
    HitFighter* f = kxNew<HitFighter>(*manager_);
    manager_->AddCharacter(f);
    f->SetSide(side);
    f->SetupPlayer();
    f->GetActionManager().SetOwner(f);
    f->GetActionManager().BuildDefaultActions();
    duel_->GetSideSlot(side).AddPlayer(f);
    duel_->GetSideSlot(side).SetMaxLife(kLife);
    duel_->GetSideSlot(side).SetLife(kLife);
    f->SetGroundState(kxCharacterBase::kStanding);
    fighters_[side] = f;
  }
  fighters_[0]->SetPosition(zokxVector3(-50.0f, 0.0f, 0.0f));
  fighters_[1]->SetPosition(zokxVector3(50.0f, 0.0f, 0.0f));
  duel_->LinkEnemies();
  duel_->GetJudge().SetOwner(duel_.get());
  kxSndSys::SetInstance(&sound_);
}

HitDuel::~HitDuel() {
  kxSndSys::SetInstance(nullptr);
  for (int32_t side = 0; side < 2; ++side) duel_->GetSideSlot(side).RemovePlayer(fighters_[side]);
  for (HitFighter*& f : fighters_) {
    manager_->Remove(f->GetId());
    f = nullptr;
  }
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  owned.duelManager = nullptr;
  duel_.reset();
  owned.characterManager = previousCharacters_;
  manager_.reset();
  owned.damageParam = previousTable_;
  owned.damageEffect = previousLooks_;
  if (--g_kernelUsers == 0) RemoveKernelManagers();
}

int16_t HitDuel::KindRow(int32_t kind) { return Row(("KIND_" + std::to_string(kind)).c_str()); }

kxDamageInfo HitDuel::Hit(int16_t row, float damage, std::initializer_list<int32_t> bits, int32_t result) {
  kxDamageInfo h;
  h.damageId = row;
  h.spec.damageId = row;
  h.damage = damage;
  h.baseDamage = damage;
  for (int32_t b : bits) h.attributes.Set(b);
  h.attackerObjectId = static_cast<int32_t>(A().GetId());
  h.senderObjectId = h.attackerObjectId;
  h.attackerSide = 0;
  h.attackerActionStartFrame = nextStart_++;
  h.hitResult = result;
  h.hitPosition = zokxVector3(0.0f, 0.0f, 100.0f);
  return h;
}

void HitDuel::Frame(std::initializer_list<kxDamageInfo> hits) {
  for (const kxDamageInfo& h : hits) D().GetDamage()->QueueDamage(h);
  D().StoreDamage();
  D().ReferDamageHitResultPrepass();
  D().ReferDamageHitResult();
  NextFrame();
}

void HitDuel::NextFrame() { ++duel_->GetTimerManager().allFrames; }

void HitDuel::SetConstants(kxPlayer& f, const std::vector<std::pair<std::string, std::string>>& values) {
  ConstParamBuilder b("constParam");
  for (const auto& [k, v] : values) b.Add(k, v);
  const std::string text = b.Text();
  f.GetConstParam().MergeText(text.data(), text.size());
  if (f.GetDamage() != nullptr) f.GetDamage()->ReadParameters();
}

std::map<int32_t, int32_t> HitSaveData::Records() const {
  std::map<int32_t, int32_t> out;
  if (const kxSaveData* save = GetSaveData())
    for (int32_t i = 22; i <= 29; ++i)
      if (save->GetAchievementCounter(i) != 0) out[i] = save->GetAchievementCounter(i);
  return out;
}

void HitMissions::Watch(std::initializer_list<const char*> names) {
  watched_.assign(names.begin(), names.end());
  OnlineMissionParamBuilder table;
  for (size_t i = 0; i < watched_.size(); ++i) {
    OnlineMissionRow row;
    row.id = static_cast<int32_t>(i);
    row.slot = static_cast<int32_t>(i);
    row.eventText = watched_[i];
    row.target = 9;
    table.Add(row);
  }
  missions.Load(table);
  missions.Manager().ResetEventCounts();
}

std::vector<std::string> HitMissions::Counted() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < watched_.size(); ++i) {
    const kxSaveOnlineMissionEntry* e = kxOnlineMissionManager::Progress(static_cast<int32_t>(i));
    if (e != nullptr && e->value0 != 0) out.push_back(watched_[i]);
  }
  return out;
}

}  // namespace testsupport
