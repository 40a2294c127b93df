#pragma once
// Drives the model the character viewer shows: it owns the model's clump,
// the body and face animation players and the viewer's orbit camera; it
// plays pose sets (play lists of animation steps with loop counts and face
// animations), applies the colour variation, places the model, lights the
// scene with a reference stage's parameter block and binds the riding gear
// of the two horse models to their rider. The viewer's model object makes
// one controller per viewing and calls it from its frame tasks and input
// handlers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/zokxmatrix.h"

class kxAnmMirror;
class kxCharViewerCamera;
struct kxCharViewerViewSettings;
class zokxAnm;
class zokxClump;
class zokxFileLoadList;
class zokxTgbinDocument;

// One step of a play list: the animation slot (-1 skips the step), how
// often it plays (negative: for ever; 0 and 1 both mean once) and the face
// animation slot (-1: none).
struct kxCharViewerPlayStep {
  int32_t slot = -1;
  int32_t loops = 0;
  int32_t face = -1;
};

class kxCharViewerAnmController {
 public:
  static constexpr uint32_t kCameraSlot = 8;
  static constexpr uint32_t kAnimationCameraSlot = 9;
  static constexpr uint32_t kChangerSlot = 0;
  static constexpr uint32_t kReferenceStage = 0x433EAB01u;
  static constexpr int32_t kPlayListIds = 6;

  // Makes the camera and a cut changer and puts them in slot 8 and changer
  // slot 0 of screen 0's camera table.
  kxCharViewerAnmController();
  // Takes the camera and the changer out of the table, then releases.
  virtual ~kxCharViewerAnmController();
  kxCharViewerAnmController(const kxCharViewerAnmController&) = delete;
  kxCharViewerAnmController& operator=(const kxCharViewerAnmController&) = delete;

  void SetParamRow(const kxCharViewerViewSettings* settings);
  // The two codes; the static model from the document's clump of that name.
  void SetModel(zokxTgbinDocument* document, const char* clumpName, const char* charaCode, const char* modelCode);
  // The animations of the first path's file named by the current viewer
  // entry's motion names, then the players.
  void SetupAnimations(zokxFileLoadList* files, const std::vector<std::string>& paths);
  // Steps naming slots without an animation become skips; a list with no
  // playable step is not stored (and one stored under the id is removed).
  void AddPlayList(int32_t id, const std::vector<kxCharViewerPlayStep>& steps);
  int32_t SelectPlayList(int32_t id);
  int32_t GetPlayListId() const;
  // How many of the ids 0 to 5 hold a play list.
  int32_t CountPlayLists() const;
  void ApplyColor();
  void SetModelMatrix(const zokxMatrix44& m);
  void SetupHorseLinks();
  void SetupReinsLinks();
  void Reset();
  void ActivateCamera();
  void ClearMaps();
  void Release();

  // Camera controls (nothing without a camera).
  void ResetCamera();
  void ZoomIn();
  void ZoomOut();
  void TiltBy(float x);
  void TiltDown();
  void TiltUp();
  void TurnBy(float x);
  void TurnLeft();
  void TurnRight();
  void PanLeft();
  void PanRight();
  void PanDown();
  void PanUp();
  void PanHorizontal(float x);
  void PanVertical(float x);

  // The two frame tasks' bodies.
  void Update();
  void Draw();

  void SetPaused(int32_t on);
  void RequestSingleStep();

  kxCharViewerCamera* GetCamera() const;
  zokxClump* GetStaticModel() const;
  kxAnmMirror* GetBodyPlayer() const;
  zokxAnm* GetFacePlayer() const;
  // The clump of the extra model (view strings 1 and 2), or null.
  zokxClump* GetExtraModel() const;
  int32_t GetAnimationCount() const;
  int32_t GetDefaultAnimation() const;
  const std::string& GetCurrentAnimationName() const;
  int32_t GetCurrentStep() const;
  int32_t GetLoopsDone() const;
  const zokxMatrix44& GetPlacement() const;
  bool AreLinksEnabled() const;
  // The colour pattern the controller gave each clump, by clump name.
  int32_t GetAppliedPattern(const char* clumpName) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The viewer's controller while a viewing runs (null otherwise).
kxCharViewerAnmController* GetCharViewerAnmController();
void SetCharViewerAnmController(kxCharViewerAnmController* controller);
