#pragma once
// Lip sync: while a character speaks, its mouth follows the line. A lip-sync
// file ("disc:data/sound/LipSync/" + sound name + "_lip.tgbin") holds one
// binary chunk per voice line, named like the line, of timed keys that name
// a mouth animation (little-endian: an i16 key count, then keys of 40 bytes:
// f32 seconds, a 32-byte animation id name, f32 blend). As the line plays,
// every key whose time has come plays its animation as the speaker's mouth
// animation. Four players: for player index 0 and 1, kind 0 follows a kit
// voice line (its playing time) and kind 1 an engine voice (frames times the
// truncated milliseconds per frame).
//
// The fighters' models are reached through the game's model operations
// (installed with the sound's battle readers); without them no mouth moves.

#include <cstdint>

// What lip sync does with a speaker's model (the model is opaque here).
struct kxSndLipSyncModelOps {
  // The model of player index 0-1's fighter, null without a fighter; *held
  // is set to 1 while the fighter is in hit stop, time-stopped, inactive or
  // without its model flag (nothing advances then).
  void* (*fighterModel)(int32_t player, int32_t* held) = nullptr;
  // Plays the animation of an animation id name (column 0 of the model's
  // table) as the mouth animation with a blend value and records its id as
  // the model's current mouth animation; false when the name is unknown or
  // the model lacks the animation.
  bool (*playMouth)(void* model, const char* anmIdName, int32_t blend) = nullptr;
  bool (*isMouthRunning)(void* model) = nullptr;
  void (*stopMouth)(void* model) = nullptr;
  // The character id of player index 0-1's fighter, -1 without one.
  int32_t (*fighterChara)(int32_t player) = nullptr;
};

struct kxSndLipSyncKey {
  static constexpr int32_t kBytes = 40;
  static constexpr int32_t kNameBytes = 32;
  virtual ~kxSndLipSyncKey() = default;
  virtual void Reset() {}
  float time = 0.0f;
  char anmName[kNameBytes + 1] = {};
  float blend = 0.0f;
};

class kxSndLipSyncPlayer {
 public:
  static constexpr int32_t kTextBytes = 64;
  virtual ~kxSndLipSyncPlayer();
  // 1 at once when the same chunk of the same file is loaded; 0 and
  // finished when the document or the chunk is absent. Only whole keys
  // inside the chunk load, none for a negative count.
  virtual int32_t Load(const char* path, const char* chunk);
  // Replaces the keys with those of a lip-sync chunk's payload: only the
  // whole keys inside `size` bytes, none for a negative count.
  void ReadKeys(const uint8_t* data, uint32_t size);
  virtual void Clear();
  // Every key pending again, frame counter 0, not finished.
  void Rearm();
  void Step(const kxSndLipSyncModelOps& ops, void* defaultModel);
  void Finish(const kxSndLipSyncModelOps& ops);

  int32_t GetCount() const { return count_; }
  const kxSndLipSyncKey* GetKey(int32_t index) const;
  bool IsPending(int32_t index) const;

  int32_t loaded = 0;
  int32_t finished = 0;
  int32_t player = 0;
  int32_t kind = 0;
  int32_t reference = -1;  // the kit playback id (kind 0) or the voice slot (kind 1)
  int32_t frameCounter = 0;

 private:
  bool IsPlaying() const;
  void Apply(const kxSndLipSyncModelOps& ops, void* model, const kxSndLipSyncKey& key) const;

  kxSndLipSyncKey** keys_ = nullptr;
  int32_t* pending_ = nullptr;
  int32_t count_ = 0;
  char chunk_[kTextBytes] = {};
  char path_[kTextBytes] = {};
};

class kxSndLipSync {
 public:
  static constexpr int32_t kPlayers = 4;  // player x 2 + kind

  static kxSndLipSync* Create();
  static void Destroy();
  virtual ~kxSndLipSync();

  // Player 0..1, kind 0..1; null outside.
  kxSndLipSyncPlayer* CreatePlayer(int32_t player, int32_t kind);
  void DeletePlayer(int32_t player, int32_t kind);
  void DeleteAll();
  int32_t LoadPlayer(int32_t player, int32_t kind, const char* path, const char* chunk);
  kxSndLipSyncPlayer* GetPlayer(int32_t player, int32_t kind) const;
  void Update();

  // The customisation preview's model, used for a player index without a
  // fighter (null none).
  void* defaultModel = nullptr;
  // The character the preview shows (-1 none), whose lines it speaks.
  int32_t previewChara = -1;

  static void SetModelOps(const kxSndLipSyncModelOps& ops);
  static const kxSndLipSyncModelOps& ModelOps();

 private:
  static bool Valid(int32_t player, int32_t kind) { return player >= 0 && player < 2 && kind >= 0 && kind < 2; }
  kxSndLipSyncPlayer* players_[kPlayers] = {};
};

kxSndLipSync* GetLipSyncManager();
// Lip sync of a kit voice line (voice sheet id, cue) for player index 0-1's
// fighter; 1 when started.
int32_t StartLineLipSync(int32_t player, int32_t sheetId, int32_t cue, int32_t playback);
// The same for a character without a fighter, on player 0.
int32_t StartCharacterLineLipSync(int32_t charaId, int32_t sheetId, int32_t cue, int32_t playback);
// Lip sync of an engine voice (bank and bank slot are not read); 1.
int32_t StartVoiceLipSync(int32_t player, int32_t bank, int32_t bankSlot, int32_t cue, int32_t voiceSlot);
