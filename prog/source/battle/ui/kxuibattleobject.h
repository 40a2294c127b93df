#pragma once
// The base of every screen object of the battle head-up display. On top of
// the game's screen base it keeps numbered part slots (a part animation
// played once, or looped for a number of updates, with an optional sound,
// then parked in a fixed visibility), a flag word that the battle flow sets
// once the match is decided, reach to both sides' fighters and support
// characters, and element creators that attach children by position only.
//
// It also names the user-interface files of a battle: the common battle
// layouts and, per side, the files named after the fighter's and the
// support character's codes, which the battle loading requests so that
// every battle object can build its elements without waiting.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxFileLoadListForUi;
class kxFileLoadSet;
class kxPlayer;
class kxSupportChara;
class kxUiFontApp;
struct kxEventRecord;

// One part slot (a static table of the subclass). Frames are UI frames at
// 30 a second; 0 or less takes the default named per field.
struct kxUiBattlePartSlot {
  int32_t part;             // index into the object's part array
  int32_t visibleAfterEnd;  // visibility the part keeps when the slot ends
  int32_t startFrame;       // single play: first frame (default 0)
  int32_t endFrame;         // single play: last frame (default the end)
  int32_t loopStartFrame;   // looped play: range start (default 0)
  int32_t loopEndFrame;     // looped play: range end (default the end)
  int32_t sound;            // sound id played at the start, -1 none
};

class kxUiBattleObject : public kxUiObjectBase {
 public:
  // UI time units per UI data frame (3000 a second, 30 frames a second).
  static constexpr int32_t kUnitsPerFrame = 100;
  static constexpr const char* kFollowMode = "pos_only";
  static constexpr const char* kCommonFile = "data/ui/duel/btl_cmn.tgbin";
  static constexpr const char* kCommonTextFile = "data/ui/duel/LANG/btl_cmn_txt.tgbin";
  // The common files every battle loads, in the order they are requested.
  static constexpr const char* kCommonFiles[9] = {
      "data/ui/duel/btl_cmn.tgbin",
      "data/ui/duel/LANG/btl_cmn_txt.tgbin",
      "data/ui/duel/gion/gion.tgbin",
      "data/param/battle/gion/gion.bin.tgbin",
      "data/ui/btlsel/vs/vs.tgbin",
      "data/ui/btlsel/vs/LANG/vs_txt.tgbin",
      "data/ui/duel/btn/PLAT/btl_cmn_btn.tgbin",
      "data/ui/duel/btl_cmn_130.tgbin",
      "data/ui/duel/LANG/btl_cmn_txt_170.tgbin",
  };
  static constexpr const char* kTrialTutorialFile = "data/ui/trial/tutorial/2013_02_tutorial.tgbin";
  static constexpr const char* kOnlineFile = "data/ui/online/online_cmn.tgbin";
  // Size of the path buffers the path makers print into.
  static constexpr int32_t kPathSize = 128;

  kxUiBattleObject();
  kxUiBattleObject(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask);
  // Releases everything, the slot counters included.
  ~kxUiBattleObject() override;

  // The screen step, then UpdateAll(0).
  void Ctrl() override;
  // Nothing: objects that build on demand put their build here.
  void ResetState() override {}
  // The screen's release, then the slot counters.
  void ReleaseAll() override;

  // The creators attach by position only, whatever mode they are asked for.
  kxUiAnm* CreateAnmPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                         const char* attachNode, kxUiObject* parent, const char* followMode) override;
  kxUiClump* CreateClumpPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                             const char* attachNode, kxUiObject* parent, const char* followMode) override;
  kxUiSprite* CreateSpritePart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                               const char* attachNode, kxUiObject* parent, const char* followMode) override;
  kxUiTexture* CreateTexturePart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                 const char* attachNode, kxUiObject* parent, const char* followMode) override;

  // Opens or closes an object; nothing here (the battle UI manager opens
  // and closes the whole HUD).
  virtual void Notify(int32_t open, int32_t immediate) {
    (void)open;
    (void)immediate;
  }
  // Starts a slot: a single play for frames 0 or less, else a loop that
  // runs for exactly `frames` updates. Returns the part, or null for a slot
  // outside the table (nothing changes) or a missing part (the slot's bit is
  // still set, and the next update clears it).
  virtual kxUiObject* ShowPart(int32_t slot, int32_t frames);
  // 1 once the match is decided, 0 when a battle begins.
  virtual void SetFlags(int32_t value) { flags_ = value; }
  // Keeps a subclass's slot table and makes one counter per slot; nothing
  // without a table or for a count of 0 or less.
  void AllocSlots(const kxUiBattlePartSlot* table, int32_t count);
  // UpdateSlot for every slot in order.
  virtual void UpdateAll(int32_t arg);
  // Ends a running slot once its part is hidden, finished or its loop count
  // is used up; nothing for a slot that is not running.
  virtual void UpdateSlot(int32_t slot);

  int32_t GetFlags() const { return flags_; }
  uint32_t GetActiveMask() const { return activeMask_; }
  // True while the flag word is set; otherwise when the side's fighter is
  // held by the other side's time stop (false for a side without one).
  bool IsSideFrozen(int32_t side) const;

  // The running duel's fighter and support character of side 0 or 1; null
  // when empty or without a duel.
  static kxPlayer* GetSidePlayer(int32_t side);
  static kxSupportChara* GetSideSupport(int32_t side);
  // The save record's 32-bit option word at byte `offset` of its battle
  // options (practice switches); `fallback` (the word's reset value)
  // without a save record, without the option section or for an offset
  // outside it.
  static int32_t ReadSaveOptionWord(int32_t offset, int32_t fallback);
  // The depth every battle object gives its root part.
  static float GetDefaultDepth() { return 100.0f; }

  // The per-character files, printed into `out` (kPathSize characters);
  // "LANG" and "PLAT" are replaced by the file system's path tokens.
  static void MakeCutinPath(char* out, const char* code);
  static void MakeBattleCharPath(char* out, const char* code);
  static void MakeGionParamPath(char* out, const char* code);
  static void MakeGionPath(char* out, const char* code);
  static void MakeNamePath(char* out, const char* code);
  static void MakeSupportSelectPath(char* out, const char* code);
  static void MakeBattleSupportPath(char* out, const char* code);
  static void MakeBattleCharTextPath(char* out, const char* code);

  // The character code of the side's cut-in file: the code of the side's
  // character in the duel settings (null without one).
  static const char* GetCutinCharaCode(int32_t side);
  // The controller label of a side's name plate: 0 player, 1 computer, 2
  // computer against computer, 3 the other player of a tournament duel.
  // With `fromSettings` the duel settings tell who is computer-controlled,
  // otherwise the fighters' active computer controllers.
  static int32_t GetSideControllerLabel(int32_t side, int32_t fromSettings);

  // Requests every file of a battle's HUD on both lists: the common files
  // (and the tutorial and online layouts the mode needs), then each side's
  // per-character files that exist. Nothing unless both lists are given.
  static void AddBattleUiFiles(kxFileLoadListForUi* uiList, kxFileLoadSet* loadSet);
  // Adds the path to both lists when the file exists; a missing file is
  // skipped quietly. Returns whether it was added.
  static bool AddIfExists(kxFileLoadListForUi* uiList, kxFileLoadSet* loadSet, const char* path);

 protected:
  // A text element of the game's common font made in the object's heap and
  // kept in its element list: white, anchored at `anchor` (0-8), glyphs
  // `size` square, ruby and outline off, following `node` of `parent` in
  // `followMode` when a parent is given. Null when it cannot be made.
  kxUiFontApp* AddTextElement(int32_t anchor, float size, kxUiObject* parent, const char* node, const char* followMode);
  // Every event the framework dispatches goes to `onEvent` with this object
  // as its owner, until StopListening or the destruction; nothing without
  // an event manager, and one registration at a time.
  using EventFunction = void (*)(void* owner, const kxEventRecord* event);
  void ListenToEvents(EventFunction onEvent);
  void StopListening();

  const kxUiBattlePartSlot* slotTable_ = nullptr;
  int32_t* slotCounters_ = nullptr;
  int32_t slotCount_ = 0;
  uint32_t activeMask_ = 0;
  int32_t flags_ = 0;

 private:
  void FreeSlotCounters();

  int32_t listening_ = 0;
};
