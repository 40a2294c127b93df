#include "battle/player/kxpart5_player/jaq/kxplayer_5_jaq.h"

#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_jaq_gaugecancel.h"
#include "kxkernelmemory.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "file/zokxfileaccess.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_JAQ, "kxPlayer_5_JAQ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49, kActAtkM = 50, kActSpm17 = 83;
constexpr int32_t kActGaugeCancel = 141, kActThrow = 127;

}  // namespace

kxPlayer_5_JAQ::kxPlayer_5_JAQ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_5_JAQ::kxPlayer_5_JAQ() { Construct(nullptr); }

void kxPlayer_5_JAQ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_5_XOJ>(*manager), kStandCharaId);
  // Light and medium attacks and the seventeenth special move stay open
  // during stand rush.
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
  standRushBlockTable[kActSpm17] = 0;
  // Medium, heavy, the first special move heavy, the first super; the same
  // with the Stand out.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  for (SpmEntry& entry : standOnSpmEntries) entry = {};
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {67, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_5_JAQ::~kxPlayer_5_JAQ() { ReleaseOwnStand(); }

void kxPlayer_5_JAQ::RequestMotionFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  const char* motion = colour == kOwnModelColour && zokxFileExists(kColourMotionFile) ? kColourMotionFile : kMotionFile;
  set->AddFile(kCharaId, motion, kMotionFileKind);
  if (zokxFileExists(kSharedMotionFile)) set->AddFile(kCharaId, kSharedMotionFile, kMotionFileKind);
}

void kxPlayer_5_JAQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (GetColour() == kOwnModelColour) {
    const char* code = GetCharaCodeWithColour();
    AttachPartModel(code, code, nullptr, nullptr);
  }
  skillSpeedFactor = 0.0f;
  GetConstParam().Find("MULTIPLY_SKILL_SPEED", skillSpeedFactor);
}

zokxVector3 kxPlayer_5_JAQ::GetSkillVelocity(const zokxVector3& direction, float speed,
                                             const kxGameObjectSkill& skill) const {
  return kxPlayer_StandStyle::GetSkillVelocity(direction, speed * skillSpeedFactor, skill);
}

const kxPlayer* kxPlayer_5_JAQ::GetAttackOrigin(const kxDamageInfo& hit) const {
  const kxPlayer* stand = GetStandCharacter();
  if (GetActionManager().GetCurrentId() == kActThrow && stand != nullptr) return stand;
  return kxPlayer_StandStyle::GetAttackOrigin(hit);
}

void kxPlayer_5_JAQ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_5_JAQ_GaugeCancel>(kActGaugeCancel, "GaugeCancel", 6);
}
