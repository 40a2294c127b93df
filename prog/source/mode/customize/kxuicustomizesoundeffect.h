#pragma once
// The lettering placement screen: moves, scales and rotates the lettering
// of the slot being edited over the 1280 x 720 screen, resets it to the
// character's default and shows or hides the control guide. The placement
// is read from, and every frame written back into, the preview edit record
// of the customisation screen below ("GetkxSceneCustomize"); without that
// screen the lettering starts at the centre, unrotated, at scale 1, a reset
// returns there and nothing is written.
//
// Rotation is held in units of 65,536 a turn; the edit record keeps
// degrees.
//
// Its own parts (the customisation layout file): a carrier with the title on
// "dmy_title", the button panel under the pointer areas, the win-pose tag
// (hidden for a taunt), and the two cursor pieces that take the lettering's
// matrix and blink. Beside them, the control guide window and the help
// line; none of it shows while editing is off.

#include <cstdint>

#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiKeyHelpApp;
class kxUiScrollFontApp;
class kxUiSoundEffect;
struct kxCustomizePreviewEdit;

// The control guide: five lines in a select window that takes no input,
// kept with its right edge and bottom at the screen's lower right.
class kxUiCustomizeGuideWindow : public kxUiSelectWindowApp {
 public:
  static constexpr int32_t kLines = 5;
  static const char* const kLineTextIds[kLines];
  static constexpr const char* kTitleTextId = "modelv_padh000";

  kxUiCustomizeGuideWindow();
  void Setup();
  void Layout() override;
};

// What one frame of input asks of the placement: the pad's fresh, repeated
// and held bits, the pointer and the hit index of each screen area under a
// left press (-1: not hit).
struct kxCustomizePlacementInput {
  uint32_t pressed = 0;
  uint32_t repeat = 0;
  uint32_t held = 0;
  int32_t pointerX = 0;
  int32_t pointerY = 0;
  bool leftHeld = false;
  bool leftPressed = false;
  int32_t visibleHit = -1;
  int32_t crossHit = -1;
  int32_t scaleHit = -1;
  int32_t rotateHit = -1;
  int32_t resetHit = -1;
};

class kxUiCustomizeSoundEffect : public kxUiCmnBase {
 public:
  static constexpr uint32_t kUpBit = 0x10, kRightBit = 0x20, kDownBit = 0x40, kLeftBit = 0x80;
  static constexpr uint32_t kRotateDownBit = 0x100, kRotateUpBit = 0x200, kScaleDownBit = 0x400, kScaleUpBit = 0x800,
                            kGuideBit = 0x1000, kResetBit = 8;
  static constexpr float kStep = 10.0f, kScaleStep = 0.025f, kMinScale = 0.1f, kMaxScale = 10.0f;
  static constexpr int32_t kRotateStep = 100;
  static constexpr int32_t kDragReach = 40;
  static constexpr int32_t kResetSound = 86;
  static constexpr const char* kLayout = "customize_soundeffect";
  // The parts, in the order they are made.
  enum Part : int32_t {
    kFramePart = 0,
    kTitlePart = 1,
    kPanelPart = 2,
    kVictoryPart = 3,
    kCursorFramePart = 4,
    kCursorCrossPart = 5,
    kPartTotal = 6,
  };
  static constexpr const char* kHelpTextId = "customize_h016";

  kxUiCustomizeSoundEffect();
  ~kxUiCustomizeSoundEffect() override;

  // Degrees to units (65536 / 360, half away from zero) and back.
  static int32_t DegreesToUnits(float degrees);
  static float UnitsToDegrees(int32_t units);

  // Base reset, the parts, the guide window, the help line and the key
  // help; the common menu's frame hidden.
  void Open();
  // Spawns the lettering of the selection at the edit record's placement
  // and applies it.
  void BuildLettering();
  void SetEditing(int32_t on);
  bool IsEditing() const { return editing_ != 0; }
  // 1 holds the lettering's animation.
  void SetLetteringFrozen(int32_t on);
  void RestartLettering();

  // One frame of placement input (guide toggle, move, scale, rotate, reset,
  // write-back); nothing while editing is off.
  void StepPlacement(const kxCustomizePlacementInput& input);

  void Ctrl() override;
  void Draw() override;
  void ReleaseAll() override;

  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetScale() const { return scale_; }
  int32_t GetRotation() const { return rotation_; }
  bool IsDragging() const { return dragging_ != 0; }
  bool IsGuideShown() const { return guideShown_ != 0; }
  int32_t GetBlinkCounter() const { return blinkCounter_; }
  kxUiCustomizeGuideWindow* GetGuideWindow() const { return guideWindow_; }
  kxUiScrollFontApp* GetHelpText() const { return helpText_; }
  kxUiSoundEffect* GetLettering() const { return lettering_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  // The edit record of the customisation screen below; null without one.
  static kxCustomizePreviewEdit* FindPreviewEdit();

 protected:
  // The frame's input gathered from the pad and pointer, then StepPlacement.
  void OnOpen() override;

 private:
  void ReadPlacement();
  void ApplyTransform();
  void WriteBack() const;
  void RefreshKeyHelp();
  void ReleaseLettering();
  void ShowGuide(bool on);
  void PlayTitle(float speed);

  kxUiCustomizeGuideWindow* guideWindow_ = nullptr;
  kxUiScrollFontApp* helpText_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiSoundEffect* lettering_ = nullptr;
  int32_t letteringTime_ = 0;
  int32_t letteringRestarted_ = 1;
  float x_ = 640.0f;
  float y_ = 360.0f;
  float scale_ = 1.0f;
  int32_t rotation_ = 0;
  int32_t editing_ = 1;
  int32_t guideShown_ = 1;
  int32_t dragging_ = 0;
  int32_t dragX_ = 0;
  int32_t dragY_ = 0;
  int32_t blinkCounter_ = 0;
  float blinkOpacity_ = 1.0f;
};
