#pragma once
// The frame log of a battle in scripted runs of the game
// (QEL_TEST_BATTLE_LOG=<file>): online, one line per frame the input
// synchronisation played from the battle's first frame on, keyed by the
// frame's position in the input ring, with both fighters' position, life
// and action, the round clock and whether the peers' check words ever
// differed; two machines that play one battle in lockstep write equal
// lines for equal positions. A battle on this machine alone writes the
// same words but the last, one line per duel frame keyed "offline <frame
// count>": two runs of one script and seed write equal logs.
// QEL_TEST_BATTLE_NUDGE=<n> moves side 0's fighter along x after the n-th
// logged frame of this machine (by the first whole unit that changes the
// state check word), so that a run can show that the peers notice a state
// that drifted apart.

#include <cstdint>
#include <string>

// Opens the log (false when the file cannot be written); nudgeFrame 0 for
// none.
bool kxOpenOnlineBattleLog(const std::string& path, int64_t nudgeFrame);
// Once a frame: a line when the ring's play position moved since the last
// frame of a running battle synchronisation, or, with no online battle,
// when the duel's frame count moved.
void kxOnlineBattleLogFrame();
// A captured frame of a battle on this machine alone (QEL_TEST_FRAME_OUT's
// n-th picture): a line "capture <n> offline <frame count>" with, for each
// fighter, its box on the screen (the corners of its ground place, the
// duel camera's framed half width each way across the floor, up to its
// height, through the battle's view, in the 1280 x 720 layout's pixels),
// its life and whether it is in a crisis. Nothing outside such a battle.
void kxOnlineBattleLogCapture(int32_t capture);
void kxCloseOnlineBattleLog();
