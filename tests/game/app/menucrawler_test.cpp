#include <gtest/gtest.h>

#include <string>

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

}  // namespace
