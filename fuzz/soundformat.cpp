// Arbitrary bytes as sound data: identification, the format record, the
// unscrambler (on a copy it may change) and the bank chunk finders. Every
// call must stay inside the exactly sized buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mixer/zoscsoundformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  const uint32_t available = static_cast<uint32_t>(size);
  uint32_t id = 0;
  zoscIdentifySound(bytes.data(), available, &id);
  zoscSoundFormatInfo info{};
  zoscGetSoundFormatInfoChecked(bytes.data(), available, &info);
  const uint8_t* chunk = nullptr;
  zoscFindBankPackChunk(bytes.data(), available, &chunk);
  zoscFindBankOffsetChunk(bytes.data(), available, &chunk);
  std::vector<uint8_t> scrambled(bytes);
  // Most inputs fail the magic test; give half of them a scrambled magic.
  if (scrambled.size() >= 4 && (scrambled[0] & 1) != 0) {
    const uint32_t magic = (scrambled[0] & 2) != 0 ? kZoscScrambledMagicBe : kZoscScrambledMagicLe;
    for (int i = 0; i < 4; ++i) scrambled[i] = static_cast<uint8_t>(magic >> (8 * i));
  }
  zoscUnscrambleChunkFile(scrambled.data(), available);
  zoscGetSoundFormatInfoChecked(scrambled.data(), available, &info);
  return 0;
}
