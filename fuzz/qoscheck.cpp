// The latency probe's packet check: any bytes are a probe, an answer or
// neither, judged by the text before the first zero inside them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/kxnetsessionqos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  // An exact-size copy lets the sanitizer catch a read past the packet.
  std::vector<uint8_t> packet(data, data + size);
  (void)kxNetSessionQosCtrl::ClassifyPacket(packet.data(), static_cast<uint32_t>(packet.size()));
  return 0;
}
