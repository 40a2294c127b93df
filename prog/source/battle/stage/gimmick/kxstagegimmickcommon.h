#pragma once
// The data-driven danger gimmick several stages share: a switch area on
// the floor arms it; an optional first demo plays under the gimmick camera;
// then in each cycle the parts (falling or striking objects) are given
// spots on the stage (two of them the spots nearest the fighters), the
// spots blink while the warnings play, the parts strike with their
// collision live between two ticks of their animations, and after a pause
// the cycle repeats. A stage's gimmick derives from it and gives the data
// (file and model names, counts, sizes, timings), the warnings and the
// damage through the virtual operations below.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/player/kxstatemanager.h"
#include "math/kxcollisioncontact.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

class Component;
class kxUiObject;
struct kxStageGimmickSetup;

class kxStageGimmickCommon : public kxStageGimmick {
 public:
  // Shape kinds of a part's collision.
  static constexpr int32_t kShapeSphere = 0;
  static constexpr int32_t kShapeBox = 4;
  // A fighter's spot must lie nearer than this across the floor.
  static constexpr float kSpotReach = 10000.0f;
  static constexpr int32_t kFadeOutTicks = 10;

  struct Part {
    kxStageGimmickCommon* owner = nullptr;
    int32_t index = 0;
    kxStageGimmickAnm anm;
    const char* anmName = nullptr;
    kxStageGimmickDangerArea danger;
    int32_t active = 0;
    int32_t processed = 0;
    int32_t hit = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
    Component* collision = nullptr;
    // Whether the collision is switched on (it collides while the collision
    // manager runs).
    int32_t live = 0;
    std::vector<kxCollisionContact> contacts;
    int32_t spot = -1;
  };
  struct Spot {
    float x = 0.0f;
    float y = 0.0f;
    int32_t next = -1;
  };

  explicit kxStageGimmickCommon(kxGameObjectContainerInterface& container);
  ~kxStageGimmickCommon() override;

  // The gimmick's description file ("_SPEC"), the states, the switch area,
  // the parts and the spots; then "Sleep".
  virtual void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void Release() override;
  void OnRoundEnd() override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  // ---- what a stage's gimmick gives
  virtual void OnSleepEnter();
  virtual void OnFirstDemoWaitEnter();
  virtual void OnFirstDemoEnter();
  virtual void OnDangerRequestEnter();
  virtual void OnDangerExecuteEnter();
  virtual void OnWaitEnter() {}
  virtual void UpdateSleep();
  virtual void UpdateFirstDemoWait();
  virtual void UpdateFirstDemo();
  virtual void UpdateDangerRequest();
  virtual void UpdateDangerExecute();
  virtual void UpdateWait();
  virtual void OnSleepLeave() {}
  virtual void OnFirstDemoWaitLeave() {}
  virtual void OnFirstDemoLeave();
  virtual void OnDangerRequestLeave() {}
  virtual void OnDangerExecuteLeave();
  virtual void OnWaitLeave() {}
  virtual const char* GetSpecFileName() const { return nullptr; }
  virtual const char* GetFirstDemoAnmName() const { return nullptr; }
  virtual const char* GetAreaModelName() const { return nullptr; }
  virtual const char* GetPartDangerModelName() const { return nullptr; }
  virtual const char* GetPartAnmName(int32_t /*index*/) const { return nullptr; }
  virtual const char* GetAreaNodeName() const { return nullptr; }
  virtual const char* GetSpotNodeName(int32_t /*index*/) const { return nullptr; }
  virtual int32_t GetPartCount() const { return 0; }
  virtual int32_t GetSpotCount() const { return 0; }
  virtual float GetAreaScale() const { return 1.0f; }
  virtual float GetAreaRadius() const { return 100.0f; }
  virtual float GetPartHalfExtentXY(int32_t /*index*/) const { return 100.0f; }
  virtual float GetPartHalfExtentZ(int32_t /*index*/) const { return 500.0f; }
  virtual int32_t GetPartHitOnTick(int32_t /*index*/) const { return 0; }
  virtual int32_t GetPartHitOffTick(int32_t /*index*/) const { return 100; }
  virtual float GetPartRadius(int32_t /*index*/) const { return 0.0f; }
  virtual int32_t GetWarningCount() const { return 0; }
  virtual Component* GetPartComponent(int32_t index) const;
  virtual int32_t GetPartShapeKind() const { return kShapeBox; }
  virtual bool CanRequestDanger() const;
  virtual bool CanStartFirstDemo() const;
  virtual bool CanExecuteDanger() const;
  virtual bool CanFinishDanger() const { return true; }
  // The warning of `index` (its banner), or null: a derived gimmick gives
  // none for an index outside its warnings.
  virtual kxUiObject* CreateWarning(int32_t /*index*/) { return nullptr; }
  virtual kxUiObject* CreateExecuteEffect() { return nullptr; }
  virtual void UpdateHitWindows();
  virtual void ScanPartHits(Part& part, int32_t index);
  virtual void OnPartHit(Part& /*part*/, kxPlayer* /*fighter*/, const kxCollisionContact& /*contact*/,
                         int32_t /*index*/) {}
  virtual void PlacePartCollision(int32_t index, const zokxVector3& position);
  virtual void OnDangerRequest() {}

  // ---- state, for the derived gimmicks and the tests
  const kxStateManager& GetStates() const { return states_; }
  int32_t GetPartTotal() const { return static_cast<int32_t>(parts_.size()); }
  Part* GetPart(int32_t index);
  const std::vector<Spot>& GetSpots() const { return spots_; }
  float GetFloorHeight() const { return floorHeight_; }
  int32_t GetFreeHead() const { return freeHead_; }
  // The free spots from the head on.
  std::vector<int32_t> GetFreeSpots() const;
  int32_t GetWarningIndex() const { return warningIndex_; }
  kxUiObject* GetWarning() const { return warning_; }
  int32_t GetExecuteIndex() const { return executeIndex_; }
  int32_t HasArea() const { return hasArea_; }
  const kxStageGimmickAreaMarker& GetArea() const { return area_; }
  int32_t firstDemoPending = 1;

 protected:
  kxStateManager states_;
  kxStageGimmickAnm firstDemo_;
  const char* firstDemoName_ = nullptr;
  int32_t hasFirstDemo_ = 0;
  std::vector<std::unique_ptr<Part>> parts_;
  std::vector<Spot> spots_;
  float floorHeight_ = 0.0f;
  int32_t freeHead_ = -1;
  kxStageGimmickAreaMarker area_;
  int32_t hasArea_ = 0;
  int32_t areaActive_ = 0;
  int32_t warningIndex_ = 0;
  kxUiObject* warning_ = nullptr;
  int32_t executeIndex_ = 0;
  kxUiObject* execute_ = nullptr;

  // Every spot free again, the list running from the highest spot down;
  // no part holds a spot.
  void ResetFreeSpots();
  // Removes the free spot nearest (x, y) from the list: its index, or -1.
  int32_t TakeNearestSpot(float x, float y);
  // Removes the spot `steps` moves on from the head: its index, or -1.
  int32_t TakeSpotAfter(int32_t steps);
  void RemoveFreeSpot(int32_t spot);
  // The part's collision on (1) or off.
  static void SetPartLive(Part& part, int32_t on);
  // The part's shape's half height above its position.
  float GetPartHalfHeight(int32_t index) const;

 private:
  static void OnPartContact(void* self, kxCollisionContact* contact);
  void ReleaseParts();

  void EnterSleep(zokxString) { OnSleepEnter(); }
  void EnterFirstDemoWait(zokxString) { OnFirstDemoWaitEnter(); }
  void EnterFirstDemo(zokxString) { OnFirstDemoEnter(); }
  void EnterDangerRequest(zokxString) { OnDangerRequestEnter(); }
  void EnterDangerExecute(zokxString) { OnDangerExecuteEnter(); }
  void EnterWait(zokxString) { OnWaitEnter(); }
  void LeaveSleep(zokxString) { OnSleepLeave(); }
  void LeaveFirstDemoWait(zokxString) { OnFirstDemoWaitLeave(); }
  void LeaveFirstDemo(zokxString) { OnFirstDemoLeave(); }
  void LeaveDangerRequest(zokxString) { OnDangerRequestLeave(); }
  void LeaveDangerExecute(zokxString) { OnDangerExecuteLeave(); }
  void LeaveWait(zokxString) { OnWaitLeave(); }
  int32_t StepSleep(int32_t) {
    UpdateSleep();
    return 0;
  }
  int32_t StepFirstDemoWait(int32_t) {
    UpdateFirstDemoWait();
    return 0;
  }
  int32_t StepFirstDemo(int32_t) {
    UpdateFirstDemo();
    return 0;
  }
  int32_t StepDangerRequest(int32_t) {
    UpdateDangerRequest();
    return 0;
  }
  int32_t StepDangerExecute(int32_t) {
    UpdateDangerExecute();
    return 0;
  }
  int32_t StepWait(int32_t) {
    UpdateWait();
    return 0;
  }
};
