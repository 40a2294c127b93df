#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"

#include <array>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_backstepdash.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_dmg_throw.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_gaugeguard.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_spmd_mode_executability.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_supportentry.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_ghha_f_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_KAQ, "kxPlayer_3_KAQ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActBackStep = 6, kActDmgThrow = 18, kActSpm04 = 70, kActSpm05 = 71, kActSpm14 = 80;
constexpr int32_t kActHha01 = 114, kActGhhaStart = 124, kActGhhaLeader = 125, kActGhhaFollow = 126;
constexpr int32_t kActSupportEntry = 157;
constexpr int32_t kActRunFront = 5, kActNeutralMove = 3, kAnmRun = 72;
constexpr int32_t kRequestKindCountered = 10;
// The hits fake mode still guards without a real guard: damage kinds 1
// and 8.
constexpr int32_t kFakeGuardKindA = 1, kFakeGuardKindB = 8;
// The second cinematic's animations: the leader's demo, its camera and its
// finish; the start's cut-in, camera, strike, hit, loop and end.
constexpr int32_t kSecondLeaderAnms[3] = {505, 506, 507};
constexpr int32_t kSecondStartAnms[6] = {608, 609, 610, 611, 612, 613};
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Keys 0 to 106, then 105, 106, 109 and 110 (none for 107 or 108).
constexpr int32_t kHeadRideRows = 111;

}  // namespace

const kxPlayer_3_KAQ::HeadRideRow& kxPlayer_3_KAQ::FindHeadRide(int32_t charaId) {
  // Built once; a function-local static is built behind a guard.
  static const std::array<HeadRideRow, kHeadRideRows> table = [] {
    std::array<HeadRideRow, kHeadRideRows> rows{};
    for (int32_t i = 0; i < kHeadRideRows; ++i) {
      const int32_t key = i <= 106 ? i : (i == 107 ? 105 : i == 108 ? 106 : i == 109 ? 109 : 110);
      rows[static_cast<size_t>(i)] = {key, "head", zokxVector3(-30.0f, 10.0f, 0.0f), zokxVector3(0.0f, 90.0f, 0.0f)};
    }
    return rows;
  }();
  for (const HeadRideRow& row : table)
    if (row.charaId == charaId) return row;
  return table[0];
}

int32_t kxPlayer_3_KAQ::HeadRideRowCount() { return kHeadRideRows; }

kxPlayer_3_KAQ::kxPlayer_3_KAQ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_KAQ::kxPlayer_3_KAQ() { Construct(nullptr); }

void kxPlayer_3_KAQ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_XOV>(*manager), kStandCharaId);
  SetModelScale(kModelScale);
  SetNormalModelScale(kModelScale);
  // Medium, heavy, the fifth special move and the first super; with the
  // Stand out the fourth special move in place of the fifth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, kActSpm05, 7, 0);
  SetEasyBeatStep(3, kActHha01, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {kActSpm04, 7, 0};
  standOnSpmEntries[3] = {kActHha01, 7, 0};
  GetActionManager().SetSubstitutionExempt(kActSpm14, 1);
}

kxPlayer_3_KAQ::~kxPlayer_3_KAQ() { ReleaseOwnStand(); }

kxStand_3_XOV* kxPlayer_3_KAQ::GetXov() const { return IsKindOf<kxStand_3_XOV>(GetStandCharacter()); }

void kxPlayer_3_KAQ::ClearDummy() {
  kxStand_3_XOV* xov = GetXov();
  if (xov == nullptr || xov->dummyObjectId == -1) return;
  if (kxGameObjectSkill* dummy = FindSkillObject(xov->dummyObjectId)) {
    dummy->RequestEnd();
    dummy->RequestRemoval(0.0f);
  }
  xov->dummyObjectId = -1;
}

// ---- Motion commands

void kxPlayer_3_KAQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("FAKE_MODE_ON")) {
      fakeMode = 1;
    } else if (name.Is("FAKE_MODE_OFF")) {
      fakeMode = 0;
    } else if (name.Is("STAND_MODE_OFF")) {
      StandOffAtOnce(1);
      GetActionManager().RequestFallOrFallback();
    } else if (name.Is("DIRC_RESET")) {
      SetDirectionOnDuelAxis(GetModelFlip() == 0 ? 1 : 0, 0, 1);
    } else if (name.Is("ATTACH_COORD")) {
      attached = 1;
      SetCoordAttached(1);
    } else if (name.Is("DETACH_COORD")) {
      attached = 0;
      SetCoordAttached(0);
    } else if (name.Is("RESET_JUMP_NORMAL_ATKFLG")) {
      airAttackFlag = 0;
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

// ---- The head ride

void kxPlayer_3_KAQ::PlaceOnHeadRide() {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return;
  const HeadRideRow& row = FindHeadRide(enemy->GetCharaId());
  zokxTransformNode* coord = enemy->FindCoord(row.coord);
  if (coord == nullptr) return;
  coord->UpdateWorldChain();
  const zokxMatrix44& world = coord->GetWorldMatrix();
  SetPosition(world.GetTranslation());
  zokxMatrix44 turn;
  zokxMatrix44::RotationXYZ(turn, row.rotation.x * kDegrees, row.rotation.y * kDegrees, row.rotation.z * kDegrees);
  zokxMatrix44 rotation = world;
  rotation.SetTranslation(0.0f, 0.0f, 0.0f);
  zokxMatrix44 m;
  zokxMatrix44::Multiply(rotation, m, turn);
  const float scale = GetModelScale();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.m[r][c] *= scale;
  m.SetTranslation(world.GetTranslation());
  // The model takes the ride's matrix in place of the one of its facing.
  SetModelMatrix(m);
  const bool frozen = IsTransformFrozen();
  FreezeTransform();
  SyncModelTransform();
  if (!frozen) UnfreezeTransform();
}

void kxPlayer_3_KAQ::DrawBody() {
  if (attached != 0) PlaceOnHeadRide();
  kxPlayer_StandStyle::DrawBody();
}

// ---- Set-up, resets and steps

void kxPlayer_3_KAQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupportCharacter) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupportCharacter);
  if (GetColour() != 0 && GetModel() != nullptr) GetModel()->colourVariant = 1;
}

void kxPlayer_3_KAQ::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  fakeMode = 0;
  fightBegun = 0;
}

void kxPlayer_3_KAQ::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  fakeMode = 0;
}

void kxPlayer_3_KAQ::Ctrl() {
  kxPlayer_StandStyle::Ctrl();
  if (fightBegun != 0 && kxGame::IsEvenDuelFrame()) GetActionManager().SetEnabled(kActGhhaStart, fakeMode != 0 ? 0 : 1);
}

void kxPlayer_3_KAQ::OnActionRequested(const kxPlayerActionRequest& pending) {
  kxPlayer_StandStyle::OnActionRequested(pending);
  if (pending.id == kActHha01) ClearDummy();
}

void kxPlayer_3_KAQ::OnRoundFight() {
  kxPlayer_StandStyle::OnRoundFight();
  fightBegun = 1;
}

void kxPlayer_3_KAQ::StandOn() {
  kxPlayer_StandStyle::StandOn();
  fakeMode = 0;
}

void kxPlayer_3_KAQ::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr || event->argCount == 0) return;
  static const uint32_t begin = kxEventNameHash("BeginTimeStopped");
  if (event->nameHash == begin && static_cast<int32_t>(event->args[0].value) == GetSide()) fakeMode = 0;
}

void kxPlayer_3_KAQ::OnGhhaLeaderStart() {
  kxPlayer_StandStyle::OnGhhaLeaderStart();
  ClearDummy();
}

// ---- Guard

bool kxPlayer_3_KAQ::IsInGuardAction() const { return fakeMode != 0 || kxPlayer_StandStyle::IsInGuardAction(); }

bool kxPlayer_3_KAQ::TryAutoGuard() const { return fakeMode != 0 || kxPlayer_StandStyle::TryAutoGuard(); }

bool kxPlayer_3_KAQ::CanRecoverGuardPower() const {
  return IsStandOut() && kxPlayer_StandStyle::CanRecoverGuardPower();
}

bool kxPlayer_3_KAQ::HasChipDamage(int32_t reactionKind, const kxFlagSet128& attributes) const {
  (void)reactionKind, (void)attributes;
  return true;
}

bool kxPlayer_3_KAQ::CanGuard(const kxDamageInfo& hit) const {
  if (!kxPlayer_StandStyle::CanGuard(hit)) return false;
  if (fakeMode == 0 || kxPlayer_StandStyle::IsInGuardAction()) return true;
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr || row->reactionKind == kFakeGuardKindA) return true;
  return row->reactionKind == kFakeGuardKindB;
}

void kxPlayer_3_KAQ::ApplyCounteredResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyCounteredResult(hit);
  kxPlayerActionManager& m = GetActionManager();
  if (m.GetCurrentAction() == nullptr) return;
  m.RequestActionEx(kActSpm14, 0, true, false, kRequestKindCountered, m.GetCurrent().startFrame);
}

// ---- Actions

void kxPlayer_3_KAQ::RegisterActions(kxPlayer* opponent) {
  if (IsSupportFighter()) AddAction<kxPlAct_3_KAQ_SupportEntry>(kActSupportEntry, "SupportEntry", 6);
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_3_KAQ_BackStepDash>(kActBackStep, "BackStepDash", 3);
  AddAction<kxPlAct_GHHA_F_3_KAQ>(kActGhhaFollow, "GHHA_Follow", 7);
  AddAction<kxPlAct_3_KAQ_Dmg_Throw>(kActDmgThrow, "Dmg_Throw", 7);
  if (GetColour() != 1) return;
  // Colour 1's own cinematic, its start paid for as the style's is.
  if (auto* leader = AddAction<kxPlAct_GHHA_L_Stand>(kActGhhaLeader, "GHHA_Leader", 6)) {
    leader->demoAnmId = kSecondLeaderAnms[0];
    leader->demoCamAnmId = kSecondLeaderAnms[1];
    leader->finishAnmId = kSecondLeaderAnms[2];
  }
  kxPlayerActionManager& m = GetActionManager();
  auto* start = kxNew<kxPlAct_GHHA_S_Stand>(this, &m, "GHHA_Start", 6);
  if (start == nullptr) return;
  start->cutinAnmId = kSecondStartAnms[0];
  start->cutinCamAnmId = kSecondStartAnms[1];
  start->strikeAnmId = kSecondStartAnms[2];
  start->hitAnmId = kSecondStartAnms[3];
  start->loopAnmId = kSecondStartAnms[4];
  start->endAnmId = kSecondStartAnms[5];
  auto* cost = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHHA_Start", 6);
  if (cost == nullptr) {
    kxDelete(start);
    return;
  }
  cost->startConsumption = kSecondCinematicCost;
  cost->keepConsumption = 0.0f;
  cost->checkOnly = 0;
  if (!m.RegisterAction(kActGhhaStart, cost)) kxDelete(cost);
}

kxPlAct_SpecialMove* kxPlayer_3_KAQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "Dddd_01") return kxMakeSpmMove<kxPlAct_3_KAQ_GaugeGuard>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_3_KAQ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "Dddd_02")
    return kxMakeSpmDecorator<kxPlAct_3_KAQ_SPMD_Mode_Executability>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

// ---- The computer

void kxPlayer_3_KAQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys != nullptr) {
    static const kxHashedName attack("EC_EN_ACT_ATTACK"), runFront("EC_EN_ACT_RUN_FRONT"), dmg("EC_EN_ACT_DMG_ON"),
        airDmg("EC_EN_ACT_AIRDMG_ON"), ownDmg("EC_ACT_DMG"), jumpAtk("EC_ACT_JUMP_ATK"), standOff("STND_OFF"),
        fakeOn("EC_FAKE_MODE_ON"), fakeOff("EC_FAKE_MODE_OFF");
    static const kxHashedName below[4] = {kxHashedName("EC_EN_DIST_BELOW_100"), kxHashedName("EC_EN_DIST_BELOW_150"),
                                          kxHashedName("EC_EN_DIST_BELOW_200"), kxHashedName("EC_EN_DIST_BELOW_250")};
    static const kxHashedName over[4] = {kxHashedName("EC_EN_DIST_OVER_100"), kxHashedName("EC_EN_DIST_OVER_150"),
                                         kxHashedName("EC_EN_DIST_OVER_200"), kxHashedName("EC_EN_DIST_OVER_250")};
    static constexpr float kSteps[4] = {100.0f, 150.0f, 200.0f, 250.0f};
    if (const kxPlayer* enemy = GetEnemy()) {
      const kxPlayerActionManager& em = enemy->GetActionManager();
      const int32_t id = em.GetCurrentId();
      if (IsKindOf<kxPlAct_Attack>(em.GetCurrentAction()) != nullptr) keys->push_back(attack.hash);
      const bool running = enemy->GetCurrentAnmId() == kAnmRun;
      if (id == kActRunFront || (id == kActNeutralMove && running)) keys->push_back(runFront.hash);
      if (id == 16 || id == 22) keys->push_back(dmg.hash);
      if (id == 17 || id == 26) keys->push_back(airDmg.hash);
    }
    if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(ownDmg.hash);
    const float d = GetEnemyDistance();
    for (int32_t i = 0; i < 4; ++i)
      if (d <= kSteps[i]) keys->push_back(below[i].hash);
    for (int32_t i = 0; i < 4; ++i)
      if (d >= kSteps[i]) keys->push_back(over[i].hash);
    if (d >= 180.0f && d <= 300.0f) keys->push_back(jumpAtk.hash);
    if (fakeMode != 0) {
      keys->push_back(standOff.hash);
      keys->push_back(fakeOn.hash);
    } else {
      keys->push_back(fakeOff.hash);
    }
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

// ---- Battle loading

void kxPlayer_3_KAQ::RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  const bool second = colour == 1;
  const struct {
    const char* key;
    int32_t kind;
  } files[] = {{second ? "11GHH" : "01GHH", kCinematicFileKind},
               {second ? "11MOT" : "01MOT", kMotionFileKind},
               {"00MOT", kMotionFileKind}};
  for (const auto& f : files) {
    const char* path = ::GetCharaParamText(kCharaId, f.key);
    if (path != nullptr && *path != '\0') set->AddFile(kCharaId, path, f.kind);
  }
}
