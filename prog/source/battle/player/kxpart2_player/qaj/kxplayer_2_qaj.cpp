#include "battle/player/kxpart2_player/qaj/kxplayer_2_qaj.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart2_player/qaj/actioncommand/kxplact_2_qaj_mode.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_QAJ, "kxPlayer_2_QAJ", kxPlayer_ModeStyle);

namespace {

const kxPlayer_ModeStyle::ModeEffect kQajMode1Effects[] = {
    {"MSEA_HAND_L", "l forearm", 153},
    {"MSEA_HAND_R", "r forearm", 153},
    {"MSEA_FOOT_L", "l calf", 153},
    {"MSEA_FOOT_R", "r calf", 153},
};
const kxPlayer_ModeStyle::ModeEffect kQajMode2Effects[] = {
    {"MSEA_HAND_L", "l forearm", 154},
    {"MSEA_HAND_R", "r forearm", 154},
    {"MSEA_FOOT_L", "l calf", 154},
    {"MSEA_FOOT_R", "r calf", 154},
};
constexpr int32_t kQajLookA = 45, kQajLookB = 46;
constexpr int32_t kQajProvokeKind = 1;

}  // namespace

kxPlayer_2_QAJ::kxPlayer_2_QAJ(kxCharacterManager& manager) : kxPlayer_ModeStyle(manager) {
  // Medium, heavy, the second special move heavy, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_2_QAJ::~kxPlayer_2_QAJ() = default;

void kxPlayer_2_QAJ::SetMode1Effects(bool on) {
  for (const ModeEffect& e : kQajMode1Effects) SetModeEffect(on, e);
}

void kxPlayer_2_QAJ::SetMode2Effects(bool on) {
  for (const ModeEffect& e : kQajMode2Effects) SetModeEffect(on, e);
}

void kxPlayer_2_QAJ::BurnEnemy() {
  kxPlayer* enemy = GetEnemy();
  kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  if (health == nullptr || health->GetCount(kBurnCondition) > 0) return;
  const kxConstParamTable& constants = GetConstParam();
  // The first argument 0 puts the amount into the hit's damage field, the
  // one the burned fighter's life loses (1 would put it into the value
  // field, which takes no life).
  kxHealthRequest request;
  request.Fill(kBurnCondition, {0.0f, constants.GetFloat("BurnDistanceMin"), constants.GetFloat("BurnDistanceMax"),
                                constants.GetFloat("BurnDamage"), 0.0f});
  health->Add(request);
}

void kxPlayer_2_QAJ::StartMode1() {
  kxPlayer_ModeStyle::StartMode1();
  SetMode1Effects(true);
  BurnEnemy();
}

void kxPlayer_2_QAJ::StartMode2() {
  kxPlayer_ModeStyle::StartMode2();
  SetMode1Effects(false);
  SetMode2Effects(true);
  BurnEnemy();
}

void kxPlayer_2_QAJ::EndMode() {
  kxPlayer_ModeStyle::EndMode();
  SetMode1Effects(false);
  SetMode2Effects(false);
  if (kxPlayer* enemy = GetEnemy())
    if (kxHealthManager* health = enemy->GetHealthManager()) health->Remove(kBurnCondition);
}

void kxPlayer_2_QAJ::CancelStyleMode() {
  EndMode();
  SetMode1Effects(false);
  SetMode2Effects(false);
}

void kxPlayer_2_QAJ::ResetStandAttachment() {
  kxPlayer_ModeStyle::ResetStandAttachment();
  CancelStyleMode();
}

bool kxPlayer_2_QAJ::HasSnailsAnm() {
  if (GetModeState() != 0) EndMode();
  return kxPlayer_ModeStyle::HasSnailsAnm();
}

void kxPlayer_2_QAJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_ModeStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachAccessoryModel(kAccessoryClump, kAccessoryClump, kAccessoryCode);
}

void kxPlayer_2_QAJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_ModeStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("MODE_AURA01")) {
    SetMode1Effects(true);
  } else if (name.Is("SP_PROVOKE")) {
    const kxPlayer* enemy = GetEnemy();
    if (enemy != nullptr && !enemy->IsTimeStopped())
      kxUiBattleHud::NotifyProvoke(enemy->GetSide(), kQajProvokeKind, event->value);
  }
}

void kxPlayer_2_QAJ::OnAfterHitEffects(const kxDamageInfo& hit) {
  kxPlayer_ModeStyle::OnAfterHitEffects(hit);
  if (hit.damageLookId == kQajLookA || hit.damageLookId == kQajLookB)
    GetEffects()->PlayAt(kHitEffectSlot, kHitEffect, hit.hitPosition, 1, -1);
}

kxPlAct_SpecialMove* kxPlayer_2_QAJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "2qaj_mode") return kxNew<kxPlAct_2_QAJ_Mode>(this, &GetActionManager(), name, priority);
  return kxPlayer_ModeStyle::CreateSpecialMove(kind, name, priority);
}

void kxPlayer_2_QAJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName normal("EC_MODE_N"), offN("EC_MODE_OFF_N"), offK("EC_MODE_OFF_K"), onN("EC_MODE_ON_N"),
      onK("EC_MODE_ON_K");
  switch (GetModeState()) {
    case 0:
      keys->push_back(normal.hash);
      keys->push_back(offN.hash);
      keys->push_back(offK.hash);
      break;
    case 1:
      keys->push_back(onN.hash);
      keys->push_back(offK.hash);
      break;
    case 2:
      keys->push_back(offN.hash);
      keys->push_back(onK.hash);
      break;
    default: break;
  }
}
