#include "mixer/zosccommandring.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "os/os.h"

namespace {

constexpr uint32_t kRingPacketHead = 8;  // tag and size

uint32_t RingPadded(uint32_t size) { return (size + 3) & ~3u; }

void RingStoreWord(uint8_t* at, uint32_t value) { std::memcpy(at, &value, 4); }

uint32_t RingLoadWord(const uint8_t* at) {
  uint32_t value = 0;
  std::memcpy(&value, at, 4);
  return value;
}

struct CoreRingState {
  zoscCommandRing* ring = nullptr;
  const zoscCoreRecordOps* ops = nullptr;
};

CoreRingState& CoreRing() {
  static CoreRingState state;
  return state;
}

os::CriticalSection& CoreRingMutex() {
  static os::CriticalSection mutex;
  return mutex;
}

}  // namespace

zoscResult zoscCommandRingInit(zoscCommandRing* ring, uint32_t length) {
  if (ring == nullptr) return kZoscNotInitialized;
  ring->magic = kZoscRingMagic;
  ring->data = reinterpret_cast<uint8_t*>(ring) + kZoscRingHeaderSize;
  ring->length = length & ~3u;
  ring->writeOffset.store(0, std::memory_order_relaxed);
  ring->readOffset.store(0, std::memory_order_relaxed);
  ring->wrapSeen = 0;
  std::memset(ring->data, 0, ring->length);
  return kZoscOk;
}

void zoscCommandRingSize(uint32_t length, uint32_t* out) { *out = length + kZoscRingHeaderSize; }

namespace {

// Where a packet of `size` bytes goes with the offsets given: false when it
// does not fit; `wraps` when a marker must stand at the write offset.
bool RingPlace(uint32_t length, uint32_t write, uint32_t read, uint32_t size, uint32_t* at, uint32_t* nextWrite,
               bool* wraps) {
  const uint64_t padded = RingPadded(size);
  const uint64_t need = write + padded + kRingPacketHead;
  *at = write;
  *wraps = false;
  if (write < read) {
    if (need >= read) return false;
  } else if (need < length || (need == length && read > 0)) {
    // Fits in place, possibly ending exactly at the end of the area.
  } else if (padded + kRingPacketHead >= read) {
    return false;
  } else {
    *at = 0;
    *wraps = true;
  }
  *nextWrite = static_cast<uint32_t>((*at + padded + kRingPacketHead) % length);
  return true;
}

}  // namespace

zoscResult zoscCommandRingPushReserving(zoscCommandRing* ring, const void* payload, uint32_t size, uint32_t reserve) {
  const uint32_t write = ring->writeOffset.load(std::memory_order_relaxed);
  const uint32_t read = ring->readOffset.load(std::memory_order_acquire);
  uint32_t at = 0;
  uint32_t nextWrite = 0;
  bool wraps = false;
  if (!RingPlace(ring->length, write, read, size, &at, &nextWrite, &wraps)) return kZoscOutOfMemory;
  if (reserve != 0) {
    uint32_t reserveAt = 0;
    uint32_t reserveWrite = 0;
    bool reserveWraps = false;
    if (!RingPlace(ring->length, nextWrite, read, reserve, &reserveAt, &reserveWrite, &reserveWraps)) {
      return kZoscOutOfMemory;
    }
  }
  // The marker sends the reader back to the start.
  if (wraps) RingStoreWord(ring->data + write, kZoscRingWrapMarker);
  RingStoreWord(ring->data + at, kZoscRingPacketTag);
  RingStoreWord(ring->data + at + 4, size);
  if (size != 0) std::memcpy(ring->data + at + kRingPacketHead, payload, size);
  ring->writeOffset.store(nextWrite, std::memory_order_release);
  return kZoscOk;
}

zoscResult zoscCommandRingPush(zoscCommandRing* ring, const void* payload, uint32_t size) {
  return zoscCommandRingPushReserving(ring, payload, size, 0);
}

zoscResult zoscCommandRingPeek(zoscCommandRing* ring, const uint8_t** payload, uint32_t* size) {
  const uint32_t read = ring->readOffset.load(std::memory_order_relaxed);
  const uint32_t write = ring->writeOffset.load(std::memory_order_acquire);
  *payload = nullptr;
  *size = 0;
  if (read == write) return 0x80000006;
  uint32_t at = read;
  if (read + kRingPacketHead > ring->length || RingLoadWord(ring->data + read) == kZoscRingWrapMarker) {
    ring->wrapSeen = 1;
    at = 0;
  }
  if (RingLoadWord(ring->data + at) != kZoscRingPacketTag) return 0x80000005;
  const uint32_t packetSize = RingLoadWord(ring->data + at + 4);
  if (at + kRingPacketHead + uint64_t{packetSize} > ring->length) return 0x80000005;
  *payload = ring->data + at + kRingPacketHead;
  *size = packetSize;
  return kZoscOk;
}

zoscResult zoscCommandRingPop(zoscCommandRing* ring, const uint8_t** payload, uint32_t* size) {
  const zoscResult result = zoscCommandRingPeek(ring, payload, size);
  if (result != kZoscOk) return result;
  const uint32_t at = ring->wrapSeen != 0 ? 0 : ring->readOffset.load(std::memory_order_relaxed);
  ring->wrapSeen = 0;
  ring->readOffset.store(static_cast<uint32_t>((at + RingPadded(*size) + kRingPacketHead) % ring->length),
                         std::memory_order_release);
  return kZoscOk;
}

void zoscCommandRingReset(zoscCommandRing* ring) { ring->writeOffset.store(0, std::memory_order_release); }

const zoscCoreRecordOps* zoscCoreSetRecordOps(const zoscCoreRecordOps* ops) {
  return std::exchange(CoreRing().ops, ops);
}

void zoscCoreSetCommandRing(zoscCommandRing* ring) {
  CoreRingMutex().Lock();
  CoreRing().ring = ring;
  CoreRingMutex().Unlock();
}

zoscCommandRing* zoscCoreCommandRing() { return CoreRing().ring; }

zoscResult zoscCorePost(const zoscCoreCommand* payload) {
  CoreRingMutex().Lock();
  zoscCommandRing* ring = CoreRing().ring;
  const zoscResult pushed =
      ring != nullptr ? zoscCommandRingPush(ring, payload, kZoscCoreCommandPostedSize) : kZoscOutOfMemory;
  CoreRingMutex().Unlock();
  return pushed == kZoscOk ? kZoscOk : 0x80000000;
}

zoscResult zoscCoreExecute(const uint8_t* payload, uint32_t size) {
  const zoscCoreRecordOps* ops = CoreRing().ops;
  if (payload == nullptr || ops == nullptr || size < kZoscCoreCommandPostedSize) return kZoscOk;
  zoscCoreCommand command{};
  std::memcpy(&command, payload, std::min<uint32_t>(size, sizeof(command)));
  const bool hasSecond = size >= sizeof(command);
  void* target = command.target;
  void* p = command.first.pointer;
  const uint32_t a = command.first.words.a;
  const uint32_t b = command.first.words.b;
  float fa = 0;
  float fb = 0;
  std::memcpy(&fa, &a, 4);
  std::memcpy(&fb, &b, 4);
  void* c = hasSecond ? command.second.pointer : nullptr;
  const float fc = hasSecond ? command.second.value : 0.0f;
  // Calls the operation when it is installed.
  auto run = [](auto operation, auto... args) {
    if (operation != nullptr) operation(args...);
  };
  switch (command.code) {
    case zoscFourCC("vsta"): run(ops->voiceStart, target); break;
    case zoscFourCC("vstp"): run(ops->voiceStop, target); break;
    case zoscFourCC("vpre"): run(ops->voicePrepare, target); break;
    case zoscFourCC("vrel"): run(ops->voiceKeyOff, target); break;
    case zoscFourCC("vplc"): run(ops->voiceSeek, target, a); break;
    case zoscFourCC("vptc"): run(ops->voiceSetPitch, target, fa); break;
    case zoscFourCC("vvol"): run(ops->voiceSetVolume, target, fa); break;
    case zoscFourCC("vlpf"): run(ops->voiceSetLowPass, target, fa); break;
    case zoscFourCC("vhpf"): run(ops->voiceSetHighPass, target, fa); break;
    case zoscFourCC("vchv"): run(ops->voiceSetChannelGain, target, a, fb); break;
    case zoscFourCC("vspv"): {
      // The pan bytes stand where C would, as far as the payload reaches.
      const uint32_t available = size - kZoscCoreCommandPostedSize;
      run(ops->voiceSetPanRow, target, a, std::min(b, available), payload + kZoscCoreCommandPostedSize);
      break;
    }
    case zoscFourCC("vbus"): run(ops->voiceAddBus, target, p); break;
    case zoscFourCC("vafx"): run(ops->voiceSetEffect, target, a, c); break;
    case zoscFourCC("vfxv"): run(ops->voiceSetEffectLevel, target, fc); break;
    case zoscFourCC("vlkt"): run(ops->voiceListAppend, target, p); break;
    case zoscFourCC("blnk"): run(ops->busLinkAfter, target, p); break;
    case zoscFourCC("blkp"): run(ops->busLinkBefore, target, p); break;
    case zoscFourCC("bbus"): run(ops->busSetParent, target, p); break;
    case zoscFourCC("brel"): run(ops->busRelease, target); break;
    case zoscFourCC("bvol"): run(ops->busSetInputVolume, target, fa); break;
    case zoscFourCC("bbsv"): run(ops->busSetOutputLevel, target, fc); break;
    case zoscFourCC("bfxv"): run(ops->busSetEffectLevel, target, fc); break;
    case zoscFourCC("bafx"): run(ops->busSetEffect, target, p); break;
    case zoscFourCC("bspv"): run(ops->busSetOutputGain, target, a, fb); break;
    case zoscFourCC("bsme"): run(ops->busSetMetering, target, static_cast<uint8_t>(a & 0xff)); break;
    default: break;
  }
  return kZoscOk;
}
