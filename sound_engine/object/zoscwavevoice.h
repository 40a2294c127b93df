// The wave voice: the voice of one waveform played through a voice player.
// It turns one tone record plus everything the client and the world add
// (posted commands, groups, a player with its 3D geometry, the
// game-parameter graph, fades) into the per-period settings of its voice
// player: gain, pitch ratio, filter cut-offs, per-speaker pan gains, bus
// sends, insert effects and their parameters, start, key-off and stop.
// The voices of bank tones, of sound data in memory and of streamed files
// derive from it and supply the voice player.
//
// Everything runs on the engine's update thread, inside the tick; client
// requests arrive as posted commands executed by OnCommand.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscparamblock.h"
#include "object/zoscvoice.h"
#include "object/zoscvoiceplayer.h"

class zoscBus;
class zoscChannelMap;
class zoscGameParameterSet;
class zoscGraph;
class zoscGroup;
class zoscPlayer;
class zoscSpeakerSet;
class zoscRmic;
class zoscEffectSlot;
struct zoscVariation;

class zoscWaveVoice : public zoscVoice {
 public:
  static constexpr uint32_t kMaxGroups = 10;
  static constexpr uint32_t kSpeakers = 8;
  static constexpr uint32_t kInsertEffects = 4;
  static constexpr uint32_t kSendOverrides = 10;
  static constexpr uint32_t kPendingSends = 4;
  static constexpr uint32_t kGameParameterVariables = 8;
  static constexpr uint32_t kAttenuationOutputs = 10;
  static constexpr uint32_t kEffectGraphOutputs = 15;
  // Creation flag: the bank counts the voice under tone index -1.
  static constexpr uint32_t kFlagAnonymousTone = 8;

  // Fade modes.
  static constexpr uint32_t kFadeNone = 0;
  static constexpr uint32_t kFadeIn = 1;
  static constexpr uint32_t kFadeOut = 2;
  static constexpr uint32_t kFadeRamp = 3;

  struct SendOverride {
    uint32_t busId = 0;
    float db = 0.0f;
  };
  struct PendingSend {
    zoscBus* bus = nullptr;
    float db = 0.0f;
  };
  struct Fade {
    uint32_t mode = kFadeNone;
    uint32_t ticksLeft = 0;
    float position = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    float levelDb = 0.0f;
    uint32_t curve = 0;
  };
  struct Glide {
    bool active = false;
    float target = 1.0f;
    float current = 1.0f;
  };

  zoscWaveVoice();
  // Releases the insert-effect references.
  ~zoscWaveVoice() override;

  // The step every set-up ends with: the record (or null: the voice idles),
  // the voice player that renders it and the creation flags.
  void Bind(const zoscToneDesc* record, zoscVoicePlayer* player, uint32_t flags);

  // Engine object operations.
  zoscResult Update() override;
  void Release() override { endRequested_ = true; }
  bool IsFinished() const override { return finished_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Writes a zoscVoiceInfo; clears the info-changed flag.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return infoChanged_; }
  bool HasEnded() const override { return keyedOnOnce_ && stopReported_; }
  // The pause row as the last update left it.
  bool IsPaused() const override { return pausedSeen_; }
  bool IsPlaying() const override { return IsSounding(); }
  zoscResult GetPositionMs(uint32_t* out) override;

  // The voice interface. IsSounding and the position in milliseconds are
  // answered from what the last update saw, for the handles' queries.
  void KeyOn(int32_t fadeMs, uint32_t curve) override;
  void KeyOff(int32_t fadeMs, uint32_t curve) override { End(fadeMs, curve, false); }
  void Stop(int32_t fadeMs, uint32_t curve) override;
  void Prepare() override;
  bool IsSounding() const override;
  bool IsMuted() const override { return block_.GetFlag(17); }
  bool IsReady() const override;
  bool IsLooping() const override { return looping_; }
  bool IsLoading() const override;
  bool HasEffect(uint32_t index) const override { return index > 3 || effects_[index] != nullptr; }
  void SetPause(bool pause) override;
  void SetMute(bool mute) override;
  void SetVolume(float db, uint32_t fadeMs) override;
  void SetPan(float value) override;
  void SetPitch(float cents) override;
  void SetLowPass(float value) override;
  void SetHighPass(float value) override;
  void SetPcur(int32_t ms) override;
  zoscResult SeekMs(int32_t ms) override;
  void SetPcus(int32_t frames) override;
  zoscResult SeekSamples(int32_t frame) override;
  zoscResult GetPositionSamples(uint32_t* out) override;
  zoscResult GetElapsedMs(int32_t* out) override;
  zoscResult GetLengthMs(int32_t* out) override;
  zoscResult GetChannelLevel(uint32_t channel, int16_t* out) override;
  int32_t GetLastError() const override { return lastError_; }
  zoscResult GetUserFloat(uint32_t index, float* out) override;
  zoscResult GetUserInt(uint32_t index, int32_t* out) override;
  zoscResult GetUserIntUnsigned(uint32_t index, uint32_t* out) override;
  zoscResult AddGroup(zoscGroup* group) override;
  void SetSmcbCallback(zoscVoiceRelay relay, void* owner) override;
  zoscResult SetAfcbCallback(zoscVoiceSampleTapFn function, void* user) override;
  zoscResult SetPacbCallback(zoscVoiceSampleTapFn function, void* user) override;
  zoscResult SetOacbCallback(zoscVoiceSampleTapFn function, void* user) override;
  void SetActr(int32_t value) override { actr_ = value; }
  zoscResult AttachPlayer(zoscPlayer* player, uint32_t slot) override;
  zoscResult SetRegisterByte(uint32_t reg, uint8_t value) override;
  zoscResult SetRegisterInt(uint32_t reg, int32_t value) override;
  zoscResult SetRegisterFloat(uint32_t reg, float value) override;
  zoscResult SetSpeakerGain(uint32_t speaker, float db) override;
  zoscResult SetSpeakerLowPass(uint32_t speaker, float value) override;
  zoscResult SetSpeakerHighPass(uint32_t speaker, float value) override;
  zoscResult SetSendVolume(uint32_t busId, float db) override;
  zoscResult SetAttenuation(uint32_t graphId) override;
  zoscResult Refresh3D() override;
  zoscResult SetNeedsPlayer(bool needs) override;
  float GetEnergy() const override { return started_ ? energy_ : 0.0f; }
  float GetLevelDb() const override;
  int32_t GetPriority() const override;
  uint32_t GetPlayerLimitIndex() const override { return record_ != nullptr ? record_->limitIndex : 0; }
  zoscResult GetBankName(const char** out) override;
  int32_t GetBankId() const override;
  int32_t GetToneIndex() const override { return record_ != nullptr ? record_->toneIndex : -1; }
  zoscResult GetEffect(uint32_t index, zoscEffectSlot** out) override;
  void SetSgps(int32_t value) override;
  zoscResult SetStgs(uint32_t graphId) override;
  zoscResult SetEffectParamByte(uint32_t index, uint32_t offset, uint8_t value) override;
  zoscResult SetEffectParamInt(uint32_t index, uint32_t offset, int32_t value) override;
  zoscResult SetEffectParamFloat(uint32_t index, uint32_t offset, float value) override;

  // The output stage, called only from the update.
  void ApplySettings(uint32_t changed);
  void SetupOutputs();
  void Update3D();
  void FireMarkers(uint32_t position);
  void EvaluateGameParameters();

  // State the tests and the concrete voices read.
  const zoscToneDesc* Record() const { return record_; }
  zoscVoicePlayer* VoicePlayer() const { return player_; }
  const zoscParamBlock& Block() const { return block_; }
  const Fade& FadeState() const { return fade_; }
  const Glide& LowPassGlide() const { return lowPassGlide_; }
  const Glide& HighPassGlide() const { return highPassGlide_; }
  bool IsStarted() const { return started_; }
  bool IsKeyOnRequested() const { return keyOnRequested_; }
  bool IsPlayerStarted() const { return playerStarted_; }
  bool IsPlayerReleased() const { return playerReleased_; }
  bool IsStopMode() const { return stopMode_; }
  bool IsStolen() const { return stolen_; }
  bool IsVirtual() const { return virtual_; }
  bool IsDataReady() const { return dataReady_; }
  float VolumeDb() const { return volumeDb_; }
  float DistanceVolumeDb() const { return distanceVolumeDb_; }
  float DistanceRatio() const { return distanceRatio_; }
  uint32_t GroupCount() const { return groupCount_; }
  zoscGroup* GroupAt(uint32_t index) const { return index < groupCount_ ? groups_[index] : nullptr; }
  zoscPlayer* AttachedPlayer() const { return player3d_; }
  uint32_t SendOverrideCount() const { return overrideCount_; }
  uint32_t PendingSendCount() const { return pendingCount_; }
  const PendingSend& PendingSendAt(uint32_t index) const { return pending_[index]; }
  float SpeakerGain(uint32_t speaker) const { return speakerGains_[speaker]; }
  uint32_t DelayTicks() const { return delayTicks_; }
  uint32_t ActiveTicks() const { return activeTicks_; }
  uint32_t LastMarkerPosition() const { return lastMarker_; }

  // The conversions of the voice (32-bit float).
  static int32_t MsToTicks(float ms);
  static float FilterCutoff(float value);

 protected:
  // The end of KeyOff (stop false) and Stop (stop true) without the
  // stop-after-release request.
  void End(int32_t fadeMs, uint32_t curve, bool stop);
  // The once-only attach to the master group, the record's groups, the bank
  // and the default player.
  void Attach();
  bool IsLinksAttached() const { return linksAttached_; }
  void SetStopAfterRelease(bool value) { stopAfterRelease_ = value; }
  bool IsPrepareRequested() const { return prepareRequested_; }

  zoscVoicePlayer* player_ = nullptr;

 private:
  void StepFade(bool* stepped);
  void StepGlide(Glide& glide, uint32_t row);
  void ActiveStep();
  int32_t ReportedToneIndex() const;
  bool StartChecks();
  void Start();
  void Stopped();
  void Detach();
  void Contributions(bool first);
  zoscGroup* MasterGroup();
  zoscBus* SendBus(uint32_t busId) const;
  float GroupSendOffset(uint32_t busId) const;
  float OverrideDb(uint32_t busId, bool* found) const;
  void ResolveGameParameters(zoscGraph* graph);
  void SetContributor(uint32_t row, uint32_t contributor, float value);
  const zoscVariation& Variation() const;
  zoscToneOwner* Bank() const;

  // The sound record (not owned) and the source.
  const zoscToneDesc* record_ = nullptr;
  uint32_t sourceChannels_ = 1;
  // State.
  bool endRequested_ = false;
  zoscRelaxed<bool> finished_{false};
  bool prepareRequested_ = false;
  bool keyOnRequested_ = false;
  bool stopMode_ = false;
  // Read by handle queries on the client thread.
  zoscRelaxed<bool> started_{false};
  bool playerStarted_ = false;
  bool active_ = false;
  bool playerPlaying_ = false;
  bool firstCollectionDone_ = false;
  bool dataReady_ = false;
  bool prepareBegun_ = false;
  bool playerPrepared_ = false;
  bool looping_ = false;
  bool evaluated3d_ = false;
  bool linksAttached_ = false;
  bool playerAttached_ = false;
  bool stolen_ = false;
  bool panChanged_ = false;
  bool speakerLowPassChanged_ = false;
  bool speakerHighPassChanged_ = false;
  bool sendVolumesChanged_ = false;
  bool resourcesReleased_ = false;
  bool infoChanged_ = false;
  zoscRelaxed<bool> keyedOnOnce_{false};
  zoscRelaxed<bool> stopReported_{false};
  zoscRelaxed<bool> pausedSeen_{false};
  zoscRelaxed<bool> playerPlayingSeen_{false};
  zoscRelaxed<uint32_t> positionMsSeen_{0};
  bool playerReleased_ = false;
  bool stopAfterRelease_ = false;
  bool virtual_ = false;
  bool needsPlayer_ = false;
  bool firstPass_ = true;
  // Levels.
  float volumeDb_ = 0.0f;
  float energy_ = 0.0f;
  float distanceVolumeDb_ = 0.0f;
  float distanceRatio_ = 1.0f;
  float widthOffset_ = 0.0f;
  float directivityVolumeDb_ = 0.0f;
  // Players.
  zoscPlayer* player3d_ = nullptr;
  zoscPlayer* defaultPlayer_ = nullptr;
  uint32_t playerSlot_ = 0;
  // A player replaced after the voice attached itself: detached in the next
  // update so it can finish.
  zoscPlayer* replacedPlayer_ = nullptr;
  uint32_t replacedSlot_ = 0;
  zoscParamBlock5 block_;
  int32_t lastError_ = 0;
  // Cursor request.
  int32_t cursorValue_ = 0;
  int32_t cursorUnit_ = 0;
  bool cursorPending_ = false;
  uint32_t activeTicks_ = 0;
  uint32_t delayTicks_ = 0;
  zoscGroup* groups_[kMaxGroups] = {};
  uint32_t groupCount_ = 0;
  uint32_t attachedMask_ = 0;
  uint32_t startedMask_ = 0;
  zoscGroup* masterGroup_ = nullptr;
  bool masterJoined_ = false;
  bool masterStarted_ = false;
  uint32_t playerState_ = 0;
  int32_t actr_ = 0;
  // Resolved record objects (borrowed from the engine's lists).
  zoscChannelMap* channelMap_ = nullptr;
  zoscSpeakerSet* speakerSet_ = nullptr;
  zoscGraph* attenuation_ = nullptr;
  zoscGraph* effectGraphs_[kInsertEffects] = {};
  zoscRmic* directivity_ = nullptr;
  zoscGraph* gameGraph_ = nullptr;
  const void* gameEntry_ = nullptr;
  zoscGameParameterSet* gameVariables_[kGameParameterVariables] = {};
  uint32_t gameInput_ = 0;
  bool reevaluate_ = false;
  Fade fade_;
  uint32_t flags_ = 0;
  uint32_t lastMarker_ = 0;
  zoscVoiceRelay markerCallback_ = nullptr;
  void* markerUser_ = nullptr;
  Glide lowPassGlide_;
  Glide highPassGlide_;
  float speakerGains_[kSpeakers] = {1, 1, 1, 1, 1, 1, 1, 1};
  float speakerLowPass_[kSpeakers] = {1, 1, 1, 1, 1, 1, 1, 1};
  float speakerHighPass_[kSpeakers] = {1, 1, 1, 1, 1, 1, 1, 1};
  zoscEffectSlot* effects_[kInsertEffects] = {};
  int32_t binauralSlot_ = -1;
  int32_t ambisonicSlot_ = -1;
  SendOverride overrides_[kSendOverrides];
  uint32_t overrideCount_ = 0;
  bool positionSet_ = false;
  PendingSend pending_[kPendingSends];
  uint32_t pendingCount_ = 0;
  bool sendsSetUp_ = false;
};
