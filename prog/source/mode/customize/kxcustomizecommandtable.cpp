#include "mode/customize/kxcustomizecommandtable.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>

#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxdebugprintf.h"
#include "mode/customize/kxcustomizeselection.h"

namespace {

std::atomic<bool> g_failNextAllocation{false};

kxCustomizeCommandRecord* AllocTable(int32_t count) {
  if (g_failNextAllocation.exchange(false)) return nullptr;
  return new (std::nothrow) kxCustomizeCommandRecord[static_cast<size_t>(count)];
}

}  // namespace

void kxCustomizeCommandTables::FailNextAllocation() { g_failNextAllocation = true; }

std::string kxCustomizeCommandTables::MotionParamPath(const char* code) {
  return std::string("data/spc/") + (code != nullptr ? code : "") + "prm.bin.tgbin";
}

std::string kxCustomizeCommandTables::MotionParamChunk(const char* code) {
  return std::string(code != nullptr ? code : "") + "prm_mot";
}

void kxCustomizeCommandTables::Free(kxCustomizeCommandRecord** table, int32_t* count) {
  delete[] * table;
  *table = nullptr;
  *count = 0;
}

void kxCustomizeCommandTables::Clear() {
  map_.clear();
  Free(&main_, &mainCount_);
  Free(&partner_, &partnerCount_);
}

void kxCustomizeCommandTables::Fill(const char* code, kxCustomizeCommandRecord** table, int32_t* count,
                                    std::map<int32_t, kxCustomizeCommandRecord>* map, int32_t firstId, int32_t lastId) {
  Free(table, count);
  const zokxTgbinDocument* document = kxGetLoadedDocument(MotionParamPath(code).c_str());
  std::vector<kxCustomizeCommandRecord> records;
  if (!kxReadCustomizeCommandRecords(document, MotionParamChunk(code).c_str(), &records)) return;
  const int32_t last = lastId == 0 ? firstId : lastId;
  if (map != nullptr) {
    for (const kxCustomizeCommandRecord& record : records) {
      const int32_t id = kxFindCustomizeAnimationId(record);
      if (id >= 0 && id >= firstId && id <= last) (*map)[id] = record;
    }
  }
  kxCustomizeCommandRecord* out = AllocTable(kRecordCount);
  // No table, no rows: the count says so.
  if (out == nullptr) return;
  for (kxCustomizeCommandRecord& record : records) {
    const int32_t id = kxFindCustomizeAnimationId(record);
    if (id >= 0 && id < kRecordCount) out[id] = std::move(record);
  }
  *table = out;
  *count = kRecordCount;
}

void kxCustomizeCommandTables::LoadMain(const char* code, int32_t firstId, int32_t lastId) {
  map_.clear();
  Fill(code, &main_, &mainCount_, &map_, firstId, lastId);
}

void kxCustomizeCommandTables::LoadPartner(const char* code) { Fill(code, &partner_, &partnerCount_, nullptr, 0, 0); }

void kxCustomizeCommandTables::LoadForChara(int32_t charaId, int32_t firstId, int32_t lastId) {
  LoadMain(GetCharaCode(charaId), firstId, lastId);
  const int32_t partner = GetCustomizePartnerId(charaId);
  if (partner != 0)
    LoadPartner(GetCharaCode(partner));
  else
    Free(&partner_, &partnerCount_);
}

const kxCustomizeCommandRecord* kxCustomizeCommandTables::FindRecord(int32_t anmId) const {
  const auto it = map_.find(anmId);
  return it != map_.end() ? &it->second : nullptr;
}

const kxCustomizeCommand* kxCustomizeCommandTables::FindCommand(int32_t anmId, int32_t code) const {
  const kxCustomizeCommandRecord* record = FindRecord(anmId);
  if (record == nullptr) return nullptr;
  for (const kxCustomizeCommand& command : record->commands)
    if (command.code == code) return &command;
  return nullptr;
}

kxCustomizePreviewFrames kxReadCustomizePreviewFrames(const kxCustomizeCommandRecord* record, int32_t frameRate) {
  kxCustomizePreviewFrames frames;
  frames.line = 0;
  if (record != nullptr) {
    for (const kxCustomizeCommand& command : record->commands) {
      if (command.code == 164 || command.code == 165) frames.lettering = command.frame;
      if (command.code == 216) frames.line = command.frame;
    }
    if (record->word88 != 0) frames.lettering = 10;
  }
  if (frames.lettering == 0)
    kxDebugPrintf("ERROR: 擬音発生命令が設定されていません。anmId=%s, name=%s\n",
                  record != nullptr ? record->anmName.c_str() : "",
                  record != nullptr ? record->motionName.c_str() : "");
  if (frames.line == 0) frames.line = 1;
  // A frame of a damaged file may be any int: scaled in a wider type and
  // held at the int's ends.
  auto scaled = [frameRate](int32_t frame) {
    return static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{frame} * frameRate / 30, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  frames.lettering = scaled(frames.lettering);
  frames.line = scaled(frames.line);
  return frames;
}
