#pragma once
// The notice of one received reward (a character, a gallery item, a
// customisation piece, a title) or of a special message: a common menu
// window with a one-line message, a reward icon with a sparkling effect and
// the reward's name in yellow, or, for a character, the character's cut-in
// picture in place of the icon. Owners keep one window, and for each notice
// set the message, the icon kind and the reward text (or a cut-in), open
// the window, and show the next notice once it has closed. Confirm closes
// it.

#include <cstdint>
#include <string>

#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxfileloadlistforui.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;

class kxUiRewardNoticeWindow : public kxUiWindowApp {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kLayoutNode = "dmy_cmn_reward_layout";
  static constexpr const char* kIconNode = "cmn_reward_icon";
  static constexpr const char* kEffectInNode = "cmn_reward_eff_in";
  static constexpr const char* kEffectLoopNode = "cmn_reward_eff_loop";
  // Icon kinds: below 0 none, 0-7 the icon's frame, 8 frame 4, 100 a
  // character's cut-in.
  static constexpr int32_t kNoIcon = -1;
  static constexpr int32_t kCharacterPicture = 100;
  // A reward text this wide or wider wraps, except in Japanese.
  static constexpr float kWrapWidth = 1024.0f;
  static constexpr int32_t kDecideSound = 1;

  kxUiRewardNoticeWindow();
  kxUiRewardNoticeWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                         int32_t drawPriority, uint32_t drawMask);
  ~kxUiRewardNoticeWindow() override;

  // The window's frame and message, then the reward layout, icon, effect
  // and reward text.
  void CreateParts(int32_t unused, const char* file, const char* node) override;
  // The window's parts, then the cut-in files.
  void ReleaseParts() override;
  // The message line; with fit set the window is sized to it.
  void SetMessageText(const char* text, int32_t fit) { SetMessage(text, fit); }
  void SetIcon(int32_t kind);
  // The reward's name, the window widened to it.
  void SetRewardText(const char* text);
  // The cut-in of the character with this code in place of the icon, shown
  // once its file has loaded.
  void SetCutIn(const char* code);
  // Starts the opening.
  void OpenNotice() { kxUiTransition::Open(); }

  kxUiAnm* GetLayout() const { return layout_; }
  kxUiAnm* GetIcon() const { return icon_; }
  kxUiAnm* GetEffect() const { return effect_; }
  kxUiFontApp* GetRewardText() const { return rewardText_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  const std::string& GetPendingCutIn() const { return pendingCutIn_; }
  const kxFileLoadListForUi& GetCutInFiles() const { return cutInFiles_; }
  // The icon's frame of a kind (0-7 as given, 8 as 4).
  static int32_t GetIconFrame(int32_t kind) { return kind == 8 ? 4 : kind; }

 protected:
  void OnCtrl() override;
  void OnOpenRequested() override;
  void OnOpenedEntered() override;
  void OnClosingEntered() override;
  void OnCloseRequested() override;

 private:
  bool IconShown() const;
  void ForgetNoticeParts();

  kxUiAnm* layout_ = nullptr;
  kxUiAnm* icon_ = nullptr;
  kxUiAnm* effect_ = nullptr;
  kxUiFontApp* rewardText_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxFileLoadListForUi cutInFiles_;
  std::string pendingCutIn_;
};
