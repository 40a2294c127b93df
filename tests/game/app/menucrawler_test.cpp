#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kxmenucrawler.h"

namespace {

// What the crawl takes for a builder's stand-in among the texts a screen
// draws, and what it leaves as the words of a finished screen.
TEST(MenuCrawler, TellsStandInTextsFromFinishedOnes) {
  struct Case {
    const char* text;
    const char* kind;  // "" for a finished text
  };
  const Case cases[] = {
      {"Control 1", "a name ending in a bare number"},
      {"Term 0_0", "a name ending in a bare number"},
      {"Move 12", "a name ending in a bare number"},
      {"Second line", "a builder's stand-in line"},
      {"-", "an action named \"-\""},
      {"btlresult_013", "a table key shown as text"},
      {"MSG_Confirm", "a table key shown as text"},
      // The n-th of something the player counts.
      {"Player 1", ""},
      {"Controller 1", ""},
      {"Slot 2", ""},
      {"Round 3", ""},
      {"Preset 1", ""},
      // Words and figures of finished screens.
      {"Light attack", ""},
      {"Cleared 1/16", ""},
      {"1024 x  768", ""},
      {"0 G", ""},
      {"1. ???", ""},
      {"Part 1 The Castle Road", ""},
      {"Heart Heat Attack", ""},
      {"- 20%", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kxMenuCrawler::StandInKind(c.text), c.kind) << c.text;
}

// The keys of a bar the crawl finds saying nothing: a key with no words of
// its own, but the second of a pair drawn right after its named partner
// and the arrows of a named pair.
TEST(MenuCrawler, FindsTheKeyOfABarThatSaysNothing) {
  struct Case {
    const char* name;
    std::vector<kxCrawlKey> keys;  // in the order the bar draws them
    int32_t want;                  // -1 for none
  };
  const Case cases[] = {
      {"every key named", {{0, "Confirm"}, {1, "Back"}}, -1},
      {"a key with no words", {{0, "Confirm"}, {1, ""}}, 1},
      {"a key with only a mark", {{0, "Confirm"}, {3, "-"}}, 3},
      {"the shoulders under one name", {{1, "Back"}, {4, "Next art"}, {5, ""}, {19, "Hide the guide"}}, -1},
      {"the triggers under one name", {{6, "Turn"}, {7, ""}}, -1},
      {"a shoulder alone without words", {{1, "Back"}, {5, ""}}, 5},
      {"a shoulder after a key not its partner", {{3, "Details"}, {4, ""}}, 4},
      {"a shoulder before its named partner", {{4, ""}, {5, "Page"}}, 4},
      {"both shoulders without words", {{4, ""}, {5, ""}}, 4},
      {"the arrows of a named pair", {{29, "Next"}, {10, "Story"}, {12, ""}}, -1},
      {"arrows no key names", {{0, "Next"}, {10, ""}, {12, ""}}, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(kxMenuCrawler::UnnamedKeyKind(c.keys), c.want) << c.name;
}

}  // namespace
