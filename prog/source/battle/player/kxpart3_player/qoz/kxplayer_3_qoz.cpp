#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"

#include <cstdio>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_qoz_spmd_canfreestate.h"
#include "battle/player/kxpart3_player/qoz/kxstand_3_wuv.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_QOZ, "kxPlayer_3_QOZ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49;
constexpr int32_t kAnmHha02 = 483;
constexpr int32_t kAnmHha03 = 489;
constexpr int32_t kDisasterCharaId = 109;

}  // namespace

kxPlayer_3_QOZ::kxPlayer_3_QOZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_QOZ::kxPlayer_3_QOZ() { Construct(nullptr); }

void kxPlayer_3_QOZ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_WUV>(*manager), kStandCharaId);
  // The light attack stays available while the Stand is not.
  standRushBlockTable[kActAtkL] = 0;
  // Medium, heavy, the first special move heavy, the first super; with the
  // Stand on the third special move in place of the first.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {69, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_3_QOZ::~kxPlayer_3_QOZ() { ReleaseOwnStand(); }

void kxPlayer_3_QOZ::ApplyMotionParamFile(kxCharacterBase& character, const char* path, const char* chunk) {
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  if (document == nullptr) return;
  kxMotionRow* rows = nullptr;
  int32_t count = 0;
  if (!LoadParamChunk(document, chunk, &rows, &count)) return;
  if (character.GetMotionSet(0).rows != nullptr) PlaceMotionRows(character.GetMotionSet(0).rows, rows, count);
  FreeMotionRows(rows, count);
}

bool kxPlayer_3_QOZ::LoadCommonParams() {
  const bool loaded = kxPlayer_StandStyle::LoadCommonParams();
  ApplyMotionParamFile(*this, "data/spc/3qoz01_8zek01prm.bin.tgbin", "3qoz01_8zek01prm_mot");
  return loaded;
}

void kxPlayer_3_QOZ::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  freeState = 0;
}

void kxPlayer_3_QOZ::PreCtrl() {
  kxPlayer_StandStyle::PreCtrl();
  if (kxGame::IsEvenDuelFrame() && GetGroundState() != kInAir) freeState = 1;
}

kxPlAct_SpecialMove* kxPlayer_3_QOZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "3qoz_canFreeStateDeco")
    return kxMakeSpmDecorator<kxPlAct_3_QOZ_SPMD_CanFreeState>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

int32_t kxPlayer_3_QOZ::MapStandAnimation(int32_t* outId, int32_t inId) const {
  const kxPlayer* enemy = GetEnemy();
  if (inId == kAnmHha02 && enemy != nullptr && enemy->GetCharaId() == kDisasterCharaId) {
    if (outId != nullptr) *outId = kAnmHha03;
    return 1;
  }
  return kxPlayer_StandStyle::MapStandAnimation(outId, inId);
}

void kxPlayer_3_QOZ::RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t side, int32_t isSupport) {
  (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->AddFile(kCharaId, "data/spc/3qoz01_8zek01prm.bin.tgbin", 13);
  set->AddFile(kStandCharaId, "data/spc/3kuq01_8zek01prm.bin.tgbin", 13);
  const char* standCode = ::GetCharaCode(kStandCharaId);
  const char* opponentCode = ::GetCharaCode(opponent);
  if (standCode == nullptr || opponentCode == nullptr) return;
  char path[64];
  std::snprintf(path, sizeof path, "data/spc/%smot1_%s.tgbin", standCode, opponentCode);
  if (zokxFileExists(path)) set->AddFile(kStandCharaId, path, 3);
}
