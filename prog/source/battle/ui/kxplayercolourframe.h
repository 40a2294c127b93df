#pragma once
// The frame of a side's player marker (the colour of the "1P"/"2P"/"CPU"
// plates of the select screens and the battle HUD).

#include <cstdint>

class kxDuelParam;

// From the current duel setting: a computer-controlled side gives 2 when
// the other side is computer-controlled too, else 1; a human side gives 0,
// except in a tournament (game mode 14), where it gives 3 when the parity
// of the side's player number differs from the side. 0 without a duel
// setting or for a side other than 0 or 1. The second argument names the
// source of the settings; the duel setting is the only one.
int32_t GetPlayerColourFrame(int32_t side, int32_t fromDuelSetting = 1);
// The same rule on a given duel setting.
int32_t GetPlayerColourFrameOf(const kxDuelParam& duel, int32_t side);
