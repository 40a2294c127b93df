#pragma once
// The character viewer's overlay while a model is shown: two panels with
// the character's name, the costume label and the pose's name, a title
// plate, a key-help bar with the way back, and the control guide window
// listing seven control lines. A pad button (0x1000) or a click toggles
// the whole overlay: while it is shown only a click on "BtnVisible" hides
// it, while it is hidden any click shows it again.

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiKeyHelpApp;
class kxUiScrollFontApp;

// The control guide: seven lines in a select window at the screen's lower
// right, each with its own colour.
class kxUiManualWindowCharViewer : public kxUiSelectWindowApp {
 public:
  static constexpr int32_t kLines = 7;
  static const char* const kLineTextIds[kLines];
  static constexpr const char* kTitleTextId = "modelv_padh000";
  // The lines stand this far in from the window's left and right edges.
  static constexpr float kLineInset = 30.0f;

  kxUiManualWindowCharViewer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                             int32_t drawPriority, uint32_t drawMask);
  ~kxUiManualWindowCharViewer() override;

  void Setup();
  void Layout() override;
  // The line colours to the list.
  void ApplyLineColours();
  void SetLineColour(int32_t line, const float* rgba);
  const float* GetLineColour(int32_t line) const { return line >= 0 && line < kLines ? lineColours_[line] : nullptr; }
  const std::vector<std::string>& GetLines() const { return lines_; }
  // A guide text with its stick icon turned into the left stick's.
  static std::string LineText(const char* textId);

 private:
  float colourStore_[kLines][4];
  const float* lineColours_[kLines];
  std::vector<std::string> lines_;
};

class kxUiMenuCharViewerPreview : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/gallery/gallery.tgbin";
  static constexpr uint32_t kToggleBit = 0x1000;
  static constexpr int32_t kPoseLine = 3, kColourLine = 4;
  static constexpr int32_t kPoseCount = 6;
  static constexpr int32_t kSoundCursor = 0;
  static constexpr float kDarkGrey[4] = {0.25f, 0.25f, 0.25f, 1.0f};

  kxUiMenuCharViewerPreview(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                            int32_t drawPriority, uint32_t drawMask);
  ~kxUiMenuCharViewerPreview() override;
  // With the viewer's task names, set up; null when memory ran out.
  static kxUiMenuCharViewerPreview* Create();

  void Setup();
  void Release();
  // 0 open, 1 close; other values change nothing.
  void RequestOpenClose(int32_t kind) override;
  void SetInputEnabled(int32_t on) override;

  void ShowPoseName(int32_t pose);
  void SetPoseCount(int32_t count);
  void SetColourCount(int32_t count);
  // Both panels' animations ended (a missing panel counts as ended).
  int32_t ArePanelsDone() const;
  // The name of a pose of the current entry's model (empty without one).
  static std::string PoseName(int32_t pose);
  // The costume label's text id of the current entry.
  static std::string CostumeTextId();

  kxUiManualWindowCharViewer* GetGuideWindow() const { return guideWindow_; }
  kxUiScrollFontApp* GetTitleText() const { return titleText_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiScrollFontApp* GetNameText() const { return nameText_; }
  kxUiScrollFontApp* GetCostumeText() const { return costumeText_; }
  kxUiScrollFontApp* GetPoseText() const { return poseText_; }
  int32_t IsOverlayShown() const { return overlayShown_; }
  int32_t GetToggleKeyEntry() const { return toggleKeyEntry_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  kxUiAnm* Panel(int32_t i) const;
  void PlayPanels(float speed, bool fromStart);
  void ApplyLineColour(int32_t line);

  int32_t panelParts_[2] = {0, 1};
  kxUiManualWindowCharViewer* guideWindow_ = nullptr;
  kxUiScrollFontApp* titleText_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiScrollFontApp* nameText_ = nullptr;
  kxUiScrollFontApp* costumeText_ = nullptr;
  kxUiScrollFontApp* poseText_ = nullptr;
  int32_t toggleKeyEntry_ = 0;
  int32_t overlayShown_ = 1;
};
