#pragma once
// The selection records the two machines of an online duel trade on the
// game-message channel, and their messages:
//   18 character selection, 80 bytes: header 8, then the 72-byte record
//      {phase, character, appearance B, appearance A, rate index, flag,
//      computer setting, support, support B, support A, 0, 0, three
//      20-byte customisation entries}
//   19 stage selection, 12 bytes: header 8, {phase, stage choice, stage
//      switch, 0}
// Everything is written and read field by field, little-endian. A message
// whose size is below its form's is refused; nothing after its end is read.

#include <cstdint>

#include "battle/duelmanager/kxduelinput.h"
#include "savedata/kxsavecollection.h"

// One customisation record of the save data as it travels (20 bytes).
struct kxNetCustomEntry {
  uint8_t byte1 = 0;
  uint8_t byte0 = 0;
  int16_t value = 0;
  float pair[2] = {0.0f, 0.0f};
  float floatA = 0.0f;
  float floatB = 0.0f;
};

struct kxNetSelectCharaRecord {
  static constexpr uint32_t kBytes = 72;
  static constexpr uint32_t kEntryBytes = 20;
  static constexpr uint8_t kNothing = 255;  // a receiver's copy before any message
  static constexpr uint8_t kSelecting = 1;
  static constexpr uint8_t kDecided = 3;

  uint8_t phase = kNothing;
  uint8_t charaId = 0;
  uint8_t appearanceB = 0;
  uint8_t appearanceA = 0;
  uint8_t rateIndex = 0;
  uint8_t flag = 0;
  uint8_t cpuSetting = 0;
  uint8_t supportId = 0;
  uint8_t supportB = 0;
  uint8_t supportA = 0;
  kxNetCustomEntry entries[3];

  // A record of zeros with the given phase.
  static kxNetSelectCharaRecord Zero(uint8_t phase);
  void Write(uint8_t (&out)[kBytes]) const;
  static kxNetSelectCharaRecord Read(const uint8_t* in);
};

struct kxNetSelectStageRecord {
  uint8_t phase = kxNetSelectCharaRecord::kNothing;
  uint8_t choice = 0;
  uint8_t gimmick = 0;
};

constexpr uint32_t kNetCharaSelectMessageBytes = 80;
constexpr uint32_t kNetStageSelectMessageBytes = 12;

void kxWriteCharaSelectMessage(const kxNetSelectCharaRecord& record, uint8_t (&out)[kNetCharaSelectMessageBytes]);
void kxWriteStageSelectMessage(const kxNetSelectStageRecord& record, uint8_t (&out)[kNetStageSelectMessageBytes]);
// False (and *record untouched) for a message shorter than its form.
bool kxReadCharaSelectMessage(const void* message, uint32_t size, kxNetSelectCharaRecord* record);
bool kxReadStageSelectMessage(const void* message, uint32_t size, kxNetSelectStageRecord* record);

// The save data's customisation record and its travelling form. Back from
// the wire a byte with its top bit set becomes 127, a negative value 32767
// and float B is held within 1e-6 ... 3.4028235e38 (not a number: 1e-6).
kxNetCustomEntry kxNetCustomEntryOf(const kxSaveEffectEntry& record);
kxSaveEffectEntry kxSaveEffectEntryOf(const kxNetCustomEntry& entry);
// The duel setting's form of a save data customisation record.
kxDuelCustomRecord kxDuelCustomRecordOf(const kxSaveEffectEntry& entry);
// The three duel records of a received selection.
void kxDuelCustomRecordsOf(const kxNetSelectCharaRecord& record, kxDuelCustomRecord (&out)[3]);
