#pragma once
// The animation command tables of the lettering and preview scenes: the
// motion-parameter records of the selected character (and of its partner),
// read from "data/spc/<code>prm.bin.tgbin", as a table of 672 records by
// animation id, and the map of the records of the move being previewed
// (the selection's first to last animation id).
//
// A table that could not be read or made has count 0 and no records, so
// that callers never index a table that is not there.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class zokxTgbinDocument;

// One command of a record: the frame it fires at (30 a second; negative:
// disabled), its code, its five integer parameters and its value word.
struct kxCustomizeCommand {
  int32_t frame = 0;
  int32_t code = 0;
  int32_t params[5] = {};
  float value = 0.0f;
};

struct kxCustomizeCommandRecord {
  std::string anmName;
  std::string motionName;
  // The record's word at offset 88.
  uint32_t word88 = 0;
  std::vector<kxCustomizeCommand> commands;
};

// Reads every record of the chunk with its commands (in file order); false,
// `out` untouched, for a null document, a missing chunk or a chunk whose
// rows or commands run past it. Defined beside the battle motion reader.
bool kxReadCustomizeCommandRecords(const zokxTgbinDocument* document, const char* chunkName,
                                   std::vector<kxCustomizeCommandRecord>* out);
// The animation id 0..671 whose name is the record's; -1 for a record whose
// motion is "DUMMY" or "EMPTY" or whose name is no animation's. Defined
// there too.
int32_t kxFindCustomizeAnimationId(const kxCustomizeCommandRecord& record);

class kxCustomizeCommandTables {
 public:
  static constexpr int32_t kRecordCount = 672;

  kxCustomizeCommandTables() = default;
  ~kxCustomizeCommandTables() { Clear(); }
  kxCustomizeCommandTables(const kxCustomizeCommandTables&) = delete;
  kxCustomizeCommandTables& operator=(const kxCustomizeCommandTables&) = delete;

  // "data/spc/" + code + "prm.bin.tgbin" and its chunk code + "prm_mot".
  static std::string MotionParamPath(const char* code);
  static std::string MotionParamChunk(const char* code);

  // The main character's table from the loaded document of its motion
  // parameters, and the map of ids first..last (first alone when last is
  // 0). The previous table and map are dropped first.
  void LoadMain(const char* code, int32_t firstId, int32_t lastId);
  // The partner's table; the map is left alone.
  void LoadPartner(const char* code);
  // LoadMain with the character's code, then LoadPartner with the code of
  // its customisation partner (none: the partner table emptied).
  void LoadForChara(int32_t charaId, int32_t firstId, int32_t lastId);
  // Both tables and the map emptied.
  void Clear();

  // The map's record of an id, or null.
  const kxCustomizeCommandRecord* FindRecord(int32_t anmId) const;
  // The first command of the code in the map's record of the id, or null.
  const kxCustomizeCommand* FindCommand(int32_t anmId, int32_t code) const;
  const std::map<int32_t, kxCustomizeCommandRecord>& GetMap() const { return map_; }

  // Null with count 0 when there is no table.
  const kxCustomizeCommandRecord* GetMainTable() const { return main_; }
  int32_t GetMainCount() const { return mainCount_; }
  const kxCustomizeCommandRecord* GetPartnerTable() const { return partner_; }
  int32_t GetPartnerCount() const { return partnerCount_; }

  // Test seam: the next table allocation fails.
  static void FailNextAllocation();

 private:
  static void Fill(const char* code, kxCustomizeCommandRecord** table, int32_t* count,
                   std::map<int32_t, kxCustomizeCommandRecord>* map, int32_t firstId, int32_t lastId);
  static void Free(kxCustomizeCommandRecord** table, int32_t* count);

  std::map<int32_t, kxCustomizeCommandRecord> map_;
  kxCustomizeCommandRecord* main_ = nullptr;
  int32_t mainCount_ = 0;
  kxCustomizeCommandRecord* partner_ = nullptr;
  int32_t partnerCount_ = 0;
};

// The preview's lettering and line frames from the record of the move's
// first animation, in frames of `frameRate`: the last command 164 or 165
// gives the lettering frame and the last command 216 the line frame (30 a
// second); a non-zero word 88 sets the lettering frame to 10; a line frame
// of 0 becomes 1; both are then scaled by frameRate / 30. A null record
// gives lettering 0 and line 1 (scaled).
struct kxCustomizePreviewFrames {
  int32_t lettering = 0;
  int32_t line = 1;
};
kxCustomizePreviewFrames kxReadCustomizePreviewFrames(const kxCustomizeCommandRecord* record, int32_t frameRate);
