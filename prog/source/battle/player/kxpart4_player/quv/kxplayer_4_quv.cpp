#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart4_player/quv/actioncommand/kxplact_4_quv.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldraw.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_QUV, "kxPlayer_4_QUV", kxPlayer);

namespace {
namespace quvhair {

constexpr const char* kAura = "AURA";
constexpr const char* kAuraEffect = "T0_01";
constexpr int32_t kActRevive = 156, kActGhhaStart = 124, kActGuardNut = 133, kActGuardHit = 134;
constexpr int32_t kActNutCrouch = 2;
constexpr int32_t kActStyle = 112;
constexpr int32_t kSpecialBattle = 240;
constexpr float kSuperStartCost = 200.0f;

struct AnmSwap {
  int32_t from, to;
};
// In stand-hair mode: the normal attacks and the idle pose.
constexpr AnmSwap kStandHairAnms[] = {{255, 264}, {256, 265}, {257, 266}, {258, 267}, {259, 268}, {260, 269},
                                      {261, 270}, {262, 271}, {263, 272}, {1, 475},   {41, 475},  {42, 476}};

// The presentation animations: super attacks, appeal demos, start, end and
// win demos.
bool IsPresentationAnm(int32_t id) {
  return (id >= 477 && id <= 503) || (id >= 546 && id <= 560) || (id >= 581 && id <= 595);
}

}  // namespace quvhair
}  // namespace

kxPlayer_4_QUV::kxPlayer_4_QUV(kxCharacterManager& manager) : kxPlayer(manager) { Construct(); }

kxPlayer_4_QUV::kxPlayer_4_QUV() { Construct(); }

void kxPlayer_4_QUV::Construct() {
  // Medium, heavy, the fifth special move light, the first super heavy.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_4_QUV::~kxPlayer_4_QUV() {
  hairTextureParts.clear();
  for (int32_t i = 0; i < 3; ++i) {
    hairHideSets[i].clear();
    hairShowSets[i].clear();
    faceHideSets[i].clear();
    faceShowSets[i].clear();
  }
}

// ---- Looks

zokxString kxPlayer_4_QUV::PartName(const char* part) const {
  // The model variant's number: the digit after the code ("4quv01": 0).
  return zokxString("4quv01t0 ") + part;
}

int32_t kxPlayer_4_QUV::HairColour() const { return GetColour() + (whiteHair != 0 ? 4 : 0); }

void kxPlayer_4_QUV::FillLooks() {
  hairTextureParts.clear();
  for (const char* part : {"gray hair", "hair stand", "hair"}) {
    const zokxString name = PartName(part);
    hairTextureParts.push_back(NameCrc32String(name.c_str()));
    hairTextureParts.push_back(NameCrc32String((name + "_f").c_str()));
  }
  static const char* const kFixed[] = {
      "4quv01t0 hair1",     "4quv01t0 hair1 l",   "4quv01t0 hair1 r", "4quv01t0 hair2 l01", "4quv01t0 hair2 l02",
      "4quv01t0 hair2 r01", "4quv01t0 hair2 r02", "4quv01t0 hair3",   "4quv01t0 mayu",      "4quv01_eff_hair08"};
  for (const char* name : kFixed) hairTextureParts.push_back(NameCrc32String(name));
  for (const char* name : kFixed) hairTextureParts.push_back(NameCrc32String((zokxString(name) + "_f").c_str()));
  auto fill = [this](zokxVector<zokxString>& set, std::initializer_list<const char*> parts) {
    set.clear();
    for (const char* part : parts) set.push_back(PartName(part));
  };
  fill(hairHideSets[0], {"hair stand", "gray hair"});
  fill(hairShowSets[0], {"hair"});
  fill(hairHideSets[1], {"gray hair"});
  fill(hairShowSets[1], {"hair stand", "hair"});
  fill(hairHideSets[2], {"hair"});
  fill(hairShowSets[2], {"hair stand", "gray hair"});
  fill(faceHideSets[0], {"face 2", "face 3"});
  fill(faceShowSets[0], {"face"});
  fill(faceHideSets[1], {"face", "face 3"});
  fill(faceShowSets[1], {"face 2"});
}

void kxPlayer_4_QUV::ApplyLook(const zokxVector<zokxString>& hide, const zokxVector<zokxString>& show) {
  for (const zokxString& name : hide) {
    HideModelPart(name.c_str(), nullptr);
    HideModelPart((name + "_f").c_str(), nullptr);
  }
  for (const zokxString& name : show) {
    ShowModelPart(name.c_str(), nullptr);
    ShowModelPart((name + "_f").c_str(), nullptr);
  }
}

void kxPlayer_4_QUV::RefreshLooks() {
  if (GetModel() == nullptr) return;
  const bool presentation = quvhair::IsPresentationAnm(GetCurrentAnmId());
  int32_t hair = standHairMode != 0 ? 1 : 0;
  if (whiteHair != 0 && !presentation) hair = 2;
  ApplyLook(hairHideSets[hair], hairShowSets[hair]);
  const int32_t face = whiteHair != 0 ? 1 : 0;
  ApplyLook(faceHideSets[face], faceShowSets[face]);
  // The hair's textures follow the hair colour.
  if (zokxClump* clump = GetModel()->clump) {
    const uint32_t colour = static_cast<uint32_t>(HairColour());
    for (uint32_t key : hairTextureParts) {
      zokxVector<zokxModel*> found;
      clump->CollectObjectsByKey(&zokxChunkTypeModel, key, &found);
      for (zokxModel* m : found) m->pattern = colour;
    }
  }
  float first = 0.0f, second = 0.0f;
  if (!presentation) {
    if (whiteHair != 0)
      second = 1.0f;
    else if (standHairMode != 0)
      first = 1.0f;
  }
  SetFaceClumpWeights(first, second);
}

void kxPlayer_4_QUV::SetFaceClumpWeights(float first, float second) {
  if (GetModel() == nullptr) return;
  const float weights[2] = {first, second};
  kxAnmMirror& mirror = GetModel()->GetMainPlayer();
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* part = mirror.GetAttachment(a);
    if (part == nullptr || part->clump == nullptr) continue;
    for (int32_t i = 0; i < 2; ++i)
      if (part->name == kFaceClumps[i] || part->name == zokxString(kFaceClumps[i]) + "_f")
        part->clump->value = weights[i];
  }
}

void kxPlayer_4_QUV::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  RefreshLooks();
}

// ---- Stand-hair mode

void kxPlayer_4_QUV::EnterStandHair(bool effects, bool timed) {
  if (effects) {
    kxCharacterEffect* fx = GetEffects();
    fx->StopGroup(quvhair::kAura, 0);
    fx->PlayOnCoord(kAuraSlot, quvhair::kAuraEffect, "t0", nullptr, 1, 0, nullptr, -1);
    fx->AddToGroup(quvhair::kAuraEffect, quvhair::kAura);
    fx->SetGroupScale(quvhair::kAura, auraScale);
    zokxVector3 at = GetPositionRef();
    GetCoordPosition(&at, "t0");
    if ((GetModel() == nullptr || IsModelVisible() != 0)) {
      fx->PlayAt(kEnterFlash, "DEF", at, 0, 0);
      fx->SetScale("DEF", auraScale);
    }
  }
  if (timed && !HasSpecialCondition()) {
    float rate = 1.0f;
    GetConstParam().Find("StandTimeRate", rate);
    SetTimeMode(2, rate, nullptr);
  }
  standHairMode = 1;
  RefreshLooks();
}

void kxPlayer_4_QUV::LeaveStandHair(bool effects, bool fromOutside) {
  kxCharacterEffect* fx = GetEffects();
  if (effects && (GetModel() == nullptr || IsModelVisible() != 0)) {
    zokxVector3 at = GetPositionRef();
    GetCoordPosition(&at, "t0");
    fx->PlayAt(kLeaveFlash, "DEF", at, 0, 0);
    fx->SetScale("DEF", auraScale);
  }
  fx->StopGroup(quvhair::kAura, 0);
  standHairMode = 0;
  RefreshLooks();
  if (fromOutside) {
    SetTimeMode(0, 1.0f, nullptr);
    standEndPending = 0;
  }
}

bool kxPlayer_4_QUV::HasSpecialCondition() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || GetSide() != 1) return false;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(IsSpecialBattleId(quvhair::kSpecialBattle) ? 1 : 0);
  if (setting == nullptr) return false;
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i)
    if (setting->GetSupportRequests()[i].conditionId == kSpecialCondition) return true;
  return false;
}

void kxPlayer_4_QUV::OnTimeModeEnd(void* timedRecord) {
  kxPlayer::OnTimeModeEnd(timedRecord);
  standEndPending = standHairMode != 0 && whiteHair == 0 ? 1 : 0;
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kPlActNut || current == quvhair::kActNutCrouch) {
    // Idle: the exit at once.
    if (standEndPending != 0 && GetGroundState() == kStanding) {
      if (endStandActionId != 0)
        ChangeAction(endStandActionId, 15);
      else
        LeaveStandHair(true, true);
      standEndPending = 0;
    }
  }
}

void kxPlayer_4_QUV::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopPending() && !IsTimeStopped()) {
    if (standHairMode != 0 && whiteHair == 0) {
      if (standEndPending != 0 && GetGroundState() == kStanding) {
        if (superInStandHair != 0 || endStandActionId == 0) {
          if (superInStandHair != 0) ChangeAction(kPlActNut, 0);
          LeaveStandHair(true, true);
          superInStandHair = 0;
        } else {
          ChangeAction(endStandActionId, 15);
        }
        standEndPending = 0;
      }
    } else {
      standEndPending = 0;
      superInStandHair = 0;
    }
  }
  kxPlayer::CtrlComboWeightStep();
}

void kxPlayer_4_QUV::CancelStyleMode() {
  kxPlayer::CancelStyleMode();
  if (standHairMode == 0 || whiteHair != 0) return;
  LeaveStandHair(false, true);
  superInStandHair = 0;
}

// ---- Animations

int32_t kxPlayer_4_QUV::GetMappedAnmId(int32_t anmId) const {
  if (standHairMode == 0) return kxPlayer::GetMappedAnmId(anmId);
  for (const quvhair::AnmSwap& s : quvhair::kStandHairAnms) {
    if (s.from != anmId) continue;
    // A variant the model lacks keeps the requested animation.
    return GetModel() != nullptr && GetAnmData(s.to, 0) != nullptr ? s.to : anmId;
  }
  return kxPlayer::GetMappedAnmId(anmId);
}

// ---- Hair plant and pull

bool kxPlayer_4_QUV::EnemyHasHairPlant() const {
  const kxPlayer* enemy = GetEnemy();
  const kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  return health != nullptr && health->IsConditionActive(kHairPlantCondition);
}

void kxPlayer_4_QUV::RemoveEnemyHairPlant() {
  kxPlayer* enemy = GetEnemy();
  kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  if (health != nullptr && health->IsConditionActive(kHairPlantCondition)) health->Remove(kHairPlantCondition);
}

bool kxPlayer_4_QUV::IsEnemyPullable() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return false;
  const int32_t action = enemy->GetActionManager().GetCurrentId();
  if (action == quvhair::kActGuardNut || action == quvhair::kActGuardHit) return false;
  if (enemy->GetComboCount() != 0 || GetComboCount() != 0) return false;
  return !enemy->IsInvincible();
}

void kxPlayer_4_QUV::ExecEnemyMotionEvent(int32_t index, const kxMotionEventRecord* event,
                                          const kxMotionEventRecord* next) {
  if (event == nullptr || GetEnemy() == nullptr || !kxmotion::Field(event->text).Is("PULL")) {
    kxPlayer::ExecEnemyMotionEvent(index, event, next);
    return;
  }
  // Not pullable: the event is spent and nothing happens.
  if (!IsEnemyPullable()) return;
  kxPlayer* enemy = GetEnemy();
  zokxVector3 head = enemy->GetPositionRef();
  enemy->GetCoordPosition(&head, "head");
  enemy->GetEffects()->PlayAt(kPullSlot, "QUV_HAIR_PULL", head, 0, 0);
  kxPlayer::ExecEnemyMotionEvent(index, event, next);
}

// ---- Motion commands and flags

void kxPlayer_4_QUV::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  const bool effects = event->a0 != 0;
  kxPlayer* linked = GetLinkedPlayer();
  if (name.Is("QUV_STAND_HAIR_ON")) {
    EnterStandHair(effects, false);
  } else if (name.Is("QUV_STAND_HAIR_OFF")) {
    LeaveStandHair(effects, false);
  } else if (name.Is("QUV_HAIR_BIND_ON")) {
    if (linked != nullptr)
      linked->GetEffects()->PlayOnCoord(kBindSlot, "QUV_HAIR_BIND", "t0", nullptr, 1, 0, nullptr, -1);
  } else if (name.Is("QUV_HAIR_BIND_OFF")) {
    if (linked != nullptr) {
      linked->GetEffects()->StopByName("QUV_HAIR_BIND", 0);
      linked->GetEffects()->PlayOnCoordFixed(kFallSlot, "QUV_HAIR_FALL", "t0", nullptr, 1, 0, nullptr, -1);
    }
  } else if (name.Is("RESET_JUMP_NORMAL_ATKFLG")) {
    // The jump attacks here keep no flag of their own to clear.
  } else {
    kxPlayer::ExecMotionCommand(event, next);
  }
  (void)next;
}

void kxPlayer_4_QUV::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && standHairMode != 0) *flags |= kStandOutFlag;
}

// ---- Set-up, rounds and the revival

void kxPlayer_4_QUV::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  GetEffects()->AddGroup(quvhair::kAura);
  GetEffects()->AddToGroup(quvhair::kAuraEffect, quvhair::kAura);
  float scale = 1.0f;
  if (GetConstParam().Find("standAuraScale", scale)) auraScale = zokxVector3(scale, scale, scale);
  FillLooks();
  // Her face clumps ride on her model from her body file (their "_f"
  // twins come with a face-bound body).
  static const char* const kFaceClumpSuffixes[2] = {"bod1_face01", "bod1_face02"};
  LoadExtraModels(kFaceClumpSuffixes, 2);
}

void kxPlayer_4_QUV::ArmRevival() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetJudge().IsDecidingRoundFor(GetSide())) dyingWord = 1;
}

void kxPlayer_4_QUV::ResetMoveState() {
  kxPlayer::ResetMoveState();
  if (!IsDead()) ArmRevival();
  if (!HasSpecialCondition() && standHairMode != 0) LeaveStandHair(false, true);
  whiteHair = 0;
  standEndPending = 0;
  superInStandHair = 0;
  RefreshLooks();
}

void kxPlayer_4_QUV::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  if (standHairMode != 0) LeaveStandHair(false, true);
  whiteHair = 0;
  standEndPending = 0;
  superInStandHair = 0;
  RefreshLooks();
}

bool kxPlayer_4_QUV::HasGauge(float amount) const { return whiteHair == 0 && kxPlayer::HasGauge(amount); }

bool kxPlayer_4_QUV::IsDying() const {
  if (dyingWord == 0) return false;
  const kxHealthManager* health = GetHealthManager();
  if (health != nullptr && health->IsActionSealedCore()) return false;
  return HasGauge(reviveGaugeCost);
}

void kxPlayer_4_QUV::Revive() {
  kxPlayer::Revive();
  ArmRevival();
  if (HasSpecialCondition()) EnterStandHair(true, false);
}

void kxPlayer_4_QUV::OnReviveStep() {
  kxPlayer::OnReviveStep();
  dyingWord = 0;
  SetLifeAndRecovery(reviveLife);
  kxHealthRequest seal;
  seal.conditionId = kSealCondition;
  AddHealthRequest(seal);
  whiteHair = 1;
  RefreshLooks();
  SetTimeMode(0, 1.0f, nullptr);
  SetGauge(0.0f);
  kxUiBattleHud::NotifyActionDone(this, GetSide(), kReviveCommand);
  RemoveEnemyHairPlant();
}

void kxPlayer_4_QUV::SetActionsEnabled(int32_t flag) {
  kxPlayer::SetActionsEnabled(flag);
  if (flag == 0 && !HasSpecialCondition()) GetActionManager().SetEnabled(quvhair::kActStyle, 1);
}

bool kxPlayer_4_QUV::IsAuraVisible() const {
  const kxGameObjDraw* model = GetModel();
  return model == nullptr || (model->GetAlpha() > 0.0f && model->visible != 0);
}

void kxPlayer_4_QUV::PostCtrlAnmAndMove() {
  kxPlayer::PostCtrlAnmAndMove();
  if (IsAuraVisible())
    GetEffects()->ShowGroup(quvhair::kAura);
  else
    GetEffects()->HideGroup(quvhair::kAura);
}

int32_t kxPlayer_4_QUV::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t made = kxPlayer::ExecPositionedMotionEvent(event, next);
  if (made != 0)
    if (kxGameObjectSkill* object = FindSkillObject(GetLastSkillObjectId())) {
      object->visuals.modelPattern = static_cast<uint8_t>(HairColour());
      if (kxSkillDraw* draw = object->visuals.GetModel()) draw->SetPattern(HairColour());
    }
  return made;
}

void kxPlayer_4_QUV::DropItemOnKnockDown() {
  kxPlayer::DropItemOnKnockDown();
  RemoveEnemyHairPlant();
}

void kxPlayer_4_QUV::OnBattleEndScene() {
  kxPlayer::OnBattleEndScene();
  if (standHairMode != 0) LeaveStandHair(false, true);
}

bool kxPlayer_4_QUV::HasSnailsAnm() {
  if (standHairMode != 0) LeaveStandHair(false, true);
  return kxPlayer::HasSnailsAnm();
}

void kxPlayer_4_QUV::ResetStandAttachment() {
  kxPlayer::ResetStandAttachment();
  if (standHairMode != 0) LeaveStandHair(false, true);
}

void kxPlayer_4_QUV::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_Dmg_Revive>(quvhair::kActRevive, "Revive", 8);
  kxPlayerActionManager* m = &GetActionManager();
  kxPlAct_4_QUV_GHHA_S* start = kxNew<kxPlAct_4_QUV_GHHA_S>(this, m, "GHHA", 6);
  if (start == nullptr) return;
  auto* gauge = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, m, "GHHA", 6);
  if (gauge == nullptr) {
    kxDelete(start);
    return;
  }
  gauge->startConsumption = quvhair::kSuperStartCost;
  gauge->keepConsumption = 0.0f;
  if (!m->RegisterAction(quvhair::kActGhhaStart, gauge)) kxDelete(gauge);
}

kxPlAct_SpecialMove* kxPlayer_4_QUV::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "4quv_style") return kxNew<kxPlAct_4_QUV_Style>(this, &GetActionManager(), name, priority);
  if (kind == "4quv_white") return kxNew<kxPlAct_4_QUV_WhiteHair>(this, &GetActionManager(), name, priority);
  return kxPlayer::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_4_QUV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (key == "4quv_emmbedHair")
    return kxNew<kxPlAct_4_QUV_SPMD_EmmbedHair>(inner, this, &GetActionManager(), name, priority);
  if (key == "4quv_hhaStart")
    return kxNew<kxPlAct_4_QUV_SPMD_HHAStart>(inner, this, &GetActionManager(), name, priority);
  return kxPlayer::CreateSpmDecorator(key, inner, name, priority);
}

void kxPlayer_4_QUV::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName zunbra("QUV_ZUNBRA"), zunbraNot("QUV_ZUNBRA_NOT"), embed("QUV_EMMBED_HAIR"),
      embedNot("QUV_EMMBED_HAIR_NOT"), white("QUV_WHITE_HAIR"), whiteNot("QUV_WHITE_HAIR_NOT");
  keys->push_back(standHairMode != 0 ? zunbra.hash : zunbraNot.hash);
  keys->push_back(EnemyHasHairPlant() ? embed.hash : embedNot.hash);
  keys->push_back(whiteHair != 0 ? white.hash : whiteNot.hash);
}
