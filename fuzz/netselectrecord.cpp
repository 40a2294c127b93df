// The online select's messages (character selection, 80 bytes; stage
// selection, 12): any bytes are read only as far as their size allows, a
// message shorter than its form is refused with the record untouched, and
// a read record becomes the duel's customisation records within their
// ranges (bytes at most 127, an effect id not negative, a scale from 1e-6
// on) and writes back the bytes it was read from.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battleselect/kxnetselectcharrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  // An exactly sized copy: a read past the message is a finding.
  const std::vector<uint8_t> message(data, data + size);
  const void* bytes = message.empty() ? nullptr : message.data();
  const uint32_t length = static_cast<uint32_t>(size);

  kxNetSelectCharaRecord record;
  const bool read = kxReadCharaSelectMessage(bytes, length, &record);
  if (read != (size >= kNetCharaSelectMessageBytes)) __builtin_trap();
  if (!read && record.phase != kxNetSelectCharaRecord::kNothing) __builtin_trap();
  if (read) {
    uint8_t again[kxNetSelectCharaRecord::kBytes];
    record.Write(again);
    for (uint32_t i = 0; i < kxNetSelectCharaRecord::kBytes; ++i)
      if ((i < 10 || i >= 12) && again[i] != message[8 + i]) __builtin_trap();
    kxDuelCustomRecord custom[3];
    kxDuelCustomRecordsOf(record, custom);
    for (const kxNetCustomEntry& entry : record.entries) {
      const kxSaveEffectEntry saved = kxSaveEffectEntryOf(entry);
      if (saved.byte0 > 127 || saved.byte1 > 127 || saved.effectId < 0) __builtin_trap();
      if (std::isnan(saved.scale) || saved.scale < 1e-6f) __builtin_trap();
      (void)kxNetCustomEntryOf(saved);
    }
  }
  kxNetSelectStageRecord stage;
  const bool stageRead = kxReadStageSelectMessage(bytes, length, &stage);
  if (stageRead != (size >= kNetStageSelectMessageBytes)) __builtin_trap();
  if (!stageRead && stage.phase != kxNetSelectCharaRecord::kNothing) __builtin_trap();
  return 0;
}
