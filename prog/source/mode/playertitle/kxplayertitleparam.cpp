#include "mode/playertitle/kxplayertitleparam.h"

#include <algorithm>

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "sound/kxsndsys.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "zokxhash.h"

namespace {

PlayerTitleParam* g_playerTitleParam = nullptr;

const kxPlayerTitle* PlayerTitleAt(int32_t index) {
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  return table != nullptr ? table->GetByIndex(index) : nullptr;
}

// The message of a title's name text, null when there is none.
const kxMessageRecord* PlayerTitleMessage(int32_t index) {
  const kxPlayerTitle* title = PlayerTitleAt(index);
  if (title == nullptr || title->info.nameTextHash == 0) return nullptr;
  const kxMessageRecord* record = kxFindMessageByHash(title->info.nameTextHash);
  return record != &kxGetErrorMessageRecord() ? record : nullptr;
}

}  // namespace

PlayerTitleParam* PlayerTitleParam::Create() {
  if (g_playerTitleParam == nullptr) g_playerTitleParam = ZOKX_NEW PlayerTitleParam();
  return g_playerTitleParam;
}

void PlayerTitleParam::Destroy() {
  if (g_playerTitleParam == nullptr) return;
  g_playerTitleParam->Clear();
  zokxDestroy(g_playerTitleParam);
  g_playerTitleParam = nullptr;
}

PlayerTitleParam* PlayerTitleParam::GetInstance() { return g_playerTitleParam; }

void PlayerTitleParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void PlayerTitleParam::LoadPayload(const uint8_t* data, size_t size) {
  if (data == nullptr) return;
  list_.clear();
  byId_.clear();
  byCode_.clear();
  const kxParamTableView table{data, size, kPath};
  size_t first = 0, count = 0;
  if (!table.Records(kRecordSize, &first, &count)) return;
  list_.reserve(count);
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    auto title = std::make_unique<kxPlayerTitle>();
    title->key = NameCrc32String(table.Text(at).c_str());
    title->bgName = table.Text(at + 8);
    title->info = kxUnlockItemInfo::Read(table, at + 24, table.I32(at + 16));
    const std::string code = title->info.code;
    const int32_t id = title->info.id;
    // A repeated name: the first title stands for the record from here on.
    auto placed = titles_.emplace(title->key, std::move(title)).first;
    const kxPlayerTitle* standing = placed->second.get();
    list_.push_back(standing);
    byId_.emplace(id, standing);
    byCode_[NameCrc32String(code.c_str())].push_back(standing);
  }
}

void PlayerTitleParam::Clear() {
  list_.clear();
  byId_.clear();
  byCode_.clear();
  titles_.clear();
}

const kxPlayerTitle* PlayerTitleParam::GetByIndex(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < list_.size() ? list_[static_cast<size_t>(index)] : nullptr;
}

const kxPlayerTitle* PlayerTitleParam::FindByName(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto it = titles_.find(NameCrc32String(name));
  return it != titles_.end() ? it->second.get() : nullptr;
}

const kxPlayerTitle* PlayerTitleParam::FindById(int32_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : nullptr;
}

int32_t PlayerTitleParam::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->info.id == id) return static_cast<int32_t>(i);
  return 0;
}

std::vector<const kxPlayerTitle*> PlayerTitleParam::GetTitlesOfCode(const char* code) const {
  const auto it = byCode_.find(NameCrc32String(code != nullptr ? code : ""));
  return it != byCode_.end() ? it->second : std::vector<const kxPlayerTitle*>{};
}

namespace {

// The save record's reading of a title: its unlock fields, save index and
// character.
kxSaveContentRow PlayerTitleSaveRow(const kxPlayerTitle& title) {
  kxSaveContentRow row;
  row.kind = title.info.kind;
  row.releaseKind = title.info.contentCode;
  row.requiredVersion = title.info.requiredVersion;
  row.initialState = title.info.initialFlags;
  row.saveIndex = title.info.id;
  row.charaId = title.info.charaId;
  row.cardType = 10;
  return row;
}

bool PlayerTitleSaveRowOf(const kxPlayerTitle* title, kxSaveContentRow* out) {
  if (title != nullptr && out != nullptr) *out = PlayerTitleSaveRow(*title);
  return title != nullptr;
}

const kxSaveRowSource kPlayerTitleSaveSource = [] {
  kxSaveRowSource source;
  source.findBySaveIndex = [](int32_t saveIndex, kxSaveContentRow* out) {
    const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
    return PlayerTitleSaveRowOf(table != nullptr ? table->FindById(saveIndex) : nullptr, out);
  };
  source.findByName = [](const char* name, kxSaveContentRow* out) {
    const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
    return PlayerTitleSaveRowOf(table != nullptr ? table->FindByName(name) : nullptr, out);
  };
  source.rows = [] {
    std::vector<kxSaveContentRow> rows;
    const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
    if (table == nullptr) return rows;
    std::vector<const kxPlayerTitle*> seen;
    for (int32_t i = 0; i < table->GetListLength(); ++i) {
      const kxPlayerTitle* title = table->GetByIndex(i);
      if (std::find(seen.begin(), seen.end(), title) != seen.end()) continue;
      seen.push_back(title);
      rows.push_back(PlayerTitleSaveRow(*title));
    }
    return rows;
  };
  return source;
}();

}  // namespace

void PlayerTitleParam::InstallSaveSource() { SetSaveTitleSource(&kPlayerTitleSaveSource); }

void PlayerTitleParam::UninstallSaveSource() { SetSaveTitleSource(nullptr); }

const char* kxPlayerTitleText(int32_t index) {
  const kxMessageRecord* record = PlayerTitleMessage(index);
  return record != nullptr ? kxGetRecordText(record) : nullptr;
}

bool kxIsPlayerTitleMusicPlaying(int32_t index) {
  const kxMessageRecord* record = PlayerTitleMessage(index);
  if (record == nullptr || record->bgmCue == -1) return false;
  const kxSndSys* sound = kxSndSys::GetInstance();
  return sound != nullptr && sound->IsBgmPlaying(0);
}

void kxPlayPlayerTitleMusic(int32_t index) {
  const kxMessageRecord* record = PlayerTitleMessage(index);
  kxSndSys* sound = kxSndSys::GetInstance();
  if (record == nullptr || record->bgmCue == -1 || sound == nullptr) return;
  sound->StopBgm(0);
  sound->PlayBgm(record->bgmId, record->bgmCue, 0, -1.0f);
}

bool kxIsPlayerTitleOwned(int32_t id) {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->profile.IsTitleObtained(id);
}

void kxMarkPlayerTitleSeen(int32_t id) {
  if (kxSaveData* save = GetSaveData()) save->profile.MergeTitle(id, kItemObtainedSeen);
}

bool kxHasNewPlayerTitle() {
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  const kxSaveData* save = GetSaveData();
  if (table == nullptr || save == nullptr) return false;
  for (int32_t i = 0; i < table->GetCount(); ++i) {
    const kxPlayerTitle* title = table->GetByIndex(i);
    if (title != nullptr && save->profile.IsTitleNew(title->info.id)) return true;
  }
  return false;
}

bool kxHasNewFriendCard() {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return false;
  for (const kxSaveMatchRecord& record : save->profile.matchHistory)
    if (IsItemObtained(record.state) && (record.state & kItemObtainedNew) != 0) return true;
  return false;
}

bool kxHasNewPlayerCardContent() { return kxHasNewFriendCard() || kxHasNewPlayerTitle(); }
