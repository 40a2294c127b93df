#include "slotsound.h"

#include <cstdio>

#include "math/zokxvector.h"

namespace testsupport {

namespace {
std::string Hex(int32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
  return text;
}
}  // namespace

SlotSound::SlotSound() {
  for (int32_t& id : ids) id = -1;
}

int32_t SlotSound::Occupy(int32_t soundId) {
  if (slotsFull || soundId < 0) return -1;
  for (int32_t slot = 0; slot < kSlotCount; ++slot)
    if (ids[slot] < 0) {
      ids[slot] = soundId;
      return slot;
    }
  return -1;
}

int32_t SlotSound::Play(int32_t soundId, int32_t /*owner*/) {
  const int32_t slot = Occupy(soundId);
  calls.push_back("Play " + Hex(soundId) + " -> " + std::to_string(slot));
  return slot;
}

int32_t SlotSound::PlayAt(int32_t soundId, const zokxVector3& p, const void* /*unused*/, int32_t /*pitch*/,
                          int32_t /*owner*/) {
  const int32_t slot = Occupy(soundId);
  char where[64];
  std::snprintf(where, sizeof where, " (%g, %g, %g) -> ", p.x, p.y, p.z);
  calls.push_back("PlayAt " + Hex(soundId) + where + std::to_string(slot));
  return slot;
}

int32_t SlotSound::PlayWithPitch(int32_t soundId, int32_t pitch, int32_t /*owner*/) {
  const int32_t slot = Occupy(soundId);
  calls.push_back("PlayWithPitch " + Hex(soundId) + " " + std::to_string(pitch) + " -> " + std::to_string(slot));
  return slot;
}

int32_t SlotSound::PlayBgm(int32_t musicId, int32_t cue, int32_t player, float /*fade*/) {
  const int32_t handle = nextHandle++;
  playing.insert(handle);
  calls.push_back("PlayBgm " + std::to_string(musicId) + " " + std::to_string(cue) + " " + std::to_string(player) +
                  " -> " + std::to_string(handle));
  return handle;
}

void SlotSound::StopSlot(int32_t slot) {
  calls.push_back("StopSlot " + std::to_string(slot));
  if (slot >= 0 && slot < kSlotCount) ids[slot] = -1;
}

void SlotSound::FadeOutSlot(int32_t slot, int32_t frames) {
  calls.push_back("FadeOutSlot " + std::to_string(slot) + " " + std::to_string(frames));
  if (slot >= 0 && slot < kSlotCount) ids[slot] = -1;
}

void SlotSound::StopPlayback(int32_t handle) {
  calls.push_back("StopPlayback " + std::to_string(handle));
  playing.erase(handle);
}

int32_t SlotSound::IsSlotDone(int32_t slot, int32_t soundId) const {
  if (slot < 0 || slot >= kSlotCount || ids[slot] < 0) return 1;
  return soundId != -1 && ids[slot] != soundId ? 1 : 0;
}

}  // namespace testsupport
