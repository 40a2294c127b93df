#pragma once
// A small fading icon of the common menus: one animation element in a
// shared element list, shown at full opacity, and on a hide request faded
// out in steps of 0.2 once its animation has played to the end the number
// of times the show asked for. The loading and save icons are made of it.

#include <cstdint>

class kxUiAnm;
class kxUiObjectList;

class kxUiIconFader {
 public:
  enum State : int32_t { kShown = 0, kFading = 1, kHidden = 2 };
  static constexpr float kFadeStep = 0.2f;
  // The UI draw layer the icon's element is made in.
  static constexpr int32_t kLayer = 5;

  // The icon's element is made in (and removed from) `list`.
  explicit kxUiIconFader(kxUiObjectList* list);
  // Removes the element.
  virtual ~kxUiIconFader();
  kxUiIconFader(const kxUiIconFader&) = delete;
  kxUiIconFader& operator=(const kxUiIconFader&) = delete;

  // Replaces the element by the animation `node` of the UI file: visible,
  // in unscaled frame time, at time 0 and playing. False (and no element)
  // when the list cannot make it.
  virtual bool Load(const char* file, const char* node);
  virtual void Reserved() {}
  virtual void Release();
  // Counts finished passes, fades while hiding, then runs the element.
  virtual void Ctrl();
  // Requests the element's draw unless hidden.
  virtual void Draw();

  // Shown at full opacity with `holdCount` passes to finish before a fade.
  void Show(int32_t holdCount);
  // A shown icon starts fading; a fading or hidden one is hidden at once.
  void Hide();

  kxUiAnm* GetElement() const { return element_; }
  int32_t GetState() const { return state_; }
  int32_t GetHoldCount() const { return holdCount_; }

 private:
  static void ReportMissingAnimation(const char* file, const char* node);

  kxUiObjectList* list_;
  kxUiAnm* element_ = nullptr;
  int32_t state_ = kHidden;
  int32_t holdCount_ = 0;
};
