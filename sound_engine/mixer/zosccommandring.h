// The command ring: a ring buffer of packets that carries changes from the
// threads that post them to the thread that applies them at the start of a
// mix period. Producers push under a lock of their owner; the one consumer
// peeks and pops without it. The mixer core's own ring and the object
// layer's command queue are both this ring.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/zoscfourcc.h"
#include "core/zoscresult.h"

constexpr uint32_t kZoscRingMagic = zoscFourCC("zqqu");
constexpr uint32_t kZoscRingPacketTag = zoscFourCC("zqqp");
constexpr uint32_t kZoscRingWrapMarker = zoscFourCC("zqqd");
// Bytes the header takes before the data area.
constexpr uint32_t kZoscRingHeaderSize = 40;

struct zoscCommandRing {
  uint32_t magic;
  uint8_t* data;  // right after the header
  uint32_t length;
  // Written only by producers, read by the consumer (release / acquire).
  std::atomic<uint32_t> writeOffset;
  // Written only by the consumer.
  std::atomic<uint32_t> readOffset;
  uint32_t wrapSeen;
};
static_assert(sizeof(zoscCommandRing) <= kZoscRingHeaderSize);

// The ring at `ring` takes zoscCommandRingSize bytes: the header and the
// data area. 0x80000003 for a null ring.
zoscResult zoscCommandRingInit(zoscCommandRing* ring, uint32_t length);
void zoscCommandRingSize(uint32_t length, uint32_t* out);
// 0, or 0x80000004 when the packet does not fit (nothing is written).
zoscResult zoscCommandRingPush(zoscCommandRing* ring, const void* payload, uint32_t size);
// Pushes only when a packet of `reserve` bytes would still fit behind it.
zoscResult zoscCommandRingPushReserving(zoscCommandRing* ring, const void* payload, uint32_t size, uint32_t reserve);
// 0; 0x80000006 when empty (null and 0); 0x80000005 for a damaged packet.
zoscResult zoscCommandRingPeek(zoscCommandRing* ring, const uint8_t** payload, uint32_t* size);
// The peek's result; on success the packet is removed.
zoscResult zoscCommandRingPop(zoscCommandRing* ring, const uint8_t** payload, uint32_t* size);
void zoscCommandRingReset(zoscCommandRing* ring);

// A payload of the mixer core's commands: code, 16, the target record, then
// the first argument word (a pointer P, or A then B) and, for the commands
// that name it, the second word C.
struct zoscCoreCommand {
  uint32_t code;
  uint32_t size;
  void* target;
  union {
    void* pointer;
    struct {
      uint32_t a;
      uint32_t b;
    } words;
  } first;
  union {
    void* pointer;
    float value;
    uint8_t bytes[8];
  } second;
};
constexpr uint32_t kZoscCoreCommandPostedSize = 24;

// The record operations the core commands apply to mixer-core voices and
// buses; the owner of those records installs them. A command whose
// operation is not installed is ignored.
struct zoscCoreRecordOps {
  void (*voiceStart)(void* voice) = nullptr;                                                            // "vsta"
  void (*voiceStop)(void* voice) = nullptr;                                                             // "vstp"
  void (*voicePrepare)(void* voice) = nullptr;                                                          // "vpre"
  void (*voiceKeyOff)(void* voice) = nullptr;                                                           // "vrel"
  void (*voiceSeek)(void* voice, uint32_t frame) = nullptr;                                             // "vplc"
  void (*voiceSetPitch)(void* voice, float pitch) = nullptr;                                            // "vptc"
  void (*voiceSetVolume)(void* voice, float volume) = nullptr;                                          // "vvol"
  void (*voiceSetLowPass)(void* voice, float hz) = nullptr;                                             // "vlpf"
  void (*voiceSetHighPass)(void* voice, float hz) = nullptr;                                            // "vhpf"
  void (*voiceSetChannelGain)(void* voice, uint32_t channel, float gain) = nullptr;                     // "vchv"
  void (*voiceSetPanRow)(void* voice, uint32_t channel, uint32_t bytes, const uint8_t* row) = nullptr;  // "vspv"
  void (*voiceAddBus)(void* voice, void* bus) = nullptr;                                                // "vbus"
  void (*voiceSetEffect)(void* voice, uint32_t slot, void* instance) = nullptr;                         // "vafx"
  void (*voiceSetEffectLevel)(void* voice, float level) = nullptr;                                      // "vfxv"
  void (*voiceListAppend)(void* head, void* voice) = nullptr;                                           // "vlkt"
  void (*busLinkAfter)(void* bus, void* added) = nullptr;                                               // "blnk"
  void (*busLinkBefore)(void* bus, void* added) = nullptr;                                              // "blkp"
  void (*busSetParent)(void* bus, void* parent) = nullptr;                                              // "bbus"
  void (*busRelease)(void* bus) = nullptr;                                                              // "brel"
  void (*busSetInputVolume)(void* bus, float volume) = nullptr;                                         // "bvol"
  void (*busSetOutputLevel)(void* bus, float level) = nullptr;                                          // "bbsv"
  void (*busSetEffectLevel)(void* bus, float level) = nullptr;                                          // "bfxv"
  void (*busSetEffect)(void* bus, void* instance) = nullptr;                                            // "bafx"
  void (*busSetOutputGain)(void* bus, uint32_t channel, float gain) = nullptr;                          // "bspv"
  void (*busSetMetering)(void* bus, uint8_t enabled) = nullptr;                                         // "bsme"
};

// Installs the record operations (null: none) and answers the previous ones.
const zoscCoreRecordOps* zoscCoreSetRecordOps(const zoscCoreRecordOps* ops);
// Gives the core its ring (null detaches it); the ring's mutex is the core's.
void zoscCoreSetCommandRing(zoscCommandRing* ring);
zoscCommandRing* zoscCoreCommandRing();

// Pushes the first four fields of the payload into the core ring under the
// ring mutex; 0x80000000 when the ring is full or absent.
zoscResult zoscCorePost(const zoscCoreCommand* payload);
// Applies one command; unknown codes are ignored. Answers 0.
zoscResult zoscCoreExecute(const uint8_t* payload, uint32_t size);
