#pragma once
// The built-in rows of the sound variation tables (kxsoundtablecontent.cpp).

#include <cstddef>
#include <cstdint>

struct kxSoundTableRow {
  int16_t table;  // position in the tables' order
  int16_t bank;   // the sound bank of the cue and of its next cue
  int16_t cue;
  int16_t chance;   // percent kept
  int16_t nextCue;  // -1: nothing plays
  int16_t group;
};

// Every row, table by table in the tables' order; *count receives their number.
const kxSoundTableRow* kxSoundTableRows(size_t* count);
// The bank name of the table at a position (0-67), null outside.
const char* kxSoundTableName(int32_t index);
