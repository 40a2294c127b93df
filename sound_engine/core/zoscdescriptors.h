// Descriptors: the records the configuration reader builds and the engine
// objects are made from. Every descriptor starts with the same header.
// Only the kinds the engine objects built so far read are here.
#pragma once

#include <cstdint>

struct zoscDescHeader {
  const char* name = nullptr;
  uint32_t index = 0;
  uint32_t size = 0;  // bytes of the whole descriptor
};

// Speaker roles: 0 front left, 1 front right, 2 centre, 3 low-frequency,
// 4 surround left, 5 surround right, up to 7; -1 for no role.
constexpr int32_t kZoscRoleNone = -1;
constexpr int32_t kZoscRoleCentre = 2;
constexpr int32_t kZoscRoleLowFrequency = 3;

struct zoscSpeaker {
  uint32_t channel = 0;
  int32_t role = kZoscRoleNone;
  float angle = 0.0f;  // degrees
};

struct zoscSpeakerSetDesc {
  zoscDescHeader header;
  uint32_t speakerCount = 0;
  const zoscSpeaker* speakers = nullptr;
};

// An RMIC item: an angle in radians and the five values at that angle.
struct zoscRmicItem {
  float angle = 0.0f;
  float values[5] = {};
};

struct zoscRmicDesc {
  zoscDescHeader header;
  uint32_t itemCount = 0;
  const zoscRmicItem* items = nullptr;  // in ascending angle order
};
