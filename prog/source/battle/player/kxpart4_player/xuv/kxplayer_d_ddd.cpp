#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_ghha_l.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_ghha_s.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_modeexecutability.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_performer_stand.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_skillfirelimit.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_standattackreset.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_style.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_stylerush_start.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_supportentry.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_supportleave.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_h.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_m.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_D_DDD, "kxPlayer_D_DDD", kxPlayer);

namespace {

using UC = kxPlayer_D_DDD_UnitController;

// The animations the heli-tank mode plays instead (and under the wait
// order).
struct AnmSwap {
  int32_t from, heliTank, waiting;
};
constexpr AnmSwap kAnmSwaps[] = {{257, 266, 463}, {260, 269, 469}, {263, 272, 466}};
constexpr int32_t kSupportEntryId = 157, kSupportLeaveId = 160, kGhhaStartId = 124, kGhhaLeaderId = 125;
constexpr int32_t kBattleBeginAction = 146;
constexpr float kGhhaStartCost = 200.0f;
// The stand-rush flash: effect slot 54 from the hips to the chest.
constexpr int32_t kRushFlashEffect = 54;
constexpr const char* kPartModels[6] = {"4ziw01", "4ziw02", "4ziw03", "4ziw04", "4ziw05", "4ziw06"};
constexpr const char* kHeliBodyCoord = "4ziw01heli1t0 body";

// Every model of the clumps the fighter's model draws (the bound player's
// clumps, or the body clump before animations are bound), each once.
template <class F>
void ForEachModelOf(kxGameObjDraw* draw, F f) {
  if (draw == nullptr) return;
  zokxVector<zokxClump*> clumps;
  if (draw->GetMainPlayer().IsBound())
    draw->GetMainPlayer().FindClumps(nullptr, &clumps, true);
  else if (draw->clump != nullptr)
    clumps.push_back(draw->clump);
  for (size_t i = 0; i < clumps.size(); ++i) {
    bool seen = clumps[i] == nullptr;
    for (size_t j = 0; j < i && !seen; ++j) seen = clumps[j] == clumps[i];
    if (!seen) clumps[i]->ForEachModel(f);
  }
}

int32_t SkillIndexOfText(const char (&text)[32]) {
  const kxmotion::Field name(text);
  return kxPlayer::FindNameIndex(name.c_str());
}

}  // namespace

kxPlayer_D_DDD::kxPlayer_D_DDD(kxCharacterManager& manager) : kxPlayer(manager) { Construct(); }

kxPlayer_D_DDD::kxPlayer_D_DDD() { Construct(); }

void kxPlayer_D_DDD::Construct() {
  unitMode = 0;
  orderWait = 0;
  unitController = kxNew<kxPlayer_D_DDD_UnitController>(this);
  pendingStandRushInput = -1;
  for (ChainStep& step : heliTankChain) step = ChainStep{};
  haltedFlag = 0;
  // Army mode: medium, heavy, the first special move on light, the super
  // attack; heli-tank mode ends on the fourth special move with heavy.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  heliTankChain[0] = {50, 6, 0};
  heliTankChain[1] = {51, 7, 0};
  heliTankChain[2] = {70, 7, 0};
  heliTankChain[3] = {114, 7, 0};
  if (unitController != nullptr) unitController->ResetUnits();
  bothModeActions.reserve(16);
}

kxPlayer_D_DDD::~kxPlayer_D_DDD() {
  kxDelete(unitController);
  unitController = nullptr;
  bothModeActions.shrink_to_fit();
}

// ---- Mode and wait order ----

void kxPlayer_D_DDD::SetUnitMode(int32_t mode, bool withEffects) {
  unitMode = mode;
  UC& u = *unitController;
  if (mode == 1) {
    u.ShowGroup(UC::kTanks);
    u.ShowGroup(UC::kHelis);
    u.HideGroup(UC::kSoldiers);
    u.StopAura(UC::kSoldiers, 0);
    u.SetGroupState(UC::kTanks, UC::kFollow);
    u.SetGroupState(UC::kHelis, UC::kFollow);
    u.SetGroupState(UC::kSoldiers, UC::kHidden);
    if (withEffects) {
      u.PlayVanishEffect(UC::kSoldiers);
      u.PlayAppearEffect(UC::kTanks);
      u.PlayAppearEffect(UC::kHelis);
    }
    u.StartAura(UC::kHelis);
    u.StartAura(UC::kTanks);
  } else if (mode == 0) {
    u.ShowGroup(UC::kSoldiers);
    u.HideGroup(UC::kTanks);
    u.HideGroup(UC::kHelis);
    u.StopAura(UC::kTanks, 0);
    u.StopAura(UC::kHelis, 0);
    u.SetGroupState(UC::kSoldiers, UC::kFollow);
    u.SetGroupState(UC::kTanks, UC::kHidden);
    u.SetGroupState(UC::kHelis, UC::kHidden);
    if (withEffects) {
      u.PlayVanishEffect(UC::kTanks);
      u.PlayVanishEffect(UC::kHelis);
      u.PlayAppearEffect(UC::kSoldiers);
    }
    u.StartAura(UC::kSoldiers);
  }
}

int32_t kxPlayer_D_DDD::SetOrderWait(int32_t flag) {
  orderWait = flag;
  if (flag == 1)
    unitController->HoldPosition();
  else
    unitController->Recall();
  const int32_t enabled = flag != 1 ? 1 : 0;
  GetActionManager().SetEnabled(kStyleActionId, enabled);
  return enabled;
}

void kxPlayer_D_DDD::HideUnits() {
  UC& u = *unitController;
  if (unitMode == 1) {
    u.HideGroup(UC::kTanks);
    u.HideGroup(UC::kHelis);
    u.StopAura(UC::kHelis, 0);
    u.StopAura(UC::kTanks, 0);
  } else {
    u.HideGroup(UC::kSoldiers);
    u.StopAura(UC::kSoldiers, 0);
  }
}

void kxPlayer_D_DDD::ShowUnits() {
  UC& u = *unitController;
  if (unitMode == 1) {
    u.ShowGroup(UC::kTanks);
    u.ShowGroup(UC::kHelis);
    u.StartAura(UC::kHelis);
    u.StartAura(UC::kTanks);
  } else {
    u.ShowGroup(UC::kSoldiers);
    u.StartAura(UC::kSoldiers);
  }
}

bool kxPlayer_D_DDD::AreUnitsShown() const {
  const UC& u = *unitController;
  if (unitMode == 1) return u.units[18].displayed != 0 && u.units[21].displayed != 0;
  return u.units[0].displayed != 0;
}

bool kxPlayer_D_DDD::IsRecalling() const {
  return unitMode == 1 && (unitController->groupState[UC::kTanks] == UC::kRecall ||
                           unitController->groupState[UC::kHelis] == UC::kRecall);
}

bool kxPlayer_D_DDD::IsAnyGroupLeaving() const {
  for (int32_t state : unitController->groupState)
    if (state == UC::kLeave) return true;
  return false;
}

void kxPlayer_D_DDD::ToggleUnitModeRush() {
  UC& u = *unitController;
  if (unitMode == 0) {
    unitMode = 1;
    u.SetGroupState(UC::kTanks, UC::kFollow);
    u.SetGroupState(UC::kHelis, UC::kFollow);
    u.SetGroupState(UC::kSoldiers, UC::kLeave);
    u.StartAura(UC::kTanks);
    u.StartAura(UC::kHelis);
  } else {
    unitMode = 0;
    u.SetGroupState(UC::kSoldiers, UC::kFollow);
    u.SetGroupState(UC::kTanks, UC::kLeave);
    u.SetGroupState(UC::kHelis, UC::kLeave);
    u.StartAura(UC::kSoldiers);
  }
  // The flash of the quick switch along the body.
  kxEffectRequest request;
  std::snprintf(request.coordName, sizeof request.coordName, "%s", "trall");
  std::snprintf(request.positionCoordName, sizeof request.positionCoordName, "%s", "spine1");
  GetEffects()->Play(kRushFlashEffect, "DEF", request);
}

void kxPlayer_D_DDD::AddBothModeAction(int32_t actionId) {
  for (int32_t id : bothModeActions)
    if (id == actionId) return;
  bothModeActions.push_back(actionId);
}

void kxPlayer_D_DDD::GetOwnAttackBodyWords(int32_t* bodyA, int32_t* bodyB) const {
  kxPlayer::GetOwnAttackBodyWords(bodyA, bodyB);
  if (bodyB == nullptr || unitMode != 1) return;
  const kxPlayerActionCommand* action = GetActionManager().GetCurrentAction();
  if (IsKindOf<const kxPlAct_Attack_L>(action) != nullptr || IsKindOf<const kxPlAct_Attack_M>(action) != nullptr)
    return;
  const int32_t current = GetActionManager().GetCurrentId();
  for (int32_t id : bothModeActions)
    if (id == current) return;
  *bodyB = orderWait == 1 && IsKindOf<const kxPlAct_Attack_H>(action) != nullptr ? 2 : 1;
}

void kxPlayer_D_DDD::ProcessPendingStandRush() {
  if (!kxGame::IsEvenDuelFrame()) return;
  if (pendingStandRushInput != -1 && GetActionManager().RequestActionNow(kStyleRushActionId, 14))
    GetInput().MarkUsed(pendingStandRushInput);
  pendingStandRushInput = -1;
}

void kxPlayer_D_DDD::SetModelsMirrored() {
  modelsMirrored = 1;
  // The face keeps its own culling.
  ForEachModelOf(GetModel(), [](zokxModel* m) {
    if (std::strstr(kxObjectNames::ChunkName(m), "_f") == nullptr) m->SetBridgeOption(1);
  });
}

void kxPlayer_D_DDD::ResetModelsMirrored() {
  modelsMirrored = 0;
  ForEachModelOf(GetModel(), [](zokxModel* m) { m->SetBridgeOption(0); });
}

void kxPlayer_D_DDD::PreloadFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                  int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->AddFile(kCharaId, "data/spc/4ziw01acc2.tgbin", 10);
  set->AddFile(kCharaId, "data/spc/4ziw01acc3.tgbin", 10);
}

// ---- Parameters and animations ----

int32_t kxPlayer_D_DDD::ParamOffset(int32_t armyOffset, bool waitMoves) const {
  return armyOffset + (orderWait == 1 && waitMoves ? 72 : 36);
}

float kxPlayer_D_DDD::GetParamF388() const {
  if (unitMode != 1) return kxPlayer::GetParamF388();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, ParamOffset(388, false))) : 0.0f;
}

float kxPlayer_D_DDD::GetParamF392() const {
  if (unitMode != 1) return kxPlayer::GetParamF392();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, ParamOffset(392, true))) : 0.0f;
}

float kxPlayer_D_DDD::GetParamFlag() const {
  if (unitMode != 1) return kxPlayer::GetParamFlag();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, ParamOffset(396, true))) : 0.0f;
}

float kxPlayer_D_DDD::GetParamF400() const {
  if (unitMode != 1) return kxPlayer::GetParamF400();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, ParamOffset(400, true))) : 0.0f;
}

float kxPlayer_D_DDD::GetParamWord404() const {
  if (unitMode != 1) return kxPlayer::GetParamWord404();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? kxParamRowFloat(row, ParamOffset(404, true)) : 0.0f;
}

bool kxPlayer_D_DDD::GetParamPair408(int32_t* a, int32_t* b) const {
  if (unitMode != 1) return kxPlayer::GetParamPair408(a, b);
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  const int32_t at = ParamOffset(408, true);
  if (a != nullptr) *a = kxParamRowInt(row, at);
  if (b != nullptr) *b = kxParamRowInt(row, at + 4);
  return true;
}

bool kxPlayer_D_DDD::GetParamPair416(int32_t* a, int32_t* b) const {
  if (unitMode != 1) return kxPlayer::GetParamPair416(a, b);
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  const int32_t at = ParamOffset(416, true);
  if (a != nullptr) *a = kxParamRowInt(row, at);
  if (b != nullptr) *b = kxParamRowInt(row, at + 4);
  return true;
}

int32_t kxPlayer_D_DDD::GetMappedAnmId(int32_t anmId) const {
  if (unitMode != 1) return anmId;
  for (const AnmSwap& s : kAnmSwaps) {
    if (s.from != anmId) continue;
    const int32_t to = orderWait == 1 ? s.waiting : s.heliTank;
    // A substitute the fighter lacks keeps the requested animation.
    return GetModel() == nullptr || GetAnmData(to, 0) != nullptr ? to : anmId;
  }
  return anmId;
}

void kxPlayer_D_DDD::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  // Neither the substitute nor the requested animation: nothing starts.
  if (GetModel() != nullptr && GetAnmData(GetMappedAnmId(anmId), 0) == nullptr) return;
  kxPlayer::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
}

// ---- Motion commands ----

void kxPlayer_D_DDD::ShowSoldiersIfActive() {
  UC& u = *unitController;
  const bool bothHolding =
      (u.groupState[UC::kTanks] == UC::kHoldReady || u.groupState[UC::kTanks] == UC::kHoldAttack) &&
      (u.groupState[UC::kHelis] == UC::kHoldReady || u.groupState[UC::kHelis] == UC::kHoldAttack);
  if ((unitMode == 0 || u.groupState[UC::kSoldiers] == UC::kLeave) && !bothHolding) {
    u.ShowGroup(UC::kSoldiers);
    u.StartAura(UC::kSoldiers);
  } else {
    u.HideGroup(UC::kSoldiers);
  }
}

void kxPlayer_D_DDD::ShowVehiclesIfActive() {
  UC& u = *unitController;
  auto holding = [&](int32_t g) { return u.groupState[g] == UC::kHoldReady || u.groupState[g] == UC::kHoldAttack; };
  const bool bothLeaving = u.groupState[UC::kTanks] == UC::kLeave && u.groupState[UC::kHelis] == UC::kLeave;
  if (unitMode == 1 || bothLeaving || (holding(UC::kTanks) && holding(UC::kHelis))) {
    u.ShowGroup(UC::kTanks);
    u.ShowGroup(UC::kHelis);
    u.StartAura(UC::kTanks);
    u.StartAura(UC::kHelis);
  } else {
    u.HideGroup(UC::kTanks);
    u.HideGroup(UC::kHelis);
  }
}

void kxPlayer_D_DDD::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  UC& u = *unitController;
  const kxmotion::Field name(event->text);
  auto holding = [&](int32_t g) { return u.groupState[g] == UC::kHoldReady || u.groupState[g] == UC::kHoldAttack; };
  // The unit orders: unit and delay in the first two arguments; the skill
  // slot in the second text, pitch and yaw (degrees) in the third and
  // fourth arguments, the offset (forward, up, side) in the third text.
  auto order = [&](int32_t group, bool replace) {
    zokxVector3 offset(0.0f, 0.0f, 0.0f);
    const kxmotion::Field text3(event->text3);
    float forward = 0.0f, up = 0.0f, side = 0.0f;
    if (std::sscanf(text3.c_str(), "%f %f %f", &forward, &up, &side) >= 1) offset = zokxVector3(forward, side, up);
    u.QueueUnitOrder(group, replace, event->a0, static_cast<float>(event->a1), SkillIndexOfText(event->text2),
                     event->a2, event->a3, offset);
  };
  if (name.Is("ORDER_WAIT")) {
    SetOrderWait(1);
  } else if (name.Is("ORDER_ATTACK")) {
    if (orderWait == 1) {
      SetOrderWait(0);
      u.Recall();
      GetActionManager().SetEnabled(kStyleActionId, 1);
    }
  } else if (name.Is("ZIW_DISP_OFF")) {
    for (int32_t g = 0; g < UC::kGroupCount; ++g) {
      u.HideGroup(g);
      u.StopAura(g, 0);
    }
    if (kxGameObjectSkill* last = u.lastSkillId[UC::kTanks] >= 0 ? FindSkillObject(u.lastSkillId[UC::kTanks]) : nullptr)
      last->RequestRemoval(0.0f);
  } else if (name.Is("ZIW_DISP_ON")) {
    ShowSoldiersIfActive();
    ShowVehiclesIfActive();
  } else if (name.Is("TANK_HELI_DISP_ON")) {
    ShowVehiclesIfActive();
  } else if (name.Is("ARMY_DISP_OFF")) {
    u.HideGroup(UC::kSoldiers);
    u.StopAura(UC::kSoldiers, 0);
  } else if (name.Is("ARMY_DISP_ON")) {
    if (unitMode == 0 && !(holding(UC::kTanks) && holding(UC::kHelis))) {
      u.ShowGroup(UC::kSoldiers);
      u.StartAura(UC::kSoldiers);
    }
  } else if (name.Is("TANK_DISP_OFF")) {
    u.HideGroup(UC::kTanks);
    u.StopAura(UC::kTanks, 0);
  } else if (name.Is("TANK_DISP_ON")) {
    if (unitMode == 1 || (holding(UC::kTanks) && holding(UC::kHelis))) {
      u.ShowGroup(UC::kTanks);
      u.StartAura(UC::kTanks);
    }
  } else if (name.Is("HELI_DISP_OFF")) {
    u.HideGroup(UC::kHelis);
    u.StopAura(UC::kHelis, 0);
    u.SetGroupState(UC::kHelis, UC::kHidden);
    kxCharacterEffect* effects = GetEffects();
    const char* names[2] = {"HELI_ACC1_DEM", "HELI_ACC2_DEM"};
    const char* coords[2] = {kHeliBodyCoord, "4ziw01heli1t0 body_01"};
    for (int32_t i = 0; i < 2; ++i) {
      if (effects->IsPlaying(names[i])) continue;
      kxEffectRequest request;
      std::snprintf(request.coordName, sizeof request.coordName, "%s", coords[i]);
      effects->Play(313, names[i], request);
    }
  } else if (name.Is("HELI_DISP_ON")) {
    GetEffects()->StopByName("HELI_ACC1_DEM", 0);
    GetEffects()->StopByName("HELI_ACC2_DEM", 0);
    if (unitMode == 1 || (holding(UC::kTanks) && holding(UC::kHelis))) {
      u.SetGroupState(UC::kHelis, UC::kFollow);
      u.ShowGroup(UC::kHelis);
      u.StartAura(UC::kHelis);
    }
  } else if (name.Is("ARMY_LIVE_CHECK")) {
    u.QueueLiveCheck(event->a0, static_cast<float>(event->a1), event->a2 != 0, event->a3 != 0, event->a4 != 0);
  } else if (name.Is("ARMY_SET_ANM")) {
    order(UC::kSoldiers, true);
  } else if (name.Is("TANK_SET_ANM")) {
    order(UC::kTanks, true);
  } else if (name.Is("HELI_SET_ANM")) {
    order(UC::kHelis, true);
  } else if (name.Is("ARMY_SKILL")) {
    order(UC::kSoldiers, false);
  } else if (name.Is("TANK_SKILL")) {
    order(UC::kTanks, false);
  } else if (name.Is("HELI_SKILL")) {
    order(UC::kHelis, false);
  } else if (name.Is("CHANGE_ARMY")) {
    if (unitMode != 0) SetUnitMode(0, false);
  } else if (name.Is("CHANGE_HELI_TANK")) {
    if (unitMode != 1) SetUnitMode(1, false);
  }
}

void kxPlayer_D_DDD::GetConditionFlags(uint32_t* flags) const {
  if (flags != nullptr) {
    if (unitMode == 0)
      *flags |= 0x100u;
    else
      *flags |= orderWait == 1 ? 0x600u : 0x200u;
  }
  kxPlayer::GetConditionFlags(flags);
}

// ---- Life cycle ----

void kxPlayer_D_DDD::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  bothModeActions.clear();
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  for (const char* part : kPartModels) AttachPartModel(part, part, nullptr, nullptr);
  // The army stands ready from the set-up on.
  SetUnitMode(0, false);
}

void kxPlayer_D_DDD::ResetMoveState() {
  kxPlayer::ResetMoveState();
  SetUnitMode(0, false);
  unitController->Update();
  pendingStandRushInput = -1;
  haltedFlag = 0;
}

void kxPlayer_D_DDD::ResetForRound() {
  kxPlayer::ResetForRound();
  if (orderWait == 1) SetOrderWait(0);
  unitController->SetGroupState(UC::kSoldiers, UC::kHidden);
  unitController->StopAura(UC::kSoldiers, 0);
  // The fighter's skill objects of its round-long key vanish.
  if (kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager) {
    for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
      if (o->side == GetSide() && o->GetSkillIdHash() == kRoundObjectKey) o->RequestRemoval(0.0f);
  }
}

void kxPlayer_D_DDD::Ctrl() {
  kxPlayer::Ctrl();
  ProcessPendingStandRush();
  unitController->Update();
}

void kxPlayer_D_DDD::PostCtrl() {
  unitController->PostUpdate();
  kxPlayer::PostCtrl();
}

void kxPlayer_D_DDD::Appear() {
  kxPlayer::Appear();
  if (kxBattleDirectionManager::IsDirectionKind(1, -1)) ShowUnits();
}

void kxPlayer_D_DDD::Disappear() {
  kxPlayer::Disappear();
  HideUnits();
}

void kxPlayer_D_DDD::Show() {
  Appear();
  if (!IsSnail()) ShowUnits();
}

void kxPlayer_D_DDD::Hide() {
  Disappear();
  HideUnits();
}

void kxPlayer_D_DDD::OnRoundFight() {
  kxPlayer::OnRoundFight();
  SetOrderWait(0);
}

void kxPlayer_D_DDD::PutArmyAway() {
  for (int32_t g = 0; g < UC::kGroupCount; ++g) {
    unitController->SetGroupState(g, UC::kHidden);
    unitController->StopAura(g, 0);
  }
}

void kxPlayer_D_DDD::PlayActiveAppearEffects() {
  UC& u = *unitController;
  if (unitMode == 1) {
    if (u.groupState[UC::kTanks] != UC::kAttack) u.PlayAppearEffect(UC::kTanks);
    if (u.groupState[UC::kHelis] != UC::kAttack) u.PlayAppearEffect(UC::kHelis);
  } else if (u.groupState[UC::kSoldiers] != UC::kAttack) {
    u.PlayAppearEffect(UC::kSoldiers);
  }
}

void kxPlayer_D_DDD::OnBattleEndScene() {
  kxPlayer::OnBattleEndScene();
  PutArmyAway();
}

void kxPlayer_D_DDD::OnSituationFinishEnd(int32_t step) {
  kxPlayer::OnSituationFinishEnd(step);
  PutArmyAway();
}

bool kxPlayer_D_DDD::HasSnailsAnm() {
  if (IsAnyGroupLeaving()) unitController->DismissLeaving();
  if (orderWait == 1) SetOrderWait(0);
  unitController->ClearOrders();
  unitController->Update();
  unitController->PostUpdate();
  HideUnits();
  return kxPlayer::HasSnailsAnm();
}

bool kxPlayer_D_DDD::EndSnails() {
  ShowUnits();
  PlayActiveAppearEffects();
  return kxPlayer::HasSnailsAnm();
}

void kxPlayer_D_DDD::StartGhhaFollow() {
  kxPlayer::StartGhhaFollow();
  HideUnits();
}

void kxPlayer_D_DDD::OnReturnToNeutral() {
  kxPlayer::OnReturnToNeutral();
  if (AreUnitsShown() || IsSnail()) return;
  ShowUnits();
  PlayActiveAppearEffects();
}

void kxPlayer_D_DDD::OnLockBegin() {
  kxPlayer::OnLockBegin();
  HideUnits();
  unitController->ClearOrders();
}

void kxPlayer_D_DDD::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  if (current.id == kBattleBeginAction)
    HideUnits();
  else if (previous.id == kBattleBeginAction)
    ShowUnits();
  kxPlayer::OnActionChanged(previous, current);
}

void kxPlayer_D_DDD::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  if (unitMode != 1) {
    kxPlayer::GetEasyBeatStep(actionId, kind, argument);
    return;
  }
  const int32_t index = GetEasyBeatIndex();
  const bool inside = index >= 0 && index < 10;
  if (actionId != nullptr) *actionId = inside ? heliTankChain[index].actionId : 0;
  if (kind != nullptr) *kind = inside ? heliTankChain[index].button : 0;
  if (argument != nullptr) *argument = inside ? heliTankChain[index].value : 0;
}

void kxPlayer_D_DDD::SetActionsEnabled(int32_t flag) {
  kxPlayer::SetActionsEnabled(flag);
  if (flag == 0) GetActionManager().SetEnabled(kStyleActionId, 1);
}

void kxPlayer_D_DDD::Halt() {
  kxPlayer::Halt();
  for (int32_t g = 0; g < UC::kGroupCount; ++g) unitController->SetGroupState(g, UC::kReset);
  haltedFlag = 1;
}

void kxPlayer_D_DDD::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  kxPlayerActionManager& m = GetActionManager();
  if (IsSupportFighter()) {
    AddAction<kxPlAct_D_DDD_SupportEntry>(kSupportEntryId, "SupportEntry", 6);
    AddAction<kxPlAct_D_DDD_SupportLeave>(kSupportLeaveId, "SupportLeave", 6);
  }
  AddAction<kxPlAct_D_DDD_Style>(kStyleActionId, "Style", 6);
  styleWord = 1;
  AddAction<kxPlAct_D_DDD_StyleRush_Start>(kStyleRushActionId, "StyleRush", 8);
  if (kxPlAct_D_DDD_GHHA_S* start = kxNew<kxPlAct_D_DDD_GHHA_S>(this, &m, "GHHA_START", 6)) {
    kxPlAct_SPMD_ConsumptionGauge* cost = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHHA_START", 6);
    if (cost == nullptr) {
      kxDelete(start);
    } else {
      cost->startConsumption = kGhhaStartCost;
      cost->keepConsumption = 0.0f;
      cost->checkOnly = 0;
      if (!m.RegisterAction(kGhhaStartId, cost)) kxDelete(cost);
    }
  }
  AddAction<kxPlAct_D_DDD_GHHA_L>(kGhhaLeaderId, "GHHA_Leader", 6);
  if (kxActionComboWeight* weights = m.GetComboWeight()) weights->SetWeight(52, 2, 3.0f);
}

void kxPlayer_D_DDD::OnThrownBegin() {
  kxPlayer::OnThrownBegin();
  // While the throw can still be escaped the army stays; the window's
  // close puts it away.
  if (IsThrowEscapeAllowed()) return;
  HideUnits();
  unitController->ClearOrders();
}

void kxPlayer_D_DDD::OnThrowContinue() {
  kxPlayer::OnThrowContinue();
  HideUnits();
}

void kxPlayer_D_DDD::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer::ApplyAttackResult(hit);
  if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) == nullptr) return;
  if (IsAnyGroupLeaving()) unitController->DismissLeaving();
  if (orderWait == 1) SetOrderWait(0);
  unitController->ClearOrders();
}

kxPlAct_SpecialMove* kxPlayer_D_DDD::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* manager = &GetActionManager();
  if (key == "Dddd01") return kxNew<kxPlAct_D_DDD_SPMD_ModeExecutability>(inner, this, manager, name, priority);
  if (key == "Dddd02") return kxNew<kxPlAct_D_DDD_SPMD_Performer_Stand>(inner, this, manager, name, priority);
  if (key == "Dddd03") return kxNew<kxPlAct_D_DDD_SPMD_SkillFireLimit>(inner, this, manager, name, priority);
  if (key == "Dddd_StandAttackReset")
    return kxNew<kxPlAct_D_DDD_SPMD_StandAttackReset>(inner, this, manager, name, priority);
  return nullptr;
}

void kxPlayer_D_DDD::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const uint32_t kWaitOn = kxHashedName("M_ORDER_WAIT_ON").hash;
  static const uint32_t kWaitOff = kxHashedName("M_ORDER_WAIT_OFF").hash;
  static const uint32_t kArmy = kxHashedName("M_ARMY").hash;
  static const uint32_t kHeliTank = kxHashedName("M_HELI_TANK").hash;
  keys->push_back(orderWait == 1 ? kWaitOn : kWaitOff);
  keys->push_back(unitMode == 0 ? kArmy : kHeliTank);
}
