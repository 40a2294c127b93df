#pragma once
// The pictures of the online menus' small marks: the region mark of a
// player card and a session row, the rule icons of a lobby (its round
// count and its time limit) and the rankings' place stars. Each is painted at twice the size it is drawn
// at, 0xRRGGBBAA texels with rows top first.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct RulePicture {
  uint16_t width = 0, height = 0;
  std::vector<uint32_t> texels;
};

// A globe of the region's colour: a lit disc crossed by its equator and two
// meridians, a dark rim, on a clear ground.
RulePicture RegionMarkPicture(uint16_t width, uint16_t height, uint32_t colour);
// A rule plate of the rule's colour: dark inside a rim of the colour, a
// mark on its left and the rule's number (`label`, "3"; none when empty)
// on its right. The round count's mark is `pips` round pips (one a round
// to win); the time limit's a stopwatch with its hands.
RulePicture RoundCountPicture(uint16_t width, uint16_t height, uint32_t colour, int pips, const std::string& label);
RulePicture TimeLimitPicture(uint16_t width, uint16_t height, uint32_t colour, const std::string& label);
// A five-pointed star of the colour, lit from above, with a dark rim: the
// rankings' mark of the first three places.
RulePicture StarPicture(uint16_t width, uint16_t height, uint32_t colour);

}  // namespace testsupport
