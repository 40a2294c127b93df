#pragma once
// The character viewer's model object: it shows the model of the current
// viewer entry and turns pad, mouse and on-screen button input into camera,
// pose, colour and reset operations. The viewer scene holds one; Begin
// builds the model record, queues its files, makes the animation
// controller and the overlay menu, and the six-state table then runs
// ("WAIT" until the scene sees the files loaded and asks for "INIT", the
// set-up, "VIEW", "OUT" and "END"); End tears everything down.

#include <cstdint>
#include <string>
#include <vector>

#include "adventure/base/kxstatetabletask.h"
#include "mode/gallery/charviewer/kxcharviewerloadhelper.h"
#include "mode/gallery/charviewer/kxcharviewermodel.h"
#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"

class kxUiMenuCharViewerPreview;
struct kxCharViewerEntry;

// One frame's reading of the viewer's inputs.
struct kxCharViewerInput {
  int32_t back = 0;
  int32_t reset = 0;
  int32_t colour = 0;
  int32_t poseNext = 0, posePrev = 0;
  int32_t scaleUp = 0, scaleDown = 0;
  int32_t turnLeft = 0, turnRight = 0, turnUp = 0, turnDown = 0;
  int32_t moveUp = 0, moveLeft = 0, moveDown = 0, moveRight = 0;
  float dragX = 0.0f, dragY = 0.0f;
};

class kxGalleryCharViewer : public kxStateTableTask {
 public:
  enum State : int32_t { kInit = 0, kSelectMotion = 1, kView = 2, kOut = 3, kEnd = 4, kWait = 5 };
  static constexpr int32_t kColourSlots = 4;
  static constexpr int32_t kPoseSets = 6;
  static constexpr uint32_t kTaskMask = 0xfffdfffdu;
  // Sounds: cancel, refused, reset done.
  static constexpr int32_t kSoundBack = 2, kSoundRefused = 5, kSoundReset = 86;
  // Pad and on-screen button bits.
  static constexpr uint32_t kResetBit = 0x8, kPosePrevBit = 0x100, kPoseNextBit = 0x200;
  static constexpr uint32_t kScaleUpBit = 0x400, kScaleDownBit = 0x800, kColourBit = 0x8000;
  static constexpr float kAnalogThreshold = 0.3f;
  static constexpr int32_t kDragThreshold = 4;

  kxGalleryCharViewer();
  ~kxGalleryCharViewer() override;

  // 1 when a viewing of the current entry started; 0 without an entry,
  // while a controller exists, or when the model's clump file is missing.
  int32_t Begin();
  void End();
  // 1 once all three file lists of the shown model are loaded.
  int32_t IsLoaded() const;
  void DisableTasks() { kxTaskBase::DisableTasks(); }

  int32_t IsColourSelectable(int32_t slot) const;
  int32_t CountUnlockedColours() const;
  void UpdateColourUnlocks();
  void BuildModelList();
  int32_t SetUpModel(int32_t index);
  void ReadInput(kxCharViewerInput* input);
  void CopyViewSettings();
  // Screen 0's camera table deletes its cameras and changers; with
  // `keepSelection` 0 it also goes back to slot 0.
  static void ResetCameraTable(int32_t keepSelection);

  const kxCharViewerViewSettings& GetViewSettings() const { return viewSettings_; }
  kxCharViewerViewSettings& ViewSettings() { return viewSettings_; }
  const std::string& GetCharaCode() const { return charaCode_; }
  const std::string& GetModelCode() const { return modelCode_; }
  int32_t GetCostumeIndex() const { return costumeIndex_; }
  int32_t GetModelIndex() const { return modelIndex_; }
  const int32_t* GetColourUnlocked() const { return colourUnlocked_; }
  kxCharViewerLoadHelper& GetLoader() { return loader_; }
  kxUiMenuCharViewerPreview* GetMenu() const { return menu_; }

  // The state handlers (the table's steps).
  void OnInitEnter();
  void OnInitUpdate();
  void OnViewUpdate();
  void OnViewDraw() {}
  void OnOutEnter();
  void OnOutUpdate();

 private:
  void RegisterPoseSets();
  void ControllerUpdate();
  void ControllerDraw();
  void StateDraw() { RunDraw(); }
  void StateStep() { RunStates(); }
  static void PlaySound(int32_t id);

  kxCharViewerViewSettings viewSettings_;
  std::vector<std::string> strings_;
  std::string charaCode_;
  std::string modelCode_;
  int32_t costumeIndex_ = 0;
  int32_t modelIndex_ = 0;
  kxUiMenuCharViewerPreview* menu_ = nullptr;
  kxCharViewerLoadHelper loader_;
  int32_t colourUnlocked_[kColourSlots] = {1, 1, 0, 0};
  // The pointer's position last frame, for the drag amounts.
  int32_t lastPointerX_ = 0, lastPointerY_ = 0;
  int32_t pointerKnown_ = 0;
};

// The viewer's model list while a viewing runs (null otherwise).
kxCharViewerModelList* GetCharViewerModelList();
