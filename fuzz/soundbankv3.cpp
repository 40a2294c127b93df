// Arbitrary bytes as a version-3 sound bank: loaded plain, streamed, and
// with the same bytes as its external data block, then every tone record.
// Each load gets its own copy (tone records unscramble waveform data in
// place); every read must stay inside the exactly sized buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/zoscbankv3.h"
#include "zoscfuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  zoscfuzz::StartMemory();
  const uint32_t bytes = static_cast<uint32_t>(size);
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<uint8_t> image(data, data + size);
    std::vector<uint8_t> external(data, data + size);
    zoscBankV3 reader;
    zoscResult result;
    if (pass == 1) {
      result = reader.LoadStreamed(image.data(), bytes, nullptr, 0);
    } else {
      result = reader.Load(image.data(), bytes, nullptr, 0, false, pass == 2 ? external.data() : nullptr,
                           pass == 2 ? bytes : 0);
    }
    if (result == kZoscOk) zoscfuzz::WalkBank(reader, 1);
  }
  return 0;
}
