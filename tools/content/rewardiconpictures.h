#pragma once
// The pictures of the marks that say what a player gets or how a member
// stands: the reward notice's icon of each reward kind, the connection
// meter of a member, the match history mark of a member card, the voice
// chat and headset marks, the recorder's marks, the icon plates, the
// difficulty pips and the battle's status marks. Each is 0xRRGGBBAA texels
// with rows top first, painted larger than it is drawn.
#include <cstdint>

#include "ruleiconpictures.h"

namespace testsupport {

// The icon of a reward kind on a badge of the kind's colour: 0 gold (a
// coin), 1 a character viewer entry (a figure on a turntable), 2 a
// dictionary entry (an open book), 3 and 6 a custom card (a card with its
// emblem, 6 a second card behind it), 4 a player title (a name plate under
// a laurel), 5 a sound test track (a pair of notes), 7 gallery art (a
// framed landscape). Another kind draws the empty badge.
RulePicture RewardIconPicture(uint16_t width, uint16_t height, int kind, uint32_t colour);
// A connection meter of three bars rising left to right: at level 1 to 3
// the first `level` bars lit (red, amber, green by level), the others dark;
// at level 0 (not measured) every bar grey.
RulePicture ConnectionMeterPicture(uint16_t width, uint16_t height, int level);
// The colour of bar `bar` (0 to 2) of that meter at the level, and one bar
// of it alone (a meter whose bars are parts of their own).
uint32_t ConnectionBarColour(int level, int bar);
RulePicture MeterBarPicture(uint16_t width, uint16_t height, uint32_t colour);
// The match history mark of a member card: a small card with a portrait
// and a clock face on its corner, lit gold when the member is in the
// history, a faint grey outline when not.
RulePicture HistoryMarkPicture(uint16_t width, uint16_t height, bool inHistory);

// The voice chat mark: a lit green speaker sending out two arcs of sound.
RulePicture VoiceChatPicture(uint16_t width, uint16_t height);
// The headset mark: a headband over two ear cups, a microphone on a boom
// from the left cup.
RulePicture HeadsetPicture(uint16_t width, uint16_t height);
// The recorder's marks of the training's recording window: 0 play (a green
// triangle pointing right), 1 record (a red dot), 2 stop (a pale square).
RulePicture RecorderMarkPicture(uint16_t width, uint16_t height, int kind);
// The rounded plate an icon stands on: a dark rim round a face of `colour`
// lit at its top.
RulePicture IconBasePicture(uint16_t width, uint16_t height, uint32_t colour);
// The arcade difficulty `level` (0 to 4): a row of five pips, the first
// level + 1 lit in the level's colour (green for the easiest to red for
// the hardest), the others dark.
RulePicture DifficultyPicture(uint16_t width, uint16_t height, int level);
// A status mark of the battle HUD by kind: a dark badge whose rim and sign
// say the condition. Kinds 0 to 2 the light, medium and heavy attacks
// sealed (one to three bars of strength), 3 the style sealed (a gem), 4 the
// special moves sealed (a star), 5 the heart-heat attacks sealed (a
// heart), 6 every attack sealed (a burst), 10 the heart-heat attack held
// (a heart under a bar), each struck through in red; 7 to 9 aging of
// levels one to three (an hourglass over that many pips); 11 gasoline (a
// drop).
RulePicture StatusMarkPicture(uint16_t width, uint16_t height, int kind);
// The heart-heat gauge's marks: 0 the gauge going down (a heart under a
// blue arrow pointing down), 1 the gauge sealed (a purple padlock over the
// stock number), 2 the absorption streak (a cyan light, brightest at its
// right-hand head, fading to nothing along its tail and at its edges).
RulePicture HeartHeatMarkPicture(uint16_t width, uint16_t height, int kind);
// The window a battle's rank stands in: a face of `colour` (that colour
// over its whole middle), lit along its top, inside a pale inner line and a
// dark rim.
RulePicture RankWindowPicture(uint16_t width, uint16_t height, uint32_t colour);
// The sparkle under a high rank's window: a thin pale line of light fading
// to nothing at both ends, with four-pointed glints along it.
RulePicture SparkleBarPicture(uint16_t width, uint16_t height);
// The plate a player's name stands on: a bar of `colour` (its alpha kept)
// with rounded ends, a thin light line along its top and a darker one
// along its bottom.
RulePicture NamePlatePicture(uint16_t width, uint16_t height, uint32_t colour);
// The light behind a reward that is due: the colour fading from its middle
// to nothing at the edge, brighter along eight soft rays.
RulePicture RewardGlowPicture(uint16_t width, uint16_t height, uint32_t colour);

}  // namespace testsupport
