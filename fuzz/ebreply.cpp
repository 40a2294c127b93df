// The telemetry client's reply reader: whatever an endpoint answers is read
// against its size, never past it, and either gives a reply of the named
// shape or is refused. The first byte picks the operation (0-4), the rest is
// the reply.
#include <cstddef>
#include <cstdint>

#include "network/kxebclient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 65536) return 0;
  const auto operation = static_cast<kxEbOperation>(data[0] % 5);
  kxEbReply reply;
  if (kxEbReadReply(data + 1, size - 1, operation, reply)) {
    // A read reply came from an array of [header, body].
    if (size < 4) __builtin_trap();
  } else if (reply.result != 0 || !reply.text.empty() || reply.hasSession || reply.hasDate) {
    __builtin_trap();  // a refused reply leaves nothing behind
  }
  return 0;
}
