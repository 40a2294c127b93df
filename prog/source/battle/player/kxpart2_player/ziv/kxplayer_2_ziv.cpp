#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_exland.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spa3.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spmd_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_ZIV, "kxPlayer_2_ZIV", kxPlayer_RippleStyle);

namespace {

constexpr const char* kZivCostumeModels[] = {"maf1", "maf2", "maf3", "maf5"};
constexpr int32_t kZivLandId = 12, kZivLandPriority = 2;
constexpr float kZivNoEnemyDistance = 99999.0f;

bool ZivIsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

void Push2(zokxVector<uint32_t>* keys, const kxHashedName& a, const kxHashedName& b) {
  keys->push_back(a.hash);
  keys->push_back(b.hash);
}

// The glasses part of a body and its "_f" twin.
std::array<std::string, 2> ZivGlassesModels(const char* code) {
  const std::string part = std::string(code) + kxPlayer_2_ZIV::kGlassesPart;
  return {part, part + "_f"};
}

float ZivFlatDistance(const kxCharacterBase& from, const kxCharacterBase& to, const zokxVector3& up) {
  const zokxVector3& a = from.GetPositionRef();
  const zokxVector3& b = to.GetPositionRef();
  const zokxVector3 d(b.x - a.x, b.y - a.y, b.z - a.z);
  const float along = d.x * up.x + d.y * up.y + d.z * up.z;
  const zokxVector3 flat(d.x - up.x * along, d.y - up.y * along, d.z - up.z * along);
  return flat.Length();
}

}  // namespace

kxPlayer_2_ZIV::kxPlayer_2_ZIV(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 70, 7, 0);
  SetEasyBeatStep(3, 72, 7, 0);
  SetEasyBeatStep(4, 78, 7, 0);
  SetEasyBeatStep(5, 114, 7, 0);
}

kxPlayer_2_ZIV::~kxPlayer_2_ZIV() = default;

// ---- Glasses ----

void kxPlayer_2_ZIV::ReleaseGlasses(bool withEffect) {
  if (glassesOn == 0) return;
  glassesOn = 0;
  if (!withEffect) return;
  kxEffectRequest request;
  request.SetCoord("head");
  request.hasValue = 1;
  request.value = static_cast<float>(GetColour());
  const int32_t id = GetCostume() == 1 ? kGlassesEffectCostume1 : kGlassesEffectOther;
  GetEffects()->PlayRequest(id, kGlassesEffect, request);
}

void kxPlayer_2_ZIV::UpdateBookPages(int32_t arg) {
  kxPlayer_RippleStyle::UpdateBookPages(arg);
  if (GetModel() == nullptr) return;
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr) return;
  for (const std::string& name : ZivGlassesModels(code)) {
    if (glassesOn != 0)
      ShowModelPart(name.c_str(), nullptr);
    else
      HideModelPart(name.c_str(), nullptr);
  }
}

void kxPlayer_2_ZIV::OnCloneAnm(kxGameObjAttachDraw* clone) {
  if (clone == nullptr) return;
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr) return;
  for (const std::string& name : ZivGlassesModels(code)) {
    if (glassesOn != 0)
      clone->ShowModel(name.c_str(), nullptr);
    else
      clone->HideModel(name.c_str(), nullptr);
  }
}

void kxPlayer_2_ZIV::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_RippleStyle::ApplyAttackResult(hit);
  const kxPlayerActionManager& m = GetActionManager();
  if (m.IsPendingValid() == 0) return;
  const int32_t r = m.GetPending().id;
  const bool counted =
      IsKindOf<kxPlAct_Dmg_Blown>(m.GetAction(r)) != nullptr || ZivIsOneOf(r, {17, 18, 22, 23, 26, 38, 152, 153, 154});
  if (!counted) return;
  --glassesHitsLeft;
  if (glassesHitsLeft <= 0) ReleaseGlasses(true);
}

// ---- Set-up, resets and actions ----

void kxPlayer_2_ZIV::LoadExtraCostumeModels() { LoadExtraModels(kZivCostumeModels, 4); }

void kxPlayer_2_ZIV::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_RippleStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (costume != 0) LoadExtraCostumeModels();
}

void kxPlayer_2_ZIV::ResetMoveState() {
  kxPlayer_RippleStyle::ResetMoveState();
  landFollowUpId = 0;
  glassesOn = 1;
  glassesHitsLeft = kGlassesHits;
}

void kxPlayer_2_ZIV::RegisterActions(kxPlayer* opponent) {
  kxPlayer_RippleStyle::RegisterActions(opponent);
  AddAction<kxPlAct_2_ZIV_ExLand>(kZivLandId, "exLand", kZivLandPriority);
}

int32_t kxPlayer_2_ZIV::PlayVoiceSlotOnce(int32_t id) {
  if (const kxPlayer* enemy = GetEnemy())
    if (id == kKnockOutVoice) {
      if (enemy->GetCharaId() == 6)
        id = kVoiceAgainst6;
      else if (enemy->GetCharaId() == 13)
        id = kVoiceAgainst13;
    }
  return kxPlayer_RippleStyle::PlayVoiceSlotOnce(id);
}

kxPlAct_SpecialMove* kxPlayer_2_ZIV::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer_RippleStyle::CreateSpecialMove(kind, name, priority)) return move;
  if (kind == "Hhhh01") return kxNew<kxPlAct_2_ZIV_SPA3>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_2_ZIV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer_RippleStyle::CreateSpmDecorator(key, inner, name, priority)) return move;
  if (key == "Hhhh02") return kxNew<kxPlAct_2_ZIV_SPMD_AxisMove>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

// ---- The computer's keys ----

float kxPlayer_2_ZIV::GetNearestEnemyDistance() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return kZivNoEnemyDistance;
  const zokxVector3& up = GetUp();
  const float toPlayer = ZivFlatDistance(*this, *enemy, up);
  float distance = toPlayer;
  if (const auto* style = IsKindOf<const kxPlayer_StandStyle>(enemy))
    if (const kxPlayer* stand = style->GetStand())
      if (style->IsStandOut()) distance = ZivFlatDistance(*this, *stand, up);
  return std::min(distance, toPlayer);
}

void kxPlayer_2_ZIV::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName enAttack("EN_ACT_ATTACK"), enRunFront("EN_ACT_RUN_FRONT"), enDmg("EN_ACT_DMG_ON"),
      enAirDmg("EN_ACT_AIRDMG_ON"), selfDmg("SELF_ACT_DMG"), below50("EN_DIST_BELOW_050"),
      below100("EN_DIST_BELOW_100"), below150("EN_DIST_BELOW_150"), ecBelow150("EC_EN_DIST_BELOW_150"),
      below200("EN_DIST_BELOW_200"), ecBelow200("EC_EN_DIST_BELOW_200"), below250("EN_DIST_BELOW_250"),
      ecBelow250("EC_EN_DIST_BELOW_250"), over50("EN_DIST_OVER_050"), over100("EN_DIST_OVER_100"),
      over150("EN_DIST_OVER_150"), ecOver150("EC_EN_DIST_OVER_150"), over200("EN_DIST_OVER_200"),
      ecOver200("EC_EN_DIST_OVER_200"), over250("EN_DIST_OVER_250"), ecOver250("EC_EN_DIST_OVER_250"),
      jumpAtk("SELF_ACT_JUMP_ATK");
  if (const kxPlayer* enemy = GetEnemy()) {
    const kxPlayerActionManager& em = enemy->GetActionManager();
    const int32_t id = em.GetCurrentId();
    const int32_t anm = enemy->GetModel() != nullptr ? enemy->GetCurrentAnmId() : 1;
    if (IsKindOf<kxPlAct_Attack>(em.GetCurrentAction()) != nullptr) keys->push_back(enAttack.hash);
    if (id == 5 || (id == 3 && anm == 72)) keys->push_back(enRunFront.hash);
    if (id == 16 || id == 22) keys->push_back(enDmg.hash);
    if (id == 17 || id == 26) keys->push_back(enAirDmg.hash);
  }
  if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(selfDmg.hash);
  const float d = GetNearestEnemyDistance();
  if (d <= 50.0f) keys->push_back(below50.hash);
  if (d <= 100.0f) keys->push_back(below100.hash);
  if (d <= 150.0f) Push2(keys, below150, ecBelow150);
  if (d <= 200.0f) Push2(keys, below200, ecBelow200);
  if (d <= 250.0f) Push2(keys, below250, ecBelow250);
  if (d >= 50.0f) keys->push_back(over50.hash);
  if (d >= 100.0f) keys->push_back(over100.hash);
  if (d >= 150.0f) Push2(keys, over150, ecOver150);
  if (d >= 200.0f) Push2(keys, over200, ecOver200);
  if (d >= 250.0f) Push2(keys, over250, ecOver250);
  if (d >= 180.0f && d <= 300.0f) keys->push_back(jumpAtk.hash);
}
