#pragma once
// The battle's invariant watch of scripted runs (QEL_TEST_WATCH=1): once a
// duel frame it reads the fighters, their Stands, companions and horses and
// the round clock, and reports a state that nothing will end: a fighter
// held in the thrown reaction with no thrower in its throw, a body held in
// one action or state longer than its longest animation and a margin, a
// Stand left in its special-move state after its owner's move, a fighter
// (or the horse carrying it) outside the stage circle or a follower away
// from its owner, a round that does not end after its clock or its
// knock-out. Each breach is one line on stderr, "watch: <side> <what>
// since <duel frame>", and the run ends with exit code 7. It only reads: the battle plays as it does without it.

#include <cstdint>

// Switches the watch on for this run.
void kxBattleWatchStart();
bool kxBattleWatchOn();
// Once a frame; nothing while no battle runs or the duel frame has not
// moved.
void kxBattleWatchFrame();
// Breaches reported since the start.
int32_t kxBattleWatchBreaches();
