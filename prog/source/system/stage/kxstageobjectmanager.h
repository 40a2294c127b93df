#pragma once
// The manager of the stage on screen: up to three stage object lists (slot 0
// is the battle's own stage, the others stages a fighter switches to), one
// of them current; it runs their control and draws the current one, shows
// and hides the stage, and answers the geometric questions of the battle:
// each side's start position and direction, the centre between the start
// points, the stage's index and its gimmicks' danger areas. One
// process-wide instance, made by Create and deleted by Destroy.

#include <cstdint>

#include "system/stage/kxstageinfo.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "system/stage/gimmick/kxstagegimmickmediator.h"

class kxStageObjectList;

class kxStageObjectManager : public zokxStlAllocator {
 public:
  static constexpr int32_t kSlotCount = 3;
  // Frame tasks the battle scene registers with the manager as object.
  static constexpr int32_t kCtrlPriority = 47;
  static constexpr int32_t kDrawPriority = 92;
  static constexpr uint32_t kTaskMask = 0xfffdfffdu;

  static kxStageObjectManager* Create();
  static void Destroy();
  // The instance, or null.
  static kxStageObjectManager* Get();

  kxStageObjectManager();
  ~kxStageObjectManager() override;
  kxStageObjectManager(const kxStageObjectManager&) = delete;
  kxStageObjectManager& operator=(const kxStageObjectManager&) = delete;

  // The stage on screen: its id and list become slot 0 ((-1, null) clears).
  void SetStage(int32_t stageId, kxStageObjectList* list);
  int32_t GetStageId() const { return stageId_; }
  // The slot already holding `key`, else the first empty slot (which takes
  // the key and the list, the list stopped); -1 when three other keys fill
  // the slots.
  int32_t AddSlot(int32_t key, kxStageObjectList* list);
  // A list that goes leaves its slots (the battle stage's set becomes
  // current again when the list was); nothing for a list without a slot.
  void ReleaseSlot(const kxStageObjectList* list);
  // Stops the current list and makes `index` current; a list there starts
  // and applies its environment.
  void SelectSlot(int32_t index);
  int32_t GetCurrentSlot() const { return current_; }
  void Show();
  // Stops the stage; with resetEnv the draw environment gets the manager's
  // default block (white colours, direction (0, 0, -1)).
  void Hide(int32_t resetEnv);
  int32_t IsVisible() const { return visible_; }
  // While paused, the lists' per-frame control stands still (the
  // mediator's step goes on).
  void PauseCtrl();
  void ResumeCtrl();
  bool IsCtrlEnabled() const { return ctrlEnabled_ != 0; }
  // The list of a slot (0..2), null when empty.
  kxStageObjectList* GetObject(int32_t slot) const;
  // Index 0..16 of the stage id in the stage index table, 4 when absent.
  int32_t GetStageIndex() const;

  // The start point of a side (0 or 1) in slot 0's list; the origin when
  // the list has none for that side. On the village stage the height is 0.
  void GetStartPosition(zokxVector3* out, int32_t side) const;
  // The horizontal unit direction from a side's start point to the other's;
  // (0, 1, 0) when they lie less than 1 apart.
  void GetStartDirection(zokxVector3* out, int32_t side) const;
  // The midpoint of the two start points.
  void GetCenter(zokxVector3* out) const;
  // The current list's first gimmick with a danger area answers; 0 without.
  int32_t IsInGimmickDanger(const zokxVector3& position) const;
  // The current list's first gimmick with a point writes it: 1; else 0.
  int32_t GetGimmickPoint(zokxVector3* out) const;

  // The frame tasks' steps: Ctrl runs every occupied slot's list (while
  // control is on); Draw draws the current slot.
  void Ctrl();
  void Draw();

  // The fighters' channel to the stage gimmicks.
  kxStageGimmickMediator& GetMediator() { return mediator_; }
  const kxStageEnvParam& GetDefaultEnv() const { return defaultEnv_; }

 private:
  struct Slot {
    int32_t key = -1;
    kxStageObjectList* list = nullptr;  // not owned
  };
  kxStageObjectList* Current() const { return slots_[current_].list; }

  int32_t stageId_ = -1;
  int32_t current_ = 0;
  Slot slots_[kSlotCount];
  int32_t visible_ = 1;
  int32_t ctrlEnabled_ = 1;
  kxStageEnvParam defaultEnv_;
  kxStageGimmickMediator mediator_;
};
