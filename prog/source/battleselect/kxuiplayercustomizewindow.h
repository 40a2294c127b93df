#pragma once
// The small preview panel beside a player setting window: what the current
// row selects, either the costume or colour (a picture with title and
// description) or the three parts of a taunt or victory preset (line,
// motion, sound effect). The setting window creates, places, shows and
// fades it.

#include <cstdint>

#include "std/zokxstring.h"
#include "system/ui/kxuiobjectbase.h"

class kxUiFontApp;
class kxUiScrollFontApp;
class kxUiSprite;
struct zokxVector3;

class kxUiPlayerCustomizeWindow : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/btlsel/csel/csel.tgbin";
  static constexpr const char* kWindowNode = "csel_info_window00";
  static constexpr const char* kIconNode = "csel_customize_icon00";
  static constexpr const char* kPictureFileFormat = "data/ui/customize/img_costume/medal_img_costume_%s.tgbin";
  static constexpr const char* kPictureFormat = "medal_img_costume_%s%s%s";
  enum Part : int32_t { kPanel = 0, kRow0 = 1, kRow1 = 2, kRow2 = 3, kPartCount = 4 };
  // Frames of the middle row's motion icon.
  static constexpr int32_t kTauntIconFrame = 3;
  static constexpr int32_t kVictoryIconFrame = 1;

  kxUiPlayerCustomizeWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                            int32_t drawPriority, uint32_t drawMask);
  ~kxUiPlayerCustomizeWindow() override;

  void Ctrl() override;
  void Draw() override;
  // Resets the state word and builds every element once.
  void ResetState() override { Build(); }
  void Build();

  void Show(int32_t flag);
  void HidePicture();
  void ShowBody(int32_t flag);
  void ShowRows(int32_t flag);
  void SetTargetAlpha(float alpha) { targetAlpha_ = alpha; }
  void SetPosition(const zokxVector3& position);
  void ShowCostume(const char* code, int32_t costumeId, int32_t colourIndex, int32_t specialBase);
  void ShowColour(const char* code, int32_t costumeId, int32_t colourIndex, int32_t specialBase);
  void ShowTaunt(const char* code, int32_t preset);
  void ShowVictory(const char* code, int32_t preset);
  void ShowNothing();
  void SetRowTexts(const char* row0, const char* row1, const char* row2);
  void LoadPicture(const char* format, const char* code, const char* suffix, const char* colourPart);
  // Moves the opacity one step toward the target (5 a second).
  void UpdateAlpha();

  // The costume suffix of a costume id ("_normal", "_a".."_h", "_ex_a"..
  // "_ex_h"); outside those ranges `previous`.
  static const char* CostumeSuffix(const char* code, int32_t costumeId, int32_t specialBase, const char* previous);

  kxUiFontApp* GetTitle() const { return title_; }
  kxUiFontApp* GetBody() const { return body_; }
  kxUiSprite* GetPicture() const { return picture_; }
  kxUiScrollFontApp* GetRowText(int32_t i) const { return i >= 0 && i < 3 ? rows_[i] : nullptr; }
  int32_t IsShown() const { return shown_; }
  float GetAlpha() const { return alpha_; }
  int32_t HasPicture() const { return pictureLoaded_; }

 private:
  void ShowAppearance(const char* code, int32_t costumeId, int32_t colourIndex, int32_t specialBase, bool colour);
  void ShowPreset(const char* code, int32_t preset, bool victory);

  kxUiFontApp* title_ = nullptr;
  kxUiFontApp* body_ = nullptr;
  kxUiSprite* picture_ = nullptr;
  kxUiScrollFontApp* rows_[3] = {nullptr, nullptr, nullptr};
  int32_t shown_ = 0;
  float alpha_ = 1.0f;
  float targetAlpha_ = 1.0f;
  zokxString costumeSuffix_;
  int32_t colourIndex_ = 0;
  int32_t pictureLoaded_ = 0;
};
