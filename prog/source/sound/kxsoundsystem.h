#pragma once
// The game's sound system: the one object behind kxSndSys that plays every
// sound effect and positional sound. It owns 64 voice slots (one engine
// voice handle each), binds a request to the loaded bank that serves the
// sound id's bank, replaces the id by one of its variations, hands the play
// to the engine front (zokxSoundSys) and retires finished voices in its
// per-frame control step. It also keeps the bank load records, the sound
// name index and the variation table of each loaded bank slot.
//
// Fighters play from their control threads while the main thread may play
// or run the control step: every operation that takes, frees or reads a
// slot, or calls the engine front, holds the system's lock. The variation
// draws come from the system's own generator, never from the duel's.

#include <cstdint>

#include "api/zoschandle.h"
#include "math/zokxvector.h"
#include "sound/kxsndsys.h"
#include "sound/kxsoundtable.h"
#include "std/zokxmap.h"
#include "std/zokxthread.h"

// One voice slot.
struct kxSndSlot {
  int32_t soundId = -1;     // -1: free
  int32_t voiceIndex = -1;  // the slot's own index while in use
  int32_t pitch = 0;
  float volume = 0.0f;
  int32_t pausable = 0;
  int32_t positional = 0;
  zokxVector3 position{1.0f, 1.0f, 1.0f};
  int32_t owner = -1;
  int32_t group = -1;
  int32_t emitter = -1;  // the emitter number a voice asked for
  uint32_t pauseGroup = 0;
  int32_t stopRequested = 0;
  int32_t isNew = 0;
};

// A bank attached to a bank slot, kept until its release completed.
struct kxSndBankLoadRecord {
  char name[256] = {};
  char path[256] = {};
  int32_t spare = -1;
  zoscHandle* bank = nullptr;  // null: the record is free
  int32_t releaseRequested = 0;
  int32_t kind = -1;
  int32_t slot = -1;
};

// A player's voice banks (character id, two voice bank slots, the extra
// bank slot of the seven-slot group).
struct kxSndPlayerVoice {
  int32_t charaId = 0;
  int32_t voiceBanks[2] = {-1, -1};
  int32_t extraBank = -1;
};

// The fourteen banks' name lists (bank b's j-th name is sound id b << 12 |
// j); a null name or an empty one has no entry.
struct kxSndNameLists {
  static constexpr int32_t kBanks = 14;
  const char* const* names[kBanks] = {};
  int32_t counts[kBanks] = {};
};

// What the sound system reads of the running duel and the save; the game
// installs it. Every entry may be null: without a duel no record has a
// character, the game mode is -1 and the music byte reads 0.
struct kxSndDuelSource {
  // The character id of duel record `index` (0 and 1 the sides' fighters, 2
  // and 3 their support characters), -1 when the record has none.
  int32_t (*recordChara)(int32_t index) = nullptr;
  // The record's i32 flag that picks character 36's second special voices.
  int32_t (*recordFlag)(int32_t index) = nullptr;
  // The duel's game mode (-1 without a duel) and its human side.
  int32_t (*gameMode)() = nullptr;
  int32_t (*humanSide)() = nullptr;
  // The save's main-mode music byte.
  int32_t (*mainModeMusic)() = nullptr;
  // 1 while the player's fighter speaks from its second voice bank.
  int32_t (*secondVoiceBank)(int32_t player) = nullptr;
  // The stage state value of a side's fighter when it is character 43 of
  // its own fighter class (2 holds the stage sound effects), else -1.
  int32_t (*stageSeState)(int32_t side) = nullptr;
};

class kxSoundSystem : public kxSndSys {
 public:
  static constexpr int32_t kSlotCount = 64;
  static constexpr int32_t kLoadRecordCount = 32;
  static constexpr int32_t kBankSlotMaps = 16;
  static constexpr int32_t kPlayerVoiceCount = 4;
  static constexpr int32_t kInstanceLimitCount = 25;
  static constexpr int32_t kBankCount = 14;
  // The longest variation walk; a longer one plays nothing.
  static constexpr int32_t kMaxSubstitutionSteps = 64;

  kxSoundSystem();
  ~kxSoundSystem() override;
  kxSoundSystem(const kxSoundSystem&) = delete;
  kxSoundSystem& operator=(const kxSoundSystem&) = delete;

  // The factory kxSndSys::Create calls: constructs the system and runs
  // Initialize.
  static kxSndSys* Make();
  // The running system (null when the installed one is not this class).
  static kxSoundSystem* Get();
  // The "kxSndCtrl" frame task's step on the running system.
  static void CtrlTask();
  // The character id of a side's duel fighter, -1 without one (installed
  // by the game; without it no side has a fighter).
  using FighterSource = int32_t (*)(int32_t side);
  static void SetFighterSource(FighterSource source);
  // The duel and save values the music, voices and load sets read (copied).
  static void SetDuelSource(const kxSndDuelSource& source);
  static const kxSndDuelSource& DuelSource();
  // A duel record's character id, -1 without a source or a character.
  static int32_t DuelRecordChara(int32_t index);
  // Starts the engine front and the kit manager and resets the slots; false
  // when the engine front did not start (every play then finds no bank).
  bool Initialize();
  // 1 when the engine front exists and its engine is ready.
  static int32_t IsAudioAvailable();

  // ---- the interface's operations
  bool IsBgmPlaying(int32_t channel) const override { return IsVoiceChannelPlaying(channel); }
  void StopBgm(int32_t channel) override { StopVoiceChannel(channel); }
  void StopMainBgm() override;
  float GetVolumeFactor() const override { return volumes_[kMusic]; }
  int32_t GetRunningFlag() const override { return voiceLanguage_; }
  int32_t GetVoiceCueLength(const char* textId) const override { return GetMessageVoiceLength(textId); }
  int32_t PlayBgm(int32_t sheetId, int32_t cue, int32_t channel, float fadeMs) override {
    return PlayVoiceCue(sheetId, cue, channel, static_cast<int32_t>(fadeMs));
  }
  int32_t PlayCue(const char* cueName, int32_t channel, int32_t /*tag*/) override {
    return PlayVoiceLine(cueName, channel, -1);
  }
  bool IsCuePlaying(int32_t playback) const override { return IsPlaybackPlaying(playback); }
  bool IsPlaybackPlaying(int32_t playback) const override;
  void StopPlayback(int32_t playback) override;
  void SetVoiceLanguage(int32_t value) override { voiceLanguage_ = value; }
  int32_t GetGamePauseFlag() const override { return pauseState_; }
  float GetVolume(int32_t volume) const override;
  void SetVolume(int32_t volume, float value) override;
  void SetBgmVolume(float volume) override { SetMusicVolume(volume); }
  void SetSeVolume(float volume) override;
  void SetVoiceVolume(float volume) override;
  // The system pause's two halves: the kit's music players, then the
  // pausable slots of the current group and the kit's voice player.
  void PauseCategories() override { PauseMusicPlayers(true); }
  void ResumeCategories() override { PauseMusicPlayers(false); }
  void SetVoicesPaused(bool paused) override;

  int32_t Play(int32_t soundId, int32_t owner) override;
  int32_t PlayVolume(int32_t soundId, float volume, int32_t owner) override {
    return PlayWithVolume(soundId, volume, owner);
  }
  int32_t PlayEx(int32_t soundId, float pan, float volume, float pitch, int32_t owner) override {
    return PlayWithParams(soundId, pan, volume, static_cast<int32_t>(pitch), owner);
  }
  void PlayAt(int32_t soundId, const zokxVector3& position) override { PlayAt(soundId, &position, nullptr, 0, -1); }
  int32_t PlayAt(int32_t soundId, const zokxVector3& position, const void* unused, int32_t pitch,
                 int32_t owner) override {
    return PlayAt(soundId, &position, unused, pitch, owner);
  }
  void PlayAtMoving(int32_t soundId, const zokxVector3& position, const zokxVector3& velocity) override {
    PlayBetween(soundId, &position, &position, &velocity, 0);
  }
  void PlayFlat(int32_t soundId, float volume, int32_t /*param*/) override { PlayWithVolume(soundId, volume, -1); }
  int32_t PlayWithPitch(int32_t soundId, int32_t pitch, int32_t owner) override;
  void StopSlot(int32_t slot) override;
  void FadeOutSlot(int32_t slot, int32_t frames) override { StopSlotFade(slot, frames); }
  int32_t IsSlotDone(int32_t slot, int32_t soundId) const override;
  float GetVoicePlayTime(int32_t slot) const override { return GetSlotTime(slot); }
  int32_t FindSoundIdByName(const char* name) const override;
  bool AreLoadRecordsIdle() const override { return IsReleaseIdle() != 0; }
  bool IsLoadIdle() const override;
  void LoadBanks(int32_t set) override { CreateSoundSet(set); }
  void LoadSoundSet(int32_t set, int32_t argument, int32_t /*extra*/) override { LoadSoundSet(set, argument); }
  void GetFileLoadCounts(uint32_t* loaded, uint32_t* total) const override;
  void StopSideSounds(int32_t side, int32_t group) override;
  // A side's fighter voices, sounds and voice line pause (time stops keep
  // them going).
  void SetSideVoicePaused(int32_t side, bool paused) override { SetPlayerVoicesPaused(side, paused ? 1 : 0); }
  // Mutes or restores the sounding voices of side 0 or 1; a voice the side
  // starts while muted starts silent.
  void SetSideVoiceMute(int32_t side, int32_t on) override;
  // Every sound effect, the main music player and the three voice lines.
  void StopSoundsForDialog() override;
  // The battle's sound events, stage sound effects and lip sync.
  void StopBattlePlayers() override;
  // The stage sound effects of a set (-1 both) start again from their own
  // countdowns.
  void ResetStageSounds(int32_t side, int32_t record) override;
  // The battle bank's sound at a damage look's sound index: index i names
  // cue i of the "battle" list of the sound parameter file; -1 outside it.
  int32_t GetHitSoundId(int32_t index) const override;
  // A music id in one of the seven music request slots.
  bool IsBgmLoaded(int32_t musicId) const override;
  // A side's fighter sound with the caller's float parameter as its pan and
  // a volume (0-1), owned by the side; voice ids play from the side's voice
  // bank.
  int32_t PlaySideSound(int32_t soundId, int32_t side, int32_t variation, float pan, float volume,
                        int32_t flags) override;
  void StopSideSound(int32_t soundId, int32_t side) override;
  bool IsSideVoiceMuted(int32_t side) const { return (side == 0 || side == 1) && sideMuted_[side]; }

  // ---- plays: the slot (0-63), -1 when nothing was started
  // A positional play on the next rotating emitter; without a listener or a
  // position it is the plain play (owner -1).
  int32_t PlayAt(int32_t soundId, const zokxVector3* position, const void* unused, int32_t pitch, int32_t owner);
  // At the midpoint of a and b with a velocity (zero when null).
  int32_t PlayBetween(int32_t soundId, const zokxVector3* a, const zokxVector3* b, const zokxVector3* velocity,
                      int32_t pitch);
  // Volume 0-1 as gain 10^((1 - volume) * -2.25): 0 is -45 dB.
  int32_t PlayWithParams(int32_t soundId, float pan, float volume, int32_t pitch, int32_t owner);
  int32_t PlayWithVolume(int32_t soundId, float volume, int32_t owner);
  // A cue of the stage's effect bank (kind 1 slot 6).
  int32_t PlayStageSe(int32_t cue);
  // A cue of a player's extra bank, in the highest free slot; -1 when no
  // slot was free.
  int32_t PlayPlayerSe(int32_t player, int32_t charaId, int32_t cue);
  // Refreshes the listener; a playing sound is not moved (-1; 0 without 3D
  // or position).
  int32_t SetSoundPosition(int32_t slot, const zokxVector3* position, const zokxVector3* velocity);

  // ---- stops
  void StopSlotFade(int32_t slot, int32_t frames);
  void StopById(int32_t soundId, int32_t frames);
  void StopByOwner(int32_t owner);
  void StopByIdOwner(int32_t soundId, int32_t owner);
  void StopOwnerUngrouped(int32_t owner);
  void StopOwnerGroup(int32_t owner, int32_t group);
  void StopPlayerSe(int32_t player);
  void ReleaseBankSounds();
  void StopAll();

  // ---- music on the kit's three music players (the common cue sheet)
  static constexpr int32_t kMusicCueCount = 97;
  static constexpr int32_t kAppealVoice = 8339;
  // The kit's playback id; -1 without the kit or when the cue is already
  // requested on a player.
  int32_t PlayMusic(int32_t cue, int32_t player) override;
  int32_t IsMusicRequested(int32_t cue) const;
  int32_t GetMusicRequest(int32_t player) const { return player >= 0 && player < 3 ? musicCue_[player] : -1; }
  void StopMusicPlayer(int32_t player);
  void StopMusicPlayerNow(int32_t player);
  void StopMusic(int32_t player) override { StopMusicPlayerNow(player); }
  // A fade of the player to `gain` over `frames` frames; forget 1 clears its
  // request so that the same cue can start again.
  void FadeMusicPlayer(int32_t forget, float gain, int32_t frames, int32_t player);
  void PlaySceneBgm(int32_t situation, int32_t extra) override;
  // The battle theme of a side's character, -1 without one.
  static int32_t BattleMusicOfChara(int32_t chara);
  int32_t BattleMusicOfSide(int32_t side) const;
  int32_t FindMusicCueByName(const char* text) const;
  // The cutscene's music name (null: the story source's, empty: none).
  void PlayStoryMusic(const char* name) override;
  using StoryMusicSource = const char* (*)();
  static void SetStoryMusicSource(StoryMusicSource source);
  void StopAllSound();
  void StopMusicAndVoices();
  void StopSoundForNetwork();
  // The appeal voice and the fighter ducking of fighters by character id
  // (`chara`) and player index; the appeal starts on the animation whose
  // name holds "_dem_appeal_03_st".
  void StartAppealVoice(int32_t player, int32_t chara, const char* anmName);
  void StopAppealVoice(int32_t player);
  int32_t IsAppealVoiceActive() const;
  // An appeal voice or a ducking fighter holds the music down (with music
  // volume above 0).
  bool MusicDucked() const;
  void DuckMusicForFighter(int32_t chara);
  void RestoreMusicForFighter(int32_t chara) override;
  void SwitchSoundSet(int32_t set) override { UnloadSoundSet(set); }
  // The event "FailPlayMusicUtility": side 1's theme on music player 0.
  void OnFailPlayMusic();

  // ---- character voices (bank 2 ids, 8192 + cue)
  kxSndPlayerVoice* FindVoiceRecord(int32_t chara);
  void SetVoiceRecordCharacter(int32_t record, int32_t chara);
  void SetVoiceRecordBank(int32_t record, int32_t bank, int32_t slot);
  void SetVoiceRecordExtra(int32_t record, int32_t slot);
  void ResetVoiceRecords();
  // The voice bank slot of player 0-3's record, -1 outside.
  int32_t GetPlayerVoiceBank(int32_t player) const;
  // Bank slot 0 of record owner + 2 (owner -1: no owner), -1 outside.
  int32_t GetSupportVoiceBank(int32_t owner) const;
  int32_t PlayVoice(int32_t voiceId, int32_t player, int32_t defaultBank, const zokxVector3* position);
  int32_t PlayVoiceEx(int32_t voiceId, int32_t player, int32_t defaultBank, float pan, float volume, int32_t pitch);
  int32_t PlaySupportVoice(int32_t voiceId, int32_t player, int32_t defaultBank, const zokxVector3* position);
  int32_t PlaySupportVoiceEx(int32_t voiceId, int32_t player, int32_t defaultBank, float pan, float volume,
                             int32_t pitch);
  int32_t IsVoiceGroupBusy(int32_t voiceId, int32_t owner, int32_t group) const;
  int32_t RemapSupportCall(int32_t voiceId, int32_t player) const;
  void PlayCostumeSound(int32_t chara, int32_t costume, uint32_t key, const zokxVector3& position);
  void SetPlayerVoicesPaused(int32_t player, int32_t flag);
  void StopPlayerVoices(int32_t player, int32_t group);
  void PausePlayerSe(int32_t player);
  void ResumePlayerSe(int32_t player);
  // The interface's fighter voice calls.
  // The fighters' third argument is the default bank slot.
  int32_t PlayVoice(int32_t voiceId, int32_t side, int32_t defaultBank, const zokxVector3& position) override {
    return PlayVoice(voiceId, side, defaultBank, &position);
  }
  int32_t PlayVoiceFlat(int32_t voiceId, int32_t side, int32_t /*variation*/, float /*parameter*/, float volume,
                        int32_t /*flags*/) override {
    return PlayVoiceEx(voiceId, side, -1, 0.0f, volume, 0);
  }
  int32_t PlayGhaCue(int32_t side, int32_t charaId, int32_t kind) override;
  int32_t PlaySupportVoice(int32_t voiceId, int32_t side, const zokxVector3& position) override {
    return PlaySupportVoice(voiceId, side, -1, &position);
  }
  // Lip sync of a kit voice line on a side's fighter, on the preview's
  // character (the lip-sync manager's preview character; the side is not
  // read), and the end of a side's line.
  void StartLipSync(int32_t side, int32_t sheetId, int32_t cue, int32_t playback) override;
  void StartPreviewLipSync(int32_t side, int32_t sheetId, int32_t cue, int32_t playback) override;
  void StopLipSync(int32_t side) override;
  void SetSideSoundPaused(int32_t side, bool paused) override { SetPlayerVoicesPaused(side, paused ? 1 : 0); }
  // A side's voices of the tagged group stop (with a 30-frame fade).
  void CutSideVoices(int32_t side, int32_t tag) override {
    if (side == 0 || side == 1) StopOwnerGroup(side, tag);
  }
  void StopSideVoices(int32_t side) override { StopPlayerVoices(side, -1); }
  void PlayFloorSound(int32_t chara, int32_t costume, uint32_t floorAttribute, const zokxVector3& position) override {
    PlayCostumeSound(chara, costume, floorAttribute & 0xF0F0F0u, position);
  }

  // The sound test's players on the kit's music players and voice player.
  int32_t PlayBgmCue(int32_t music, int32_t player) override { return PlayMusic(music, player); }
  void StopBgmSlot(int32_t player) override { StopMusicPlayer(player); }
  int32_t GetBgmPlayerStatus(int32_t kind, int32_t player) const override;
  void ResumeAllPlayers() override { PauseEngine(false); }
  void PauseVoicePlayer() override { PauseVoicePlayer(true); }
  void ResumeVoicePlayer() override { PauseVoicePlayer(false); }
  float GetCueLength(int32_t kind, int32_t cue, int32_t sheet) const override {
    return static_cast<float>(GetCueMilliseconds(kind, cue, sheet)) * 0.001f;
  }
  void ResumeCuePlaybacks() override {
    for (int32_t channel = 0; channel < kVoiceChannels; ++channel) PauseVoiceChannel(channel, 0);
  }

  // ---- queries
  int32_t IsIdActive(int32_t soundId) const;
  float GetSlotTime(int32_t slot) const;
  kxSndSlot GetSlot(int32_t slot) const;
  // The engine voice of a slot (its pause and play state).
  const zoscHandle& GetVoiceHandle(int32_t slot) const { return handles_[ValidSlot(slot) ? slot : 0]; }
  int32_t GetPlayerSeSlot(int32_t player) const { return player == 0 || player == 1 ? playerSeSlot_[player] : -1; }

  // ---- the control step
  void Ctrl();
  void UpdateSlots();
  // Gives the engine screen 0's camera as the listener; 0 when there is no
  // current camera (nothing positional plays then).
  int32_t UpdateListener();
  // 1 refused; the id's instance count against its maximum (marks the
  // lowest live instance to stop when the maximum is reached).
  int32_t CheckInstanceLimit(int32_t soundId);

  // ---- ids and banks
  static int32_t GetSoundBank(int32_t soundId) { return (soundId >> 12) & 0xFFFF; }
  // Binds `handle` to the bank that serves the id (after variation) and
  // writes the cue; the bank slot, 0 for ids of no bank group, -1 when the
  // bank is not loaded or the variation plays nothing.
  int32_t BindBank(int32_t soundId, int32_t* cue, zoscHandle* handle);
  // Under the lock: a free slot for the sound with its bank bound (bank, cue
  // and bank slot filled); -1 when the instance limit, the bank or the
  // slots refuse it.
  int32_t ReservePlaySlot(int32_t soundId, zoscHandle* bank, int32_t* cue, int32_t* bankSlot);
  int32_t ResolveSoundId(int32_t kind, int32_t slot, int32_t soundId);
  int32_t GetVoiceGroup(int32_t kind, int32_t slot, int32_t soundId) const;
  void BuildSoundNameIndex(const kxSndNameLists& lists);
  void ClearSoundNameIndex();
  // Attaches the nub chunk `chunkName` of a loaded tgbin document.
  void LoadBankChunk(const char* path, const char* chunkName, int32_t kind, int32_t slot);
  // Loads the bank into the slot and keeps a load record; with every record
  // in use nothing is loaded (a bank that could never be released).
  void AttachBank(const void* payload, int32_t kind, int32_t slot, const char* chunkName, const char* path,
                  uint32_t size);
  void UnloadBank(int32_t kind, int32_t slot);
  void UnloadBankGroup(int32_t kind);
  void ReleaseUnloadedBanks();
  int32_t IsBankPresent(int32_t kind, int32_t slot) const;
  int32_t HasBankNamed(const char* name) const;
  int32_t IsReleaseIdle() const;
  void ResetLoadRecords();
  const kxSndBankLoadRecord& GetLoadRecord(int32_t index) const { return loadRecords_[index]; }
  const kxSoundTable::Table* GetSlotTable(int32_t kind, int32_t slot) const;
  // Binds a variation table to a voice (kind 2) or effect (kind 3) bank
  // slot in place of the one its bank's name chose (tests' own tables).
  void BindSlotTable(int32_t kind, int32_t slot, const kxSoundTable::Table* table);

  // ---- volumes (0-1, clamped) and pauses
  enum VolumeIndex : int32_t { kMaster = 0, kMusic = 1, kEffects = 2, kVoice = 3 };
  static constexpr int32_t kAnyOwner = -0x7FFFFFFF;
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  float GetMusicVolume() const { return volumes_[kMusic]; }
  // The active, pausable slots whose pause group shares a bit with the
  // current one (and, with an owner, of that owner).
  void PauseSlots() { PauseSlotsWhere(kAnyOwner, true); }
  void ResumeSlots() { PauseSlotsWhere(kAnyOwner, false); }
  void PauseOwner(int32_t owner) { PauseSlotsWhere(owner, true); }
  void ResumeOwner(int32_t owner) { PauseSlotsWhere(owner, false); }
  void PauseMusicPlayers(bool pause);
  // Pauses or resumes one slot's voice; slots outside 0-63 or free are
  // ignored.
  void PauseSlot(int32_t slot, bool pause);
  void PauseVoicePlayer(bool pause);
  // Every kit player and the engine's counted pause.
  void PauseEngine(bool pause);
  // The cutscene player's pause / the battle pause.
  void PauseAllSound() override;
  void ResumeAllSound() override;
  void PauseGameSound();
  void ResumeGameSound();

  // ---- load sets
  static constexpr int32_t kPathBytes = 256;
  static constexpr int32_t kStageRowCount = 19;
  // The stage table's row of a stage key, -1 for none.
  static int32_t FindStageRow(uint32_t stageKey);
  // The stage sound name of a row ("stage_1_yekcastle_snd"), null for a row
  // without one or outside the table.
  static const char* StageSoundName(int32_t row);
  // The distance factor of the stages' curve.
  static float StageDistanceFactor();
  // 1 selects a character's second special voices ("_spl2").
  static int32_t SpecialVoiceVariant(int32_t chara, int32_t opponent, uint32_t stageKey, int32_t sideFlag);
  // A sound file's path without extension (empty when the kind, character
  // or text has none) into `buffer` (kPathBytes); the voice kinds answer 1
  // with voice language 0, else 0.
  int32_t BuildSoundPath(int32_t kind, int32_t id, char* buffer, int32_t index) const;
  // The same with ".tgbin" appended to a path that is not empty.
  int32_t BuildSoundFilePath(int32_t kind, int32_t id, char* buffer, int32_t index) const;
  // Requests a set's files (0 common, 1 battle with a stage key, 10 a
  // character's); -1 for set 10 with a character without a row.
  int32_t LoadSoundSet(int32_t set, int32_t argument);
  // Attaches a set's banks once every file of the list is loaded.
  void CreateSoundSet(int32_t set);
  // The battle set's voice banks of the four duel records.
  void CreateVoiceBanks();
  void UnloadSoundSet(int32_t set);
  // Every bank group and table; the file list is cleared once every
  // released bank is gone (a bank's image lies in its file).
  void UnloadAllSoundSets();
  int32_t GetStageKey() const { return stageKey_; }
  // The kit's configuration "qel.acf" with 20 voice sheet slots / the kit
  // stopped and emptied, its configuration unregistered.
  void RegisterSoundConfiguration();
  void ResetKitSound();
  static constexpr int32_t kVoiceSheetSlots = 20;

  // ---- the kit's voice sheets and voice channels
  static constexpr int32_t kVoiceSheetIdMax = 75;
  static constexpr int32_t kVoiceChannels = 3;
  // Mode 0 the common cue sheet; mode 1 voice sheet id (0-75) into a slot
  // (-1: its default slot).
  void LoadVoiceSheet(int32_t mode, int32_t id, int32_t slot) override;
  void LoadStandardVoiceSheets();
  void UnloadStandardVoiceSheets();
  void UnloadVoiceSheetSlot(int32_t kind, int32_t slot) override;
  int32_t GetVoiceSheet(int32_t slot) const;
  int32_t GetVoiceSheetSlot(int32_t id) const override;
  int32_t FindVoiceSheetByCueName(const char* name) const;
  // The kit's playback id; 0 without the kit, -1 when the sheet is not in a
  // slot. Channels 0-2 record the playback and the pause group.
  int32_t PlayVoiceCue(int32_t id, int32_t cue, int32_t channel, int32_t fadeMs);
  int32_t PlayVoiceCueByName(int32_t id, const char* name, int32_t channel, int32_t fadeMs);
  int32_t PlayVoiceLine(const char* name, int32_t channel, int32_t fadeMs);
  // Channels 1 and 2 their playback; any other the whole voice player.
  bool IsVoiceChannelPlaying(int32_t channel) const;
  void StopVoiceChannel(int32_t channel);
  void PauseVoiceChannel(int32_t channel, int32_t pause);
  uint32_t GetVoiceChannelPlayback(int32_t channel) const {
    return channel >= 0 && channel < kVoiceChannels ? voiceChannels_[channel] : 0;
  }
  int32_t GetCueMilliseconds(int32_t kind, int32_t cue, int32_t id) const;
  // The length of the voice line a message record names (its voice sheet
  // and cue), 0 for a text the tables do not hold.
  int32_t GetMessageVoiceLength(const char* textId) const;

  // A file's release once its bank died (the sound file loader's); null
  // releases nothing.
  using FileRelease = void (*)(const char* path);
  void SetFileRelease(FileRelease release) { fileRelease_ = release; }
  kxSndLcg& Generator() { return lcg_; }
  kxSndPlayerVoice& PlayerVoice(int32_t index) { return playerVoices_[index]; }
  uint32_t GetPauseGroup() const override { return pauseGroup_; }
  void SetPauseGroup(uint32_t group) override { pauseGroup_ = group; }
  void SetPauseState(int32_t state) { pauseState_ = state; }

 private:
  void PauseSlotsWhere(int32_t owner, bool pause);
  // The lowest (or, from the top, highest) free slot; -1 when none is.
  int32_t FreeSlot(bool fromTop) const;
  void FillSlot(int32_t slot, int32_t soundId, int32_t pitch, float volume, int32_t owner);
  // The voice play core: the bank slot's cue at a gain (positional on a
  // fixed emitter when a position and a listener exist).
  int32_t PlayVoiceCore(int32_t voiceId, int32_t player, int32_t bankSlot, int32_t group, int32_t emitter,
                        const zokxVector3* position, float gain);
  int32_t PlayVoiceParams(int32_t voiceId, int32_t player, int32_t bankSlot, float pan, float volume, int32_t pitch);
  void AisacRamp(float from, float to);
  void ResetSlot(kxSndSlot& slot);
  int32_t PlayRequest(int32_t soundId, float gain, float pan, int32_t pitch, float slotVolume, int32_t owner);
  static bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }

  float volumes_[4] = {0.3f, 1.0f, 1.0f, 1.0f};  // master, music, effects, voice
  int32_t voiceLanguage_ = 0;
  int32_t playerSeSlot_[2] = {-1, -1};
  uint32_t playerSeGroup_[2] = {1, 1};
  int32_t musicCue_[7] = {-1, -1, -1, -1, -1, -1, -1};
  int32_t stageKey_ = -1;
  int32_t voiceSheets_[kVoiceSheetSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t pauseState_ = 0;
  uint32_t pauseGroup_ = 1;
  kxSndSlot slots_[kSlotCount];
  zoscHandle handles_[kSlotCount];
  zokxMap<uint32_t, int32_t> nameIndex_;
  kxSoundTable table_;
  const kxSoundTable::Table* voiceMaps_[kBankSlotMaps] = {};
  const kxSoundTable::Table* effectMaps_[kBankSlotMaps] = {};
  mutable zokxCriticalSection lock_;
  kxSndBankLoadRecord loadRecords_[kLoadRecordCount];
  kxSndPlayerVoice playerVoices_[kPlayerVoiceCount];
  kxSndLcg lcg_;
  FileRelease fileRelease_ = nullptr;
  bool started_ = false;
  bool clearFilesWhenReleased_ = false;
  uint32_t voiceChannels_[kVoiceChannels] = {};
  uint32_t voiceChannelGroups_[kVoiceChannels] = {1, 1, 1};
  bool sideMuted_[2] = {false, false};
};
