// The interface of every voice: the operations the engine object lists, the
// voice's posted commands and its groups, players and bank call, in a fixed
// order. The defaults are those of a silent voice of priority 0 that
// refuses every request (0x80000014) and answers every query as unavailable.
// Slots 1-6, 12, 13 and 29 are the engine object base's own operations.
#pragma once

#include <cstdint>

#include "object/zoscobject.h"

class zoscGroup;
class zoscPlayer;
class zoscEffectSlot;

// A client's marker callback: its user pointer and the voice's three values.
using zoscMarkerCallback = void (*)(void* user, uint32_t first, uint32_t second, uint32_t third);
// The relay a player hands to its voices; `owner` is the player.
using zoscVoiceRelay = void (*)(void* owner, uint32_t first, uint32_t second, uint32_t third);
// A client's sample tap on one voice: (user, sample rate, channels, frames,
// buffer) -> result. The same shape as the mixer core's voice callbacks.
using zoscVoiceSampleTapFn = int32_t (*)(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames,
                                         void* buffer);

// The status record a voice's GetInfo writes: eleven 32-bit words.
struct zoscVoiceInfo {
  float volumeDb = 0.0f;
  float pan = 0.0f;
  float pitch = 0.0f;
  float lowPass = 0.0f;
  float highPass = 0.0f;
  int32_t playerId = -1;
  int32_t voiceId = -1;
  uint32_t started = 0;
  uint32_t reserved = 0;
  uint32_t playerState = 0;
  int32_t last = -1;
};
static_assert(sizeof(zoscVoiceInfo) == 44);

class zoscVoice;

// What the bank that owns a tone record answers its voices: the same
// membership operations as a group, with the tone index (or -1) as the
// argument, and the parameter queries of a group. A bank object derives
// from it; the tone record's owning-bank field points at this interface.
class zoscToneOwner {
 public:
  virtual ~zoscToneOwner() = default;
  virtual bool CanStartTone(const zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
    return true;
  }
  virtual bool ShouldKillTone(const zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
    return false;
  }
  virtual void OnToneJoined(const zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
  }
  virtual void OnToneLeft(const zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
  }
  virtual void OnToneStarted(const zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
  }
  virtual void OnToneStopped(const zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
  }
  virtual void OnToneUpdate(zoscVoice* voice, int32_t toneIndex) {
    (void)voice;
    (void)toneIndex;
  }
  // Rows of the parameter block that changed in this period (bit 1 << row,
  // 0x10000 pause, 0x20000 mute).
  virtual uint32_t GetToneChangedBits() const { return 0; }
  // Rows 0-2 add, rows 3-4 bound the filters (1.0 open).
  virtual float GetToneParam(uint32_t row) const { return row == 3 || row == 4 ? 1.0f : 0.0f; }
  // Flag rows 12-18 (16 pause, 17 mute).
  virtual bool GetToneFlag(uint32_t row) const {
    (void)row;
    return false;
  }
  virtual const char* GetOwnerName() const { return nullptr; }
  virtual int32_t GetOwnerId() const { return -1; }
};

class zoscVoice : public zoscObject {
 public:
  // 7-11: starting and ending.
  virtual void KeyOn(int32_t fadeMs, uint32_t curve) {
    (void)fadeMs;
    (void)curve;
  }
  virtual void KeyOff(int32_t fadeMs, uint32_t curve) {
    (void)fadeMs;
    (void)curve;
  }
  virtual void Stop(int32_t fadeMs, uint32_t curve) {
    (void)fadeMs;
    (void)curve;
  }
  virtual void Prepare() {}
  virtual bool IsSounding() const { return false; }
  // 14-19: state.
  virtual bool IsMuted() const { return false; }
  virtual bool IsReady() const { return false; }
  virtual bool IsLooping() const { return false; }
  virtual bool HasError() const { return GetLastError() != 0; }
  virtual bool IsLoading() const { return false; }
  virtual bool HasEffect(uint32_t index) const {
    (void)index;
    return false;
  }
  // 20-27: parameters.
  virtual void SetPause(bool pause) { (void)pause; }
  virtual void SetMute(bool mute) { (void)mute; }
  virtual void SetVolume(float db, uint32_t fadeMs) {
    (void)db;
    (void)fadeMs;
  }
  virtual void SetPan(float value) { (void)value; }
  virtual void SetPitch(float cents) { (void)cents; }
  virtual void SetLowPass(float value) { (void)value; }
  virtual void SetHighPass(float value) { (void)value; }
  virtual void SetPcur(int32_t ms) { (void)ms; }
  // 28-36: position, length and levels.
  virtual zoscResult SeekMs(int32_t ms) {
    (void)ms;
    return kZoscOk;
  }
  virtual void SetPcus(int32_t frames) { (void)frames; }
  virtual zoscResult SeekSamples(int32_t frame) {
    (void)frame;
    return kZoscOk;
  }
  virtual zoscResult GetPositionSamples(uint32_t* out) {
    if (out != nullptr) *out = 0;
    return kZoscUnsupported;
  }
  virtual zoscResult GetElapsedMs(int32_t* out) {
    if (out != nullptr) *out = 0;
    return kZoscUnsupported;
  }
  virtual zoscResult GetLengthMs(int32_t* out) {
    (void)out;
    return kZoscOk;
  }
  virtual zoscResult GetChannelLevel(uint32_t channel, int16_t* out) {
    (void)channel;
    if (out != nullptr) *out = 0;
    return kZoscUnsupported;
  }
  virtual int32_t GetLastError() const { return 0; }
  // 37-39: the record's user values.
  virtual zoscResult GetUserFloat(uint32_t index, float* out) {
    (void)index;
    if (out != nullptr) *out = 0.0f;
    return kZoscOutOfRange;
  }
  virtual zoscResult GetUserInt(uint32_t index, int32_t* out) {
    (void)index;
    if (out != nullptr) *out = 0;
    return kZoscOutOfRange;
  }
  virtual zoscResult GetUserIntUnsigned(uint32_t index, uint32_t* out) {
    (void)index;
    if (out != nullptr) *out = 0;
    return kZoscOutOfRange;
  }
  // 40-46: groups, callbacks, players.
  virtual zoscResult AddGroup(zoscGroup* group) {
    (void)group;
    return kZoscRefused;
  }
  virtual void SetSmcbCallback(zoscVoiceRelay relay, void* owner) {
    (void)relay;
    (void)owner;
  }
  virtual zoscResult SetAfcbCallback(zoscVoiceSampleTapFn function, void* user) {
    (void)function;
    (void)user;
    return kZoscRefused;
  }
  virtual zoscResult SetPacbCallback(zoscVoiceSampleTapFn function, void* user) {
    (void)function;
    (void)user;
    return kZoscRefused;
  }
  virtual zoscResult SetOacbCallback(zoscVoiceSampleTapFn function, void* user) {
    (void)function;
    (void)user;
    return kZoscRefused;
  }
  virtual void SetActr(int32_t value) { (void)value; }
  virtual zoscResult AttachPlayer(zoscPlayer* player, uint32_t slot) {
    (void)player;
    (void)slot;
    return kZoscRefused;
  }
  // 47-52: codec registers and extension parameters.
  virtual zoscResult SetRegisterByte(uint32_t reg, uint8_t value) {
    (void)reg;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetRegisterInt(uint32_t reg, int32_t value) {
    (void)reg;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetRegisterFloat(uint32_t reg, float value) {
    (void)reg;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetExtParamByte(uint32_t id, uint8_t value) {
    (void)id;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetExtParamInt(uint32_t id, int32_t value) {
    (void)id;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetExtParamFloat(uint32_t id, float value) {
    (void)id;
    (void)value;
    return kZoscRefused;
  }
  // 53-59: speakers, sends, 3D.
  virtual zoscResult SetSpeakerGain(uint32_t speaker, float db) {
    (void)speaker;
    (void)db;
    return kZoscRefused;
  }
  virtual zoscResult SetSpeakerLowPass(uint32_t speaker, float value) {
    (void)speaker;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetSpeakerHighPass(uint32_t speaker, float value) {
    (void)speaker;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetSendVolume(uint32_t busId, float db) {
    (void)busId;
    (void)db;
    return kZoscRefused;
  }
  virtual zoscResult SetAttenuation(uint32_t graphId) {
    (void)graphId;
    return kZoscOk;
  }
  virtual zoscResult Refresh3D() { return kZoscOk; }
  virtual zoscResult SetNeedsPlayer(bool needs) {
    (void)needs;
    return kZoscOk;
  }
  // 60-67: what groups, players and the bank ask.
  virtual float GetEnergy() const { return 0.0f; }
  virtual float GetLevelDb() const { return -99.0f; }
  // 0-4; voices of higher values survive longer.
  virtual int32_t GetPriority() const { return 0; }
  // The index of the player's limit record this voice counts in.
  virtual uint32_t GetPlayerLimitIndex() const { return 0; }
  virtual zoscResult GetBankName(const char** out) {
    if (out != nullptr) *out = nullptr;
    return kZoscOk;
  }
  virtual int32_t GetBankId() const { return -1; }
  virtual int32_t GetToneIndex() const { return -1; }
  virtual zoscResult GetEffect(uint32_t index, zoscEffectSlot** out) {
    (void)index;
    (void)out;
    return kZoscRefused;
  }
  // 68-69: game parameters.
  virtual void SetSgps(int32_t value) { (void)value; }
  virtual zoscResult SetStgs(uint32_t graphId) {
    (void)graphId;
    return kZoscOk;
  }
  // 70-72: parameter writes into an insert effect.
  virtual zoscResult SetEffectParamByte(uint32_t index, uint32_t offset, uint8_t value) {
    (void)index;
    (void)offset;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetEffectParamInt(uint32_t index, uint32_t offset, int32_t value) {
    (void)index;
    (void)offset;
    (void)value;
    return kZoscRefused;
  }
  virtual zoscResult SetEffectParamFloat(uint32_t index, uint32_t offset, float value) {
    (void)index;
    (void)offset;
    (void)value;
    return kZoscRefused;
  }
};
