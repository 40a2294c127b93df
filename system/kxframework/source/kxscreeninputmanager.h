// Mouse-pointer input for menus: the pointer in the 1280 x 720 user-interface
// reference space, clicks, rectangle tests, hit tests against named input
// areas (rectangles, circles, four-cornered polygons) that a screen's layout
// file defines, and hiding the system cursor while the pointer is still.
#pragma once

#include <cstdint>

class kxScreenInputManagerImpl;
class kxUiObject;

// The pointer's record for a frame: buttons that went down this frame, the
// buttons held, and the position in window pixels.
struct kxPointerRecord {
  uint32_t triggered = 0;
  uint32_t held = 0;
  float x = 0.0f;
  float y = 0.0f;
};

// What the screen input manager reads from the engine system object, the
// screen viewport and the platform. The system object installs them; every
// hook left out has the stated fallback.
struct kxScreenInputHooks {
  // Mouse record 0 for the input owner; false when there is no record or
  // the owner is not the current input owner. Fallback: no record.
  bool (*getPointerRecord)(int32_t owner, kxPointerRecord* record) = nullptr;
  // Window pixels to the reference space of the screen viewport.
  // Fallback: unchanged (a 1280 x 720 window).
  void (*windowToReference)(float x, float y, float* outX, float* outY) = nullptr;
  // Frames per second. Fallback: 60.
  int32_t (*getFrameRate)() = nullptr;
  // The button masks that menus treat as confirming and cancelling.
  // Fallback: 0.
  uint32_t (*getConfirmMask)() = nullptr;
  uint32_t (*getCancelMask)() = nullptr;
  // Shows or hides the system cursor. Fallback: nothing.
  void (*showCursor)(bool show) = nullptr;
};

// Installs the hooks (copied); null removes them.
void kxSetScreenInputHooks(const kxScreenInputHooks* hooks);
const kxScreenInputHooks& kxGetScreenInputHooks();

class kxScreenInputManager {
 public:
  // Pointer buttons.
  static constexpr uint32_t kLeftButton = 1;
  static constexpr uint32_t kRightButton = 2;
  // The input owner whose mouse record is the pointer.
  static constexpr int32_t kInputOwner = 2;
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  // The frame tasks the application registers.
  static constexpr int32_t kCtrlPriority = 2;
  static constexpr int32_t kDrawPriority = 118;
  static constexpr uint32_t kTaskMask = 0xFFFDFFF4u;

  // Area kinds of a layout.
  enum AreaType : int32_t { kRectangle = 0, kCircle = 1, kPolygon = 2 };

  kxScreenInputManager();
  ~kxScreenInputManager();
  kxScreenInputManager(const kxScreenInputManager&) = delete;
  kxScreenInputManager& operator=(const kxScreenInputManager&) = delete;

  // Frame task "kxScreenInputManager::Ctrl": reads the pointer, hides or
  // shows the cursor.
  void Ctrl();
  // Frame task "kxScreenInputManager::Draw": forgets the rectangles tested.
  void Draw();

  int32_t GetPointerX() const;
  int32_t GetPointerY() const;
  int32_t IsActive() const;
  int32_t IsButtonTriggered(uint32_t flags) const;
  int32_t IsMouseButtonDown(uint32_t flags) const;
  uint32_t GetButtonTriggers() const;
  int32_t IsInRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  int32_t IsInRectScaled(int32_t left, int32_t top, int32_t right, int32_t bottom, kxUiObject* object,
                         float scaleOutside, float scaleInside);

  // Index of the hit area among the areas named `areaName` in the layout
  // `layoutName`, -1 when none is hit. The one-name forms use the current
  // scene's name as the layout name.
  int32_t HitTestArea(const char* layoutName, const char* areaName) const;
  int32_t HitTestArea(const char* areaName) const;
  int32_t IsInAreaScaled(const char* layoutName, const char* areaName, kxUiObject* object, float scaleNotHit,
                         float scaleHit) const;
  int32_t HitTestAreaScaled(const char* areaName, kxUiObject* object, float scaleNotHit, float scaleHit) const;
  int32_t HitTestAreaScaledList(const char* areaName, kxUiObject* const* objects, int32_t count, float scaleNotHit,
                                float scaleHit) const;

  void Suspend();
  void Resume();
  void SetLeftButtonOnly();
  void ClearLeftButtonOnly();
  // Negative: never hide (and show the cursor at once if this manager hid it).
  void SetCursorHideSeconds(int32_t seconds);

  // Reads the layout from the binary chunk "info" of a container file.
  int32_t LoadAreasFromTgbin(const char* tgbinPath, int32_t enabled);
  // Reads the layout from XML text (the payload of an "info" chunk).
  // `whole` (optional): whether the text was one whole document (a
  // malformed one gives the areas read before the damage).
  int32_t LoadAreasFromMemory(const void* buffer, int32_t size, bool* whole = nullptr);

  // For diagnostics and tests.
  int32_t GetTestedRectCount() const;
  bool IsCursorHidden() const;
  int32_t GetAreaSetCount() const;

  // The squared distance of (px, py) from the area's centre on a hit, -1 on
  // a miss or an unknown type.
  struct Area {
    int32_t type = kRectangle;
    int32_t x = 0, y = 0, w = 100, h = 100;
    int32_t rtoX = 10, rtoY = -10;
    int32_t lboX = -10, lboY = 10;
  };
  static int64_t HitTest(const Area& area, int32_t px, int32_t py);

 private:
  kxScreenInputManagerImpl* impl_;
};
