#pragma once
// A framework screen: an engine view, a render layer set named "Screen_%d"
// held through a layer reference, and a camera table.

#include <cstdint>

class kxCmnCamera;
class kxCmnCameraTable;
class zokxCamera;
class zokxDrawEnv;
class zokxLayerBase;
class zokxLayerSelector;
class zokxLayerSetRef;
class zokxView;

class kxCmnScreen {
 public:
  // Enabled; the view, an owned empty camera table, and the layer set of
  // that name built from the current render layer table; draw parameters -1.
  explicit kxCmnScreen(uint32_t index);
  ~kxCmnScreen();
  kxCmnScreen(const kxCmnScreen&) = delete;
  kxCmnScreen& operator=(const kxCmnScreen&) = delete;

  // The view from the camera table's current camera; nothing without one.
  void ApplyCamera();
  void ApplyCamera(const zokxCamera* camera);
  // Adds the layer reference to the draw environment (the calling thread's
  // when null) and writes the draw parameters' low bytes into its ids.
  void PushViewport(zokxDrawEnv* env);
  void PopViewport(zokxDrawEnv* env);
  void SetDrawParam0(int32_t v) { drawParam0 = v; }
  void SetDrawParam1(int32_t v) { drawParam1 = v; }

  zokxLayerBase* AddLayer(const char* kind, const char* name, uint32_t id, int16_t key, int32_t threadFlag);
  zokxLayerSelector* AddLayerSelector(uint32_t id, const char* name, const char* selectorKind, const char* option);

  // Viewport rectangle (float pixels) and the near and far planes.
  void SetViewport(float x, float y, float width, float height, float nearPlane, float farPlane);
  // Draws the layer set in key order, then keeps the view's matrices as the
  // previous frame's.
  void FinishFrame();
  // Deletes an owned table, then borrows `table`.
  void SetCameraTable(kxCmnCameraTable* table);

  const char* GetName() const { return name_; }
  uint32_t GetIndex() const { return index; }
  zokxView* GetView() const { return view; }
  kxCmnCameraTable* GetCameraTable() const { return cameraTable; }
  zokxLayerSetRef* GetLayerSetRef() const { return layerSetRef; }

  int32_t enabled = 1;
  uint32_t index;
  zokxView* view = nullptr;
  kxCmnCameraTable* cameraTable = nullptr;
  uint8_t ownsCameraTable = 0;
  zokxLayerSetRef* layerSetRef = nullptr;
  int32_t drawParam0 = -1;
  int32_t drawParam1 = -1;

 private:
  char name_[16];
};
