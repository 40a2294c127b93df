#pragma once
// The character select screen in its least form: opened by its host scene
// (scene 21), it closes at once with the result 22 and leaves the duel
// setting's members as they are, so a battle is fought with the members
// the mode set up.

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"

class kxUiBattleSelectChar : public kxUiCmnBase {
 public:
  static constexpr int32_t kDecidedResult = 22;

  // Default characters of the two sides and the excluded support pairs.
  static constexpr int32_t kDefaultChara[2] = {17, 42};
  // The screen's file list has room for this many files.
  static constexpr uint32_t kFileListSize = 256;

  kxUiBattleSelectChar(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                       int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleSelectChar() override;

  // The state dispatch and the elements' control, then the preload.
  void Ctrl() override;

  // ---- the roster grid (kxuibattleselectcharroster.cpp)
  // The characters that can be selected: every selectable row's id.
  void BuildAvailableSet();
  // One entry per grid index of the roster stage: the id when available,
  // 0 for a character that exists but is not available, -1 for none.
  void BuildGrid();
  int32_t IsCharaAvailable(int32_t charaId) const;
  // -1 outside the grid; with fullRoster the stage's own arrangement.
  int32_t GetGridChara(int32_t gridIndex, int32_t fullRoster) const;
  // The first grid index showing the id; 0 when none does.
  int32_t FindGridIndex(int32_t charaId, int32_t fullRoster) const;
  // Whether a fighter may take that support character.
  static bool IsExcludedSupportPair(int32_t charaId, int32_t supportId);
  // The screen's loader file list (also used before the screen exists);
  // 0 without a list.
  static int32_t ListFiles(kxFileLoadListForUi* list);
  // Requests a grid entry's portrait, name plate and support portrait.
  void RequestCharaFiles(int32_t entry);
  // One step of the background preload of every grid entry's files.
  void PreloadStep();
  kxFileLoadListForUi& GetFiles() { return files_; }
  const zokxVector<int32_t>& GetGrid() const { return grid_; }
  int32_t IsPreloadDone() const { return preloadDone_[0] != 0 && preloadDone_[1] != 0 ? 1 : 0; }
  int32_t GetPreloadIndex() const { return preloadIndex_; }

  // The open and close presentation (2: none).
  void SetOpenCloseKind(int32_t kind) { openCloseKind_ = kind; }
  int32_t GetOpenCloseKind() const { return openCloseKind_; }
  // Whether the screen shows its tutorial pages.
  void SetHelpSwitch(bool on) { helpSwitch_ = on; }
  bool GetHelpSwitch() const { return helpSwitch_; }

 protected:
  void OnOpen() override;

 private:
  int32_t openCloseKind_ = 0;
  bool helpSwitch_ = false;
  kxFileLoadListForUi files_;
  zokxVector<int32_t> available_;  // ascending
  zokxVector<int32_t> grid_;
  int32_t preloadStarted_ = 0;
  int32_t preloadDone_[2] = {0, 0};
  int32_t preloadIndex_ = 0;
};
