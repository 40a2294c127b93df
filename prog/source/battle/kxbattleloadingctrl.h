#pragma once
// The battle's loading control: brings every file of a battle into memory and
// builds the battle's managers step by step while a loading screen shows.
// First the colour textures of the four characters (so that their colours
// can be fixed), then the common battle files, the characters' models,
// motions, parameters and CPU patterns, the stage files and the battle user
// interface; then the duel set-up; finally it waits for the document
// manager to go idle, for a voice line to end and, online, for the opponent.
//
// The scenes that load a battle make one, call Start, call Update every
// frame and move on to the battle scene once `finished` is set. It fills the
// duel manager's four character file sets and the battle root's shared file
// lists ("StageFileLoader", "UiLoader", "BattleReloader").

#include <cstdint>

#include "kxfileloadset.h"
#include "kxtask.h"

class kxPlayer;
class kxCharaFileSet;
class kxNetBattleLoadSync;
class zokxFileLoadList;
class kxFileLoadListForUi;

// What a fighter's stage hook may add besides files: ten callbacks the
// battle's stage set-up would run; the loading control passes them empty.
struct kxStageLoadRequest {
  void (*callbacks[10])() = {};
};

class kxBattleLoadingCtrl : public kxTaskBase {
 public:
  // Hook tables are indexed by fighter id 0-110.
  static constexpr int32_t kHookCount = 111;
  static constexpr int32_t kColourGroup = 15;
  static constexpr int32_t kMotionGroup = 3;
  static constexpr int32_t kStageHeap = 10;
  // A voice still playing for less than this many seconds holds step 5.
  static constexpr float kVoiceWaitSeconds = 5.25f;
  static constexpr const char* kCommonFiles[7] = {
      "data/effect/ecmn.tgbin",
      "data/spc/0cmn01bod1.tgbin",
      "data/spc/1cmn01bod1.tgbin",
      "data/spc/Xcmn01prm.bin.tgbin",
      "data/spc/Xcmn02prm.bin.tgbin",
      "data/param/battle/SpeakingLineParam.bin.tgbin",
      "data/param/battle/CommandListParam.bin.tgbin",
  };

  // Per-fighter hooks that let single fighters add their own files.
  // Colour hook (step 1, before the colour set is requested):
  // (file set, opponent id, variant, stage id, colour, side, isSupport).
  using ColourHook = void (*)(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t colour,
                              int32_t side, int32_t isSupport);
  // File hook (step 2, after the fighter's own files):
  // (file set, opponent id, variant, stage id, side, isSupport).
  using FileHook = void (*)(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                            int32_t isSupport);
  // Stage hook (step 2): ("StageFileLoader", the control's load set, stage
  // id, request descriptor).
  using StageHook = void (*)(zokxFileLoadList* stageLoader, kxFileLoadSet* loadSet, int32_t stageId,
                             const kxStageLoadRequest& request);

  // The hook of fighter `id`; an id outside 0-110 (an online peer may send
  // any) takes the empty hook.
  static ColourHook GetColourHook(int32_t id);
  static FileHook GetFileHook(int32_t id);
  static StageHook GetStageHook(int32_t id);
  // Installs a fighter's hook (null restores the empty one); ids outside
  // 0-110 are refused.
  static bool SetColourHook(int32_t id, ColourHook hook);
  static bool SetFileHook(int32_t id, FileHook hook);
  static bool SetStageHook(int32_t id, StageHook hook);
  // Told of each side's fighter once the duel's sides are made (the
  // headless runs print them); null: nobody.
  using FighterObserver = void (*)(int32_t side, const kxPlayer* fighter);
  static void SetFighterObserver(FighterObserver observer);

  kxBattleLoadingCtrl();
  ~kxBattleLoadingCtrl() override;
  kxBattleLoadingCtrl(const kxBattleLoadingCtrl&) = delete;
  kxBattleLoadingCtrl& operator=(const kxBattleLoadingCtrl&) = delete;

  // Clears `finished`, makes the online battle-load synchroniser (in every
  // mode) and returns the result of its first update.
  int32_t Start();
  void StopSync();
  // One step of the loading; callers test `finished` afterwards.
  void Update();
  // Percent for the loading screen: 0-5 while the colours load, then 5-100
  // over the battle's own and the sound system's file lists.
  int32_t GetProgressPercent() const;
  // The stage and UI lists exist and are loaded, the four character file
  // sets are loaded and the sound loader is idle.
  bool AreFilesLoaded() const;
  // The first file of those lists whose load failed (damaged, of a wrong
  // kind, or missing), null while none has. A failed file never arrives: the
  // control then stops, `failed` is set, and the game leaves the battle
  // naming the file (kxGame::LeaveFailedBattleLoad) instead of waiting.
  const char* GetFailedPath() const;
  // Every file of those lists has ended its load (loaded, failed or
  // cancelled): no loader worker still writes into the battle's heaps.
  bool AreFileLoadsFinished() const;

  kxFileLoadSet& GetLoadSet() { return loadSet; }

  int32_t state = 0;
  int32_t stateEntered = 0;
  int32_t finished = 0;
  int32_t failed = 0;
  int32_t skipDuelSetup = 0;
  kxFileLoadSet loadSet;
  kxNetBattleLoadSync* loadSync = nullptr;
  int32_t voiceSlot = -1;

 private:
  void Advance();
  // False after leaving for a failed file, or while the files still load.
  bool FilesReady();
  void RequestColours();
  void RequestCommonFiles();
  void RequestCharacterFiles();
  void RequestStageFiles();
  void RequestUiFiles();
  void SetupDuel();
};

// The battle root's "DuelReturnType": its value, -1 when absent; Set
// stores it and returns 1, or 0 when the object is absent.
int32_t GetDuelReturnType();
int32_t SetDuelReturnType(int32_t value);
// The battle root's shared file lists, null when absent or of another type.
zokxFileLoadList* FindStageFileLoader();
kxFileLoadListForUi* FindUiLoader();
zokxFileLoadList* FindBattleReloader();
