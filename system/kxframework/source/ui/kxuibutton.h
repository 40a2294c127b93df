#pragma once
// The icon of one pad button, still (a clump of the common button file) or
// animated (an animation of the animated button file), or for start and
// select optionally a text label; it answers its width so that widgets can
// lay icons out. It owns the elements it creates.
//
// Kinds 0-27 index both part-name tables: 0-3 the face buttons, 4-9 the
// shoulders and sticks, 10-17 the direction pad, 18 start, 19 select, 20-23
// the face buttons' pressed forms, 24-27 their released forms. Kind 29 is
// the decide button and 30 the cancel button, resolved through the decide
// setting; variant 1 turns kinds 0-3 into their pressed forms. Kinds without
// a part name (outside 0-27, or an empty entry of the animated table) create
// no element.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class kxUiAnm;
class kxUiClump;
class kxUiFont;
class kxUiObject;

class kxUiButton : public zokxStlAllocator {
 public:
  static constexpr int32_t kKindCount = 28;
  static constexpr int32_t kStart = 18, kSelect = 19, kDecide = 29, kCancel = 30;
  // The decide setting under which the right face button decides.
  static constexpr uint32_t kRightFaceDecide = 8192;
  static constexpr const char* kStillFile = "data/ui/cmn/PLAT/cmn_button00.tgbin";
  static constexpr const char* kAnimatedFile = "data/ui/cmn/PLAT/xcmn_button00.tgbin";
  static constexpr const char* kLabelFont = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr const char* kLabelFontPart = "tggame_cmn";
  // Still icons are always drawn in this layer.
  static constexpr int32_t kStillLayer = 5;

  kxUiButton();
  // Release.
  ~kxUiButton() override;
  kxUiButton(const kxUiButton&) = delete;
  kxUiButton& operator=(const kxUiButton&) = delete;

  // Decide and cancel resolved by the decide setting, then the variant.
  static int32_t ResolveKind(int32_t kind, int32_t variant);
  // The part names of a resolved kind; null when it has none.
  static const char* GetStillName(int32_t kind);
  static const char* GetAnimatedName(int32_t kind);

  // Stores the layer, resolves the kind and shows its icon; a still icon
  // that exists is kept unchanged, an animated one is switched and restarts.
  void Setup(int32_t kind, int32_t variant, bool useStillIcon, int32_t layer);
  void Setup(int32_t kind, int32_t variant, bool useStillIcon);
  // The same icon choice, leaving layer, state and active alone.
  void ChangeIcon(int32_t kind, int32_t variant, bool useStillIcon);
  // Only the still or only the animated path; the stored kind stays.
  void SetStillIcon(int32_t kind, int32_t variant);
  void SetAnimatedIcon(int32_t kind, int32_t variant);
  // Creates the label on first use; start and select show their texts and
  // make the label current.
  void SetTextLabel(int32_t kind);

  void SetPosition(float x, float y, float z);
  void SetPosition(const zokxVector3& position) { SetPosition(position.x, position.y, position.z); }
  void SetScale(float s);
  void SetTextScale(float s);
  void SetTextSize(float s);
  void SetMatrix(const zokxMatrix44& matrix);
  void SetAlpha(float alpha);
  float GetAlpha() const;
  // Animated icon 48 x scale, still icon 48 x scale - 8, label its text
  // width, nothing 0.
  float GetWidth() const;
  bool IsIcon() const { return kind != kStart && kind != kSelect; }

  virtual void Release();
  virtual void Ctrl();
  virtual void Draw();

  kxUiObject* current = nullptr;
  kxUiAnm* animIcon = nullptr;
  kxUiClump* stillIcon = nullptr;
  kxUiFont* label = nullptr;
  float scale = 1.0f;
  uint32_t color = 0xffffffffu;
  int32_t active = 1;
  int32_t kind = -1;
  int32_t variant = 0;
  int32_t layer = 5;
  uint8_t state = 0;  // 0 new, 1 set up, 2 released

 private:
  void ShowIcon(int32_t resolved, bool useStillIcon);
  void ShowStill(int32_t resolved);
  void ShowAnimated(int32_t resolved);
};
