#pragma once
// The pictures of the menus' small marks: the region mark of a player card
// and a session row, the rule icons of a lobby (its round count and its
// time limit), the rankings' place stars, the "new" mark of a list's rows,
// the lock of a locked item, the kind icons of a customisation slot's
// rows, the gold coin and the main mode's character mark. Each is painted
// at twice the size it is drawn at, 0xRRGGBBAA texels with rows top first.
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
// A badge of the colour with a dark rim and a gloss along its top, lettered
// "NEW" in white: the mark of a row not yet looked at.
RulePicture NewMarkPicture(uint16_t width, uint16_t height, uint32_t colour);
// A padlock: a grey shackle over a lit steel body with a dark keyhole.
RulePicture PadlockPicture(uint16_t width, uint16_t height);
// The icon of what a customisation slot's row sets: kind 0 the spoken line
// (a speech bubble with its words), 1 the win pose (a figure with a fist
// raised), 2 the sound effect (a burst with an exclamation mark), 3 the
// taunt pose (a figure beckoning with both arms out).
RulePicture SlotKindPicture(uint16_t width, uint16_t height, int kind);
// A gold coin: a rim, a struck inner ring and a star in its middle.
RulePicture CoinPicture(uint16_t width, uint16_t height);
// The mark of a main mode character: a drop of the colour with two white
// fangs.
RulePicture FangMarkPicture(uint16_t width, uint16_t height, uint32_t colour);
// A plate of the colour, lit along its top inside a dark rim, lettered
// `label` in white: a main mode page's part number, a panel's difficulty.
RulePicture NumberPlatePicture(uint16_t width, uint16_t height, uint32_t colour, const std::string& label);
// A main mode page's mark: a sheet of the colour with a dark rim, its top
// right corner folded down and lines of writing along its lower part; its
// middle the colour itself.
RulePicture PageMarkPicture(uint16_t width, uint16_t height, uint32_t colour);
// A mission's mark: a disc of the colour with a white check mark when the
// mission is done, a hollow ring waiting to be filled while it is open.
RulePicture MissionMarkPicture(uint16_t width, uint16_t height, uint32_t colour, bool done);
// An arrow pointing right: a head of the colour (white unless given) on a
// short shaft with a dark rim (a node turned by half a turn points it left).
RulePicture ArrowPicture(uint16_t width, uint16_t height, uint32_t colour = 0xF0F0F0FFu);
// The picture turned by `quarters` quarter turns clockwise (its width and
// height swapped on an odd count): the arrow pointing down is the right
// one turned once, the one pointing up turned three times.
RulePicture TurnedPicture(const RulePicture& picture, int quarters);
// The cover of a decided face: the player's colour laid thin over the
// face, a rim of it and a white check mark.
RulePicture DecisionCoverPicture(uint16_t width, uint16_t height, uint32_t colour);

}  // namespace testsupport
