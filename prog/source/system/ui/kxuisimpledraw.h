#pragma once
// The smallest UI screen: one element (an animation, a clump or a sprite)
// taken from a node of a UI file, updated by the control task and submitted
// for drawing by the draw task. The element lives in the game's default
// element list; the owner switches the two tasks to show or hide it and
// calls Release before deleting the screen (deleting it leaves the element).

#include <cstdint>

#include "ui/kxuitaskbase.h"

class kxUiObject;

class kxUiSimpleDraw : public kxUiTaskBase {
 public:
  enum Kind : int32_t { kAnm = 0, kClump = 1, kSprite = 2 };
  // The UI draw layer of the element.
  static constexpr int32_t kLayer = 5;
  // A picture made for the 1920 x 1080 screen shown on the 1280 x 720 UI screen.
  static constexpr float kScreenFit = 0.6666667f;

  kxUiSimpleDraw(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask);
  ~kxUiSimpleDraw() override = default;

  // Releases the current element, then makes one of `kind` from (file,
  // node) in the default element list; another kind (or no default list)
  // leaves none. Returns the element.
  kxUiObject* SetElement(const char* file, const char* node, int32_t kind);
  // A sprite element's size times 2/3; other elements stay as they are.
  void FitSpriteToScreen();
  // Removes the element from the default element list, which deletes it.
  virtual void Release();

  void Ctrl() override;
  void Draw() override;

  kxUiObject* GetElement() const { return element_; }

 private:
  kxUiObject* element_ = nullptr;
};
