#pragma once
// The layouts of a fighter meter, made from the meter's own part table with
// "CODE" replaced by the fighter code: every row of the table becomes an
// animation node of the file the row names (the fighter's
// "data/ui/duel/char/btl_<code>.tgbin" or its "LANG/btl_<code>_txt.tgbin"),
// carrying a coord for every attach node that later rows ask of it. By name:
// - "dmy_..." rows are dummies (coords only);
// - bars ("..._bar", "...gauge0N", "..._gauge", "...chargeNN") are boxes
//   that grow from nothing at time 0 to full width at their end;
// - effects ("..._eff") are small squares playing for 10 frames;
// - icons, slots and every part of the text file show frame n as a square
//   of colour n (BattleHudDigitColour), frames 0 to 20; an icon the table
//   places n times (n > 1) is a row of lamps: frames below n show the lit
//   lamp (kBattleMeterLampLit), the others the dark one;
// - the rest (a meter's frame) is a thin plate under the bar.
// Positions are side 0's relative to the heart-heat gauge's node
// "dmy_hhg_gauge"; side 1 mirrors the parts that take the side matrix.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

struct kxUiPartDesc;

namespace testsupport {

class UiFileBuilder;

// The meter root's node for its bars ("dmy_btl_gauge_<code>_1p") relative
// to the heart-heat gauge's node, and the bars' size and colour.
constexpr float kBattleMeterBarX = 0.0f, kBattleMeterBarY = -36.0f;
constexpr float kBattleMeterBarWidth = 200.0f, kBattleMeterBarHeight = 10.0f;
constexpr uint32_t kBattleMeterBarColour = 0x40A0F0FFu;
// The end time of bars (charge bars end at frame 10) and the frames of the
// framed parts.
constexpr uint32_t kBattleMeterBarEndTime = 3000;
constexpr uint32_t kBattleMeterChargeEndTime = 1000;
constexpr int32_t kBattleMeterFrames = 21;
// A row of lamps' two looks (0xRRGGBBAA).
constexpr uint32_t kBattleMeterLampLit = 0xF0D070FFu;
constexpr uint32_t kBattleMeterLampDark = 0x302818FFu;

// Adds the meter's nodes of the table to the fighter's two files (the text
// builder gets the rows of the text file). The replaced names are those of
// the meter's Build.
void AddBattleMeterNodes(UiFileBuilder& charFile, UiFileBuilder& textFile, const kxUiPartDesc* table, int32_t count,
                         const std::string& code);
// Whether a row of the table names the text file.
bool BattleMeterUsesTextFile(const kxUiPartDesc* table, int32_t count);
// The corpse gauge's nodes of the common file "data/ui/duel/btl_cmn.tgbin":
// its root "dmy_btl_corpse" with three slot nodes right of the heart-heat
// bar, and the slot "btl_corpsegauge" (a square growing from a quarter to
// full over 10 frames).
void AddBattleMeterCommonNodes(UiFileBuilder& common);

}  // namespace testsupport
