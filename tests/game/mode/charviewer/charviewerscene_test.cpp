// The costume window's list over the viewer table of the test: which
// costumes are collected and which of them can be chosen, from the save
// words and the unlock kinds, and the 30-row limit.
#include <gtest/gtest.h>

#include <vector>

#include "charviewerfixture.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxscenegallerycharviewer.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"

namespace {

using testsupport::CharViewerRow;

constexpr uint32_t kOwnedWord = kItemObtainedSeen | kItemUntouched;

class CharViewerCostumes : public testsupport::CharViewerFixture {
 protected:
  // One row per (unlock kind, owned); variant k is row k of group 0.
  void Install(const std::vector<std::pair<int32_t, bool>>& rows) {
    std::vector<CharViewerRow> table;
    for (size_t k = 0; k < rows.size(); ++k) {
      CharViewerRow row = SyntheticRow();
      row.name = "VIEW_" + std::to_string(k);
      row.costumeIndex = static_cast<int32_t>(k);
      row.info.kind = rows[k].first;
      table.push_back(row);
    }
    UseRows(table);
    for (size_t k = 0; k < rows.size(); ++k)
      if (kxSaveItemEntry* word = GetCharViewerSaveItem(0, static_cast<int32_t>(k)))
        word->state = rows[k].second ? kOwnedWord : kItemUntouched;
  }
  ScopedSaveRecord save_;
};

TEST_F(CharViewerCostumes, NotOwnedKindsThreeAndFourAreLeftOutOthersListedButNotSelectable) {
  struct Case {
    int32_t kind;
    bool owned;
    bool listed;
  };
  const Case cases[] = {{2, true, true}, {5, false, true}, {3, false, false}, {4, false, false},
                        {3, true, true}, {6, false, true}};
  std::vector<std::pair<int32_t, bool>> rows;
  for (const Case& c : cases) rows.push_back({c.kind, c.owned});
  Install(rows);
  const std::vector<kxCharViewerCostume> got = CollectCharViewerCostumes(0);
  std::vector<int32_t> expected;
  for (size_t k = 0; k < std::size(cases); ++k)
    if (cases[k].listed) expected.push_back(static_cast<int32_t>(k));
  ASSERT_EQ(got.size(), expected.size());
  for (size_t r = 0; r < got.size(); ++r) {
    EXPECT_EQ(got[r].variant, expected[r]) << r;
    EXPECT_EQ(got[r].owned != 0, cases[expected[r]].owned) << "row " << r << " selectable only when owned";
  }
  EXPECT_EQ(IsCharViewerModelShopOnly(0, 5), 1) << "kind 6 shows the lock";
}

TEST_F(CharViewerCostumes, ThirtyOneCollectedCostumesListTheFirstThirty) {
  Install(std::vector<std::pair<int32_t, bool>>(31, {2, true}));
  const std::vector<kxCharViewerCostume> got = CollectCharViewerCostumes(0);
  ASSERT_EQ(got.size(), 30u);
  EXPECT_EQ(got.back().variant, 29);
}

}  // namespace
