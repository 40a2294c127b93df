// The voice of a container tone: a sequence (entries started in order, each
// with a start condition and a chance), a switch (the entries whose value is
// the attached player's current switch value) or a random container (one
// entry by chance, or by weight with the play history of a player). It
// starts one child voice per chosen entry through its bank, hands every
// child its own settings (volume, pan, pitch, filters, pause, mute, speaker
// arrays, groups, player, callbacks, extension parameters) and lives until
// its children have ended.
//
// Made by the bank on the thread that plays; from then on updated by the
// output thread inside the engine tick, reached only by posted commands.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscparamblock.h"
#include "object/zoscvoice.h"

// Plays a tone of the bank that owns a record: creates the voice, keys it
// on without a fade and releases it, so that it ends by itself; `out`
// receives it with its creation reference. The bank object answers it.
zoscResult zoscPlayToneOfOwner(zoscToneOwner* owner, uint32_t tone, zoscVoice** out);

// The 16-byte entry of a random list.
struct zoscToneRandomEntry {
  uint32_t historyBit = 0;
  float chance = 0.0f;
  uint32_t weight = 0;
  uint32_t toneIndex = 0;
};

// The 8-byte entry of a switch list.
struct zoscToneSwitchEntry {
  uint32_t value = 0;
  uint32_t toneIndex = 0;
};

// Selection probabilities of a weighted random list: for entry i the weight
// over the summed weights of the unmarked entries i..count-1, 0 for a marked
// entry or an empty sum.
void zoscRandomWeights(const zoscToneRandomEntry* entries, uint32_t count, const bool* marked, float* out);

class zoscContainerVoice : public zoscVoice {
 public:
  static constexpr uint32_t kChildren = 8;
  static constexpr uint32_t kGroups = 4;
  static constexpr uint32_t kExtParams = 8;
  static constexpr uint32_t kSpeakers = 8;

  enum FadeMode : uint32_t { kFadeNone = 0, kFadeIn = 1, kFadeOut = 2, kFadeRamp = 3 };

  struct ExtParam {
    uint32_t id = 0;
    uint32_t value = 0;  // the bits of the float, integer or byte
    uint32_t type = 0;   // 0 float, 1 integer, 3 byte
    bool pending = false;
  };

  zoscContainerVoice() = default;
  // Drops the references still held on children.
  ~zoscContainerVoice() override;

  // Takes the record of a type 1-3 tone; loop := 1 when its loop mode is 2.
  void Bind(const zoscToneDesc* record);

  zoscResult Update() override;
  void Release() override { endRequested_ = true; }
  bool IsFinished() const override { return finished_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Writes a zoscVoiceInfo.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return changedBits_ != 0; }
  bool HasEnded() const override { return ended_; }
  bool IsPaused() const override { return block_.GetFlag(16); }
  bool IsPlaying() const override { return IsSounding(); }

  void KeyOn(int32_t fadeMs, uint32_t curve) override;
  void KeyOff(int32_t fadeMs, uint32_t curve) override { End(fadeMs, curve, false); }
  void Stop(int32_t fadeMs, uint32_t curve) override { End(fadeMs, curve, true); }
  void Prepare() override;
  bool IsSounding() const override { return wasActive_ || childrenAlive_; }
  bool IsMuted() const override { return block_.GetFlag(17); }
  bool IsReady() const override { return true; }
  bool IsLooping() const override { return loop_; }
  bool IsLoading() const override { return false; }
  void SetPause(bool pause) override;
  void SetMute(bool mute) override;
  void SetVolume(float db, uint32_t fadeMs) override;
  void SetPan(float value) override;
  void SetPitch(float cents) override;
  void SetLowPass(float value) override;
  void SetHighPass(float value) override;
  void SetPcur(int32_t ms) override;
  void SetPcus(int32_t frames) override;
  zoscResult GetPositionMs(uint32_t* out) override;
  zoscResult GetElapsedMs(int32_t* out) override;
  int32_t GetLastError() const override { return lastError_; }
  zoscResult GetUserFloat(uint32_t index, float* out) override;
  zoscResult GetUserInt(uint32_t index, int32_t* out) override;
  zoscResult GetUserIntUnsigned(uint32_t index, uint32_t* out) override;
  // A fifth group is ignored.
  zoscResult AddGroup(zoscGroup* group) override;
  void SetSmcbCallback(zoscVoiceRelay relay, void* owner) override;
  void SetActr(int32_t value) override { actr_ = value; }
  // 0x80000019 once finished.
  zoscResult AttachPlayer(zoscPlayer* player, uint32_t slot) override;
  zoscResult SetExtParamByte(uint32_t id, uint8_t value) override { return QueueExt(id, value, 3); }
  zoscResult SetExtParamInt(uint32_t id, int32_t value) override {
    return QueueExt(id, static_cast<uint32_t>(value), 1);
  }
  zoscResult SetExtParamFloat(uint32_t id, float value) override;
  // 0x80000006 for a channel above 7.
  zoscResult SetSpeakerGain(uint32_t speaker, float db) override;
  zoscResult SetSpeakerLowPass(uint32_t speaker, float value) override;
  zoscResult SetSpeakerHighPass(uint32_t speaker, float value) override;
  float GetLevelDb() const override { return 0.0f; }
  int32_t GetPriority() const override { return 2; }
  zoscResult GetBankName(const char** out) override;

  // State the tests read.
  const zoscToneDesc* Record() const { return record_; }
  zoscVoice* Child(uint32_t index) const { return index < kChildren ? children_[index] : nullptr; }
  bool IsActive() const { return active_; }
  bool IsStopMode() const { return stopMode_; }
  uint32_t NextEntry() const { return nextEntry_; }
  uint32_t FadeModeNow() const { return fade_.mode; }
  float FadeOffsetDb() const { return fade_.offsetDb; }
  uint32_t GroupCount() const { return groupCount_; }
  zoscPlayer* AttachedPlayer() const { return player_; }
  bool UsesDefaultPlayer() const { return defaultPlayer_; }
  int32_t CursorRequest() const { return cursorValue_; }
  bool CursorPending() const { return cursorPending_; }
  const ExtParam& ExtParamAt(uint32_t index) const { return ext_[index]; }
  uint32_t ActiveTicks() const { return activeTicks_; }

 private:
  struct Fade {
    uint32_t mode = kFadeNone;
    uint32_t ticksLeft = 0;
    float position = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    float offsetDb = 0.0f;
    uint32_t curve = 4;
  };

  void End(int32_t fadeMs, uint32_t curve, bool stop);
  zoscResult QueueExt(uint32_t id, uint32_t value, uint32_t type);
  zoscResult SetSpeaker(float* array, bool* changed, uint32_t speaker, float value);
  uint32_t EntryCount() const;
  zoscResult ProcessEntries();
  void ProcessSequence();
  void ProcessSwitch();
  zoscResult ProcessRandom();
  bool PlayEntry(uint32_t entry, uint32_t toneIndex);
  void SendSettings(zoscVoice* child, uint32_t bits) const;
  void FanOut();
  void CollectChildren();
  zoscToneOwner* Bank() const;
  static void RelayMarker(void* owner, uint32_t first, uint32_t second, uint32_t third);

  const zoscToneDesc* record_ = nullptr;
  const zoscToneContainer* list_ = nullptr;
  zoscVoice* children_[kChildren] = {};
  uint32_t nextEntry_ = 0;
  bool endRequested_ = false;
  zoscRelaxed<bool> finished_{false};
  bool active_ = false;
  bool stopMode_ = false;
  bool wasActive_ = false;
  bool loop_ = false;
  bool prepared_ = false;
  bool childrenAlive_ = false;
  zoscRelaxed<bool> ended_{false};
  bool started_ = false;
  bool defaultPlayer_ = false;
  int32_t actr_ = 0;
  zoscPlayer* player_ = nullptr;
  uint32_t playerSlot_ = 0;
  zoscParamBlock5 block_;
  uint32_t changedBits_ = 0;
  int32_t lastError_ = 0;
  int32_t cursorValue_ = 0;
  int32_t cursorUnit_ = 0;
  bool cursorPending_ = false;
  uint32_t activeTicks_ = 0;
  zoscGroup* groups_[kGroups] = {};
  uint32_t groupCount_ = 0;
  zoscVoiceRelay callback_ = nullptr;
  void* callbackUser_ = nullptr;
  Fade fade_;
  ExtParam ext_[kExtParams];
  uint32_t extCount_ = 0;
  float speakerGain_[kSpeakers] = {};
  float speakerLowPass_[kSpeakers] = {1, 1, 1, 1, 1, 1, 1, 1};
  float speakerHighPass_[kSpeakers] = {1, 1, 1, 1, 1, 1, 1, 1};
  bool speakerGainChanged_ = false;
  bool speakerLowPassChanged_ = false;
  bool speakerHighPassChanged_ = false;
};
