#include "battle/kxbattleloadingctrl.h"

#include "battle/kxsituationfinish.h"

#include <cstdio>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "battle/ui/kxuibattleobject.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasestage.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "network/kxnetbattleloadsync.h"
#include "sound/kxsndsys.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxfileloadlistforui.h"

namespace {

void EmptyColourHook(kxCharaFileSet*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void EmptyFileHook(kxCharaFileSet*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void EmptyStageHook(zokxFileLoadList*, kxFileLoadSet*, int32_t, const kxStageLoadRequest&) {}

struct HookTables {
  kxBattleLoadingCtrl::ColourHook colour[kxBattleLoadingCtrl::kHookCount];
  kxBattleLoadingCtrl::FileHook file[kxBattleLoadingCtrl::kHookCount];
  kxBattleLoadingCtrl::StageHook stage[kxBattleLoadingCtrl::kHookCount];
  HookTables() {
    for (int32_t i = 0; i < kxBattleLoadingCtrl::kHookCount; ++i) {
      colour[i] = &EmptyColourHook;
      file[i] = &EmptyFileHook;
      stage[i] = &EmptyStageHook;
    }
  }
};

HookTables& Hooks() {
  static HookTables tables;
  return tables;
}

kxBattleLoadingCtrl::FighterObserver g_fighterObserver = nullptr;

bool IsHookId(int32_t id) { return id >= 0 && id < kxBattleLoadingCtrl::kHookCount; }

constexpr const char* kSituationFinishOffsets = "data/spc/Xcmnsf_anmofs.tgbin";

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

template <class T>
T* FindShared(const char* name) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find(name)->Get<T>() : nullptr;
}

int32_t SettingCharaId(const kxDuelManager& duel, int32_t side) {
  const kxDuelInput* p = duel.GetDuelParam().GetPlayerParam(side);
  return p != nullptr ? p->GetCharaId() : 0;
}

}  // namespace

kxBattleLoadingCtrl::ColourHook kxBattleLoadingCtrl::GetColourHook(int32_t id) {
  return IsHookId(id) ? Hooks().colour[id] : &EmptyColourHook;
}
kxBattleLoadingCtrl::FileHook kxBattleLoadingCtrl::GetFileHook(int32_t id) {
  return IsHookId(id) ? Hooks().file[id] : &EmptyFileHook;
}
kxBattleLoadingCtrl::StageHook kxBattleLoadingCtrl::GetStageHook(int32_t id) {
  return IsHookId(id) ? Hooks().stage[id] : &EmptyStageHook;
}
bool kxBattleLoadingCtrl::SetColourHook(int32_t id, ColourHook hook) {
  if (!IsHookId(id)) return false;
  Hooks().colour[id] = hook != nullptr ? hook : &EmptyColourHook;
  return true;
}
bool kxBattleLoadingCtrl::SetFileHook(int32_t id, FileHook hook) {
  if (!IsHookId(id)) return false;
  Hooks().file[id] = hook != nullptr ? hook : &EmptyFileHook;
  return true;
}
bool kxBattleLoadingCtrl::SetStageHook(int32_t id, StageHook hook) {
  if (!IsHookId(id)) return false;
  Hooks().stage[id] = hook != nullptr ? hook : &EmptyStageHook;
  return true;
}

void kxBattleLoadingCtrl::SetFighterObserver(FighterObserver observer) { g_fighterObserver = observer; }

kxBattleLoadingCtrl::kxBattleLoadingCtrl() = default;

kxBattleLoadingCtrl::~kxBattleLoadingCtrl() { StopSync(); }

int32_t kxBattleLoadingCtrl::Start() {
  finished = 0;
  StopSync();
  loadSync = new kxNetBattleLoadSync();
  loadSync->Begin();
  loadSync->Step();
  return loadSync->GetState();
}

void kxBattleLoadingCtrl::StopSync() {
  delete loadSync;
  loadSync = nullptr;
}

void kxBattleLoadingCtrl::Advance() {
  ++state;
  stateEntered = 0;
}

bool kxBattleLoadingCtrl::AreFilesLoaded() const {
  const zokxFileLoadList* stage = FindStageFileLoader();
  if (stage == nullptr || !stage->IsLoaded()) return false;
  const kxFileLoadListForUi* ui = FindUiLoader();
  if (ui == nullptr || ui->IsLoaded() == 0) return false;
  if (kxDuelManager* duel = Duel()) {
    for (int32_t i = 0; i < 4; ++i)
      if (!duel->GetFileSet(i).IsLoaded()) return false;
  }
  return IsSoundLoadIdle();
}

const char* kxBattleLoadingCtrl::GetFailedPath() const {
  if (const zokxFileLoadList* stage = FindStageFileLoader())
    if (const char* path = stage->GetFailedPath()) return path;
  if (const kxFileLoadListForUi* ui = FindUiLoader())
    if (const char* path = ui->GetFailedPath()) return path;
  if (kxDuelManager* duel = Duel()) {
    for (int32_t i = 0; i < 4; ++i)
      if (const zokxFileLoadList* list = duel->GetFileSet(i).loadList)
        if (const char* path = list->GetFailedPath()) return path;
  }
  return nullptr;
}

bool kxBattleLoadingCtrl::AreFileLoadsFinished() const {
  if (const zokxFileLoadList* stage = FindStageFileLoader())
    if (!stage->AreAllDone()) return false;
  if (const kxFileLoadListForUi* ui = FindUiLoader())
    if (ui->IsLoadFinished() == 0) return false;
  if (kxDuelManager* duel = Duel()) {
    for (int32_t i = 0; i < 4; ++i)
      if (const zokxFileLoadList* list = duel->GetFileSet(i).loadList)
        if (!list->AreAllDone()) return false;
  }
  return true;
}

bool kxBattleLoadingCtrl::FilesReady() {
  if (AreFilesLoaded()) return true;
  // A failed file is never loaded, so asking after the lists said "not yet"
  // misses none. The battle is left only once the other files' loads have
  // ended: leaving frees the lists and the heaps they load into, which a
  // loader worker still parsing a file would write into.
  if (const char* path = GetFailedPath()) {
    if (!AreFileLoadsFinished()) return false;
    failed = 1;
    kxGame::LeaveFailedBattleLoad(path);
  }
  return false;
}

void kxBattleLoadingCtrl::Update() {
  if (failed != 0) return;
  // Each state that advances falls through into the next one's work.
  for (;;) {
    switch (state) {
      case 0:
        loadSet.Clear();
        Advance();
        continue;
      case 1:
        if (stateEntered == 0) {
          stateEntered = 1;
          RequestColours();
        }
        if (!FilesReady()) return;
        if (kxDuelManager* duel = Duel()) {
          kxCharaFileSet* order[4] = {&duel->GetFighterFileSet(0), &duel->GetSupportFileSet(0),
                                      &duel->GetFighterFileSet(1), &duel->GetSupportFileSet(1)};
          for (kxCharaFileSet* set : order) set->ApplyColourShift();
          for (kxCharaFileSet* set : order) set->ResetColour();
        }
        Advance();
        continue;
      case 2:
        // Nothing, not even the entry work, while a sound load is busy.
        if (!AreSoundLoadRecordsIdle()) return;
        if (stateEntered == 0) {
          stateEntered = 1;
          RequestCommonFiles();
          RequestCharacterFiles();
          RequestStageFiles();
          RequestUiFiles();
          const kxDuelManager* duel = Duel();
          LoadSoundSet(1, duel != nullptr ? duel->GetDuelParam().GetStageId() : 0, -1);
        }
        if (!FilesReady()) return;
        Advance();
        continue;
      case 3:
        if (stateEntered == 0) {
          stateEntered = 1;
          if (skipDuelSetup == 0) SetupDuel();
        }
        if (!FilesReady()) return;
        Advance();
        continue;
      case 4:
        if (stateEntered == 0) {
          stateEntered = 1;
          if (zokxFileLoadList* reloader = FindBattleReloader()) reloader->Clear();
          loadSet.Clear();
        }
        if (!zokxTgbinDocManager::Get().AreLoadsFinished()) return;
        Advance();
        continue;
      case 5:
        if (voiceSlot >= 0) {
          const float t = GetVoicePlayTime(voiceSlot);
          if (t >= 0.0f && t < kVoiceWaitSeconds) return;
        }
        Advance();
        continue;
      case 6:
        if (loadSync != nullptr) {
          loadSync->Step();
          if (!loadSync->IsReady()) return;
        }
        Advance();
        continue;
      default: finished = 1; return;
    }
  }
}

void kxBattleLoadingCtrl::RequestColours() {
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  const int32_t stageId = duel->GetDuelParam().GetStageId();
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelInput* p = duel->GetDuelParam().GetPlayerParam(side);
    if (p == nullptr) continue;
    const int32_t opponent = SettingCharaId(*duel, side ^ 1);
    const int32_t id = p->GetCharaId();
    if (id != 0) {
      kxCharaFileSet& set = duel->GetFighterFileSet(side);
      GetColourHook(id)(&set, opponent, p->GetCostume(), stageId, p->GetColour(), side, 0);
      set.RequestCharaSet(id, p->GetCostume(), p->GetColour(), side, false);
      set.RequestGroup(kColourGroup, &loadSet);
    }
    if (duel->GetDuelParam().HasSupportChara(side)) {
      const int32_t support = p->GetSupportId();
      kxCharaFileSet& set = duel->GetSupportFileSet(side);
      GetColourHook(support)(&set, opponent, p->GetSupportVariant(), stageId, p->GetSupportColour(), side, 1);
      set.RequestCharaSet(support, p->GetSupportVariant(), p->GetSupportColour(), side, true);
      set.RequestGroup(kColourGroup, &loadSet);
    }
  }
}

void kxBattleLoadingCtrl::RequestCommonFiles() {
  kxFileLoadListForUi* ui = FindUiLoader();
  for (const char* path : kCommonFiles) {
    loadSet.AddFile(path);
    if (ui != nullptr) ui->AddFile(path);
  }
}

void kxBattleLoadingCtrl::RequestCharacterFiles() {
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  const int32_t stageId = duel->GetDuelParam().GetStageId();
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelInput* p = duel->GetDuelParam().GetPlayerParam(side);
    if (p == nullptr) continue;
    const int32_t id = p->GetCharaId();
    const int32_t opponent = SettingCharaId(*duel, side ^ 1);
    if (id != 0) {
      kxCharaFileSet& set = duel->GetFighterFileSet(side);
      set.RequestCharaFiles(id, p->GetCostume());
      GetFileHook(id)(&set, opponent, p->GetCostume(), stageId, side, 0);
      // The pair's special motions; a fighter without a code (an unknown
      // id) has none.
      const char* code = GetCharaCode(id);
      const char* opponentCode = GetCharaCode(opponent);
      if (code != nullptr && opponentCode != nullptr) {
        char path[128];
        std::snprintf(path, sizeof path, "data/spc/%smot1_%s.tgbin", code, opponentCode);
        if (zokxFileExists(path)) set.AddFile(id, path, kMotionGroup);
      }
      if (p->IsCpu()) set.RequestCpuFiles(id, side);
      set.RequestAllGroupsExcept(&loadSet, kColourGroup);
    }
    if (duel->GetDuelParam().HasSupportChara(side)) {
      const int32_t support = p->GetSupportId();
      kxCharaFileSet& set = duel->GetSupportFileSet(side);
      set.RequestCharaFiles(support, p->GetSupportVariant());
      GetFileHook(support)(&set, opponent, p->GetSupportVariant(), stageId, side, 1);
      set.RequestAllGroupsExcept(&loadSet, kColourGroup);
    }
  }
}

void kxBattleLoadingCtrl::RequestStageFiles() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  const int32_t stageId = duel->GetDuelParam().GetStageId();
  zokxFileLoadList* stageLoader = FindStageFileLoader();
  auto addStageFile = [&](const char* path) {
    loadSet.AddFile(path, kStageHeap);
    if (stageLoader != nullptr) stageLoader->AddWithHeap(path, kStageHeap);
  };
  if (const kxStageInfoManager* infos = kxGame::Get().owned.stageInfoManager) {
    if (const kxStageInfo* info = infos->Find(static_cast<uint32_t>(stageId))) {
      for (int32_t i = 0; i < info->GetFileCount(); ++i)
        if (const char* file = info->GetFile(i)) addStageFile(file);
    }
  }
  if (const kxDatabaseStageRecord* record = kxDatabaseStage::GetInstance().FindById(static_cast<uint32_t>(stageId))) {
    const char* motion = record->finishFile;
    if (motion != nullptr && motion[0] != '\0' && zokxFileExists(motion) && !kxGame::IsPlayKind(3)) {
      addStageFile(motion);
      addStageFile(kSituationFinishOffsets);
      if (kxFileLoadListForUi* ui = FindUiLoader()) ui->AddFile(motion);
    }
    addStageFile(kxSituationFinish::GetParamPath());
  }
  const kxStageLoadRequest request;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t id = SettingCharaId(*duel, side);
    if (id != 0) GetStageHook(id)(stageLoader, &loadSet, stageId, request);
  }
}

void kxBattleLoadingCtrl::RequestUiFiles() { kxUiBattleObject::AddBattleUiFiles(FindUiLoader(), &loadSet); }

void kxBattleLoadingCtrl::SetupDuel() {
  if (kxStageObjectManager::Get() == nullptr) kxStageObjectManager::Create();
  kxStageGimmickManager::Create();
  if (kxBattleDirectionManager::Get() == nullptr) kxBattleDirectionManager::Create();
  // The pair animation offsets live from here to the end of the battle root;
  // the sides made below pair their fighters through it.
  kxPlayerAnmOffsetManager::CreateInstance();
  // The status-condition classes are made by id from here to the end of
  // the battle scene; the fighters made below may already take requests.
  kxRegisterHealthConditions(*kxHealthFactory::Create());
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  duel->ResetRound();
  duel->SetupJudge();
  duel->CreateSide(0, 0);
  duel->CreateSide(1, 1);
  duel->LinkEnemies();
  if (g_fighterObserver != nullptr)
    for (int32_t side = 0; side < 2; ++side)
      if (const kxPlayer* fighter = duel->GetPlayer(side)) g_fighterObserver(side, fighter);
  LoadSoundBanks(1);
  duel->LoadSpeakingLines();
  // The fighters' lettering files are in: the catalogue is read again.
  if (kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get()) letterings->Reload();
}

int32_t kxBattleLoadingCtrl::GetProgressPercent() const {
  if (state <= 1) return static_cast<int32_t>(loadSet.GetProgressPercent() * 5.0f * 0.01f);
  uint32_t loaded = 0;
  uint32_t total = 0;
  loadSet.GetList().GetProgressCounts(&loaded, &total);
  uint32_t soundLoaded = 0;
  uint32_t soundTotal = 0;
  GetSoundFileLoadCounts(&soundLoaded, &soundTotal);
  loaded += soundLoaded;
  total += soundTotal;
  const float percent = total != 0 ? static_cast<float>(loaded) / static_cast<float>(total) * 100.0f : 0.0f;
  return static_cast<int32_t>(percent * 0.95f + 5.0f);
}

int32_t GetDuelReturnType() {
  const int32_t* value = FindShared<int32_t>("DuelReturnType");
  return value != nullptr ? *value : -1;
}

int32_t SetDuelReturnType(int32_t value) {
  int32_t* stored = FindShared<int32_t>("DuelReturnType");
  if (stored == nullptr) return 0;
  *stored = value;
  return 1;
}

zokxFileLoadList* FindStageFileLoader() { return FindShared<zokxFileLoadList>("StageFileLoader"); }
kxFileLoadListForUi* FindUiLoader() { return FindShared<kxFileLoadListForUi>("UiLoader"); }
zokxFileLoadList* FindBattleReloader() { return FindShared<zokxFileLoadList>("BattleReloader"); }
