#pragma once
// The ghost settings screen: the ghost record of the save data (a
// character and the five rows of a player-setting window) edited in a
// working copy. The character comes from the customisation character
// window; decide asks before saving, cancel before discarding, and the
// tips button before returning to the default character. Saving copies the
// working record back and requests the automatic save.
//
// While the screen is open it runs seven states: 0 the character window, 1
// editing, 2 closing the setting window, 3 saving, 4 after decide, 5 after
// cancel, 6 return to default. A requested state starts on the next frame.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiSelectWindowApp;
struct kxSaveGhostSettings;

class kxUiCustomizeGhost : public kxUiCmnBase {
 public:
  enum GhostState : int32_t {
    kCharacter = 0,
    kEditing = 1,
    kClosingWindow = 2,
    kSaving = 3,
    kAfterDecide = 4,
    kAfterCancel = 5,
    kReturnToDefault = 6,
    kGhostStateCount = 7,
  };
  static constexpr int32_t kDefaultChara = 17;
  static constexpr uint32_t kCharacterBit = 0x8000u, kDefaultBit = 0x08u;

  kxUiCustomizeGhost();
  ~kxUiCustomizeGhost() override;

  // The base reset, state 1 requested, the working record read from the
  // save data, the setting window made and filled from it.
  void Open();
  // The character window and the working record go.
  void Release();
  // The setting window's values into the working record, then whether it
  // differs from the save data's ghost record; false without either.
  bool IsModified();

  int32_t GetGhostState() const { return current_; }
  int32_t GetCharaId() const { return charaId_; }
  int32_t GetHelpRow() const { return helpRow_; }
  kxUiSelectWindowApp* GetSettingWindow() const { return settingWindow_; }
  kxUiSelectWindowApp* GetCharaWindow() const { return charaWindow_; }
  kxUiSelectWindowApp* GetMessageBox() const { return messageBox_; }
  const kxSaveGhostSettings* GetRecord() const { return record_; }
  // The help text id of a setting-window row; null above row 4.
  static const char* RowHelpText(int32_t row);

 protected:
  void OnOpen() override;

 private:
  using Step = void (kxUiCustomizeGhost::*)();
  struct StateEntry {
    Step enter;
    Step frame;
  };
  static const StateEntry kStates[kGhostStateCount];

  void EnterCharacter();
  void FrameCharacter();
  void EnterEditing();
  void FrameEditing();
  void EnterClosingWindow();
  void FrameClosingWindow();
  void EnterSaving();
  void FrameSaving();
  void EnterAfterDecide();
  void FrameAfterDecide();
  void EnterAfterCancel();
  void FrameAfterCancel();
  void EnterReturnToDefault();
  void FrameReturnToDefault();

  void Request(int32_t state) { requested_ = state; }
  void OpenMessageBox(const char* textId);
  // -1 while the box is open (or there is none), else 1 for yes and 0 for
  // any other answer; the answered box is deleted.
  int32_t TakeMessageAnswer();
  void DeleteCharaWindow();
  void ShowRowHelp(int32_t row);
  void SetWindowBarsOpen(bool open);
  void CloseScreen();

  int32_t current_ = -1;
  int32_t requested_ = -1;
  kxUiSelectWindowApp* charaWindow_ = nullptr;
  kxUiSelectWindowApp* settingWindow_ = nullptr;
  kxUiSelectWindowApp* messageBox_ = nullptr;
  int32_t charaId_ = 1;
  int32_t pendingState_ = -1;
  int32_t helpRow_ = 0;
  kxSaveGhostSettings* record_ = nullptr;
};

// The player-setting window the screen edits (a character and rows 0 to 4:
// the appearance entry, its colour, two taunts and the win pose), defined
// beside the window. Created closed, not closing itself on a choice.
kxUiSelectWindowApp* kxCreateGhostSettingWindow();
// Rebuilds the rows for the character.
void kxGhostSettingSetCharacter(kxUiSelectWindowApp* window, int32_t charaId);
// Row 0 reads limited to the last appearance entry; writing row 0 limits
// row 1's colours.
int32_t kxGhostSettingGetRow(const kxUiSelectWindowApp* window, int32_t row);
void kxGhostSettingSetRow(kxUiSelectWindowApp* window, int32_t row, int32_t value);
