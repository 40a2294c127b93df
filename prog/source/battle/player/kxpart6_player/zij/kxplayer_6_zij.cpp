#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxpart6_player/zij/actioncommand/kxplact_6_zij_frontstepdash.h"
#include "battle/player/kxpart6_player/zij/actioncommand/kxplact_6_zij_ghha_leader.h"
#include "battle/player/kxpart6_player/zij/kxstand_6_qox.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_ZIJ, "kxPlayer_6_ZIJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49;
constexpr int32_t kActAtkM = 50;
constexpr int32_t kActStepFront = 5;
constexpr int32_t kActGhhaLeader = 125;

}  // namespace

kxPlayer_6_ZIJ::kxPlayer_6_ZIJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_6_ZIJ::kxPlayer_6_ZIJ() { Construct(nullptr); }

void kxPlayer_6_ZIJ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_6_QOX>(*manager), kStandCharaId);
  // Light and medium attacks stay available during stand rush.
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
  // Medium, heavy, the sixteenth special move, the first super; with the
  // Stand out the seventh special move in place of the sixteenth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 82, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {73, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_6_ZIJ::~kxPlayer_6_ZIJ() { ReleaseOwnStand(); }

void kxPlayer_6_ZIJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  // The part of the Stand's body the fighter wears.
  if (const char* code = ::GetCharaParamText(kStandCharaId, "01ID"))
    if (*code != '\0') AttachPartModel(code, code, nullptr, code);
}

void kxPlayer_6_ZIJ::SetEnemy(kxPlayer* other) {
  kxPlayer_StandStyle::SetEnemy(other);
  if (other == nullptr || other->GetCharaId() != kRivalCharaId) return;
  const char* chunk = ::GetCharaParamText(kCharaId, other->GetCostume() == 1 ? "EXT3611" : "EXT3601");
  const char* file = ::GetCharaParamText(kCharaId, "GHA36");
  if (chunk == nullptr || file == nullptr) return;
  kxGameObjDraw* model = other->GetModel();
  if (LoadAttachedAnm(file, chunk, 0, model) && model != nullptr) BindAttachedAnmMirror(model);
}

void kxPlayer_6_ZIJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  kxPlayerActionManager& manager = GetActionManager();
  kxPlAct_6_ZIJ_GHHA_Leader* leader = kxNew<kxPlAct_6_ZIJ_GHHA_Leader>(this, &manager, "GHHA_Leader", 6);
  kxPlAct_6_ZIJ_FrontStepDash* step = kxNew<kxPlAct_6_ZIJ_FrontStepDash>(this, &manager, "FrontStepDash", 3);
  if (step != nullptr && !manager.RegisterAction(kActStepFront, step)) kxDelete(step);
  if (leader == nullptr) return;
  if (opponent != nullptr && opponent->GetCharaId() == kRivalCharaId) leader->UseRivalAnimations();
  if (!manager.RegisterAction(kActGhhaLeader, leader)) kxDelete(leader);
}

bool kxPlayer_6_ZIJ::HasTrapOnField() const {
  for (uint32_t key : kTrapSkillKeys) {
    zokxVector<kxGameObjectSkill*> owned;
    CollectSkillObjectsByIdHash(&owned, key, GetSide());
    if (!owned.empty()) return true;
  }
  return false;
}

void kxPlayer_6_ZIJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName trapOn("TRAP_ON"), trapOff("TRAP_OFF");
  keys->push_back(HasTrapOnField() ? trapOn.hash : trapOff.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

void kxPlayer_6_ZIJ::RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t side, int32_t isSupport) {
  (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  const char* file = ::GetCharaParamText(kCharaId, opponent == kRivalCharaId ? "GHA36" : "GHA");
  if (file == nullptr || *file == '\0') return;
  set->AddFile(kCinematicFileTag, file, kCinematicFileGroup);
}
