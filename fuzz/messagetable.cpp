// Feeds arbitrary bytes to the message manager as a message chunk's payload
// and reads every record it kept.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/kxmessagemanager.h"
#include "zokxhash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so reads past it are caught.
  std::vector<uint8_t> payload(data, data + size);
  kxMessageManager messages;
  const uint32_t n = static_cast<uint32_t>(size > UINT32_MAX ? UINT32_MAX : size);
  messages.AddTablePayload(NameCrc32String("earlier"), "earlier", 0, payload.data(), n);
  messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload.data(), n);
  size_t total = 0;
  for (uint32_t i = 0; i + 40 <= n; i += 4) {
    uint32_t id;
    std::memcpy(&id, payload.data() + i, 4);
    if (const kxMessageRecord* r = messages.FindByHash(id)) {
      if (r->text != nullptr) total += std::strlen(r->text);
      if (r->altText != nullptr) total += std::strlen(r->altText);
    }
  }
  volatile size_t sink = total;
  (void)sink;
  messages.RemoveAll();
  return 0;
}
