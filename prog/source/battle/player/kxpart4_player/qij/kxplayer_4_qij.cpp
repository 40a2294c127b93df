#include "battle/player/kxpart4_player/qij/kxplayer_4_qij.h"

#include <cmath>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart4_player/qij/actioncommand/kxplact_4_qij_ghha.h"
#include "battle/player/kxpart4_player/qij/actioncommand/kxplact_4_wij02_spmd_guard.h"
#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"
#include "battle/player/kxpart4_player/wuj/kxplact_4_qij_spmd_orbitchange.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_QIJ, "kxPlayer_4_QIJ", kxPlayer_4_JOX_Base);

namespace {

constexpr int32_t kBombStepPhase = 2;
constexpr int32_t kLastThrowPhase = 4;
constexpr int32_t kSuperVoice = 8260;
constexpr float kMinLength = 1.1920929e-7f;

}  // namespace

int32_t kxPlayer_4_QIJ::BombKind(uint32_t hash) {
  for (uint32_t h : kAirBombHashes)
    if (h == hash) return 0;
  for (uint32_t h : kStoneBombHashes)
    if (h == hash) return 1;
  for (uint32_t h : kFirstBombHashes)
    if (h == hash) return 2;
  return -1;
}

kxPlayer_4_QIJ::kxPlayer_4_QIJ(kxCharacterManager& manager) : kxPlayer_4_JOX_Base(manager) { Construct(&manager); }

kxPlayer_4_QIJ::kxPlayer_4_QIJ() { Construct(nullptr); }

void kxPlayer_4_QIJ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_4_WIJ02>(*manager), kxStand_4_WIJ02::kCharaId);
  wij02 = IsKindOf<kxStand_4_WIJ02>(GetStandCharacter());
  // The light and the medium attack need no Stand.
  standActionIds2[49] = 0;
  standActionIds2[50] = 0;
  // Medium, heavy, the fifth special move heavy; with the Stand out the
  // seventh heavy and the eighth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {73, 7, 0};
  standOnSpmEntries[3] = {74, 13, 0};
}

kxPlayer_4_QIJ::~kxPlayer_4_QIJ() { wij02 = nullptr; }

bool kxPlayer_4_QIJ::HasLiveBomb() const {
  const kxGameObjectSkill* bomb = wij02 != nullptr ? wij02->GetBomb() : nullptr;
  return bomb != nullptr && bomb->GetCurrentActionId() < kLastThrowPhase;
}

void kxPlayer_4_QIJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxGameObjectSkill* bomb = wij02 != nullptr ? wij02->GetBomb() : nullptr) {
    bomb->FireEvent(kBombStepPhase);
    if (bomb->GetCurrentActionId() < kLastThrowPhase) {
      const zokxVector3 at = bomb->GetPositionRef();
      zokxVector3 direction(0.0f, 0.0f, 0.0f);
      if (const kxPlayer* enemy = GetEnemy()) {
        const zokxVector3& e = enemy->GetPositionRef();
        direction = zokxVector3(e.x - at.x, e.y - at.y, 0.0f);
      }
      float length = direction.Length();
      if (length <= kMinLength) {
        direction = bomb->orientation.GetAxisY();
        length = direction.Length();
      }
      if (length > kMinLength) direction.Set(direction.x / length, direction.y / length, direction.z / length);
      const char* name = GetCharaParamText(kCharaId, "EF_NAME");
      const kxSkillManager* skills = kxGame::Get().owned.skillManager;
      const int32_t skillId = skills != nullptr && name != nullptr && name[0] != '\0' ? skills->FindByName(name) : -1;
      if (skillId >= 0) {
        const kxSkillAttackSource source = bomb->GetAttackSource();
        wij02->EntrySkillAt(skillId, at, &direction, &source);
      }
    }
  }
  kxPlayer_4_JOX_Base::ExecMotionCommand(event, next);
}

void kxPlayer_4_QIJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_4_JOX_Base::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachPartModel("4wij01", "4wij01", nullptr, nullptr);
  if (colour != 0) {
    static const char* const kExtras[] = {"bod1necktie", "fin1"};
    LoadExtraModels(kExtras, 2);
  }
}

void kxPlayer_4_QIJ::OnActionRequested(const kxPlayerActionRequest& pending) {
  kxPlayer_4_JOX_Base::OnActionRequested(pending);
  const int32_t current = GetActionManager().GetCurrentId();
  if (current < 67 || current > 70) return;
  const int32_t id = pending.id;
  const bool super = id >= 114 && id <= 123;
  if (!super && IsKindOf<kxPlAct_SpecialMove>(GetActionManager().GetAction(id)) != nullptr) return;
  if (wij02 != nullptr) wij02->RemoveBomb(true);
}

void kxPlayer_4_QIJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_4_JOX_Base::RegisterActions(opponent);
  kxPlayerActionManager& manager = GetActionManager();
  RegisterGaugedSuperAttackStart(*this, kxNew<kxPlAct_4_QIJ_GHHA_S>(this, &manager, "GHHA_START", 6), "GHHA_START");
  kxPlAct_4_QIJ_GHHA_L* leader = kxNew<kxPlAct_4_QIJ_GHHA_L>(this, &manager, "GHHA_Leader", 6);
  if (leader != nullptr && !manager.RegisterAction(125, leader)) kxDelete(leader);
}

int32_t kxPlayer_4_QIJ::PlayVoiceSlotOnce(int32_t id) {
  if (id == kSuperVoice) {
    if (const kxPlayer* enemy = GetEnemy()) {
      switch (enemy->GetCharaId()) {
        case 22: id = 8298; break;
        case 29: id = 8299; break;
        case 10: id = 8300; break;
        default: break;
      }
    }
  }
  return kxPlayer_4_JOX_Base::PlayVoiceSlotOnce(id);
}

kxPlAct_SpecialMove* kxPlayer_4_QIJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_4_JOX_Base::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "4wij02_guardDeco")
    return kxMakeSpmDecorator<kxPlAct_4_WIJ02_SPMD_Guard>(inner, this, &GetActionManager(), name, priority);
  if (key == "4qij_orbitChange")
    return kxMakeSpmDecorator<kxPlAct_4_QIJ_SPMD_OrbitChange>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_4_QIJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName airOn("EC_AIRBOMB_ON"), airOff("EC_AIRBOMB_OFF"), stoneOn("EC_STONEBOMB_ON"),
      stoneOff("EC_STONEBOMB_OFF"), firstOn("EC_FIRSTBOMB_ON"), firstOff("EC_FIRSTBOMB_OFF"), near1("EC_BOMB_BELOW_1M"),
      near2("EC_BOMB_BELOW_2M"), guardOn("EC_AIRGUARD_ON"), guardOff("EC_AIRGUARD_OFF");
  EvalCommonCpuKeys(keys);
  if (wij02 != nullptr) {
    if (!wij02->HasBomb()) {
      keys->push_back(airOff.hash);
      keys->push_back(stoneOff.hash);
      keys->push_back(firstOff.hash);
    } else {
      int32_t kind = -1;
      if (const kxGameObjectSkill* object = FindOwnSkillObject(&BombKind, &kind)) {
        keys->push_back(kind == 0 ? airOn.hash : airOff.hash);
        keys->push_back(kind == 1 ? stoneOn.hash : stoneOff.hash);
        keys->push_back(kind == 2 ? firstOn.hash : firstOff.hash);
        const zokxVector3& at = object->GetPositionRef();
        const float enemy = GetEnemyDistanceTo(at);
        if (enemy <= 100.0f) keys->push_back(near1.hash);
        if (enemy <= 200.0f) keys->push_back(near2.hash);
        EvalBombDistanceKeys(at, keys);
      }
    }
    keys->push_back(wij02->IsGuardOn() ? guardOn.hash : guardOff.hash);
  }
  kxPlayer_4_JOX_Base::EvalCpuCondition(keys);
}

void kxPlayer_4_QIJ::RestoreStandAfterSuperAttack() {
  savedStandOut = 0;
  kxPlayer_4_JOX_Base::RestoreStandAfterSuperAttack();
}
