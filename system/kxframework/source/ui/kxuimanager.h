#pragma once
// The user-interface manager: every element in one of ten layer lists, the
// menu pad input, the layer set of the user-interface screen, the screen
// scale record and four screen rectangles.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"

class kxPadInput;
class kxUiObject;
class zokxLayerSet;

// Scale of the 1280 x 720 user-interface reference space.
class kxUiScreenScale {
 public:
  // scale (1, 1); aboveReference from the screen width now.
  kxUiScreenScale();
  virtual ~kxUiScreenScale() = default;
  // scale := (screen width / 1280, screen height / 720).
  void Update();

  int32_t aboveReference = 0;
  zokxVector2 scale{1, 1};
};

class kxUiManager : public zokxStlAllocator {
 public:
  static constexpr int kLayerLists = 10;
  // The render layer of the layer set the screen rectangles clip.
  static constexpr uint32_t kClipLayerId = 3;
  struct ScreenRect {
    int32_t values[4];
    float a, b;
  };

  // Base on the application heap; the lists take the current heap.
  kxUiManager();
  ~kxUiManager() override;
  kxUiManager(const kxUiManager&) = delete;
  kxUiManager& operator=(const kxUiManager&) = delete;

  // The framework's UI manager, null before it is made and after it went.
  static kxUiManager* Get();

  // Creates the pad input on the first call and enables all its slots;
  // builds the layout files' keyword tables.
  void Init();
  // The pad task ("kxUiManager::Ctrl" at priority 70): updates the pad
  // input when there is one.
  void UpdatePad();
  // The after-control task: every element of layers 0-9, in order, runs its
  // after-control step while active.
  void AfterCtrl();
  // Deletes the pad input, forgets every listed element (elements are not
  // deleted) and empties the layout files' keyword tables.
  void Terminate();

  // Lists the element under its layer index (0-9; others are not listed).
  void AddObject(kxUiObject* element);
  void RemoveObject(kxUiObject* element);
  // Draw tasks: list 0 (game space), lists 1-9 in order (screen space).
  // The screen-space pass draws with the neutral fog record and then records
  // each active screen rectangle into render layer 3 of the layer set: a
  // scissor at the rectangle's begin depth and a full-screen scissor at its
  // end depth, scaled from 1280 x 720 to the screen.
  void DrawLayerGame();
  void DrawLayerOrtho();

  // Clip rectangle `index` (0-3; others are ignored): x, y, width and
  // height in the 1280 x 720 reference screen, begin and end depth (equal
  // depths: inactive).
  void SetScreenRect(int32_t index, int32_t v0, int32_t v1, int32_t v2, int32_t v3, float a, float b);
  // The same for rectangle 0.
  void SetScreenRectDefaults(int32_t v0, int32_t v1, int32_t v2, int32_t v3, float a, float b) {
    SetScreenRect(0, v0, v1, v2, v3, a, b);
  }
  void ClearScreenRect(int32_t index);

  // The user-interface scale functions.
  float ScaleX(float x) const { return x * screenScale.scale.x; }
  float ScaleY(float y) const { return y * screenScale.scale.y; }
  zokxVector2& Scale(zokxVector2& v) const {
    v.x *= screenScale.scale.x;
    v.y *= screenScale.scale.y;
    return v;
  }
  float GetScale() const { return screenScale.scale.x; }

  const zokxList<kxUiObject*>& GetList(int index) const { return layerLists[index]; }

  // kxPadInput::GetKeyIconNumber of the manager's pad input; 0 without one.
  int32_t GetKeyIconNumber(int32_t button, int32_t variant, int32_t side, int32_t player, int32_t bindingSet,
                           int32_t remap, int32_t device, const int32_t* bindings) const;

  zokxList<kxUiObject*> layerLists[kLayerLists];
  kxPadInput* padInput = nullptr;
  zokxLayerSet* layerSet = nullptr;
  kxUiScreenScale screenScale;
  ScreenRect screenRects[4] = {};
};

// The user-interface scale of the framework's UI manager: x times its x
// factor, y times its y factor, both components of a vector in place, the x
// factor. Without a manager the scale is (1, 1).
float kxUiScaleX(float x);
float kxUiScaleY(float y);
zokxVector2& kxUiScaleVector(zokxVector2& v);
float kxUiGetScaleX();
