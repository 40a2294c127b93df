// The character select's roster: the selectable set, the grid list, the
// screen's loader files and the per-character files with their preload.
#include <algorithm>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxuibattleselectchar.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "network/kxnetworkwrapper.h"

namespace {

constexpr const char* kRosterRandomCode = "99ran01";

const kxDuelParam* RosterDuelParam() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

void RosterAddOnce(kxFileLoadListForUi& list, const char* path) {
  if (list.Contains(path) == 0) list.AddFile(path);
}

}  // namespace

kxUiBattleSelectChar::kxUiBattleSelectChar(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                           const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      available_(zokxStdAllocator<int32_t>(GetHeapId())),
      grid_(zokxStdAllocator<int32_t>(GetHeapId())) {
  files_.PreparePool(kFileListSize);
}

kxUiBattleSelectChar::~kxUiBattleSelectChar() {
  ReleaseAll();
  files_.ReleaseAll();
  PushHeap();
  available_.clear();
  available_.shrink_to_fit();
  grid_.clear();
  grid_.shrink_to_fit();
  PopHeap();
}

void kxUiBattleSelectChar::Ctrl() {
  kxUiCmnBase::Ctrl();
  PreloadStep();
}

void kxUiBattleSelectChar::Draw() {
  kxUiCmnBase::Draw();
  if (tutorial_ != nullptr) tutorial_->Draw();
}

void kxUiBattleSelectChar::BuildAvailableSet() {
  zokxVector<kxSelectableChara> rows;
  GetSelectableCharacters(&rows);
  PushHeap();
  available_.clear();
  for (const kxSelectableChara& row : rows) {
    const int32_t id = GetCharaIdByCode(row.code);
    const auto at = std::lower_bound(available_.begin(), available_.end(), id);
    if (at == available_.end() || *at != id) available_.insert(at, id);
  }
  PopHeap();
}

int32_t kxUiBattleSelectChar::IsCharaAvailable(int32_t charaId) const {
  if (charaId == kxRosterRandomChara) return 1;
  return std::binary_search(available_.begin(), available_.end(), charaId) ? 1 : 0;
}

void kxUiBattleSelectChar::BuildGrid() {
  const int32_t stage = kxRosterStage();
  const int32_t count = kxRosterEntryCount(stage);
  PushHeap();
  grid_.assign(static_cast<size_t>(count), -1);
  PopHeap();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t e = kxRosterGridChara(stage, i);
    if (e == kxRosterSpecialChara || e == kxRosterRandomChara || GetDuelPlayerParam(e) != nullptr)
      grid_[static_cast<size_t>(i)] = IsCharaAvailable(e) != 0 ? e : 0;
  }
}

int32_t kxUiBattleSelectChar::GetGridChara(int32_t gridIndex, int32_t fullRoster) const {
  if (gridIndex < 0 || gridIndex >= static_cast<int32_t>(grid_.size())) return -1;
  return fullRoster != 0 ? kxRosterGridChara(kxRosterStage(), gridIndex) : grid_[static_cast<size_t>(gridIndex)];
}

int32_t kxUiBattleSelectChar::FindGridIndex(int32_t charaId, int32_t fullRoster) const {
  for (int32_t i = 0; i < static_cast<int32_t>(grid_.size()); ++i)
    if (GetGridChara(i, fullRoster) == charaId) return i;
  return 0;
}

bool kxUiBattleSelectChar::IsExcludedSupportPair(int32_t charaId, int32_t supportId) {
  return (charaId == 43 && supportId == 82) || (charaId == 82 && supportId == 43);
}

int32_t kxUiBattleSelectChar::ListFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/btlsel/csel/LANG/csel_support_txt.tgbin", "data/ui/btlsel/csel/LANG/csel_txt.tgbin",
                           "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin", "data/ui/btlsel/csel/csel.tgbin",
                           "data/ui/btlsel/char/csel_face.tgbin", "data/param/battle/gion/gion.bin.tgbin",
                           "data/param/battle/CommandListParam.bin.tgbin"})
    list->AddFile(path);
  const kxDuelParam* param = RosterDuelParam();
  if (param != nullptr && (param->IsMode4() || param->IsMode5()))
    for (const char* path : {"data/ui/arcade_icon/arcade_icon.tgbin", "data/ui/arcade_icon/LANG/arcade_icon_txt.tgbin",
                             "data/ui/btlsel/csel/csel_arcade.tgbin", "data/ui/btlsel/csel/LANG/csel_arcade_txt.tgbin"})
      list->AddFile(path);
  char path[128];
  std::snprintf(path, sizeof path, "data/ui/btlsel/LANG/name_l_%s.tgbin", kRosterRandomCode);
  list->AddFile(path);
  if (kxNetworkWrapper::IsOnlineDuel()) list->AddFile("data/ui/online/online_cmn.tgbin");
  for (const char* kept : {"data/ui/btlsel/csel/LANG/csel_txt.tgbin", "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin",
                           "data/ui/btlsel/csel/csel.tgbin"})
    kxSceneBattleSelect::AddKeepFile(kept);
  for (int32_t id = 0; id <= 110; ++id) {
    const kxPlayerParamRow* row = GetDuelPlayerParam(id);
    // The row's version numbers the face file of the fighters added later.
    if (row == nullptr || row->listIndexA < 0 || row->version <= 100) continue;
    std::snprintf(path, sizeof path, "data/ui/btlsel/char/csel_face_%03d", row->version);
    list->AddFile(path);
  }
  return 1;
}

void kxUiBattleSelectChar::RequestCharaFiles(int32_t entry) {
  if (entry == -1) return;
  const bool real = entry != 0 && entry != kxRosterSpecialChara && entry != kxRosterRandomChara;
  const char* code = real ? GetCharaCode(entry) : kRosterRandomCode;
  if (code == nullptr) return;
  char path[128];
  PushHeap();
  std::snprintf(path, sizeof path, "data/ui/btlsel/char/bu_%s.tgbin", code);
  RosterAddOnce(files_, path);
  std::snprintf(path, sizeof path, "data/ui/btlsel/LANG/name_l_%s.tgbin", code);
  RosterAddOnce(files_, path);
  if (real) {
    std::snprintf(path, sizeof path, "data/ui/btlsel/char/csel_support_%s.tgbin", code);
    RosterAddOnce(files_, path);
  }
  PopHeap();
}

void kxUiBattleSelectChar::PreloadStep() {
  if (IsPreloadDone() != 0 || files_.IsLoaded() == 0) return;
  if (preloadStarted_ == 0) {
    preloadStarted_ = 1;
    if (const kxDuelParam* param = RosterDuelParam())
      for (int32_t side = 0; side < 2; ++side)
        if (const kxDuelInput* input = param->GetPlayerParam(side)) RequestCharaFiles(input->GetCharaId());
    return;
  }
  const int32_t count = static_cast<int32_t>(grid_.size());
  if (preloadIndex_ < count) RequestCharaFiles(grid_[static_cast<size_t>(preloadIndex_)]);
  ++preloadIndex_;
  if (preloadIndex_ >= count) preloadDone_[0] = preloadDone_[1] = 1;
}
