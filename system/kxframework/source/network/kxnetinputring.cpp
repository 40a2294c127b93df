#include "network/kxnetinputring.h"

#include <cstring>

#include "zokxinputstate.h"

namespace {

void PutWordLE(uint8_t* out, uint32_t v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetWordLE(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

// One axis pair travels as one value: the negative half + 0x8000 when it is
// set, else the positive half.
uint16_t PackInputAxis(int16_t positive, int16_t negative) {
  if (negative != 0) return static_cast<uint16_t>((static_cast<uint16_t>(negative) & 0x7FFF) | 0x8000);
  return static_cast<uint16_t>(positive);
}

void UnpackInputAxis(uint16_t value, int16_t* positive, int16_t* negative) {
  if ((value & 0x8000) != 0) {
    *negative = static_cast<int16_t>(value & 0x7FFF);
    *positive = 0;
  } else {
    *positive = static_cast<int16_t>(value);
    *negative = 0;
  }
}

}  // namespace

void kxNetInputRing::Reset() {
  baseFrame = 0;
  baseIndex = 0;
  std::memset(entries, 0, sizeof entries);
  lastComplete = -1;
  position = -1;
}

kxNetInputEntry* kxNetInputRing::Lookup(int32_t frame) {
  if (frame < baseFrame) return nullptr;
  const int64_t slides = static_cast<int64_t>(frame) - baseFrame - (kFrames - 1);
  if (slides > 0) {
    if (slides >= kFrames) {
      // Every entry is recycled: the same result as sliding one by one.
      std::memset(entries, 0, sizeof entries);
      baseIndex = static_cast<int32_t>((baseIndex + slides) % kFrames);
      baseFrame = static_cast<int32_t>(baseFrame + slides);
    } else {
      for (int64_t i = 0; i < slides; ++i) {
        std::memset(&entries[baseIndex], 0, sizeof entries[baseIndex]);
        ++baseFrame;
        baseIndex = (baseIndex + 1) % kFrames;
      }
    }
  }
  return &entries[(baseIndex + (frame - baseFrame)) % kFrames];
}

void kxNetInputRing::Prefill(int32_t n) {
  const int32_t first = lastComplete + 1;
  for (int32_t i = 0; i < n; ++i) {
    kxNetInputEntry* entry = Lookup(first + i);
    if (entry == nullptr) continue;
    entry->frame = first + i;
    for (kxNetInputSlot& slot : entry->slots) slot.valid = 1;
  }
  if (n > 0) lastComplete = first + n - 1;
}

void kxNetInputRing::Store(const kxNetInputRecord& record) {
  if (record.slot >= kSlots) return;
  kxNetInputEntry* entry = Lookup(record.frame);
  if (entry == nullptr) return;
  entry->frame = record.frame;
  kxNetInputSlot& slot = entry->slots[record.slot];
  slot.valid = 1;
  slot.buttons = record.buttons;
  for (int i = 0; i < 8; ++i) slot.axes[i] = static_cast<uint16_t>(record.axes[i]);
  slot.flag = record.flag;
  slot.check = record.check;

  int32_t frame = lastComplete + 1;
  // The scan never looks past the window, so it recycles no entry.
  while (frame <= baseFrame + (kFrames - 1)) {
    const kxNetInputEntry* e = Lookup(frame);
    if (e == nullptr || !AllSlotsValid(e, players)) break;
    ++frame;
  }
  if (frame > 0) lastComplete = frame - 1;
}

bool kxNetInputRing::TryAdvance(int32_t margin) {
  if (position == -1) {
    if (lastComplete == -1) return false;
    position = 0;
    return true;
  }
  if (lastComplete - position > margin) {
    ++position;
    return true;
  }
  return false;
}

void kxNetInputRing::GetPadFrame(kxNetPadFrame* out, int32_t slot) {
  *out = kxNetPadFrame{};
  if (slot < 0 || slot >= kSlots) return;
  const kxNetInputEntry* entry = Lookup(position);
  if (entry == nullptr) return;
  const uint32_t cur = entry->slots[slot].buttons;
  uint32_t prev = 0;
  if (entry->frame >= 1) {
    if (const kxNetInputEntry* before = Lookup(entry->frame - 1)) prev = before->slots[slot].buttons;
  }
  out->pressed = cur & ~prev;
  out->released = prev & ~cur;
  out->held = cur;
  out->notHeld = ~cur;
  for (int i = 0; i < 8; ++i) out->analog[i] = static_cast<int16_t>(entry->slots[slot].axes[i]);
}

bool kxNetInputRing::AllSlotsValid(const kxNetInputEntry* entry, uint32_t count) {
  if (entry == nullptr) return false;
  for (uint32_t i = 0; i < count && i < static_cast<uint32_t>(kSlots); ++i)
    if (entry->slots[i].valid == 0) return false;
  return true;
}

void ApplyInputDeadZone(int16_t axes[8]) {
  for (int i = 0; i < 8; ++i)
    if (axes[i] < 1024) axes[i] = 0;
}

void MakeLocalInputRecord(kxNetInputRecord* record, int32_t frame, int32_t slot, int32_t flag,
                          const zokxInputState* device, uint32_t extraBits) {
  *record = kxNetInputRecord{};
  record->frame = frame;
  record->slot = static_cast<uint8_t>(slot);
  record->flag = static_cast<uint8_t>(flag);
  record->buttons = extraBits | (device != nullptr ? device->held : 0u);
  if (device != nullptr)
    for (int i = 0; i < 8; ++i) record->axes[i] = device->axes[i];
  ApplyInputDeadZone(record->axes);
}

uint8_t* EncodeInputFrame(uint8_t* out, const kxNetInputRecord& record) {
  uint32_t word = static_cast<uint32_t>(record.frame) & 0xFFFFu;
  word |= static_cast<uint32_t>(record.slot & 3) << 24;
  if (record.flag == 1) word |= 1u << 26;
  const bool low = record.axes[0] != 0 || record.axes[1] != 0 || record.axes[2] != 0 || record.axes[3] != 0;
  const bool high = record.axes[4] != 0 || record.axes[5] != 0 || record.axes[6] != 0 || record.axes[7] != 0;
  if (record.buttons != 0) word |= 1u << 30;
  if (low) word |= 1u << 29;
  if (high) word |= 1u << 28;
  PutWordLE(out, word);
  PutWordLE(out + 4, record.check);
  uint8_t* at = out + 8;
  if (record.buttons != 0) {
    PutWordLE(at, record.buttons);
    at += 4;
  }
  for (int half = 0; half < 2; ++half) {
    if (half == 0 ? !low : !high) continue;
    const int pair = half * 2;
    const uint16_t a = PackInputAxis(record.axes[pair * 2], record.axes[pair * 2 + 1]);
    const uint16_t b = PackInputAxis(record.axes[pair * 2 + 2], record.axes[pair * 2 + 3]);
    PutWordLE(at, static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 16);
    at += 4;
  }
  return at;
}

size_t ReadDatagramItem(const uint8_t* data, size_t size, kxNetDatagramItem* item) {
  if (data == nullptr || size < 8) return 0;
  *item = kxNetDatagramItem{};
  const uint32_t word = GetWordLE(data);
  item->word0 = word;
  item->frame = static_cast<int32_t>(word & 0xFFFFu);
  const bool control = (word & 0x80000000u) != 0;
  const bool watcher = (word & 0x08000000u) != 0;
  if (control && !watcher) {
    // Bit 26 marks an acknowledgement: the sender holds every input of the
    // receiver's slot up to the frame.
    item->kind = (word & 0x04000000u) != 0 ? kxNetDatagramItem::kAck : kxNetDatagramItem::kResend;
    return 8;
  }
  if (control) {
    if (size < 12) return 0;
    item->kind = kxNetDatagramItem::kWatcherRequest;
    item->member = static_cast<int32_t>(GetWordLE(data + 8));
    return 12;
  }
  if (watcher) {
    if (size < 52) return 0;
    item->kind = kxNetDatagramItem::kRelay;
    item->member = static_cast<int32_t>(GetWordLE(data + 8));
    for (int p = 0; p < 2; ++p) {
      const uint8_t* in = data + 12 + p * 20;
      item->relay[p].buttons = GetWordLE(in);
      for (int i = 0; i < 8; ++i) item->relay[p].axes[i] = static_cast<int16_t>(in[4 + i * 2] | in[5 + i * 2] << 8);
    }
    return 52;
  }
  const size_t need = 8 + ((word >> 30) & 1) * 4 + ((word >> 29) & 1) * 4 + ((word >> 28) & 1) * 4;
  if (size < need) return 0;
  item->kind = kxNetDatagramItem::kInput;
  kxNetInputRecord& r = item->record;
  r.slot = static_cast<uint8_t>((word >> 24) & 3);
  r.frame = item->frame;
  r.flag = static_cast<uint8_t>((word >> 26) & 1);
  r.check = GetWordLE(data + 4);
  const uint8_t* at = data + 8;
  if ((word & (1u << 30)) != 0) {
    r.buttons = GetWordLE(at);
    at += 4;
  }
  for (int half = 0; half < 2; ++half) {
    if ((word & (1u << (29 - half))) == 0) continue;
    const uint32_t both = GetWordLE(at);
    at += 4;
    const int pair = half * 2;
    UnpackInputAxis(static_cast<uint16_t>(both), &r.axes[pair * 2], &r.axes[pair * 2 + 1]);
    UnpackInputAxis(static_cast<uint16_t>(both >> 16), &r.axes[pair * 2 + 2], &r.axes[pair * 2 + 3]);
  }
  return need;
}
