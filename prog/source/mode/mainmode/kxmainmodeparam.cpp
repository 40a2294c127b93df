#include "mode/mainmode/kxmainmodeparam.h"

#include "database/kxparampayload.h"

#include <cstring>

#include "cmn/kxstringtable.h"
#include "database/kxstoryparam.h"
#include "memory/zokxmemory.h"
#include "zokxhash.h"

namespace {

kxMainModeParam* g_mainModeParam = nullptr;
kxCumulativeRewardParam* g_cumulativeRewardParam = nullptr;

int32_t MainModeReadI32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int64_t MainModeReadI64(const uint8_t* p) {
  int64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The zero-terminated text whose offset lies at `field`, counted from the
// field; "" for offset 0, a text starting outside the chunk or one without
// its terminator inside it.
std::string MainModeText(const uint8_t* data, size_t size, size_t field) {
  const int64_t offset = MainModeReadI64(data + field);
  if (offset == 0) return std::string();
  if (offset < 0 ? static_cast<uint64_t>(-(offset + 1)) >= field : static_cast<uint64_t>(offset) >= size - field)
    return std::string();
  const size_t at = static_cast<size_t>(static_cast<int64_t>(field) + offset);
  const void* end = std::memchr(data + at, 0, size - at);
  if (end == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(data + at), static_cast<const uint8_t*>(end) - (data + at));
}

// The records of a chunk that lie wholly inside it: sets the first record's
// position and answers how many to read (0 for no records).
size_t MainModeRecordSpan(const uint8_t* data, size_t size, size_t recordSize, size_t* first) {
  if (data == nullptr || size < 16) return 0;
  uint32_t declared;
  std::memcpy(&declared, data + 4, sizeof declared);
  const int64_t offset = MainModeReadI64(data + 8);
  if (offset <= 0 || static_cast<uint64_t>(offset) > size - 8) return 0;
  *first = 8 + static_cast<size_t>(offset);
  const size_t fitting = (size - *first) / recordSize;
  return declared < fitting ? declared : fitting;
}

MainModeReward MainModeReadReward(const uint8_t* data, size_t size, size_t kindAt, size_t itemAt, size_t goldAt) {
  MainModeReward reward;
  reward.kind = MainModeReadI32(data + kindAt);
  reward.item = MainModeText(data, size, itemAt);
  reward.gold = goldAt != 0 ? MainModeReadI32(data + goldAt) : 0;
  return reward;
}

}  // namespace

kxMainModeParam* kxMainModeParam::Create() {
  if (g_mainModeParam == nullptr) g_mainModeParam = ZOKX_NEW kxMainModeParam();
  return g_mainModeParam;
}

void kxMainModeParam::Destroy() {
  if (g_mainModeParam == nullptr) return;
  zokxDestroy(g_mainModeParam);
  g_mainModeParam = nullptr;
}

kxMainModeParam* kxMainModeParam::Get() { return g_mainModeParam; }

void kxMainModeParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxMainModeParam::Clear() {
  panels_.clear();
  for (std::vector<uint32_t>& board : boards_) board.clear();
  for (int32_t p = 0; p < kParts; ++p) partBoardCounts_[p] = partFirstBoards_[p] = 0;
}

void kxMainModeParam::LoadPayload(const uint8_t* data, size_t size) {
  size_t first = 0;
  const size_t count = MainModeRecordSpan(data, size, kRecordSize, &first);
  if (count == 0) return;
  for (int32_t p = 0; p < kParts; ++p) partBoardCounts_[p] = partFirstBoards_[p] = 0;
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    MainModePanelParam panel;
    panel.part = MainModeReadI32(data + at);
    panel.panelId = MainModeText(data, size, at + 8);
    panel.board = MainModeReadI32(data + at + 16);
    panel.openPanelId = MainModeText(data, size, at + 24);
    panel.clearReward = MainModeReadReward(data, size, at + 32, at + 40, at + 48);
    panel.panelKind = MainModeReadI32(data + at + 52);
    for (int32_t i = 0; i < MainModePanelParam::kNeighbours; ++i)
      panel.neighbourIds[i] = MainModeText(data, size, at + 56 + 8 * static_cast<size_t>(i));
    panel.difficulty = MainModeReadI32(data + at + 88);
    panel.cpuLevel = MainModeReadI32(data + at + 92);
    panel.stageId = MainModeText(data, size, at + 96);
    panel.stageVariant = MainModeReadI32(data + at + 104) == 1;
    panel.flag = MainModeReadI32(data + at + 112) != 0;
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < MainModePanelParam::kFighterCodes; ++i)
        panel.fighterCodes[side][i] =
            MainModeText(data, size, at + 120 + 40 * static_cast<size_t>(side) + 8 * static_cast<size_t>(i));
    for (int32_t i = 0; i < MainModePanelParam::kRules; ++i)
      panel.ruleIds[i] = MainModeReadI32(data + at + 200 + 4 * static_cast<size_t>(i));
    for (int32_t i = 0; i < MainModePanelParam::kMissionSlots; ++i) {
      const size_t slot = at + 216 + 24 * static_cast<size_t>(i);
      panel.missions[i].missionId = MainModeReadI32(data + slot);
      panel.missions[i].reward = MainModeReadReward(data, size, slot + 4, slot + 8, slot + 16);
    }
    panel.initialState = MainModeReadI32(data + at + 312);
    panel.availability = MainModeReadI32(data + at + 316);
    panel.contentKind = MainModeReadI32(data + at + 320);
    panel.value = MainModeReadI32(data + at + 324);
    panel.hash = NameCrc32String(panel.panelId.c_str());

    // Boards count from 1 in the file; compared before the step down, so
    // that no board number of the file can overflow.
    const bool onBoard = panel.board >= 1 && panel.board <= kBoards;
    const int32_t b = onBoard ? panel.board - 1 : -1;
    // A part outside 1..8 keeps its board but counts in no part.
    const bool inPart = panel.part >= 1 && panel.part <= kParts;
    if (onBoard) {
      std::vector<uint32_t>& list = boards_[b];
      panel.panelIndex = static_cast<int32_t>(list.size());
      if (inPart) {
        const int32_t p = panel.part - 1;
        if (list.empty()) ++partBoardCounts_[p];
        panel.boardOrdinal = partBoardCounts_[p];
        if (partBoardCounts_[p] == 1) partFirstBoards_[p] = b;
      }
      list.push_back(panel.hash);
    }
    // A repeated id keeps its first record; its board position still
    // resolves to that record.
    panels_.emplace(panel.hash, std::move(panel));
  }
}

const MainModePanelParam* kxMainModeParam::FindPanel(int32_t board, int32_t panel) const {
  if (board < 0 || board >= kBoards || panel < 0) return nullptr;
  const std::vector<uint32_t>& list = boards_[board];
  if (static_cast<size_t>(panel) >= list.size()) return nullptr;
  const auto it = panels_.find(list[static_cast<size_t>(panel)]);
  return it != panels_.end() ? &it->second : nullptr;
}

const MainModePanelParam* kxMainModeParam::FindPanelById(const char* id) const {
  if (id == nullptr) return nullptr;
  const auto it = panels_.find(NameCrc32String(id));
  return it != panels_.end() ? &it->second : nullptr;
}

int32_t kxMainModeParam::GetPanelCount(int32_t board) const {
  return board >= 0 && board < kBoards ? static_cast<int32_t>(boards_[board].size()) : 0;
}

int32_t kxMainModeParam::GetFirstBoardOfPart(int32_t part) const {
  return part >= 1 && part <= kParts ? partFirstBoards_[part - 1] : 0;
}

int32_t kxMainModeParam::GetBoardCountOfPart(int32_t part) const {
  return part >= 1 && part <= kParts ? partBoardCounts_[part - 1] : 0;
}

kxCumulativeRewardParam* kxCumulativeRewardParam::Create() {
  Destroy();
  g_cumulativeRewardParam = ZOKX_NEW kxCumulativeRewardParam();
  return g_cumulativeRewardParam;
}

void kxCumulativeRewardParam::Destroy() {
  if (g_cumulativeRewardParam == nullptr) return;
  zokxDestroy(g_cumulativeRewardParam);
  g_cumulativeRewardParam = nullptr;
}

kxCumulativeRewardParam* kxCumulativeRewardParam::Get() { return g_cumulativeRewardParam; }

void kxCumulativeRewardParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxCumulativeRewardParam::LoadPayload(const uint8_t* data, size_t size) {
  size_t first = 0;
  const size_t count = MainModeRecordSpan(data, size, kRecordSize, &first);
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    CumulativeReward entry;
    entry.index = MainModeReadI32(data + at);
    entry.category = MainModeReadI32(data + at + 4);
    entry.threshold = MainModeReadI32(data + at + 8);
    entry.reward = MainModeReadReward(data, size, at + 12, at + 16, 0);
    categories_[entry.category].emplace(entry.index, std::move(entry));
  }
}

int32_t kxCumulativeRewardParam::GetCount(int32_t category) const {
  const auto it = categories_.find(category);
  return it != categories_.end() ? static_cast<int32_t>(it->second.size()) : 0;
}

const CumulativeReward* kxCumulativeRewardParam::Find(int32_t category, int32_t index) const {
  const auto it = categories_.find(category);
  if (it == categories_.end()) return nullptr;
  const auto found = it->second.find(index);
  return found != it->second.end() ? &found->second : nullptr;
}

void kxStoryParam::Load() {
  records_.clear();
  for (std::vector<uint32_t>& part : parts_) part.clear();
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxStoryParam::LoadPayload(const uint8_t* data, size_t size) {
  size_t first = 0;
  const size_t count = MainModeRecordSpan(data, size, kRecordSize, &first);
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    kxStoryRecord record;
    const int32_t part = MainModeReadI32(data + at);
    const uint32_t id = static_cast<uint32_t>(MainModeReadI32(data + at + 4));
    record.groupCode = MainModeReadI32(data + at + 8);
    record.initialGrade = static_cast<uint8_t>(MainModeReadI32(data + at + 12));
    record.releaseKind = MainModeReadI32(data + at + 16);
    record.requiredVersion = MainModeReadI32(data + at + 20);
    for (size_t v = 0; v < 2; ++v)
      for (size_t k = 0; k < 4; ++k) record.subMissions[v][k] = MainModeReadI32(data + at + 24 + 16 * v + 4 * k);
    record.endingKind = MainModeReadI32(data + at + 56);
    std::string* texts[] = {&record.backgroundFile,
                            &record.backgroundNode,
                            &record.titleFile,
                            &record.titleNode,
                            &record.voicePrefix,
                            nullptr,
                            nullptr,
                            &record.pagePrefix,
                            &record.altPagePrefix,
                            &record.musicName,
                            &record.afterBattleMusicName};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i)
      if (texts[i] != nullptr) *texts[i] = MainModeText(data, size, at + 64 + 8 * i);
    // The voice names of both variants, or none when neither is given.
    std::string voices[2] = {MainModeText(data, size, at + 64 + 8 * 5), MainModeText(data, size, at + 64 + 8 * 6)};
    if (!voices[0].empty() || !voices[1].empty()) record.voiceNames = {voices[0], voices[1]};
    Insert(part, id, &record);
  }
}
