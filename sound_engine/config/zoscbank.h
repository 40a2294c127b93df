// The bank object: the engine object of one loaded sound bank. It owns the
// bank reader (version 3 or 2) in its own storage, plays its tones (every
// play makes one voice for one tone record: the record's own voice, a voice
// over sound data in memory or a voice that streams a file), counts the
// voices playing each tone, applies the per-tone instance limit, steal mode
// and hold-off, contributes its pause, mute, pan, pitch and filter values
// to its voices and keys them all off or stops them for one tick when asked.
// Released, it still serves its last voices and unloads once none is left.
//
// Voices and commands reach the bank on the output thread; CreateVoice may
// also run on the client thread, so the count of pending creations is atomic.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "config/zoscbankreader.h"
#include "config/zoscbankv2.h"
#include "config/zoscbankv3.h"
#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"
#include "object/zoscvoice.h"

// Results of the bank (beside the engine's table).
constexpr zoscResult kZoscBankNoData = 0x80000009;

// What a play asks for; null means kind 0.
struct zoscPlayRequest {
  uint32_t kind = 0;  // 0 the tone's own data, 1 data in memory, 2 a file
  const void* data = nullptr;
  uint32_t dataSize = 0;
  const char* path = nullptr;
  const char* toneName = nullptr;
  uint32_t offset = 0;  // of the sound or the bank image in the file
  uint32_t flags = 0;   // bit 0 goes to the new voice (needs a player)
};

// The bank information record.
struct zoscBankInfo {
  uint32_t toneCount = 0;
  uint32_t playing = 0;
  uint32_t projectNumbers[2] = {};
  uint32_t bankId = 0;
  char project[32] = {};
  uint32_t size = 0;
};

class zoscBank : public zoscObject, public zoscToneOwner {
 public:
  // The reader for the image's version lives in the object.
  explicit zoscBank(bool version2);
  // Destroys the reader (which unloads).
  ~zoscBank() override;

  // Loads the image through the reader and takes name, id and counts from
  // it. The image stays the client's and must outlive the bank.
  zoscResult Load(const void* image, uint32_t size);

  zoscResult Update() override;
  void Release() override;
  bool IsFinished() const override { return finished_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Writes a zoscBankInfo and clears the changed byte.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return changed_; }
  bool IsPlaying() const override { return playing_ != 0; }

  virtual void KeyOffAll(int32_t fadeMs);
  virtual void StopAll(int32_t fadeMs);
  virtual void SetPause(bool pause);
  virtual void SetMute(bool mute);
  virtual void SetPan(float value) { SetParam(1, value); }
  virtual void SetPitch(float value) { SetParam(2, value); }
  virtual void SetLowPass(float value) { SetParam(3, value); }
  virtual void SetHighPass(float value) { SetParam(4, value); }
  virtual void SetVolume(float value) { SetParam(0, value); }
  virtual zoscResult GetPlayingCount(uint32_t* out) const;
  virtual bool CanStart(const zoscVoice* voice, int32_t toneIndex) const;
  virtual bool ShouldKill(const zoscVoice* voice, int32_t toneIndex) const;
  virtual void OnVoiceJoined();
  virtual void OnVoiceLeft();
  virtual void OnVoiceStarted(const zoscVoice* voice, int32_t toneIndex);
  virtual void OnVoiceStopped(const zoscVoice* voice, int32_t toneIndex);
  virtual void OnVoiceUpdate(zoscVoice* voice, int32_t toneIndex);
  virtual uint32_t GetChangedBits() const { return changedBits_; }
  virtual float GetParam(uint32_t index) const { return index < 5 ? params_[index] : 0.0f; }
  virtual bool GetFlag(uint32_t kind) const;

  // Plays: creates a voice, keys it on without fade and releases it, so it
  // ends by itself; `out` receives it with its creation reference.
  virtual zoscResult PlayByName(const char* name, zoscVoice** out, uint32_t flags);
  virtual zoscResult PlayByIndex(uint32_t tone, zoscVoice** out, uint32_t flags);
  virtual zoscResult PlayMemory(uint32_t tone, const void* data, uint32_t size, zoscVoice** out, uint32_t flags);
  virtual zoscResult PlayStream(uint32_t tone, const char* path, const char* toneName, uint32_t offset, zoscVoice** out,
                                uint32_t flags);
  // Prepares instead of keying on.
  virtual zoscResult PrepareByName(const char* name, zoscVoice** out);
  virtual zoscResult PrepareByIndex(uint32_t tone, zoscVoice** out);
  virtual zoscResult PrepareMemory(uint32_t tone, const void* data, uint32_t size, zoscVoice** out);
  virtual zoscResult PrepareStream(uint32_t tone, const char* path, const char* toneName, uint32_t offset,
                                   zoscVoice** out);

  virtual zoscResult GetToneCount(uint32_t* out) const;
  virtual bool IsValidTone(uint32_t tone) const { return tone < toneCount_; }
  virtual bool IsToneLooping(uint32_t tone);
  // 0x80000006 for `which` 4-7 with 32-bit user values or above 7.
  virtual zoscResult GetToneUserInt(uint32_t tone, uint32_t which, int32_t* out);
  virtual zoscResult GetProperties(zoscConfigProperties* out);
  virtual zoscResult GetToneName(uint32_t tone, const char** out);
  virtual zoscResult FindTone(const char* name, int32_t* out);
  // The position in samples of the first marker of the tone (of a
  // sequence's first entry) with that label; no match leaves out as it is.
  virtual zoscResult GetMarkerPosition(uint32_t tone, const char* label, uint32_t* out);
  virtual zoscResult GetToneData(const char* name, const void** data, uint32_t* size);
  virtual uint32_t GetCount(uint32_t kind) const;
  virtual zoscResult GetItem(uint32_t kind, uint32_t index, zoscToneDesc** out);
  virtual zoscResult FindIndex(uint32_t kind, const char* name, int32_t* out);
  virtual uint32_t GetSize() const;
  // Writes into the tone record at a byte offset; 0x80000006 when the value
  // would not lie inside the record.
  virtual zoscResult SetToneFloat(uint32_t kind, uint32_t tone, uint32_t offset, float value);
  virtual zoscResult SetToneInt(uint32_t kind, uint32_t tone, uint32_t offset, uint32_t value);
  virtual zoscResult SetToneByte(uint32_t kind, uint32_t tone, uint32_t offset, uint8_t value);
  // 0x80000011 unless both are below the tone count.
  virtual zoscResult SetToneRemap(uint32_t tone, uint32_t target);
  virtual zoscResult ResetToneRemap();
  // 0x80000019 once released, 0x80000011 for a tone out of range,
  // 0x80000009 for a memory request without data, 0x80000004 without memory.
  virtual zoscResult CreateVoice(uint32_t tone, zoscVoice** out, const zoscPlayRequest* request);

  // What the voices ask as a tone owner.
  bool CanStartTone(const zoscVoice* voice, int32_t toneIndex) override { return CanStart(voice, toneIndex); }
  bool ShouldKillTone(const zoscVoice* voice, int32_t toneIndex) override { return ShouldKill(voice, toneIndex); }
  void OnToneJoined(const zoscVoice*, int32_t) override { OnVoiceJoined(); }
  void OnToneLeft(const zoscVoice*, int32_t) override { OnVoiceLeft(); }
  void OnToneStarted(const zoscVoice* voice, int32_t toneIndex) override { OnVoiceStarted(voice, toneIndex); }
  void OnToneStopped(const zoscVoice* voice, int32_t toneIndex) override { OnVoiceStopped(voice, toneIndex); }
  void OnToneUpdate(zoscVoice* voice, int32_t toneIndex) override { OnVoiceUpdate(voice, toneIndex); }
  uint32_t GetToneChangedBits() const override { return changedBits_; }
  float GetToneParam(uint32_t row) const override { return GetParam(row); }
  bool GetToneFlag(uint32_t row) const override { return GetFlag(row); }
  const char* GetOwnerName() const override { return Name(); }
  int32_t GetOwnerId() const override { return Id(); }

  // State the tests read.
  zoscBankReader* Reader() const { return reader_; }
  uint32_t Users() const { return users_; }
  int32_t PendingCreations() const { return pending_.load(std::memory_order_acquire); }
  bool IsReleased() const { return released_; }
  uint32_t TonePlaying(uint32_t tone) const {
    return tone < slots_ && playingCounts_ != nullptr ? playingCounts_[tone] : 0;
  }
  uint32_t HoldOff(uint32_t tone) const { return tone < slots_ && holdOff_ != nullptr ? holdOff_[tone] : 0; }
  bool KeyOffLatched() const { return keyOffLatched_; }
  bool StopLatched() const { return stopLatched_; }

 private:
  void SetParam(uint32_t index, float value);
  uint32_t MapTone(uint32_t tone) const;
  const zoscToneDesc* RecordFor(int32_t tone) const;
  zoscResult Play(uint32_t tone, const zoscPlayRequest& request, zoscVoice** out, bool prepare);
  zoscResult SetTone(uint32_t kind, uint32_t tone, uint32_t offset, const void* bytes, uint32_t size);
  void FreeArrays();

  zoscBankReader* reader_ = nullptr;
  uint32_t toneCount_ = 0;
  uint32_t slots_ = 0;  // entries of the per-tone arrays
  uint32_t users_ = 0;
  uint32_t playing_ = 0;
  bool released_ = false;
  zoscRelaxed<bool> finished_{false};
  bool keyOffRequest_ = false;
  bool keyOffLatched_ = false;
  bool stopRequest_ = false;
  bool stopLatched_ = false;
  bool changed_ = false;
  int32_t allFadeMs_ = 0;
  uint32_t* playingCounts_ = nullptr;
  uint32_t* holdOff_ = nullptr;
  bool paused_ = false;
  bool muted_ = false;
  float params_[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
  uint32_t changedBits_ = 0;
  uint32_t bankSize_ = 0;
  uint32_t* remap_ = nullptr;
  zoscToneDesc** records_ = nullptr;
  std::atomic<int32_t> pending_{0};
  bool version2_ = false;
  alignas(std::max_align_t) unsigned char readerStorage_[sizeof(zoscBankV3) > sizeof(zoscBankV2) ? sizeof(zoscBankV3)
                                                                                                 : sizeof(zoscBankV2)];
};

// Makes the bank of an image (a version-2 bank when bytes 1-3 are 2, 1, 0
// and the word at 4 is 0, else version 3), loads it and links it into the
// bank list with one reference for the caller. 0x80000021 when a bank of
// the same id is loaded, 0x80000004 without memory, the reader's code when
// the image does not load.
zoscResult zoscMakeBank(const void* image, uint32_t size, zoscBank** out);

// Makes the voice a tone record plays as: a container voice for types 1-3,
// a tone voice for a waveform. 0x80000011 for a tone without type,
// 0x80000015 for an unknown type, 0x80000004 without memory, a set-up
// failure as it is. The voice gets its id, the needs-player flag, its
// creation reference and its link into the voice list of its priority.
zoscResult zoscMakeToneRecordVoice(zoscToneDesc* record, uint32_t flags, zoscVoice** out);
// The steps every new voice ends with (id, flag, reference, link).
void zoscEnterVoice(zoscVoice* voice, uint32_t flags);
