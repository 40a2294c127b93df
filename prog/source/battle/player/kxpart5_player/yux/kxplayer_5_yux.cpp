#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_finishspm.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_loopspm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_YUX, "kxPlayer_5_YUX", kxPlayer_StandStyle);

namespace {

constexpr int32_t kYuxActAtkL = 49;
constexpr int32_t kYuxActAtkM = 50;
constexpr int32_t kYuxActAtkH = 51;
constexpr int32_t kYuxFirstSpm = 67;
constexpr int32_t kYuxLastSpm = 111;
// The super attack's start, leader and follower: the goggles stay dark.
constexpr int32_t kYuxGhhaStart = 124;
constexpr int32_t kYuxGhhaFollow = 126;
// The opponent's actions and animation the computer reads.
constexpr int32_t kYuxActRun = 3;
constexpr int32_t kYuxActStepFront = 5;
constexpr int32_t kYuxActDmgNormal = 16;
constexpr int32_t kYuxActDmgAir = 17;
constexpr int32_t kYuxActDmgCollapse = 22;
constexpr int32_t kYuxActDmgRise = 26;
constexpr int32_t kYuxAnmWalkFront = 72;

}  // namespace

kxPlayer_5_YUX::kxPlayer_5_YUX(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_5_YUX::kxPlayer_5_YUX() { Construct(nullptr); }

void kxPlayer_5_YUX::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_5_QUZ>(*manager), kStandCharaId);
  // The light and the medium attack stay open during stand rush; the heavy
  // one is marked in the second table.
  standRushBlockTable[kYuxActAtkL] = 0;
  standRushBlockTable[kYuxActAtkM] = 0;
  standActionIds2[kYuxActAtkH] = 1;
  // Medium, heavy, the first special move light (the sixteenth heavy with
  // the Stand out), the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {82, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_5_YUX::~kxPlayer_5_YUX() {
  // The looping glow outlives no fighter.
  GetEffects()->StopByName(kGogglesEffect, 0);
  ReleaseOwnStand();
}

void kxPlayer_5_YUX::OnBattleEndScene() {
  kxPlayer_StandStyle::OnBattleEndScene();
  GetEffects()->StopByName(kGogglesEffect, 0);
  if (kxStand_5_QUZ* quz = GetQuz()) quz->StopLoopingEffects();
}

bool kxPlayer_5_YUX::IsStandShootEnabled() const {
  const kxStand_5_QUZ* quz = GetQuz();
  return quz != nullptr && quz->shootEnabled != 0;
}

void kxPlayer_5_YUX::SetGogglesEffect(int32_t on) {
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr) return;
  if (on == 0) {
    effects->StopByName(kGogglesEffect, 0);
    return;
  }
  if (effects->IsPlaying(kGogglesEffect)) return;
  effects->StopByName(kGogglesEffect, 0);
  kxEffectRequest request;
  request.SetCoord(kGogglesCoord);
  request.coordSearch = 1;
  request.follow = 1;
  request.SetValue(static_cast<float>(GetColour()));
  effects->PlayRequest(kGogglesEffectId, kGogglesEffect, request);
}

void kxPlayer_5_YUX::ShowGoggles(bool shown) {
  for (const char* part : kGogglesParts) {
    if (shown)
      ShowModelPart(part, nullptr);
    else
      HideModelPart(part, nullptr);
  }
}

bool kxPlayer_5_YUX::ExecModelCommand(const char* command) {
  if (command == nullptr) return false;
  const zokxString name(command);
  if (name == "DISPLAY_GOGGLES") {
    ShowGoggles(true);
    return true;
  }
  if (name == "ENABLE_GOGGLES_EFF") {
    if (IsStandOut()) SetGogglesEffect(1);
    return true;
  }
  return false;
}

void kxPlayer_5_YUX::UpdateBookPages(int32_t arg) {
  kxPlayer_StandStyle::UpdateBookPages(arg);
  if ((arg == 0 && !IsStandOut()) || IsStandRush()) {
    ShowGoggles(false);
    SetGogglesEffect(0);
    return;
  }
  ShowGoggles(true);
  const int32_t current = GetActionManager().GetCurrentId();
  SetGogglesEffect(current >= kYuxGhhaStart && current <= kYuxGhhaFollow ? 0 : 1);
}

void kxPlayer_5_YUX::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("DISPLAY_GOGGLES")) {
    ShowGoggles(true);
  } else if (name.Is("HIDE_GOGGLES")) {
    ShowGoggles(false);
  } else if (name.Is("ENABLE_GOGGLES_EFF")) {
    if (IsStandOut()) SetGogglesEffect(1);
  } else if (name.Is("DISABLE_GOGGLES_EFF")) {
    SetGogglesEffect(0);
  } else if (name.Is("EXEC_LOOP_SPM")) {
    NoteLoop();
  }
}

void kxPlayer_5_YUX::ResetForAction(int32_t id) {
  if (id < kYuxFirstSpm || id > kYuxLastSpm) {
    loopCount = 0;
    finished = 0;
  }
  kxPlayer_StandStyle::ResetForAction(id);
}

kxPlAct_SpecialMove* kxPlayer_5_YUX::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "5yuxLoopSpm") return kxNew<kxPlAct_5_YUX_SPMD_LoopSPM>(inner, this, &GetActionManager(), name, priority);
  if (key == "5yuxFinishSpm")
    return kxNew<kxPlAct_5_YUX_SPMD_FinishSPM>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_5_YUX::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName runFront("EC_EN_ACT_RUN_FRONT"), hit("EC_EN_ACT_DMG_ON"), airHit("EC_EN_ACT_AIRDMG_ON"),
      ownHit("EC_ACT_DMG"), jumpAttack("EC_ACT_JUMP_ATK");
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t id = enemy->GetActionManager().GetCurrentId();
    const kxGameObjDraw* model = enemy->GetModel();
    const bool walking = model != nullptr && model->anmId == kYuxAnmWalkFront;
    if ((id == kYuxActRun && walking) || id == kYuxActStepFront) keys->push_back(runFront.hash);
    if (id == kYuxActDmgNormal || id == kYuxActDmgCollapse) keys->push_back(hit.hash);
    if (id == kYuxActDmgAir || id == kYuxActDmgRise) keys->push_back(airHit.hash);
  }
  if (IsKindOf<const kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(ownHit.hash);
  const float distance = GetEnemyDistance();
  if (distance >= kJumpAttackNear && distance <= kJumpAttackFar) keys->push_back(jumpAttack.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
