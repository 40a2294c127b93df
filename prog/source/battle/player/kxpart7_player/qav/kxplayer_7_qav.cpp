#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_ghha_l.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_ghha_s.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare_draw.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare_finish.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_bullet.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_qort.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_qortact4_executability.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplayer_7_qav_supportentry.h"
#include "battle/player/kxpart7_player/qav/actioncommand/kxplayer_7_qav_supportleave.h"
#include "battle/player/kxpart7_player/qav/kxhorse_7_yiw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_QAV, "kxPlayer_7_QAV", kxPlayer_HorsebackStyle);

namespace {

constexpr const char* kQavGhhaFile = "data/spc/7qav01ghh1.tgbin";
constexpr const char* kQavGhhaJozFile = "data/spc/7qav01ghh1_7joz.tgbin";
constexpr const char* kQavGhhaJozChunk = "7qav01ghh1_cut3_ene";
constexpr int32_t kQavGhhaFileKind = 6;
// The leader's cinematic against the fighter of id 34.
constexpr int32_t kQavJozLeaderAnms[3] = {505, 506, 507};
// The riding twins of the gunman's own animations.
constexpr int32_t kQavRidingAnms[][2] = {{295, 296}, {477, 482}, {478, 487}, {479, 488}, {480, 492}, {481, 493}};

kxGameObjectSkill* QavFindSkill(int32_t id) {
  kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  return skills != nullptr && id >= 0 ? skills->FindSkill(static_cast<uint32_t>(id)) : nullptr;
}

bool QavIsText(const kxMotionEventRecord* event, const char* name) {
  return std::strncmp(event->text, name, sizeof event->text) == 0 && std::strlen(name) <= sizeof event->text;
}

}  // namespace

// ---- Construction ----

kxPlayer_7_QAV::kxPlayer_7_QAV(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
  // The automatic combo: medium, heavy, the first special move and the HHA
  // move; the third values stay the fighter's.
  const int32_t rows[4][2] = {{50, 6}, {51, 7}, {67, 7}, {114, 7}};
  for (int32_t i = 0; i < 4; ++i) {
    int32_t id = 0, kind = 0, third = 0;
    GetEasyBeatStepAt(i, &id, &kind, &third);
    SetEasyBeatStep(i, rows[i][0], rows[i][1], third);
  }
  kxHorse_7_YIW* h = kxNew<kxHorse_7_YIW>(manager);
  if (h != nullptr) {
    manager.AddCharacter(h);
    SetHorse(h, kHorseId);
  }
}

kxPlayer_7_QAV::~kxPlayer_7_QAV() {
  if (auto* own = IsKindOf<kxHorse_7_YIW>(horse)) own->rider = nullptr;
  RemoveOwnHorse();
}

// ---- Queries ----

int32_t kxPlayer_7_QAV::GetActNumber() const {
  switch (act) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
  }
}

kxGameObjectSkill* kxPlayer_7_QAV::GetRecentSkill() const { return QavFindSkill(GetLastSkillObjectId()); }

bool kxPlayer_7_QAV::IsSideStopped() const {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetTimeStopManager().IsActiveFor(GetSide());
}

void kxPlayer_7_QAV::MoveToEnemyT0(kxGameObjectSkill* skill) const {
  const kxPlayer* enemy = GetEnemy();
  if (skill == nullptr || enemy == nullptr) return;
  zokxVector3 at;
  if (!enemy->GetCoordPosition(&at, "t0")) return;
  skill->SetPosition(at);
}

void kxPlayer_7_QAV::AddConditionBits(uint32_t* flags) const {
  if (flags == nullptr) return;
  const int32_t parts = itemStock.GetCount(kCorpseKind);
  if (parts <= 0) *flags |= 0x10000u;
  if (parts >= 1 && parts <= 3) *flags |= 0x200u;
  if (parts >= 2 && parts <= 3) *flags |= 0x400u;
  if (parts == 3) *flags |= 0x800u;
  const int32_t number = GetActNumber();
  if (number >= 1) *flags |= 0x800u << number;
}

void kxPlayer_7_QAV::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_HorsebackStyle::GetConditionFlags(flags);
  AddConditionBits(flags);
}

// ---- Motion commands ----

void kxPlayer_7_QAV::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_HorsebackStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  static const char* const kActs[4] = {"SET_ACT1", "SET_ACT2", "SET_ACT3", "SET_ACT4"};
  for (int32_t i = 0; i < 4; ++i)
    if (QavIsText(event, kActs[i])) {
      act = 1 << i;
      return;
    }
  if (QavIsText(event, "ON_BULLET_CHARGE_UP")) {
    AddGuardPowerByRate(GetConstParam().GetFloat("RecoverGuardGaugeAtTea"));
    reloadCount = 0.0f;
    bullets = kMagazine;
    chargeUpFlag = 1;
  } else if (QavIsText(event, "SKILL_ACTION_SET_1")) {
    kxGameObjectSkill* skill = GetRecentSkill();
    if (skill != nullptr && skill->GetCurrentActionId() == 0) skill->RequestAction(1);
  } else if (QavIsText(event, "WARP")) {
    if (kxGameObjectSkill* target = QavFindSkill(warpTargetId)) {
      SetPosition(target->GetPositionRef());
      SnapToGround(1);
      target->warpedTo = 1;
    }
    warpTargetId = -1;
  } else if (QavIsText(event, "DEC_BULLET")) {
    if (bullets > 0) --bullets;
  } else if (QavIsText(event, "DEL_BULLET")) {
    if (kxGameObjectSkill* skill = GetRecentSkill()) skill->bulletDelete = 1;
  } else if (QavIsText(event, "CHECK_BULLET")) {
    if (bullets == 1) GetActionManager().RequestActionEx(kActLastBullet, 0, true, false, 0, -1);
  } else if (QavIsText(event, "ACT4_EXEC")) {
    if (const kxGameObjectSkill* skill = GetRecentSkill()) act4ObjectId = skill->objectId;
  } else if (QavIsText(event, "SKILL_POS_ENEMY_T0")) {
    MoveToEnemyT0(GetRecentSkill());
  }
}

// ---- Corpse parts ----

int32_t kxPlayer_7_QAV::OnME_PICKUP_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  zokxVector3 at;
  GetPosition(&at);
  if (itemStock.Place(kCorpseKind, at) == 0) return 1;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return 1;
  if (duel->GetDuelParam().GetHumanSide() == GetSide())
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
      missions->ReportEvent(41, "ONNLINE_MISSION_041");
  if (itemStock.IsFull(kCorpseKind) && GetSide() == 0 && duel->GetJudge().HasGoals())
    duel->GetJudge().NotifyScm("SCM_CORPSE_MAX", false);
  return 1;
}

int32_t kxPlayer_7_QAV::OnME_RELEASE_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  const int32_t action = GetActionManager().GetCurrentId();
  if (action == kActDmgThrow || action == kActDmgLock || action == kActGhhaFollow) return 1;
  zokxVector3 at;
  GetPosition(&at);
  itemStock.Use(kCorpseKind, at, GetFacing() > 0 ? 1 : 0);
  return 1;
}

void kxPlayer_7_QAV::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxPlayer_HorsebackStyle::ModifySkillDamage(hit, skill);
  if (hit == nullptr || itemStock.GetCount(kCorpseKind) < 1) return;
  hit->SetScaledDamage(hit->damage * GetConstParam().GetFloat("SkillAtkDmgRate_CorpseLv01"), this);
}

int32_t kxPlayer_7_QAV::AddGauge(float amount, int32_t kind) {
  if (amount > 0.0f && itemStock.IsFull(kCorpseKind)) amount *= GetConstParam().GetFloat("SkillAtkDmgRate_CorpseLv03");
  return kxPlayer_HorsebackStyle::AddGauge(amount, kind);
}

// ---- The magazine ----

void kxPlayer_7_QAV::GaugeCall2() {
  kxPlayer_HorsebackStyle::GaugeCall2();
  if (IsSideStopped()) return;
  if (timedFlag != 0) {
    timedCountdown -= 1.0f;
    if (!(timedCountdown > 0.0f)) {
      timedFlag = 0;
      timedCountdown = 0.0f;
      chargeUpFlag = 0;
    }
  }
  if (bullets != 0) return;
  reloadCount += reloadStep;
  if (reloadCount >= kReloadFull) {
    bullets = kMagazine;
    reloadCount = 0.0f;
  }
}

// ---- Skill objects ----

void kxPlayer_7_QAV::OnSkillFired(const char* name, kxGameObjectSkill* skill) {
  kxPlayer_HorsebackStyle::OnSkillFired(name, skill);
  if (name == nullptr) return;
  const char* shot = ::GetCharaParamText(kCharaId, "SKL_08");
  const char* end = ::GetCharaParamText(kCharaId, "END_02");
  if (shot != nullptr && std::strcmp(name, shot) == 0 && bullets > 0) --bullets;
  if (end != nullptr && std::strcmp(name, end) == 0) MoveToEnemyT0(skill);
}

void kxPlayer_7_QAV::OnMotionSkillCreated(int32_t objectId) {
  kxPlayer_HorsebackStyle::OnMotionSkillCreated(objectId);
  const kxGameObjectSkill* skill = QavFindSkill(objectId);
  warpTargetId = skill != nullptr && skill->GetSkillIdHash() == kWarpSkillHash ? objectId : -1;
}

// ---- Set-up and rounds ----

void kxPlayer_7_QAV::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_HorsebackStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (horse != nullptr && horse->GetModel() != nullptr) BindAttachedAnmMirror(horse->GetModel());
  warpTargetId = -1;
}

void kxPlayer_7_QAV::SetEnemy(kxPlayer* other) {
  kxPlayer_HorsebackStyle::SetEnemy(other);
  if (other == nullptr || other->GetCharaId() != kJozId) return;
  kxGameObjDraw* model = other->GetModel();
  if (LoadAttachedAnm(kQavGhhaJozFile, kQavGhhaJozChunk, 0, model) && model != nullptr) BindAttachedAnmMirror(model);
}

void kxPlayer_7_QAV::ResetDamageState() {
  kxPlayer_HorsebackStyle::ResetDamageState();
  if (!IsSupportFighter()) itemStock.Mark(kCorpseKind);
  timedFlag = 0;
  timedCountdown = 0.0f;
  chargeUpFlag = 0;
  bullets = kMagazine;
  warpTargetId = -1;
}

void kxPlayer_7_QAV::ResetStatusForRound() {
  kxPlayer_HorsebackStyle::ResetStatusForRound();
  bullets = kMagazine;
  timedFlag = 0;
  timedCountdown = 0.0f;
  chargeUpFlag = 0;
  warpTargetId = -1;
  act = 1;
  act4ObjectId = -1;
}

void kxPlayer_7_QAV::Ctrl() {
  if (act4ObjectId != -1 && kxGame::IsEvenDuelFrame() && QavFindSkill(act4ObjectId) == nullptr) act4ObjectId = -1;
  kxPlayer_HorsebackStyle::Ctrl();
}

void kxPlayer_7_QAV::PlayFootstepsDust(float reach) {
  if (IsRiding() == 0) kxPlayer_HorsebackStyle::PlayFootstepsDust(reach);
}

// ---- Combo route, animations and computer keys ----

void kxPlayer_7_QAV::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  int32_t id = 0, button = 0, third = 0;
  kxPlayer::GetEasyBeatStep(&id, &button, &third);
  const int32_t row = GetEasyBeatIndex();
  const int32_t number = GetActNumber();
  const bool onHorse = IsRiding() != 0;
  if (row == 2 && number >= 2) {
    id = 70;
    button = 5;
    third = 0;
  } else if (row == 3) {
    if (number >= 3) id = onHorse ? 116 : 0;
    if (number == 2) id = onHorse ? 0 : 115;
  }
  if (actionId != nullptr) *actionId = id;
  if (kind != nullptr) *kind = button;
  if (argument != nullptr) *argument = third;
}

bool kxPlayer_7_QAV::RemapAnimationId(int32_t* outId, int32_t inId) const {
  if (IsRiding() != 0)
    for (const auto& pair : kQavRidingAnms)
      if (pair[0] == inId) {
        if (outId != nullptr) *outId = pair[1];
        return true;
      }
  return kxPlayer_HorsebackStyle::RemapAnimationId(outId, inId);
}

void kxPlayer_7_QAV::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  struct ActKeys {
    uint32_t foot[4];
    uint32_t riding[4];
    int32_t count;
  };
  auto make = [](std::initializer_list<const char*> names) {
    ActKeys k{};
    for (const char* name : names) {
      k.foot[k.count] = kxHashedName(name).hash;
      k.riding[k.count] = kxHashedName((std::string(name) + "_R").c_str()).hash;
      ++k.count;
    }
    return k;
  };
  // Made once, on the first call of any thread.
  static const ActKeys kKeys[4] = {make({"ACT1", "ACT123"}), make({"ACT2", "ACT123", "ACT234"}),
                                   make({"ACT3", "ACT123", "ACT234", "ACT34"}), make({"ACT4", "ACT234", "ACT34"})};
  const int32_t number = GetActNumber();
  if (number >= 1) {
    const ActKeys& k = kKeys[number - 1];
    const uint32_t* chosen = IsRiding() != 0 ? k.riding : k.foot;
    for (int32_t i = 0; i < k.count; ++i) keys->push_back(chosen[i]);
  }
  kxPlayer_HorsebackStyle::EvalCpuCondition(keys);
}

// ---- Actions ----

void kxPlayer_7_QAV::RegisterActions(kxPlayer* opponent) {
  kxPlayerActionManager& m = GetActionManager();
  if (IsSupportFighter()) {
    act = 2;
    auto* entry = kxNew<kxPlayer_7_QAV_SupportEntry>(this, &m, "SupportEntry", 6);
    if (entry != nullptr && !m.RegisterAction(kActSupportEntry, entry)) kxDelete(entry);
    auto* leave = kxNew<kxPlayer_7_QAV_SupportLeave>(this, &m, "SupportLeave", 6);
    if (leave != nullptr && !m.RegisterAction(kActSupportLeave, leave)) kxDelete(leave);
  }
  kxPlayer_HorsebackStyle::RegisterActions(opponent);
  RegisterGaugedSuperAttackStart(kxNew<kxPlAct_7_QAV_GHHA_S>(this, &m, "GHHA", 6), kGhhaConsumption);
  if (auto* leader = kxNew<kxPlAct_7_QAV_GHHA_L>(this, &m, "GHHA_Leader", 6)) {
    if (opponent != nullptr && opponent->GetCharaId() == kJozId) {
      leader->demoAnmId = kQavJozLeaderAnms[0];
      leader->demoCamAnmId = kQavJozLeaderAnms[1];
      leader->finishAnmId = kQavJozLeaderAnms[2];
    }
    if (!m.RegisterAction(kActGhhaLeader, leader)) kxDelete(leader);
  }
  auto* rush = kxNew<kxPlAct_7_QAV_RushSpeedCompare>(this, &m, "7_QAV_RushLoop", 8);
  if (rush != nullptr && !m.RegisterAction(kActRush, rush)) kxDelete(rush);
  auto* draw = kxNew<kxPlAct_7_QAV_RushSpeedCompare_Draw>(this, &m, "7_QAV_RushDraw", 8);
  if (draw != nullptr && !m.RegisterAction(kActRushDraw, draw)) kxDelete(draw);
  auto* finish = kxNew<kxPlAct_7_QAV_RushSpeedCompare_Finish>(this, &m, "7_QAV_RushFinish", 8);
  if (finish != nullptr && !m.RegisterAction(kActRushFinish, finish)) kxDelete(finish);
}

kxPlAct_SpecialMove* kxPlayer_7_QAV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  const char* k = key.c_str();
  if (std::strcmp(k, "7qav_qort") == 0) return kxNew<kxPlAct_7_QAV_SPMD_Qort>(inner, this, m, name, priority);
  if (std::strcmp(k, "7qav_bullet") == 0) return kxNew<kxPlAct_7_QAV_SPMD_BULLET>(inner, this, m, name, priority);
  if (std::strcmp(k, "7qav_qortAct4_Exec") == 0)
    return kxNew<kxPlAct_7_QAV_SPMD_QortAct4_Executability>(inner, this, m, name, priority);
  if (std::strcmp(k, "7qav_clear_handle") == 0)
    return kxNew<kxPlAct_SpecialMove_Decorator>(inner, this, m, name, priority);
  return nullptr;
}

void kxPlayer_7_QAV::AddGhhaFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                  int32_t isSupport) {
  (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->AddFile(kCharaId, opponent == kJozId ? kQavGhhaJozFile : kQavGhhaFile, kQavGhhaFileKind);
}
