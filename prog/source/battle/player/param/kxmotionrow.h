#pragma once
// A character's motion row: which animation chunk plays for one animation id
// and the row's timing words, as stored in the motion-row chunks of the
// character parameter files (156 bytes, machine byte order), followed in
// memory by the row's motion events. A character's motion table holds one
// row per animation id (kxAnimationIdCount).
//
// A row that no file filled is all zero except the loop words (-1) and has
// no events.

#include <cstddef>
#include <cstdint>

struct kxMotionEventRecord;

struct kxMotionRowData {
  char anmIdName[32] = {};   // "PL_ANM_..." name: selects the table slot
  char motionName[32] = {};  // the animation chunk; "DUMMY" and "EMPTY" are never placed
  int32_t blend = 0;         // default blend, 1/30 s frames (requests with -1)
  int32_t loopForever = 0;   // handed to the model object at every start
  int32_t commonReplacement = 0;
  int32_t noFace = 0;  // > 0: played without face animation
  uint16_t hold = 0;
  uint8_t pad82[2] = {};
  uint16_t startWord = 0;
  uint8_t pad86[2] = {};
  // 0 in files; the model object sets 1 when it fills the id from the
  // common table, and the character then reads the common set's row.
  uint32_t alternate = 0;
  int32_t loopStart = -1;  // 1/30 s frames
  int32_t loopEnd = -1;    // 1/30 s frames; 0 or less: the end of the animation
  float horseValues[2] = {};
  int32_t eventCount = 0;
  int32_t effectListIndex = 0;  // 0..21
  uint8_t reserved116[36] = {};
  int32_t tail = 0;
};
static_assert(sizeof(kxMotionRowData) == 156);
static_assert(offsetof(kxMotionRowData, blend) == 64);
static_assert(offsetof(kxMotionRowData, hold) == 80);
static_assert(offsetof(kxMotionRowData, alternate) == 88);
static_assert(offsetof(kxMotionRowData, loopStart) == 92);
static_assert(offsetof(kxMotionRowData, eventCount) == 108);
static_assert(offsetof(kxMotionRowData, tail) == 152);

struct kxMotionRow : kxMotionRowData {
  kxMotionEventRecord* events = nullptr;  // eventCount records, owned by the table
};
