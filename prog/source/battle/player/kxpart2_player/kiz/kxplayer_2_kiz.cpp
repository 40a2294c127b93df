#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"

#include <cmath>
#include <cstring>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_executability_mode.h"
#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_timestopped.h"
#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionrow.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_KIZ, "kxPlayer_2_KIZ", kxPlayer_ModeStyle);

const char* const kxPlayer_2_KIZ::kWij01Skills[3] = {"4JOX_WIJ01_SHOT", "4JOX_WIJ01_WAVE", "4JOX_WIJ01_BURST"};
const char* const kxPlayer_2_KIZ::kWij02Skills[3] = {"4QIJ_WIJ02_SHOT", "4QIJ_WIJ02_WAVE", "4QIJ_WIJ02_BURST"};
const char* const kxPlayer_2_KIZ::kJozSkills[2] = {"7JOZ_CORPSE_SHOT", "7JOZ_CORPSE_RAIN"};
const char* const kxPlayer_2_KIZ::kFffSkills[12] = {
    "4FFF_ABSORB_01", "4FFF_ABSORB_02", "4FFF_ABSORB_03", "4FFF_ABSORB_04", "4FFF_ABSORB_05", "4FFF_ABSORB_06",
    "4FFF_ABSORB_07", "4FFF_ABSORB_08", "4FFF_ABSORB_09", "4FFF_ABSORB_10", "4FFF_ABSORB_11", "4FFF_ABSORB_12"};

namespace {

const kxPlayer_ModeStyle::ModeEffect kKizModeEffects[] = {
    {"MSEA_NECK", "neck", 60},     {"MSEA_FOREARM_L", "l forearm", 60}, {"MSEA_FOREARM_R", "r forearm", 60},
    {"MSEA_CALF_L", "l calf", 60}, {"MSEA_CALF_R", "r calf", 60},       {"MSEA_T0", "t0", 61},
};
const kxPlayer_ModeStyle::ModeEffect kKizWindEffect = {"MSEW_HEAD", "head", 64};

// The wind state's faces: {face, its wind face}.
constexpr int32_t kKizWindFaces[][2] = {{2, 15}, {3, 16}, {4, 17}, {5, 18}, {6, 19},
                                        {7, 20}, {8, 21}, {9, 22}, {10, 23}};
constexpr int32_t kKizSpecialFace = 40;
// The double's face is chosen as for the plain stance; in the wind state
// the fighter's divided-damage body animation (like the great attack's
// follower action) gives it the special face.
constexpr int32_t kKizNutAnm = 1, kKizDividedDamageAnm = 524;
// Hit attributes of the deflection rule.
constexpr int32_t kKizBitPlain = 0, kKizBitNoDeflectA = 16, kKizBitNoDeflectB = 17;
// The great-attack bit whose hits choose the fighter's damage level.
constexpr int32_t kKizBitGreatAttack = 17;
constexpr uint32_t kKizWindBit = 0x100u;
constexpr int32_t kKizWeightedAction = 74, kKizWeightIndex = 2;
constexpr float kKizWeight = 3.0f;
constexpr float kKizEpsilon = 1.1920929e-7f;

template <size_t N>
bool KizNamed(const char* const (&names)[N], uint32_t hash) {
  for (const char* name : names)
    if (NameCrc32String(name) == hash) return true;
  return false;
}

}  // namespace

kxPlayer_2_KIZ::kxPlayer_2_KIZ(kxCharacterManager& manager) : kxPlayer_ModeStyle(manager) {
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_2_KIZ::~kxPlayer_2_KIZ() = default;

void kxPlayer_2_KIZ::SetModeEffects(bool on) {
  if (GetEffects() == nullptr) return;
  for (const ModeEffect& e : kKizModeEffects) SetModeEffect(on, e);
}

void kxPlayer_2_KIZ::SetWindEffect(bool on) {
  if (GetEffects() != nullptr) SetModeEffect(on, kKizWindEffect);
}

bool kxPlayer_2_KIZ::SwapBodyModel(const char* code) {
  if (code == nullptr || code[0] == '\0') return false;
  const char* load = std::strcmp(code, kMode2Body) == 0 ? kMode2Body : GetCharaModelCode(GetCharaId(), GetCostume());
  if (load == nullptr || load[0] == '\0') return false;
  if (!LoadBodyModel(load, GetColour(), GetCostume(), nullptr, nullptr, nullptr, 0, 0)) return false;
  const kxPlayer* enemy = GetEnemy();
  SetModelVariant(GetCharaId(), enemy != nullptr ? enemy->GetCharaId() : 0);
  if (windFeelActive != 0) {
    SetWindEffect(false);
    SetWindEffect(true);
  }
  return true;
}

// ---- Modes ----

void kxPlayer_2_KIZ::StartMode1() {
  kxPlayer_ModeStyle::StartMode1();
  SetModeEffects(true);
}

void kxPlayer_2_KIZ::StartMode2() {
  kxPlayer_ModeStyle::StartMode2();
  SwapBodyModel(kMode2Body);
  SetModeEffects(true);
}

void kxPlayer_2_KIZ::EndMode() {
  if (GetModeState() > 1) SwapBodyModel(kOwnBodyMarker);
  kxPlayer_ModeStyle::EndMode();
  SetModeEffects(false);
}

void kxPlayer_2_KIZ::CancelStyleMode() {
  EndMode();
  SetModeEffects(false);
}

void kxPlayer_2_KIZ::ResetStandAttachment() {
  kxPlayer_ModeStyle::ResetStandAttachment();
  CancelStyleMode();
}

bool kxPlayer_2_KIZ::AcceptsAttributeBit(int32_t bit) const {
  return bit == kKizBitGreatAttack || kxPlayer_ModeStyle::AcceptsAttributeBit(bit);
}

bool kxPlayer_2_KIZ::HasSnailsAnm() {
  if (GetModeState() != 0) EndMode();
  return kxPlayer_ModeStyle::HasSnailsAnm();
}

// ---- Motion commands, condition word and resets ----

void kxPlayer_2_KIZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_ModeStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  if (event->a0 == 0) {
    SetModeEffects(true);
  } else if (event->a0 == 1) {
    windFeelActive = 1;
    SetWindEffect(true);
  }
}

void kxPlayer_2_KIZ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_ModeStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  *flags &= ~kKizWindBit;
  if (windFeelActive != 0) *flags |= kKizWindBit;
}

void kxPlayer_2_KIZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_ModeStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  modeFinishedPending = 0;
}

void kxPlayer_2_KIZ::ResetStatusForRound() {
  kxPlayer_ModeStyle::ResetStatusForRound();
  windFeelActive = 0;
  SetWindEffect(false);
}

void kxPlayer_2_KIZ::Show() {
  Appear();
  if (windFeelActive != 0) SetWindEffect(true);
}

void kxPlayer_2_KIZ::Hide() {
  Disappear();
  if (windFeelActive != 0) SetWindEffect(false);
}

void kxPlayer_2_KIZ::OnBattleEndScene() {
  windFeelActive = 0;
  SetWindEffect(false);
  CancelStyleMode();
}

void kxPlayer_2_KIZ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kKizWeightedAction, kKizWeightIndex, kKizWeight);
}

bool kxPlayer_2_KIZ::AcceptsHealthCondition(int32_t id) const {
  return !(id == kSnailCondition && windFeelActive != 0);
}

// ---- Faces ----

int32_t kxPlayer_2_KIZ::SelectFaceAnm(int32_t faceId, int32_t bodyAnmId) const {
  if (windFeelActive == 0) return faceId;
  for (const auto& row : kKizWindFaces)
    if (row[0] == faceId) {
      faceId = row[1];
      break;
    }
  const kxMotionRow* record = GetAnmRecord(bodyAnmId, 1);
  if (record != nullptr && record->noFace > 0) return kKizSpecialFace;
  return faceId;
}

void kxPlayer_2_KIZ::OnCloneAnm(kxGameObjAttachDraw* clone) {
  if (clone == nullptr) return;
  int32_t face = SelectFaceAnm(clone->faceRow, kKizNutAnm);
  if (windFeelActive != 0) {
    const kxGameObjDraw* model = GetModel();
    const bool special = (model != nullptr && model->anmId == kKizDividedDamageAnm) ||
                         GetActionManager().GetCurrentId() == kPlActGhhaFollower;
    if (special) face = kKizSpecialFace;
    clone->faceFollow = 1;
  } else {
    clone->faceFollow = 0;
  }
  clone->PlayFaceRow(face);
}

// ---- The mode-finish skill ----

void kxPlayer_2_KIZ::PostCtrl() {
  kxPlayer_ModeStyle::PostCtrl();
  if (modeFinishedPending == 0 || !kxGame::IsOddDuelFrame()) return;
  modeFinishedPending = 0;
  zokxVector3 position;
  GetPosition(&position);
  GetCoordPosition(&position, "t0");
  zokxVector3 forward;
  GetForwardAxis(&forward);
  const zokxVector3& up = GetUp();
  const float along = forward.x * up.x + forward.y * up.y + forward.z * up.z;
  zokxVector3 d(forward.x - up.x * along, forward.y - up.y * along, forward.z - up.z * along);
  const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
  if (squared > kKizEpsilon) {
    const float length = std::sqrt(squared);
    d = zokxVector3(d.x / length, d.y / length, d.z / length);
  } else {
    d = zokxVector3(1.0f, 0.0f, 0.0f);
  }
  const int32_t skillId = LookupNamedId(GetSkillTable(), kModeFinishSlot);
  if (skillId >= 0) LaunchSkill(skillId, position, d, up);
}

// ---- Deflection ----

bool kxPlayer_2_KIZ::IsResult10Hit(const kxDamageInfo& hit) {
  if (GetModeState() <= 1) return false;
  if (!hit.attributes.Has(kKizBitPlain)) return false;
  if (hit.attributes.Has(kKizBitNoDeflectA) || hit.attributes.Has(kKizBitNoDeflectB)) return false;
  kxGameObject* attacker =
      hit.attackerObjectId >= 0 ? GetCharacterManager().Find(static_cast<uint32_t>(hit.attackerObjectId)) : nullptr;
  const kxGameObjectSkill* skill = nullptr;
  if (const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager)
    if (hit.senderObjectId >= 0) skill = objects->FindSkill(static_cast<uint32_t>(hit.senderObjectId));
  if (const auto* qok = IsKindOf<kxPlayer_2_QOK>(attacker))
    if (qok->IsOwnProjectile(hit.senderObjectId)) return false;
  const kxSkillManager* skills = kxGame::Get().owned.skillManager;
  // A skill that keeps its course against being turned back goes through.
  if (skill != nullptr && skills != nullptr && skills->IsTurnBackExempt(*skill)) return false;
  const kxSkillDefinition* definition = nullptr;
  if (skill != nullptr && skills != nullptr) definition = skills->Get(skill->skillIndex);
  const uint32_t name = definition != nullptr ? definition->idHash : 0;
  const bool named = definition != nullptr;
  if (IsKindOf<kxStand_4_WIJ01>(attacker) != nullptr && named && KizNamed(kWij01Skills, name)) return false;
  if (IsKindOf<kxStand_4_WIJ02>(attacker) != nullptr && named && KizNamed(kWij02Skills, name)) return false;
  if (IsKindOf<kxStand_3_XOV>(attacker) != nullptr) return false;
  if (IsKindOf<kxPlayer_7_JOZ>(attacker) != nullptr && named && KizNamed(kJozSkills, name)) return false;
  if (IsKindOf<kxPlayer_F_FFF>(attacker) != nullptr && named && KizNamed(kFffSkills, name)) return false;
  return true;
}

void kxPlayer_2_KIZ::OnAfterHitEffects(const kxDamageInfo& hit) {
  kxPlayer_ModeStyle::OnAfterHitEffects(hit);
  if (IsResult10Hit(hit)) GetEffects()->PlayAt(kDeflectEffect, "", hit.hitPosition, 1, -1);
}

void kxPlayer_2_KIZ::OnSkillResultAsDefender(const kxDamageInfo& hit) {
  kxPlayer_ModeStyle::OnSkillResultAsDefender(hit);
  // Called for a deflected hit (this fighter reflects nothing).
  GetEffects()->PlayAt(kDeflectContactEffect, "", hit.hitPosition, 1, -1);
}

// ---- Decorators and the computer's keys ----

kxPlAct_SpecialMove* kxPlayer_2_KIZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (key == "2kiz_modeExecutability")
    return kxNew<kxPlAct_2_KIZ_SPMD_Executability_Mode>(inner, this, &GetActionManager(), name, priority);
  if (key == "2kiz_timeStopped")
    return kxNew<kxPlAct_2_KIZ_SPMD_TimeStopped>(inner, this, &GetActionManager(), name, priority);
  return kxPlayer_ModeStyle::CreateSpmDecorator(key, inner, name, priority);
}

void kxPlayer_2_KIZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName mode("KIZ_KAZEMODE"), modeNot("KIZ_KAZEMODE_NOT"), pro("KIZ_KAZEPRO"),
      proNot("KIZ_KAZEPRO_NOT"), feel("KIZ_KAZEFEEL"), feelNot("KIZ_KAZEFEEL_NOT");
  const int32_t m = GetModeState();
  keys->push_back(m > 0 ? mode.hash : modeNot.hash);
  keys->push_back(m > 1 ? pro.hash : proNot.hash);
  keys->push_back(windFeelActive != 0 ? feel.hash : feelNot.hash);
}
