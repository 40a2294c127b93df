// A peer's battle-input datagrams: every item is read against what is left
// of the datagram, and the input frames a reader accepts land in the ring
// without reaching past it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "network/kxnetinputring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  static std::unique_ptr<kxNetInputRing> ring = std::make_unique<kxNetInputRing>();
  ring->Reset();
  ring->Prefill(2);
  size_t at = 0;
  kxNetDatagramItem item;
  while (at < size) {
    const size_t used = ReadDatagramItem(data + at, size - at, &item);
    if (used == 0) break;
    if (used > size - at || used < 8 || used > 52) __builtin_trap();
    if (item.kind == kxNetDatagramItem::kInput) {
      uint8_t encoded[20];
      const uint8_t* end = EncodeInputFrame(encoded, item.record);
      if (static_cast<size_t>(end - encoded) > sizeof encoded) __builtin_trap();
      ring->Store(item.record);
      ring->TryAdvance(0);
      kxNetPadFrame pad;
      ring->GetPadFrame(&pad, item.record.slot);
    }
    at += used;
  }
  if (ring->lastComplete < ring->position) __builtin_trap();
  return 0;
}
