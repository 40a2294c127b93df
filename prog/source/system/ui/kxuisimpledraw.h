#pragma once
// A UI task with a single element: Load replaces the element by one made from
// a node of a UI file (kind 0 a clump, 2 a sprite), Fit scales a sprite
// element to the UI line ratio, Release removes it. Its control task updates
// the element and its draw task requests the element's drawing.
//
// Elements are made from UI files by the element maker the game installs at
// start-up; without one Load makes no element and the task shows nothing.

#include <cstdint>

#include "kxtask.h"

class kxUiObject;

class kxUiSimpleDraw : public kxTaskBase {
 public:
  enum Kind : int32_t { kClump = 0, kSprite = 2 };
  static constexpr float kLineRatio = 0.6666667f;
  // Makes an element (with new, as element lists do) from a node of a
  // loaded UI file; null when it cannot.
  using ElementMaker = kxUiObject* (*)(const char* file, const char* node, int32_t kind);
  static void SetElementMaker(ElementMaker maker);
  static ElementMaker GetElementMaker();

  kxUiSimpleDraw(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask);
  ~kxUiSimpleDraw() override;

  // Replaces the element; true when one was made.
  bool Load(const char* file, const char* node, int32_t kind);
  void Fit();
  void Release();
  void SetTasksEnable(int32_t flag);

  void Ctrl();
  void Draw();

  kxUiObject* GetElement() const { return element_; }

 private:
  kxUiObject* element_ = nullptr;
};
