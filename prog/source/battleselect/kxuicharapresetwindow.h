#pragma once
// The character select's preset window of one side: the three presets of
// the save data, each with its fighter's and support character's faces.
// The player moves between them and loads one, stores the selection into
// one or deletes one, each after a yes / no confirmation. The character
// select reads the result once the window has closed and loads or stores
// the preset itself. Without save data every preset is empty and nothing
// can be stored or deleted.

#include <cstdint>

#include "system/ui/cmn/kxuiwindowapp.h"

class kxPadInput;
class kxUiAnm;
class kxUiBattleSelectChar;
class kxUiClump;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiSelectWindowApp;
struct kxBattleSelectMember;

class kxUiCharaPresetWindow : public kxUiWindowApp {
 public:
  static constexpr int32_t kPresets = 3;
  // The keys the window names: back, confirm, store and delete.
  static constexpr int32_t kKeys = 4;
  // The pending action.
  static constexpr int32_t kNoAction = -1, kLoad = 0, kDelete = 1, kStore = 2;
  static constexpr uint32_t kButtonStore = 0x8000, kButtonDelete = 0x1000;
  static constexpr uint32_t kUp = 0x10, kDown = 0x40;

  kxUiCharaPresetWindow();
  ~kxUiCharaPresetWindow() override;

  // The frame, the bars and the faces for the side; the screen answers
  // which characters can be selected.
  void Setup(int32_t side, const kxUiBattleSelectChar* screen);
  // The pad reader the window reads.
  void SetInput(kxPadInput* pad) { pad_ = pad; }
  // Opens on preset 0 for the members the side has chosen (count of them),
  // closing the host's key help while a confirmation is open.
  void Activate(const kxBattleSelectMember* fighters, const kxBattleSelectMember* supports, int32_t count,
                kxUiKeyHelpApp* hostKeyHelp);
  // The faces made again from the save data's presets.
  void RefreshFaces();

  // Results once the window has closed: the decided action (load or
  // store), the preset, and whether a delete changed the presets (taken
  // once).
  int32_t GetDecidedAction() const { return decided_ != 0 ? action_ : kNoAction; }
  // The same, taken once.
  int32_t TakeDecidedAction() {
    const int32_t action = GetDecidedAction();
    decided_ = 0;
    return action;
  }
  // Opening or open.
  bool IsShowing() const {
    const int32_t phase = kxUiTransition::GetPhase();
    return phase == kOpening || phase == kOpened;
  }
  int32_t GetCurrent() const { return current_; }
  bool TakeChanged() {
    const bool changed = changed_ != 0;
    changed_ = 0;
    return changed;
  }
  int32_t GetSide() const { return side_; }
  int32_t GetOwnerSide() const { return ownerSide_; }
  int32_t GetPendingAction() const { return action_; }
  kxUiSelectWindowApp* GetConfirm() const { return confirm_; }
  // The text id of the open confirmation (null without one).
  const char* GetConfirmTextId() const { return confirm_ != nullptr ? confirmTextId_ : nullptr; }
  // The main and support characters of a preset (0: none); all 0 without
  // save data.
  static void ReadPreset(int32_t index, int32_t* main, int32_t* support);
  kxUiAnm* GetFace(int32_t preset, int32_t support) const { return faces_[support != 0 ? 1 : 0][preset]; }
  // The title and the texts of the keys the window names (null for a key
  // it does not show).
  const kxUiFontApp* GetTitle() const { return title_; }
  const kxUiFontApp* GetKeyText(int32_t key) const { return key >= 0 && key < kKeys ? keyTexts_[key] : nullptr; }

 protected:
  void OnCtrl() override;
  void OnDraw() override;
  void OnClosingEntered() override;
  void ReleaseParts() override;

 private:
  void HighlightBars();
  void BuildKeys();
  void RefreshKeyIcons();
  void OpenConfirm(const char* textId, int32_t action);
  void CloseConfirm();
  void Decide();
  kxUiAnm* MakeFace(int32_t charaId, const char* node);

  int32_t side_ = 0;
  int32_t ownerSide_ = 0;
  int32_t current_ = 0;
  int32_t action_ = kNoAction;
  int32_t decided_ = 0;
  int32_t changed_ = 0;
  const kxUiBattleSelectChar* screen_ = nullptr;
  kxPadInput* pad_ = nullptr;
  kxUiKeyHelpApp* hostKeyHelp_ = nullptr;
  kxUiSelectWindowApp* confirm_ = nullptr;
  const char* confirmTextId_ = nullptr;
  // The window's frame, and the title on it.
  kxUiClump* panel_ = nullptr;
  kxUiFontApp* title_ = nullptr;
  kxUiClump* keyIcons_[kKeys] = {};
  kxUiFontApp* keyTexts_[kKeys] = {};
  kxUiAnm* bars_[kPresets] = {};
  kxUiAnm* faces_[2][kPresets] = {};
  // The members the side has chosen: (fighter, support) ids.
  int32_t chosen_[4][2] = {};
  int32_t chosenCount_ = 0;
};
