#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "renderbridge/zorxdrawnparts.h"

namespace {

// A part named `name` whose draws note the keys given.
void DrawPart(const std::string& name, const std::vector<uint64_t>& keys) {
  const uint32_t outer = zorxBeginDrawnPart();
  for (uint64_t key : keys) zorxNoteDrawnKey(key);
  zorxDrawnPart part;
  part.kind = 's';
  part.name = name;
  zorxEndDrawnPart(outer, part);
}

struct Recording {
  Recording() { zorxRecordDrawnParts(true); }
  ~Recording() { zorxRecordDrawnParts(false); }
};

}  // namespace

// The device draws a frame in the order of its draws' sort keys (equal keys
// in the order recorded): a part's ranks are its draws' places in that
// order, whatever order the parts were drawn in; a part nested in another
// keeps its own draws, and the outer one's go on under the outer's tag.
TEST(DrawnParts, RanksFollowTheSortKeys) {
  Recording on;
  DrawPart("back", {30});
  DrawPart("front", {10, 50});
  DrawPart("tie", {30});
  const uint32_t outer = zorxBeginDrawnPart();
  zorxNoteDrawnKey(5);
  DrawPart("inner", {40});
  zorxNoteDrawnKey(60);
  zorxDrawnPart window;
  window.kind = 'm';
  window.name = "outer";
  zorxEndDrawnPart(outer, window);
  DrawPart("undrawn", {});
  const std::vector<zorxDrawnPart> parts = zorxTakeDrawnParts();
  // Keys in order: 5 outer, 10 front, 30 back, 30 tie, 40 inner, 50 front, 60 outer.
  struct Row {
    const char* name;
    int64_t first, last;
  } rows[] = {{"back", 2, 2}, {"front", 1, 5}, {"tie", 3, 3}, {"inner", 4, 4}, {"outer", 0, 6}, {"undrawn", -1, -1}};
  ASSERT_EQ(parts.size(), std::size(rows));
  for (const Row& r : rows) {
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const zorxDrawnPart& p) { return p.name == r.name; });
    ASSERT_NE(it, parts.end()) << r.name;
    EXPECT_EQ(it->first, r.first) << r.name;
    EXPECT_EQ(it->last, r.last) << r.name;
  }
  EXPECT_EQ(zorxCurrentDrawTag(), 0u);
  // A take empties both lists.
  EXPECT_TRUE(zorxTakeDrawnParts().empty());
}

// Off (the default), nothing is kept and no tag is made current.
TEST(DrawnParts, OffKeepsNothing) {
  DrawPart("part", {1});
  EXPECT_EQ(zorxBeginDrawnPart(), 0u);
  EXPECT_EQ(zorxCurrentDrawTag(), 0u);
  EXPECT_TRUE(zorxTakeDrawnParts().empty());
}
