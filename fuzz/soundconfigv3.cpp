// Arbitrary bytes as a version-3 sound configuration: the load and every
// descriptor it offers. Every read must stay inside the exactly sized image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/zoscconfigv3.h"
#include "zoscfuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  zoscfuzz::StartMemory();
  const std::vector<uint8_t> image(data, data + size);
  zoscConfigV3 reader;
  if (reader.Load(image.data(), static_cast<uint32_t>(image.size())) == kZoscOk) zoscfuzz::WalkConfig(reader);
  return 0;
}
