#include "app/kxbattledata.h"

#include <cstdio>

#include "battle/effect/kxeffectparam.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "database/kxplayerparam.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "database/kxdatabasesupportitem.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/tutorial/kxtutorialparam.h"
#include "mode/kxbattleresultparam.h"
#include "mode/kxplayercolorparam.h"
#include "mode/arcade/kxarcadeparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customize/kxcustomizedefaultparam.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "database/kxstoryparam.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "cmn/kxgame.h"
#include "sys/kxgameservicehooks.h"
#include "system/stage/gimmick/kxstagegimmickdamageparam.h"
#include "system/stage/kxstageinfo.h"
#include "network/kxnetrecordkeeping.h"

namespace {

enum FailureCode : int32_t {
  kPlayerParamFailed = 1,
  kLoadParamFailed = 2,
  kDamageParamFailed = 3,
  kDamageEffectFailed = 4,
  kEffectParamFailed = 5,
  kSupportCharaFailed = 6,
};

kxGameOwnedObjects& Owned() { return kxGame::Get().owned; }

void ReleasePlayerParam() {
  if (kxPlayerParam* table = Owned().playerParam) {
    table->ReleaseDuelPlayerParamDocument();
    table->ReleaseDuelPlayerParam();
    table->ReleaseCharaCode();
    table->ClearStringTable();
  }
}

void ReleaseLoadParam() {
  if (kxPlayerLoadParam* lists = Owned().playerLoadParam) lists->Release();
}

void ReleaseDamageParam() {
  if (kxDamageParam* table = Owned().damageParam) table->Clear();
}

void ReleaseDamageEffect() {
  if (kxDamageEffect* table = Owned().damageEffect) table->Clear();
}

void ReleaseEffectParam() {
  if (kxEffectParam* table = Owned().effectParam) table->Clear();
}

void ReleaseSupportChara() {
  if (kxSupportCharaParam* table = Owned().supportCharaParam) {
    table->ReleaseFiles();
    table->Clear();
  }
}

}  // namespace

int32_t kxRequestBattleData() {
  kxGameOwnedObjects& owned = Owned();
  bool playerParamOk = true;
  if (owned.playerParam != nullptr) {
    owned.playerParam->LoadCharaCode();
    owned.playerParam->LoadStringTable();
    playerParamOk = owned.playerParam->RequestDuelPlayerParam();
  }
  const bool loadParamOk = owned.playerLoadParam == nullptr || owned.playerLoadParam->RequestFiles() != 0;
  const bool damageParamOk = owned.damageParam == nullptr || owned.damageParam->RequestLoad() != 0;
  const bool damageEffectOk = owned.damageEffect == nullptr || owned.damageEffect->RequestLoad() != 0;
  const bool effectParamOk = owned.effectParam == nullptr || owned.effectParam->RequestFile();
  if (owned.anmIdTable != nullptr) owned.anmIdTable->AddAnimationNames();
  kxDatabaseSupportItem::GetInstance().RequestLoad();
  const bool supportCharaOk = owned.supportCharaParam == nullptr || owned.supportCharaParam->RequestLoad();
  // The stage gimmicks' damage table: without its file the table stays
  // empty and gimmick hits keep their defaults, so a missing file is no
  // start-up failure.
  if (owned.stageInfoManager != nullptr)
    if (kxStageGimmickDamageParam* gimmicks = owned.stageInfoManager->CreateGimmickDamageParam())
      gimmicks->RequestLoad();

  // A table whose file is not there is named: the start-up's message only
  // says that the battle data cannot load.
  const auto missing = [](const char* path) { std::fprintf(stderr, "data: %s: not found\n", path); };
  if (!supportCharaOk) missing(kxSupportCharaParam::kPath);
  if (!effectParamOk) missing(kxEffectParam::kPath);
  if (!damageEffectOk) missing(kxDamageEffect::kPath);
  if (!damageParamOk) missing(kxDamageParam::kPath);
  if (!playerParamOk) missing(kxPlayerParam::kDuelPlayerParamPath);
  if (!supportCharaOk) return kSupportCharaFailed;
  if (!effectParamOk) return kEffectParamFailed;
  if (!damageEffectOk) return kDamageEffectFailed;
  if (!damageParamOk) return kDamageParamFailed;
  if (!loadParamOk) return kLoadParamFailed;
  if (!playerParamOk) return kPlayerParamFailed;
  return 0;
}

void kxReleaseBattleData(int32_t failureCode) {
  kxDatabaseSupportItem::GetInstance().Clear();
  if (failureCode >= kSupportCharaFailed) ReleaseSupportChara();
  // In the order support-character data, damage parameters, damage effects,
  // effect parameters, load lists, player parameters; objects requested
  // after the failing one were never requested.
  if (failureCode >= kDamageParamFailed) ReleaseDamageParam();
  if (failureCode >= kDamageEffectFailed) ReleaseDamageEffect();
  if (failureCode >= kEffectParamFailed) ReleaseEffectParam();
  if (failureCode >= kLoadParamFailed) ReleaseLoadParam();
  if (failureCode >= kPlayerParamFailed) ReleasePlayerParam();
}

bool kxAreBattleDataLoaded() {
  const kxGameOwnedObjects& owned = Owned();
  if (owned.playerParam != nullptr && !owned.playerParam->IsDuelPlayerParamLoaded()) return false;
  if (owned.playerLoadParam != nullptr && !owned.playerLoadParam->IsLoaded()) return false;
  if (owned.damageParam != nullptr && !owned.damageParam->IsLoaded()) return false;
  if (owned.damageEffect != nullptr && !owned.damageEffect->IsLoaded()) return false;
  if (owned.effectParam != nullptr && !owned.effectParam->IsFileLoaded()) return false;
  if (owned.supportCharaParam != nullptr && !owned.supportCharaParam->IsLoaded()) return false;
  if (const kxStageInfoManager* stages = owned.stageInfoManager)
    if (const kxStageGimmickDamageParam* gimmicks = stages->GetGimmickDamageParam())
      if (!gimmicks->IsLoaded()) return false;
  return kxDatabaseSupportItem::GetInstance().IsLoaded();
}

const char* kxBattleDataFailedPath() {
  const kxGameOwnedObjects& owned = Owned();
  const char* failed = nullptr;
  const auto take = [&failed](const char* path) {
    if (failed == nullptr) failed = path;
  };
  if (owned.playerParam != nullptr) take(owned.playerParam->GetFailedPath());
  if (owned.playerLoadParam != nullptr) take(owned.playerLoadParam->GetFailedPath());
  if (owned.damageParam != nullptr) take(owned.damageParam->GetFailedPath());
  if (owned.damageEffect != nullptr) take(owned.damageEffect->GetFailedPath());
  if (owned.effectParam != nullptr) take(owned.effectParam->GetFailedPath());
  if (owned.supportCharaParam != nullptr) take(owned.supportCharaParam->GetFailedPath());
  if (const kxStageInfoManager* stages = owned.stageInfoManager)
    if (const kxStageGimmickDamageParam* gimmicks = stages->GetGimmickDamageParam()) take(gimmicks->GetFailedPath());
  take(kxDatabaseSupportItem::GetInstance().GetFailedPath());
  return failed;
}

void kxSetupBattleData() {
  kxGameOwnedObjects& owned = Owned();
  if (owned.playerParam != nullptr) {
    owned.playerParam->LoadDuelPlayerParam();
    owned.playerParam->ReleaseDuelPlayerParamDocument();
  }
  if (owned.playerLoadParam != nullptr) owned.playerLoadParam->Load();
  if (owned.damageParam != nullptr) {
    owned.damageParam->Build();
    owned.damageParam->ReleaseDocument();
  }
  if (owned.damageEffect != nullptr) {
    owned.damageEffect->Build();
    owned.damageEffect->ReleaseDocument();
  }
  kxDatabaseSupportItem::GetInstance().Build();
  // The stage table reads the stage information file of the start-up's
  // common files, which stays loaded.
  if (owned.stageInfoManager != nullptr) {
    owned.stageInfoManager->Load();
    // The gimmick damage rows are copies: the document goes at once.
    if (kxStageGimmickDamageParam* gimmicks = owned.stageInfoManager->CreateGimmickDamageParam()) {
      gimmicks->Load();
      gimmicks->Release();
    }
  }
  // Effects play by id through the table's factories; the table keeps its
  // own copies of the records, so the file is let go at once.
  if (owned.effectParam != nullptr) {
    owned.effectParam->Load();
    owned.effectParam->ReleaseFile();
  }
  kxInstallEffectParam(owned.effectParam);
  if (owned.supportCharaParam != nullptr) {
    owned.supportCharaParam->Parse();
    owned.supportCharaParam->ReleaseFiles();
  }
  // The guide's entries and the tutorial pages keep copies of their
  // records.
  if (GuideCharParam* guide = GetGuideCharParam()) {
    guide->Load();
    guide->ClearLoadList();
  }
  if (TutorialParam* tutorials = GetTutorialParam()) tutorials->Load();
}

void kxTerminateBattleData() {
  if (kxStageInfoManager* stages = Owned().stageInfoManager) stages->Clear();
  kxDatabaseSupportItem::GetInstance().Clear();
  ReleaseSupportChara();
  ReleasePlayerParam();
  ReleaseLoadParam();
  ReleaseDamageParam();
  ReleaseDamageEffect();
  ReleaseEffectParam();
  if (kxConstParamTable* names = Owned().anmIdTable) names->Clear();
}

void kxSetupModeParams() {
  if (kxTermListParam* terms = kxTermListParam::Get()) terms->Load();
  if (kxBattleResultParam* results = kxBattleResultParam::Get()) results->Load();
  if (kxCustomCardParam* cards = kxCustomCardParam::Get()) cards->Load();
  if (kxPlayerColorParam* colours = kxPlayerColorParam::Get()) colours->Load();
  if (kxArcadeParam* arcade = kxArcadeParam::Get()) arcade->Load();
  if (kxMainModeParam* mainMode = kxMainModeParam::Get()) mainMode->Load();
  if (kxCumulativeRewardParam* cumulative = kxCumulativeRewardParam::Get()) cumulative->Load();
  // The story's chapters, read before any new save seeds its missions.
  if (kxStoryParam* story = kxStoryParam::Get()) story->Load();
  // The titles read the character codes the battle data request loaded;
  // the customisation defaults come after them.
  if (PlayerTitleParam* titles = PlayerTitleParam::GetInstance()) titles->Load();
  if (kxCustomizeDefaultParam* defaults = kxCustomizeDefaultParam::Get()) defaults->Load();
  // The gallery's tables read character codes too.
  if (kxDictionaryParam* dictionary = GetDictionaryParam()) dictionary->Load();
  if (kxGalleryParam* art = GetGalleryParam()) art->Load();
  if (kxCharViewerParam* viewer = GetCharViewerParam()) viewer->Load();
  if (kxSoundTestParam* soundTest = GetSoundTestParam()) soundTest->Load();
  // The online ranks, with their names in the game language.
  kxNetLoadRankTable();
  // The online missions read the character codes and the card table.
  if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) missions->Load();
}

void kxInstallBattleDataHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.setupModeParams = &kxSetupModeParams;
  hooks.requestBattleData = &kxRequestBattleData;
  hooks.releaseBattleData = &kxReleaseBattleData;
  hooks.areBattleDataLoaded = &kxAreBattleDataLoaded;
  hooks.battleDataFailedPath = &kxBattleDataFailedPath;
  hooks.setupBattleData = &kxSetupBattleData;
  hooks.terminateBattleData = &kxTerminateBattleData;
  kxSetGameServiceHooks(&hooks);
}
