#pragma once
// The game sound system as the shell uses it: the three music players, the
// main player's stop, the volume factor and the running flag, the length of a
// text's voice cue, the overall and category volumes, and the pause of
// playback while the application is suspended. The sound front end installs
// its instance (or a factory that Create calls); while none is installed the
// calls find no sound.

#include <cstdint>

struct zokxVector3;

class kxSndSys {
 public:
  static constexpr int32_t kBgmPlayerCount = 3;

  // Volumes: the overall volume and three category volumes (0-1).
  enum Volume : int32_t { kVolumeOverall = 0, kVolumeCategory0, kVolumeCategory1, kVolumeCategory2 };
  static constexpr int32_t kVolumeCount = 4;

  virtual ~kxSndSys() = default;
  static kxSndSys* GetInstance();
  static void SetInstance(kxSndSys* instance);
  // Creates the singleton through the installed factory (nothing without
  // one); Destroy deletes the instance Create made (the factory allocates it
  // with new); an instance installed with SetInstance stays.
  using Factory = kxSndSys* (*)();
  static void SetFactory(Factory factory);
  static void Create();
  static void Destroy();

  virtual bool IsBgmPlaying(int32_t player) const = 0;
  virtual void StopBgm(int32_t player) = 0;
  // Stops music player 0 and resets its slot to -1.
  virtual void StopMainBgm() = 0;
  virtual float GetVolumeFactor() const = 0;
  virtual int32_t GetRunningFlag() const = 0;
  // Length in milliseconds of the voice cue of a text's message record.
  virtual int32_t GetVoiceCueLength(const char* textId) const = 0;

  // The volume and pause operations below do nothing in this base; the
  // sound front end overrides them.
  virtual float GetVolume(int32_t /*volume*/) const { return 1.0f; }
  virtual void SetVolume(int32_t /*volume*/, float /*value*/) {}
  // The music, sound-effect and voice volumes (0-1, clamped by the sound
  // system) and the voice language the save options carry.
  virtual void SetBgmVolume(float /*volume*/) {}
  virtual void SetSeVolume(float /*volume*/) {}
  virtual void SetVoiceVolume(float /*volume*/) {}
  virtual void SetVoiceLanguage(int32_t /*value*/) {}
  // Pause or resume the playback categories and the middleware sound
  // manager's music players.
  virtual void PauseCategories() {}
  virtual void ResumeCategories() {}
  // Pause or resume the voice players, the sound slots of pausable
  // categories and the middleware sound manager's second player group.
  virtual void SetVoicesPaused(bool /*paused*/) {}
  // Pause or resume the voice player of one duel side (0 or 1).
  virtual void SetSideVoicePaused(int32_t /*side*/, bool /*paused*/) {}
  // The cutscene player's pause of all sound and its resume.
  virtual void PauseAllSound() {}
  virtual void ResumeAllSound() {}
  // Before a system-level dialog (a lost connection, a lost peer) and when
  // online play is left: the sound that must not go on under it stops.
  virtual void StopSoundsForDialog() {}
  virtual void StopAllSound() {}
  // Set while the game itself has paused sound (the pause menus).
  virtual int32_t GetGamePauseFlag() const { return 0; }
  // The pause group (a bit mask) recorded with every sound started from now
  // on; the pause operations act only on the sounds that share a bit with
  // it. 1 from the start; a fighter that stops time sets 2 for the length
  // of its stop and 1 again at its end. The base keeps none.
  virtual void SetPauseGroup(uint32_t /*group*/) {}
  virtual uint32_t GetPauseGroup() const { return 1; }

  // Plays a sound id (option -1: the default player); the voice slot it
  // took (0-63), -1 when nothing was started (the base starts nothing).
  virtual int32_t Play(int32_t /*soundId*/, int32_t /*option*/) { return -1; }
  // The same at a volume (0-1).
  virtual int32_t PlayVolume(int32_t /*soundId*/, float /*volume*/, int32_t /*option*/) { return -1; }
  // Play with pan, volume (0-1) and pitch; the plain Play until the sound
  // back end places and pitches menu sounds.
  virtual int32_t PlayEx(int32_t soundId, float /*pan*/, float /*volume*/, float /*pitch*/, int32_t tag) {
    return Play(soundId, tag);
  }
  // A named voice cue on a voice channel: its playback id, 0 when it does
  // not play.
  virtual int32_t PlayCue(const char* /*cueName*/, int32_t /*channel*/, int32_t /*tag*/) { return 0; }
  // The super-attack cue of a duel side (kind 1 at the strike's hit, 2 for
  // an extended cinematic): cue kind + 26 of the side's voice bank, at 0.65
  // of full volume for character 92. Its voice slot, -1 when none plays
  // (the base plays none).
  virtual int32_t PlayGhaCue(int32_t /*side*/, int32_t /*charaId*/, int32_t /*kind*/) { return -1; }
  // After a super attack lets its opponent go: the music a fighter (by
  // character id) held down comes back (the base keeps no music).
  virtual void RestoreMusicForFighter(int32_t /*chara*/) {}
  // The cue is being prepared or played.
  virtual bool IsCuePlaying(int32_t /*playbackId*/) const { return false; }
  // True when the sound loader has no bank load in progress.
  virtual bool IsLoadIdle() const { return true; }
  // Loads a set of sound banks (0: the common bank); nothing unless the
  // sound system is in its normal state.
  virtual void LoadBanks(int32_t /*set*/) {}
  // The sound id registered under a name, -1 when the name index holds none
  // (the base has no index).
  virtual int32_t FindSoundIdByName(const char* /*name*/) const { return -1; }
  // A music number on a music player (0-2); its playback, -1 when nothing
  // was started. Stopping a music player ends its music at once. The base
  // plays nothing.
  virtual int32_t PlayMusic(int32_t /*music*/, int32_t /*player*/) { return -1; }
  virtual void StopMusic(int32_t /*player*/) {}

  // The cutscenes' voice sheets and story music. A voice sheet of a kind
  // (1: the cutscene's) goes to `slot`, or with -1 to the slot the sound
  // parameter file gives it; the slot that holds the sheet, -1 when none
  // does; releasing a slot of a kind. The base loads and plays nothing.
  virtual void LoadVoiceSheet(int32_t /*kind*/, int32_t /*sheetId*/, int32_t /*slot*/) {}
  virtual int32_t GetVoiceSheetSlot(int32_t /*sheetId*/) const { return -1; }
  virtual void UnloadVoiceSheetSlot(int32_t /*kind*/, int32_t /*slot*/) {}
  virtual void PlayStoryMusic(const char* /*name*/) {}

  // The battle's per-side sound (side 0 or 1; other sides do nothing):
  // stops the side's music player and, with a 30-frame fade, its sounds of
  // `group` (groups 10 and 11 for -1) and its other side sounds.
  virtual void StopSideSounds(int32_t /*side*/, int32_t /*group*/) {}
  // Stops the side's voices with a 30-frame fade.
  virtual void StopSideVoices(int32_t /*side*/) {}
  // Mutes (1) or restores (0) the voices of side 0 or 1; other sides do
  // nothing. The base plays no voices.
  virtual void SetSideVoiceMute(int32_t /*side*/, int32_t /*on*/) {}
  // Plays a sound id at a 3D position.
  virtual void PlayAt(int32_t /*soundId*/, const zokxVector3& /*position*/) {}
  // Flat play at a volume (0-1) with a play parameter, for the sounds a
  // fighter plays while a presentation holds the camera; the base plays
  // the id on the default player.
  virtual void PlayFlat(int32_t soundId, float /*volume*/, int32_t /*param*/) { Play(soundId, -1); }
  // The battle's hit-sound table: the sound id at a damage look's sound
  // index, -1 when the table has none (the base has no table).
  virtual int32_t GetHitSoundId(int32_t /*index*/) const { return -1; }
  // The same for a source moving by `velocity` per duel step (the Doppler
  // shift of a moving source); the base plays it as a still one.
  virtual void PlayAtMoving(int32_t soundId, const zokxVector3& position, const zokxVector3& /*velocity*/) {
    PlayAt(soundId, position);
  }
  // A character voice spoken for `side` at a position; its voice slot, -1
  // when none plays (the base plays none).
  virtual int32_t PlayVoice(int32_t /*voiceId*/, int32_t /*side*/, int32_t /*mode*/, const zokxVector3& /*position*/) {
    return -1;
  }

  // The battle's sound loading and music. The base loads and plays nothing.
  // False while any of the sound loader's 32 load records is busy.
  virtual bool AreLoadRecordsIdle() const { return true; }
  // Loads a sound set: mode 1 with a stage id is the battle set of the
  // stage; (6, -1, -1) the other set the battle requests.
  virtual void LoadSoundSet(int32_t /*mode*/, int32_t /*stageId*/, int32_t /*extra*/) {}
  // Switches the active sound set (1 the menus' set).
  virtual void SwitchSoundSet(int32_t /*set*/) {}
  // The play time in seconds of the voice in a slot (0-63), -1 when the
  // slot plays nothing.
  virtual float GetVoicePlayTime(int32_t /*slot*/) const { return -1.0f; }
  // Loaded and total entries of the sound file load list.
  virtual void GetFileLoadCounts(uint32_t* loaded, uint32_t* total) const {
    *loaded = 0;
    *total = 0;
  }
  // Starts or stops the music of a situation (14 battle start, 15 match
  // over, 17 end presentation, 18 leaving the battle).
  virtual void PlaySceneBgm(int32_t /*situation*/, int32_t /*extra*/) {}
  // Whether a music id is in one of the seven music slots (the base holds
  // no music).
  virtual bool IsBgmLoaded(int32_t /*musicId*/) const { return false; }
  // Stops the battle's sound players.
  virtual void StopBattlePlayers() {}

  // Starts a cue of a music sheet on music player 0-2 (fade -1: the
  // default fade); music id 0 plays the cue of the sound list mapped from 0
  // (the battle's jingles). Its play handle, -1 when nothing plays.
  virtual int32_t PlayBgm(int32_t /*musicId*/, int32_t /*cue*/, int32_t /*player*/, float /*fade*/) { return -1; }
  // Resets the stage sound effects of a side (-1 both).
  virtual void ResetStageSounds(int32_t /*side*/, int32_t /*argument*/) {}
  // A side's fighter sounds for the battle presentation: pause or resume
  // them all (side 0 or 1), play one with a float parameter, a volume and
  // flags (its slot, -1 when none plays), stop one. The base plays none.
  virtual void SetSideSoundPaused(int32_t /*side*/, bool /*paused*/) {}
  virtual int32_t PlaySideSound(int32_t /*soundId*/, int32_t /*side*/, int32_t /*variation*/, float /*parameter*/,
                                float /*volume*/, int32_t /*flags*/) {
    return -1;
  }
  virtual void StopSideSound(int32_t /*soundId*/, int32_t /*side*/) {}

  // Lip sync of a spoken line's voice (a music player's play handle): on the
  // duel fighter of a side, on the customisation preview's character, and
  // its end on a side. The base animates nothing.
  virtual void StartLipSync(int32_t /*side*/, int32_t /*musicId*/, int32_t /*cue*/, int32_t /*handle*/) {}
  virtual void StartPreviewLipSync(int32_t /*side*/, int32_t /*musicId*/, int32_t /*cue*/, int32_t /*handle*/) {}
  virtual void StopLipSync(int32_t /*side*/) {}

  // Voice slots and music playbacks, as the stage gimmicks keep them. The
  // play calls answer the voice slot (0-63) or -1; the base plays nothing.
  // A sound id at a world position with a pitch and an owner tag (-1 none);
  // the third argument is not read.
  virtual int32_t PlayAt(int32_t /*soundId*/, const zokxVector3& /*position*/, const void* /*unused*/,
                         int32_t /*pitch*/, int32_t /*owner*/) {
    return -1;
  }
  virtual int32_t PlayWithPitch(int32_t /*soundId*/, int32_t /*pitch*/, int32_t /*owner*/) { return -1; }
  // Stops a slot's voice at once; slots outside 0-63 are ignored.
  virtual void StopSlot(int32_t /*slot*/) {}
  // Stops a slot's sound with a fade over `frames` frames; slots outside
  // 0-63 are ignored.
  virtual void FadeOutSlot(int32_t /*slot*/, int32_t /*frames*/) {}
  // 1 when the slot lies outside 0-63, is free, or (id not -1) holds
  // another sound id; else 0. Without sound every slot is done.
  virtual int32_t IsSlotDone(int32_t /*slot*/, int32_t /*soundId*/) const { return 1; }
  // A playback handle of PlayBgm is preparing or playing.
  virtual bool IsPlaybackPlaying(int32_t /*handle*/) const { return false; }
  virtual void StopPlayback(int32_t /*handle*/) {}

  // Fighter voices and floor sounds. A flat voice of a side (no position);
  // its voice slot, -1 when none plays. The floor-sound table plays the
  // sound a character (costume) makes on a floor attribute at a position.
  // Cutting a side's voices stops its speaking lines tagged `tag` and the
  // other voices it is playing. The base plays and cuts nothing.
  virtual int32_t PlayVoiceFlat(int32_t /*voiceId*/, int32_t /*side*/, int32_t /*variation*/, float /*parameter*/,
                                float /*volume*/, int32_t /*flags*/) {
    return -1;
  }
  virtual void PlayFloorSound(int32_t /*charaId*/, int32_t /*costume*/, uint32_t /*floorAttribute*/,
                              const zokxVector3& /*position*/) {}
  virtual void CutSideVoices(int32_t /*side*/, int32_t /*tag*/) {}
  // A support character's voice of a side at a position; its voice slot,
  // -1 when none plays (the base plays none).
  virtual int32_t PlaySupportVoice(int32_t /*voiceId*/, int32_t /*side*/, const zokxVector3& /*position*/) {
    return -1;
  }

  // The sound test's players. A music number of the common cue sheet on a
  // music player (its playback, -1 when nothing was started); the player's
  // stop, which forgets its number; the status of a player of a kind (0
  // music: 0 stopped, 1 preparing, 2 playing, 3 ended); every kit player
  // and the engine's counted pause released; the cue (voice) player paused
  // and resumed; a cue's length in seconds (kind 1 the voice sheets, 0
  // without one); the recorded voice playbacks of the current pause group
  // resumed. The base plays nothing and every player is stopped.
  virtual int32_t PlayBgmCue(int32_t /*music*/, int32_t /*player*/) { return -1; }
  virtual void StopBgmSlot(int32_t /*player*/) {}
  virtual int32_t GetBgmPlayerStatus(int32_t /*kind*/, int32_t /*player*/) const { return 0; }
  virtual void ResumeAllPlayers() {}
  virtual void PauseVoicePlayer() {}
  virtual void ResumeVoicePlayer() {}
  virtual float GetCueLength(int32_t /*kind*/, int32_t /*cue*/, int32_t /*sheet*/) const { return 0.0f; }
  virtual void ResumeCuePlaybacks() {}
};

// 0 without a sound system.
int32_t GetVoiceCueLength(const char* textId);
// True without a sound system.
bool IsSoundLoadIdle();
// Nothing without a sound system.
void LoadSoundBanks(int32_t set);
// -1 without a sound system.
int32_t FindSoundIdByName(const char* name);
// The music number of a music name; -1 while no music name index exists.
int32_t FindMusicIdByName(const char* name);
// The battle's sound calls; without a sound system they do nothing, the
// load records are idle, no voice plays (-1) and the file list is empty.
bool AreSoundLoadRecordsIdle();
void LoadSoundSet(int32_t mode, int32_t stageId, int32_t extra);
// Gives back a set a mode loaded. The sets stay loaded for now (the sound
// system keeps what it loaded until it loads another set): nothing.
void UnloadSoundSet(int32_t set);
void SwitchSoundSet(int32_t set);
// -1 for a slot outside 0-63.
float GetVoicePlayTime(int32_t slot);
void GetSoundFileLoadCounts(uint32_t* loaded, uint32_t* total);
void PlaySceneBgm(int32_t situation, int32_t extra);
void StopBattleSoundPlayers();
// Nothing without a sound system.
void ResetStageSounds(int32_t side, int32_t argument);
