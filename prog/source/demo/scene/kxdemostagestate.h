#pragma once
// The cutscene's stage track: puts a battle stage behind the cutscene by
// its stage id, clears it, moves and turns all its objects together, shows
// or hides one object by name and fades the stage brightness (the draw
// environment's brightness rate). A key acts in the first run whose current
// frame has reached its time; every key already due acts in the same run.
// The stage's objects are its clumps, then its animations, in load order.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxStageInfo;
class kxStageObjectList;

struct kxDemoStageKey {
  int32_t time = 0;
  int32_t stageId = 0;
  zokxString stageName;
  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  zokxVector3 rotation{0.0f, 0.0f, 0.0f};  // degrees about x, y, z
  float scale = 1.0f;
  zokxString objectName;
  int32_t display = 0;
  float brightness = 1.0f;  // target
  int32_t duration = 0;
  int32_t extra[2] = {0, 0};
  int32_t mobDraw = 0;
  int32_t command = 0;
};

class kxDemoStageState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kSetStage,
    kSetAdvStage,
    kSetClear,
    kSetOffset,
    kStageDisp,
    kSetBright,
    kSetBright2,
    kInitBright,
    kSetEffectFilter,
    kSetEnableDrawAdvMob,
    kRowCount,
  };

  kxDemoStageState();
  // Clears the stage first.
  ~kxDemoStageState() override;

  void NextKey();
  void AddStageKey(const kxDemoStageKey& key) { keys.push_back(key); }
  // Builds the track's object list from the record (null: an empty list)
  // and makes it the stage object manager's current stage.
  void LoadStage(int32_t stageId, const kxStageInfo* record);
  void ClearStage();
  kxStageObjectList* GetList() const { return list_; }

  static kxDemoTrackKind& GetKind();

  int32_t keyTime = 0;
  int32_t stageId = 0;
  zokxString stageName;
  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  zokxVector3 rotation{0.0f, 0.0f, 0.0f};
  float scale = 1.0f;
  zokxString objectName;
  int32_t display = 0;
  float brightnessStart = 1.0f;
  float brightnessTarget = 1.0f;
  int32_t duration = 0;
  int32_t extra = 0;
  int32_t keyIndex = 0;
  int32_t mobDraw = 0;
  zokxVector<kxDemoStageKey> keys;
  zokxVector<int32_t> ids;
  int32_t convertedKeys = 0;

 private:
  static const State kStates[kRowCount];
  bool Due() const { return currentFrame >= keyTime; }
  void ApplyOffset();
  void SetObjectDisplay();
  static void Draw(kxStateTableTask* self);
  static void EnterBright(kxStateTableTask* self);
  static void UpdateSetStage(kxStateTableTask* self);
  static void UpdateSetAdvStage(kxStateTableTask* self);
  static void UpdateSetClear(kxStateTableTask* self);
  static void UpdateSetOffset(kxStateTableTask* self);
  static void UpdateStageDisp(kxStateTableTask* self);
  static void UpdateSetBright(kxStateTableTask* self);
  static void UpdateSetBright2(kxStateTableTask* self);
  static void UpdateInitBright(kxStateTableTask* self);
  static void UpdateAdvance(kxStateTableTask* self);
  static void UpdateSetMobDraw(kxStateTableTask* self);

  kxStageObjectList* list_ = nullptr;
};
