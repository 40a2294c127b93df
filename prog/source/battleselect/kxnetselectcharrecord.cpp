#include "battleselect/kxnetselectcharrecord.h"

#include <cmath>
#include <cstring>

#include "network/kxnettcpreceivectrl.h"

namespace {

void PutU16(uint8_t* out, uint16_t v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutFloat(uint8_t* out, float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

uint16_t GetU16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }

uint32_t GetU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

float GetFloat(const uint8_t* in) {
  const uint32_t v = GetU32(in);
  float f = 0.0f;
  std::memcpy(&f, &v, 4);
  return f;
}

void PutHeader(uint8_t* out, uint32_t size, int16_t type) {
  PutU32(out, size);
  PutU16(out + 4, static_cast<uint16_t>(type));
  PutU16(out + 6, 0);
}

uint8_t ClampByte(uint8_t b) { return (b & 0x80u) != 0 ? 127 : b; }

}  // namespace

kxNetSelectCharaRecord kxNetSelectCharaRecord::Zero(uint8_t phase) {
  kxNetSelectCharaRecord r;
  r.phase = phase;
  return r;
}

void kxNetSelectCharaRecord::Write(uint8_t (&out)[kBytes]) const {
  std::memset(out, 0, sizeof out);
  const uint8_t head[10] = {phase, charaId,    appearanceB, appearanceA, rateIndex,
                            flag,  cpuSetting, supportId,   supportB,    supportA};
  std::memcpy(out, head, sizeof head);
  for (int k = 0; k < 3; ++k) {
    uint8_t* e = out + 12 + k * kEntryBytes;
    const kxNetCustomEntry& entry = entries[k];
    e[0] = entry.byte1;
    e[1] = entry.byte0;
    PutU16(e + 2, static_cast<uint16_t>(entry.value));
    PutFloat(e + 4, entry.pair[0]);
    PutFloat(e + 8, entry.pair[1]);
    PutFloat(e + 12, entry.floatA);
    PutFloat(e + 16, entry.floatB);
  }
}

kxNetSelectCharaRecord kxNetSelectCharaRecord::Read(const uint8_t* in) {
  kxNetSelectCharaRecord r;
  r.phase = in[0];
  r.charaId = in[1];
  r.appearanceB = in[2];
  r.appearanceA = in[3];
  r.rateIndex = in[4];
  r.flag = in[5];
  r.cpuSetting = in[6];
  r.supportId = in[7];
  r.supportB = in[8];
  r.supportA = in[9];
  for (int k = 0; k < 3; ++k) {
    const uint8_t* e = in + 12 + k * kEntryBytes;
    kxNetCustomEntry& entry = r.entries[k];
    entry.byte1 = e[0];
    entry.byte0 = e[1];
    entry.value = static_cast<int16_t>(GetU16(e + 2));
    entry.pair[0] = GetFloat(e + 4);
    entry.pair[1] = GetFloat(e + 8);
    entry.floatA = GetFloat(e + 12);
    entry.floatB = GetFloat(e + 16);
  }
  return r;
}

void kxWriteCharaSelectMessage(const kxNetSelectCharaRecord& record, uint8_t (&out)[kNetCharaSelectMessageBytes]) {
  PutHeader(out, kNetCharaSelectMessageBytes, kNetMessageCharaSelect);
  uint8_t body[kxNetSelectCharaRecord::kBytes];
  record.Write(body);
  std::memcpy(out + 8, body, sizeof body);
}

void kxWriteStageSelectMessage(const kxNetSelectStageRecord& record, uint8_t (&out)[kNetStageSelectMessageBytes]) {
  PutHeader(out, kNetStageSelectMessageBytes, kNetMessageStageSelect);
  out[8] = record.phase;
  out[9] = record.choice;
  out[10] = record.gimmick;
  out[11] = 0;
}

bool kxReadCharaSelectMessage(const void* message, uint32_t size, kxNetSelectCharaRecord* record) {
  if (message == nullptr || record == nullptr || size < kNetCharaSelectMessageBytes) return false;
  *record = kxNetSelectCharaRecord::Read(static_cast<const uint8_t*>(message) + 8);
  return true;
}

bool kxReadStageSelectMessage(const void* message, uint32_t size, kxNetSelectStageRecord* record) {
  if (message == nullptr || record == nullptr || size < kNetStageSelectMessageBytes) return false;
  const uint8_t* in = static_cast<const uint8_t*>(message);
  record->phase = in[8];
  record->choice = in[9];
  record->gimmick = in[10];
  return true;
}

kxNetCustomEntry kxNetCustomEntryOf(const kxSaveEffectEntry& record) {
  kxNetCustomEntry e;
  e.byte1 = record.byte1;
  e.byte0 = record.byte0;
  e.value = record.effectId;
  e.pair[0] = record.position[0];
  e.pair[1] = record.position[1];
  e.floatA = record.angle;
  e.floatB = record.scale;
  return e;
}

kxSaveEffectEntry kxSaveEffectEntryOf(const kxNetCustomEntry& entry) {
  kxSaveEffectEntry r{};
  r.byte1 = ClampByte(entry.byte1);
  r.byte0 = ClampByte(entry.byte0);
  r.effectId = entry.value < 0 ? static_cast<int16_t>(32767) : entry.value;
  r.position[0] = entry.pair[0];
  r.position[1] = entry.pair[1];
  r.angle = entry.floatA;
  constexpr float kLow = 1e-6f, kHigh = 3.4028235e38f;
  const float b = entry.floatB;
  r.scale = std::isnan(b) || b < kLow ? kLow : (b > kHigh ? kHigh : b);
  return r;
}

kxDuelCustomRecord kxDuelCustomRecordOf(const kxSaveEffectEntry& entry) {
  kxDuelCustomRecord out;
  out.value = static_cast<int32_t>(static_cast<uint32_t>(entry.byte0) | static_cast<uint32_t>(entry.byte1) << 8 |
                                   static_cast<uint32_t>(static_cast<uint16_t>(entry.effectId)) << 16);
  out.offset[0] = entry.position[0];
  out.offset[1] = entry.position[1];
  out.scale = entry.scale;
  return out;
}

void kxDuelCustomRecordsOf(const kxNetSelectCharaRecord& record, kxDuelCustomRecord (&out)[3]) {
  for (int k = 0; k < 3; ++k) out[k] = kxDuelCustomRecordOf(kxSaveEffectEntryOf(record.entries[k]));
}
