#pragma once
// The Stand KOJ (character id 49) of the fighter WAJ. It keeps a short
// history of its own poses (animation, clump matrices, place, facing,
// scale, hit shapes and animation time), one snapshot a frame, and owns the
// two clones that replay it: clone 1 the snapshot a tenth of a second old,
// clone 0 the oldest. While its owner's Bunshin is on the clones are drawn
// beside it (not while the side is held by a time stop) and strike with
// the attacks of the poses they replay. Its special move "3koj_hha" and its
// motion command "START_BUNSHIN" start Bunshin.

#include <cstdint>
#include <vector>

#include "battle/player/kxhitshapegroup.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "math/zokxmatrix.h"

class kxPlayer_3_WAJ;
class kxStand_3_KOJ_Bunshin;

// One captured pose of the Stand.
struct StandPoseSnapshot {
  int32_t animId = 0;
  // Each clump's own matrix, in the model's clump order.
  std::vector<zokxMatrix44> clumps;
  int32_t clumpCount = -1;
  zokxMatrix44 world = zokxMatrix44::IdentityMatrix();
  float scale = 1.0f;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxVector3 direction{1.0f, 0.0f, 0.0f};
  kxHitShapeGroup hitShapes;
  // The model's animation time, one 30 Hz frame earlier.
  int32_t animTime = 0;
};

class kxStand_3_KOJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 49;
  static constexpr int32_t kCloneCount = 2;
  static constexpr const char* kBody = "3koj01";
  static constexpr const char* kBunshinBody = "3koj02";

  explicit kxStand_3_KOJ(kxCharacterManager& manager);
  kxStand_3_KOJ();
  ~kxStand_3_KOJ() override;

  // Snapshots kept at `frameRate` frames a second: 2 x trunc(3 / (30 /
  // rate)), 12 at 60, 6 at 30.
  static int32_t HistoryLengthAt(uint32_t frameRate);
  // The snapshot clone n replays out of `count`: n x trunc(rate x 0.1),
  // at most the oldest; -1 for an empty history.
  static int32_t ReplayIndexAt(int32_t clone, int32_t count, uint32_t frameRate);

  kxPlayer_3_WAJ* GetWaj() const { return owner3Waj; }
  kxStand_3_KOJ_Bunshin* GetClone(int32_t n) const { return n >= 0 && n < kCloneCount ? clones[n] : nullptr; }
  const std::vector<StandPoseSnapshot>& GetHistory() const { return poseHistory; }

  // The clones set up (id 50, the Stand's colour and side) and the history
  // filled with the current pose; after the Stand's own set-up.
  void SetupClones();
  // Bunshin starts unless it is on: the owner's timed mode and the second
  // body, the aura while the Stand is out, a fresh history and the clones
  // on its oldest pose.
  void StartBunshin();
  // The second body (Bunshin) or the Stand's own, standing.
  void WearBunshinBody(bool bunshin);
  // The current pose; false (nothing written) without a model.
  bool Snapshot(StandPoseSnapshot* out) const;
  // One frame of the history: a new snapshot in, the oldest out, and each
  // clone on its snapshot (when there is one) and its frame update.
  void RecordAndReplay();
  // The clones are shown: Bunshin is on and the side is not held by a
  // time stop.
  bool AreClonesShown() const;

  void SetSpeedRate(float rate) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void PreCtrl() override;
  void Ctrl() override;
  void DrawBody() override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void SetOwner(kxPlayer* player) override;
  // The Stand's shapes, then each clone's for the side; released the
  // same way round.
  void CreateHitShapes(int32_t side) override;
  void DestroyHitShapes() override;

  kxPlayer_3_WAJ* owner3Waj = nullptr;
  int32_t cloneCharaId = 50;
  kxStand_3_KOJ_Bunshin* clones[kCloneCount] = {nullptr, nullptr};
  // Oldest first.
  std::vector<StandPoseSnapshot> poseHistory;

 private:
  void Construct(kxCharacterManager* manager);
  // The history emptied and filled with `count` copies of `pose`.
  void FillHistory(const StandPoseSnapshot& pose);
};
