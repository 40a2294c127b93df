#include "kxscreeninputmanager.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscenemanager.h"
#include "file/zokxfileaccess.h"
#include "kxtgbinaccess.h"
#include "ui/kxuiobject.h"
#include "zokxmemorystream.h"
#include "zokxxmlserializer.h"
#include "file/zokxfilepathcheck.h"

namespace {

kxScreenInputHooks g_hooks;

bool ReadPointer(kxPointerRecord* record) {
  return g_hooks.getPointerRecord != nullptr && g_hooks.getPointerRecord(kxScreenInputManager::kInputOwner, record);
}

void ShowCursor(bool show) {
  if (g_hooks.showCursor != nullptr) g_hooks.showCursor(show);
}

void SetPostScale(kxUiObject* object, float scale) {
  if (object != nullptr) object->SetPostScale(zokxVector3(scale, scale, 1.0f));
}

void Bind(zokxXmlBinding** list, const char* name, int32_t type, void* target,
          zokxXmlArrayAccessor* accessor = nullptr) {
  zokxXmlSerializer::AddBinding(list, zokxXmlSerializer::MakeBinding(name, type, target, accessor));
}

// A list of the layout, read through the serializer. Element grows the list
// when the index is past its end; new entries take their defaults.
template <class T>
class VectorAccessor final : public zokxXmlArrayAccessor {
 public:
  zokxVector<T>* list = nullptr;
  void* Element(int32_t index) override {
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) >= list->size()) list->resize(static_cast<size_t>(index) + 1);
    return &(*list)[static_cast<size_t>(index)];
  }
  void Resize(int32_t count) override { list->resize(count > 0 ? static_cast<size_t>(count) : 0); }
  int32_t Count() override { return static_cast<int32_t>(list->size()); }
};

// One "collision" entry.
struct AreaEntry final : zokxXmlBindable {
  kxScreenInputManager::Area area;
  zokxString name;
  void AddBindings(zokxXmlBinding** list) override {
    Bind(list, "type", kZokxXmlS32, &area.type);
    Bind(list, "name", kZokxXmlString, &name);
    Bind(list, "x", kZokxXmlS32, &area.x);
    Bind(list, "y", kZokxXmlS32, &area.y);
    Bind(list, "w", kZokxXmlS32, &area.w);
    Bind(list, "h", kZokxXmlS32, &area.h);
    Bind(list, "rtoX", kZokxXmlS32, &area.rtoX);
    Bind(list, "rtoY", kZokxXmlS32, &area.rtoY);
    Bind(list, "lboX", kZokxXmlS32, &area.lboX);
    Bind(list, "lboY", kZokxXmlS32, &area.lboY);
  }
};

// One "set": the areas of one scene, named after it.
struct AreaSet final : zokxXmlBindable {
  zokxString name;
  zokxVector<AreaEntry> areas;
  VectorAccessor<AreaEntry> accessor;
  AreaSet() = default;
  AreaSet(const AreaSet& other) : zokxXmlBindable(), name(other.name), areas(other.areas) {}
  AreaSet& operator=(const AreaSet& other) {
    name = other.name;
    areas = other.areas;
    return *this;
  }
  void AddBindings(zokxXmlBinding** list) override {
    accessor.list = &areas;  // the set may have moved since the last read
    Bind(list, "name", kZokxXmlString, &name);
    Bind(list, "collision", kZokxXmlBindableObject, nullptr, &accessor);
  }
};

// The root element "info".
struct AreaLayout final : zokxXmlBindable {
  zokxVector<AreaSet> sets;
  VectorAccessor<AreaSet> accessor;
  void AddBindings(zokxXmlBinding** list) override {
    accessor.list = &sets;
    Bind(list, "set", kZokxXmlBindableObject, nullptr, &accessor);
  }
};

}  // namespace

void kxSetScreenInputHooks(const kxScreenInputHooks* hooks) {
  g_hooks = hooks != nullptr ? *hooks : kxScreenInputHooks{};
}

const kxScreenInputHooks& kxGetScreenInputHooks() { return g_hooks; }

class kxScreenInputManagerImpl : public zokxStlAllocator {
 public:
  zokxVector<std::array<int32_t, 4>> testedRects;
  int32_t pointerX = 0, pointerY = 0;
  int32_t previousX = 0, previousY = 0;
  AreaLayout* areas = nullptr;
  int32_t leftButtonOnly = 0;
  int32_t cursorHideSeconds = -1;
  // Seconds without pointer activity, kept as a frame count so that the
  // sum of 1/frame-rate steps does not drift (180 frames are 3 s at 60).
  int32_t stillFrames = 0;
  float stillTime = 0.0f;
  int32_t cursorHidden = 0;
  int32_t suspended = 0;

  kxScreenInputManagerImpl() {
    PushHeap();
    areas = kxNew<AreaLayout>();
    PopHeap();
  }
  ~kxScreenInputManagerImpl() override {
    PushHeap();
    kxDelete(areas);
    testedRects.clear();
    testedRects.shrink_to_fit();
    PopHeap();
  }
};

kxScreenInputManager::kxScreenInputManager() : impl_(kxNew<kxScreenInputManagerImpl>()) {}

kxScreenInputManager::~kxScreenInputManager() {
  if (impl_ == nullptr) return;
  impl_->PushHeap();
  kxScreenInputManagerImpl* impl = impl_;
  impl_ = nullptr;
  kxDelete(impl);
  PopHeapId();
}

void kxScreenInputManager::Ctrl() {
  kxScreenInputManagerImpl& m = *impl_;
  if (m.suspended != 0) {
    m.pointerX = m.pointerY = m.previousX = m.previousY = -1;
    return;
  }
  m.previousX = m.pointerX;
  m.previousY = m.pointerY;
  kxPointerRecord record;
  if (!ReadPointer(&record)) return;
  float x = record.x, y = record.y;
  if (g_hooks.windowToReference != nullptr) g_hooks.windowToReference(record.x, record.y, &x, &y);
  m.pointerX = static_cast<int32_t>(x);
  m.pointerY = static_cast<int32_t>(y);

  if (m.cursorHideSeconds < 0) return;
  if (IsActive() != 0) {
    m.stillFrames = 0;
    m.stillTime = 0.0f;
    if (m.cursorHidden != 0) {
      ShowCursor(true);
      m.cursorHidden = 0;
    }
    return;
  }
  const int32_t frameRate = g_hooks.getFrameRate != nullptr ? g_hooks.getFrameRate() : 60;
  if (m.stillFrames < 0x7FFFFFFF) ++m.stillFrames;
  m.stillTime = static_cast<float>(m.stillFrames) / static_cast<float>(frameRate > 0 ? frameRate : 60);
  if (m.cursorHidden == 0 && m.stillTime >= static_cast<float>(m.cursorHideSeconds)) {
    ShowCursor(false);
    m.cursorHidden = 1;
  }
}

void kxScreenInputManager::Draw() {
  impl_->PushHeap();
  impl_->testedRects.clear();
  impl_->PopHeap();
}

int32_t kxScreenInputManager::GetPointerX() const { return impl_->pointerX; }
int32_t kxScreenInputManager::GetPointerY() const { return impl_->pointerY; }

int32_t kxScreenInputManager::IsActive() const {
  const kxScreenInputManagerImpl& m = *impl_;
  if (m.pointerX != m.previousX || m.pointerY != m.previousY) return 1;
  if (m.suspended != 0) return 0;
  kxPointerRecord record;
  if (!ReadPointer(&record)) return 0;
  if (m.leftButtonOnly != 0) {
    return (record.triggered & kLeftButton) != 0 && (record.triggered & kRightButton) == 0 ? 1 : 0;
  }
  return (record.triggered & (kLeftButton | kRightButton)) != 0 ? 1 : 0;
}

int32_t kxScreenInputManager::IsButtonTriggered(uint32_t flags) const {
  if (impl_->suspended != 0) return 0;
  kxPointerRecord record;
  if (!ReadPointer(&record)) return 0;
  if (impl_->leftButtonOnly != 0 && (flags & kRightButton) != 0 && (record.triggered & kRightButton) != 0) {
    return 0;
  }
  return (record.triggered & flags) != 0 ? 1 : 0;
}

int32_t kxScreenInputManager::IsMouseButtonDown(uint32_t flags) const {
  kxPointerRecord record;
  if (!ReadPointer(&record)) return 0;
  return (record.held & flags) != 0 ? 1 : 0;
}

uint32_t kxScreenInputManager::GetButtonTriggers() const {
  if (impl_->suspended != 0) return 0;
  kxPointerRecord record;
  if (!ReadPointer(&record)) return 0;
  const uint32_t confirm = g_hooks.getConfirmMask != nullptr ? g_hooks.getConfirmMask() : 0;
  const uint32_t cancel = g_hooks.getCancelMask != nullptr ? g_hooks.getCancelMask() : 0;
  uint32_t triggers = 0;
  if ((record.triggered & kLeftButton) != 0) triggers |= confirm;
  if ((record.triggered & kRightButton) != 0) triggers |= cancel;
  if (impl_->leftButtonOnly != 0) triggers &= ~cancel;
  return triggers;
}

int32_t kxScreenInputManager::IsInRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  impl_->PushHeap();
  impl_->testedRects.push_back({left, top, right, bottom});
  impl_->PopHeap();
  kxPointerRecord record;
  if (!ReadPointer(&record)) return 0;
  const int32_t px = impl_->pointerX, py = impl_->pointerY;
  return left <= px && px <= right && top <= py && py <= bottom ? 1 : 0;
}

int32_t kxScreenInputManager::IsInRectScaled(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             kxUiObject* object, float scaleOutside, float scaleInside) {
  const int32_t inside = IsInRect(left, top, right, bottom);
  SetPostScale(object, inside != 0 ? scaleInside : scaleOutside);
  return inside;
}

int64_t kxScreenInputManager::HitTest(const Area& a, int32_t px, int32_t py) {
  // 64-bit throughout: the corners come from a data file.
  const int64_t x = a.x, y = a.y, w = a.w, h = a.h;
  const int64_t cx = x + w / 2, cy = y + h / 2;
  const int64_t dx = cx - px, dy = cy - py;
  const int64_t distance = dx * dx + dy * dy;
  switch (a.type) {
    case kRectangle: return x <= px && px <= x + w && y <= py && py <= y + h ? distance : -1;
    case kCircle: {
      const int64_t r = h / 2;
      return distance <= r * r ? distance : -1;
    }
    case kPolygon: {
      const int64_t cornerX[4] = {x, x + w + a.rtoX, x + w, x + a.lboX};
      const int64_t cornerY[4] = {y, y + a.rtoY, y + h, y + h + a.lboY};
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) & 3;
        const int64_t cross =
            (cornerX[j] - cornerX[i]) * (py - cornerY[i]) - (cornerY[j] - cornerY[i]) * (px - cornerX[i]);
        if (cross <= 0) return -1;
      }
      return distance;
    }
    default: return -1;
  }
}

int32_t kxScreenInputManager::HitTestArea(const char* layoutName, const char* areaName) const {
  if (layoutName == nullptr || areaName == nullptr) return -1;
  for (const AreaSet& set : impl_->areas->sets) {
    if (std::strcmp(set.name.c_str(), layoutName) != 0) continue;
    int32_t n = -1;
    for (const AreaEntry& entry : set.areas) {
      if (std::strcmp(entry.name.c_str(), areaName) != 0) continue;
      ++n;
      if (HitTest(entry.area, impl_->pointerX, impl_->pointerY) >= 0) return n;
    }
  }
  return -1;
}

int32_t kxScreenInputManager::HitTestArea(const char* areaName) const {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  return HitTestArea(scenes != nullptr ? scenes->GetCurrentSceneName() : nullptr, areaName);
}

int32_t kxScreenInputManager::IsInAreaScaled(const char* layoutName, const char* areaName, kxUiObject* object,
                                             float scaleNotHit, float scaleHit) const {
  const int32_t hit = HitTestArea(layoutName, areaName);
  SetPostScale(object, hit >= 0 ? scaleHit : scaleNotHit);
  return hit;
}

int32_t kxScreenInputManager::HitTestAreaScaled(const char* areaName, kxUiObject* object, float scaleNotHit,
                                                float scaleHit) const {
  const int32_t hit = HitTestArea(areaName);
  SetPostScale(object, hit >= 0 ? scaleHit : scaleNotHit);
  return hit;
}

int32_t kxScreenInputManager::HitTestAreaScaledList(const char* areaName, kxUiObject* const* objects, int32_t count,
                                                    float scaleNotHit, float scaleHit) const {
  const int32_t hit = HitTestArea(areaName);
  for (int32_t i = 0; objects != nullptr && i < count; ++i) {
    SetPostScale(objects[i], i == hit ? scaleHit : scaleNotHit);
  }
  return hit;
}

void kxScreenInputManager::Suspend() { impl_->suspended = 1; }
void kxScreenInputManager::Resume() { impl_->suspended = 0; }
void kxScreenInputManager::SetLeftButtonOnly() { impl_->leftButtonOnly = 1; }
void kxScreenInputManager::ClearLeftButtonOnly() { impl_->leftButtonOnly = 0; }

void kxScreenInputManager::SetCursorHideSeconds(int32_t seconds) {
  impl_->cursorHideSeconds = seconds;
  if (seconds < 0 && impl_->cursorHidden != 0) {
    ShowCursor(true);
    impl_->cursorHidden = 0;
  }
}

int32_t kxScreenInputManager::LoadAreasFromTgbin(const char* tgbinPath, int32_t enabled) {
  if (enabled == 0 || tgbinPath == nullptr) return 0;
  const kxTgbinAccess& access = kxGetTgbinAccess();
  if (access.loadAndWait == nullptr) return 0;
  // A file that is there and does not load, or lacks the table, is named;
  // the screen then has no pointer areas.
  const char* shown = zokxShownDataPath(tgbinPath);
  if (!access.loadAndWait(tgbinPath)) {
    // The failed load's record goes as a loaded one's does.
    if (access.release != nullptr) access.release(tgbinPath);
    if (zokxFileExists(tgbinPath))
      std::fprintf(stderr, "data: %s: damaged: not a whole container; the screen has no pointer areas\n", shown);
    return 0;
  }
  const uint8_t* data = nullptr;
  int32_t size = 0;
  int32_t result = 0;
  if (access.findBinaryChunk != nullptr && access.findBinaryChunk(tgbinPath, "info", &data, &size)) {
    bool whole = true;
    result = LoadAreasFromMemory(data, size, &whole);
    if (result != 0 && !whole)
      std::fprintf(stderr,
                   "data: %s: damaged: the table \"info\" is malformed; the screen has the pointer areas read before "
                   "the damage\n",
                   shown);
    if (result == 0)
      std::fprintf(stderr,
                   "data: %s: damaged: the table \"info\" is not a document the reader takes; the screen has no "
                   "pointer areas\n",
                   shown);
  } else if (access.findBinaryChunk != nullptr) {
    std::fprintf(stderr, "data: %s: no table \"info\" in the file; the screen has no pointer areas\n", shown);
  }
  if (access.release != nullptr) access.release(tgbinPath);
  return result;
}

int32_t kxScreenInputManager::LoadAreasFromMemory(const void* buffer, int32_t size, bool* whole) {
  if (whole != nullptr) *whole = true;
  if (buffer == nullptr || size <= 0) return 0;
  impl_->PushHeap();
  zokxMemoryStream stream(const_cast<void*>(buffer), size);
  zokxXmlBinding* list = nullptr;
  Bind(&list, "info", kZokxXmlBindableObject, impl_->areas);
  const bool read = zokxXmlSerializer::Read(&list, &stream, whole);
  zokxXmlSerializer::ReleaseBindings(&list);
  impl_->PopHeap();
  return read ? 1 : 0;
}

int32_t kxScreenInputManager::GetTestedRectCount() const { return static_cast<int32_t>(impl_->testedRects.size()); }
bool kxScreenInputManager::IsCursorHidden() const { return impl_->cursorHidden != 0; }
int32_t kxScreenInputManager::GetAreaSetCount() const { return static_cast<int32_t>(impl_->areas->sets.size()); }
