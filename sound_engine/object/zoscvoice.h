// What groups and players ask of the voices that play in them: priority,
// limit index, energy and level of the last period, and the key-off, stop and
// start hand-overs. The voice classes derive from it and answer these; the
// defaults are those of a silent voice of priority 0.
#pragma once

#include <cstdint>

#include "object/zoscobject.h"

// A client's marker callback: its user pointer and the voice's three values.
using zoscMarkerCallback = void (*)(void* user, uint32_t first, uint32_t second, uint32_t third);
// The relay a player hands to its voices; `owner` is the player.
using zoscVoiceRelay = void (*)(void* owner, uint32_t first, uint32_t second, uint32_t third);

class zoscVoice : public zoscObject {
 public:
  // 0-4; voices of higher values survive longer.
  virtual int32_t GetPriority() const { return 0; }
  // The index of the player's limit record this voice counts in.
  virtual uint32_t GetPlayerLimitIndex() const { return 0; }
  // Summed power of the last period and its peak level in dB.
  virtual float GetEnergy() const { return 0.0f; }
  virtual float GetLevelDb() const { return -99.0f; }
  virtual void Stop(int32_t fadeMs, uint32_t curve) {
    (void)fadeMs;
    (void)curve;
  }
  virtual void KeyOff(int32_t fadeMs, uint32_t curve) {
    (void)fadeMs;
    (void)curve;
  }
  virtual void SetActr(int32_t value) { (void)value; }
  virtual void SetSgps(int32_t value) { (void)value; }
  virtual void SetSmcbCallback(zoscVoiceRelay relay, void* owner) {
    (void)relay;
    (void)owner;
  }
};
