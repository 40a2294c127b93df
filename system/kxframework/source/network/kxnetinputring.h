#pragma once
// The online battle's input store and the items of a battle-input datagram.
//
// kxNetInputRing is a window of 900 consecutive frames holding, per frame,
// the input of up to four slots; every fighter slot reads its pad frame at
// the play position from it. The battle input synchronisation writes the
// local player's captured input and the peer's received input into it and
// moves the play position when a frame is complete.
//
// A datagram on channel 6 is a sequence of whole items, little-endian:
//   input frame      word 0: bits 0-15 frame, 24-25 slot, 26 flag,
//                    28 axis pairs 2-3 follow, 29 pairs 0-1 follow,
//                    30 buttons follow; word 1 the check word;
//                    then the present parts (8 to 20 bytes)
//   resend request   frame | 0x80000000 (bits 26 and 27 clear), one more
//                    word (8)
//   acknowledgement  frame | 0x84000000, 0 (8): the sender holds every input
//                    of the receiver's slot up to the frame
//   watcher request  frame | 0x88000000, 0, member number (12)
//   relay frame      frame | 0x08000000, 0, member number, then per player
//                    buttons and the four axis pairs (52)

#include <cstddef>
#include <cstdint>

struct zokxInputState;

// One slot's input for one frame as a fighter slot reads it.
struct kxNetPadFrame {
  uint32_t pressed = 0;   // became held this frame
  uint32_t released = 0;  // stopped being held this frame
  uint32_t held = 0;
  uint32_t notHeld = 0;
  // Four axis pairs, each a positive half followed by a negative half
  // (0-32,767): pair 0 the left stick up/down, pair 1 left/right.
  int16_t analog[8] = {};
};
static_assert(sizeof(kxNetPadFrame) == 32, "pad frames are 32 bytes");

// One slot's input for one frame between capture, ring and encoder.
struct kxNetInputRecord {
  uint8_t slot = 0;  // 0-3
  uint8_t flag = 0;  // 1: captured on a device
  int32_t frame = 0;
  uint32_t buttons = 0;
  int16_t axes[8] = {};  // pairs 0-3, positive half then negative half
  uint32_t check = 0;
};

struct kxNetInputSlot {
  uint32_t valid;
  uint32_t buttons;
  uint16_t axes[8];
  uint32_t flag;  // low byte only
  uint32_t check;
};
static_assert(sizeof(kxNetInputSlot) == 32, "a ring slot is eight words");

struct kxNetInputEntry {
  int32_t frame;
  kxNetInputSlot slots[4];
};

class kxNetInputRing {
 public:
  static constexpr int32_t kFrames = 900;
  static constexpr int32_t kSlots = 4;

  // Base frame and index 0, every entry zeroed, nothing complete or played.
  // The players count stays.
  void Reset();
  // The entry of a frame; slides the window forward when the frame lies past
  // its end (the oldest entries are recycled); none for frames older than
  // the base frame.
  kxNetInputEntry* Lookup(int32_t frame);
  // The next n frames after the last complete one become complete with
  // empty input.
  void Prefill(int32_t n);
  // Writes one slot of one frame and moves the last complete frame forward.
  void Store(const kxNetInputRecord& record);
  // Moves the play position one frame when more than margin frames are
  // complete ahead of it.
  bool TryAdvance(int32_t margin);
  // The slot's pad frame at the play position (all zero when none).
  void GetPadFrame(kxNetPadFrame* out, int32_t slot);
  static bool AllSlotsValid(const kxNetInputEntry* entry, uint32_t count);

  int32_t lastComplete = -1;
  int32_t position = -1;
  uint32_t players = 2;
  kxNetInputEntry entries[kFrames] = {};
  int32_t baseFrame = 0;
  int32_t baseIndex = 0;
};

// Builds a record from a device's input-state record (its held bits and
// its eight axis halves; null reads as no input): buttons = extra OR held,
// halves below 1024 become 0.
void MakeLocalInputRecord(kxNetInputRecord* record, int32_t frame, int32_t slot, int32_t flag,
                          const zokxInputState* device, uint32_t extraBits);
// Applies the sending dead zone to the eight halves.
void ApplyInputDeadZone(int16_t axes[8]);

// Writes the record's input-frame item at out (room for 20 bytes); the end
// of the written item.
uint8_t* EncodeInputFrame(uint8_t* out, const kxNetInputRecord& record);

struct kxNetDatagramItem {
  enum Kind : int32_t { kInput = 0, kResend = 1, kWatcherRequest = 2, kRelay = 3, kAck = 4 };
  struct RelayInput {
    uint32_t buttons = 0;
    int16_t axes[8] = {};
  };
  int32_t kind = kInput;
  int32_t frame = 0;        // bits 0-15 of the first word
  uint32_t word0 = 0;       // the first word as read
  kxNetInputRecord record;  // input frames
  int32_t member = 0;       // watcher requests and relay frames
  RelayInput relay[2];      // relay frames, in slot order
};

// Reads the item at data: its size in bytes, or 0 when fewer than 8 bytes
// remain or the item does not fit (the rest of the datagram is dropped).
size_t ReadDatagramItem(const uint8_t* data, size_t size, kxNetDatagramItem* item);
