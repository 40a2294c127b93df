#pragma once
// The mission table ("data/param/main_mode/DuelSettingParam.bin.tgbin",
// chunk "DuelSettingParam"): every battle rule and mission condition a
// main-mode panel names, keyed by id. Records are 72 bytes {u32 kind, i32
// id, four f32 values, i32 extra, reserved, five text offsets counted from
// their fields}, behind the header {unused, u32 count, u64 offset of the
// first record counted from its field}. Only the records and texts that lie
// inside the chunk are read.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "tgbin/zokxfileloadlist.h"

class kxDuelParam;
struct kxHealthRequest;
struct MainModePanelParam;

struct DuelSetting {
  // 0 rule with a value, 1 mission condition, 2 status-condition rule,
  // 3 round count, 4 round time limit.
  uint32_t kind = 0;
  int32_t id = 0;
  float values[4] = {};
  int32_t extra = 0;
  std::string texts[5];
};

class kxDuelSettingParam {
 public:
  static constexpr const char* kPath = "data/param/main_mode/DuelSettingParam.bin.tgbin";
  static constexpr const char* kChunkName = "DuelSettingParam";
  static constexpr size_t kRecordSize = 72;
  // The shared-object name under which the main mode publishes its table.
  static constexpr const char* kSharedName = "missionParam";

  // Adds the loaded file's records (an id already present keeps its first).
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  // Empties the load list and the records.
  void Clear() {
    loads_.Clear();
    settings_.clear();
    count_ = 0;
  }
  // The table's own file loads (its owner fills the list).
  zokxFileLoadList& GetLoadList() { return loads_; }
  const DuelSetting* Find(int32_t id) const;
  int32_t GetCount() const { return count_; }

 private:
  std::map<int32_t, DuelSetting> settings_;
  int32_t count_ = 0;
  zokxFileLoadList loads_;
};

// Whether a rule's status condition goes to side 1 (the opponent).
bool IsSpecialBattleId(int32_t id);
// A kind-2 rule's status-condition request (cleared for an id that names
// none) and its side; nothing for another kind.
void MakeRuleConditionRequest(int32_t* side, kxHealthRequest* request, const DuelSetting& setting);
// The second request of rules 243-246 (condition 13) and its side.
void MakeRuleExtraConditionRequest(int32_t* side, kxHealthRequest* request, const DuelSetting& setting);

// The table the main mode published as "missionParam", null when none (or
// an object of another type) is registered there.
kxDuelSettingParam* GetMissionParam();

// The main-mode battle's rules from a panel: three rounds and 99 seconds,
// then per rule id that names a record (at most three kind-0 pairs and
// three kind-2 rules): kind 0 a rule pair of the first goals, kind 2 its
// condition and extra requests for the sides their flags name, kind 3 the
// round count, kind 4 the time limit; every mission slot naming a kind-1
// record fills the next of the second goals (the judge's missions) with
// its id, value and texts 3 and 4. Nothing without a table.
void kxApplyMainModeBattleRules(const MainModePanelParam& panel, const kxDuelSettingParam* table, kxDuelParam& duel);

// The main mode's scenes and the running duel, defined with the duel
// (battle/duelmanager/kxduelmainmodepanel.cpp): the duel's mode set; a
// panel's battle set up (sides, stage, rules, blank item slots; false
// without a duel or its sides); the last match won by side 0; the judge's
// mission goals and whether goal `goal` is still pending; the last battle's
// overall grade, and its grade at `index`.
void kxSetMainModeDuelMode(int32_t mode);
// The duel parameters back to their defaults (nothing without a duel
// manager).
void kxResetDuelParam();
bool kxConfigureMainModeDuel(const MainModePanelParam& panel, const kxDuelSettingParam* missions);
bool kxMainModeSide0WonMatch();
int32_t kxMainModeGoalCount();
bool kxMainModeGoalPending(int32_t goal);
int32_t kxMainModeOverallGrade();
int32_t kxMainModeLastGrade(int32_t index);
// The main mode's telemetry, defined with the telemetry manager
// (app/kxcebankmanager.cpp): mode 0's play time begun and ended, the main
// mode's progress sent. Nothing without the manager.
void kxMainModeTelemetryTime(bool begin);
void kxMainModeTelemetryProgress();
