#pragma once
// The rule window of a team battle: a select window of option rows for the
// team rule (winner stays, or member against member), keep life, keep
// gauge, play all members, rounds, round time and, when a CPU member takes
// part, the CPU strength. Under "winner stays" with keep life on the rounds
// row is fixed at one round. ApplyRules writes the choices into the team
// state of the versus mode manager and the duel parameters.

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

class kxUiVersusRuleWindow : public kxUiSelectWindowApp {
 public:
  // Row tags, in display order.
  enum Tag : int32_t {
    kTagKeepLife = 0,
    kTagKeepGauge = 1,
    kTagAllMembers = 2,
    kTagRounds = 3,
    kTagTime = 4,
    kTagCpuLevel = 5,
    kTagNote = 6,
    kTagCount = 7,
  };
  // The CPU level of the members when no CPU strength row is shown.
  static constexpr int32_t kLevelWithoutCpu = 4;

  struct RowEntry {
    int32_t tag;
    int32_t initialCursor;
  };

  kxUiVersusRuleWindow();
  ~kxUiVersusRuleWindow() override = default;

  // Builds the frame, the title and the rows, and applies the round lock.
  void Open();
  // Refills the rows shown under the current rule, every cursor at its
  // initial value.
  virtual void BuildRows();
  // winnerStays nonzero: rule 0, else rule 1; cpuPresent shows the CPU
  // strength row. Rebuilds the rows and applies the round lock.
  void Configure(int32_t winnerStays, int32_t cpuPresent);
  // Writes the rules into the team state and the duel parameters.
  void ApplyRules();
  // The list step, then the round lock again when keep life was not off
  // before it.
  void OnCtrl() override;
  // The elements go with the window itself.
  void OnReleased() override {}

  // The row of a tag among the shown rows, -1 when it is not shown.
  int32_t RowIndexOfKind(int32_t tag) const;
  // The option value under the cursor of a tag's row, -1 when not shown.
  int32_t GetTagValue(int32_t tag) const;
  void ApplyRoundLock();
  const zokxVector<RowEntry>& GetRows() const { return rows_; }

  int32_t rule = 0;
  int32_t levelRowShown = 1;

 private:
  bool IsShown(int32_t tag) const;

  zokxVector<RowEntry> rows_;
};
