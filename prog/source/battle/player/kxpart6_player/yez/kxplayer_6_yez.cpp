#include "battle/player/kxpart6_player/yez/kxplayer_6_yez.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_yez_spmd_spm03.h"
#include "battle/player/kxpart6_player/yez/kxstand_6_zuy.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "cmn/kxanmmirror.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_YEZ, "kxPlayer_6_YEZ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49;
constexpr int32_t kActAtkM = 50;
constexpr int32_t kActSpm17 = 83;

kxTypeInfoNode g_spm1TypeInfo("kxPlAct_6_YEZ_SPM1", &kxPlAct_SpecialMove::s_typeInfo);
kxTypeInfoNode g_cuffExecutabilityTypeInfo("kxPlAct_6_YEZ_SPMD_Cuff_Executability",
                                           &kxPlAct_SpecialMove_Decorator::s_typeInfo);

}  // namespace

kxTypeInfo& kxPlayer_6_YEZ::Spm1TypeInfo() { return g_spm1TypeInfo; }
kxTypeInfo& kxPlayer_6_YEZ::CuffExecutabilityTypeInfo() { return g_cuffExecutabilityTypeInfo; }

kxPlayer_6_YEZ::kxPlayer_6_YEZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_6_YEZ::kxPlayer_6_YEZ() { Construct(nullptr); }

void kxPlayer_6_YEZ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_6_ZUY>(*manager), kStandCharaId);
  // Light and medium attacks and the seventeenth special move stay
  // available during stand rush.
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
  standRushBlockTable[kActSpm17] = 0;
  // Medium, heavy, the fifth special move, the first super; with the Stand
  // out the seventeenth special move in place of the fifth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {83, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_6_YEZ::~kxPlayer_6_YEZ() { ReleaseOwnStand(); }

void kxPlayer_6_YEZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (costume != 0) {
    static const char* const kExtras[] = {kLegPart};
    LoadExtraModels(kExtras, 1);
  }
}

void kxPlayer_6_YEZ::SetCinematicMode(int32_t mode) {
  if (kxGameObjDraw* model = GetModel()) model->GetMainPlayer().cinematicMode = mode;
}

void kxPlayer_6_YEZ::OnGhaCutinBegin() {
  kxPlayer_StandStyle::OnGhaCutinBegin();
  SetCinematicMode(1);
}

void kxPlayer_6_YEZ::OnGhaCutinEnd() {
  kxPlayer_StandStyle::OnGhaCutinEnd();
  SetCinematicMode(0);
}

// "skillFireLimit" is this fighter's own decorator in place of the common
// one, so it is not asked of the style first.
kxPlAct_SpecialMove* kxPlayer_6_YEZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (key == "skillFireLimit")
    return kxMakeSpmDecorator<kxPlAct_6_YEZ_SPMD_SPM03>(inner, this, &GetActionManager(), name, priority);
  return kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority);
}
