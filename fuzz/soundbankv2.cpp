// Arbitrary bytes as a version-2 sound bank: loaded plain, streamed, and
// with the same bytes as its name block, then every one of its 2N records.
// Every read must stay inside the exactly sized buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/zoscbankv2.h"
#include "zoscfuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  zoscfuzz::StartMemory();
  const uint32_t bytes = static_cast<uint32_t>(size);
  const std::vector<uint8_t> image(data, data + size);
  const std::vector<uint8_t> names(data, data + size);
  for (int pass = 0; pass < 3; ++pass) {
    zoscBankV2 reader;
    zoscResult result;
    if (pass == 1) {
      result = reader.LoadStreamed(image.data(), bytes, nullptr, 0);
    } else {
      result = reader.Load(image.data(), bytes, pass == 2 ? names.data() : nullptr, pass == 2 ? bytes : 0, false,
                           nullptr, 0);
    }
    if (result == kZoscOk) zoscfuzz::WalkBank(reader, 2);
  }
  return 0;
}
