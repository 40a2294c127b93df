#pragma once
// The stage of a battle or a cutscene: the clumps, animations, trees and
// grass placed by the stage's information record, the stage collision built
// from the clumps, the stage's gimmicks and the named locators of its
// container files (start points, safe points, the end-of-battle point). The
// scene that shows the stage holds the list; the stage object manager runs
// and draws it.

#include <cstdint>

#include "adventure/base/kxadvbasecoord.h"
#include "system/stage/kxstageinfo.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class kxStageAnm;
class kxStageClump;
class kxStageCollisionBase;
class kxStageGimmick;
class kxStageInfo;

// One named coordinate of a stage file.
class kxStageLocator : public zokxStlAllocator {
 public:
  // The world position of the coordinate; (0, 0, 0) without one.
  zokxVector3& GetPosition(zokxVector3& out) const { return coord.GetPosition(out); }

  uint32_t nameKey = 0xFFFFFFFFu;
  kxAdvBaseCoord coord;
};

class kxStageObjectList : public zokxStlAllocator {
 public:
  // Scene id of the battle scene: only there does a stage get its gimmicks.
  static constexpr int32_t kBattleSceneId = 8;

  kxStageObjectList();
  // Clear.
  ~kxStageObjectList() override;
  kxStageObjectList(const kxStageObjectList&) = delete;
  kxStageObjectList& operator=(const kxStageObjectList&) = delete;

  // Builds the stage of the record: objects, collision (built from the
  // clumps by collisionMode 0 with the cell counts a, b, c, 1 by the
  // default build, 2 adaptive), gimmicks in the battle scene, locators and
  // the environment block. The sounds the gimmicks started stop and are
  // forgotten first; nothing more for a null record.
  void Load(const kxStageInfo* record, int32_t collisionMode, int32_t a, int32_t b, int32_t c);
  void Load(const kxStageInfo* record) { Load(record, 2, 0, 0, 0); }
  // Deletes every owned object; the gimmicks leave the character manager;
  // the gimmicks' sounds stop and are forgotten.
  void Clear();
  // Per frame (nothing during a duel time stop): the clumps, the
  // animations, the gimmick sounds' bookkeeping (finished ones forgotten),
  // then the gimmicks.
  void Ctrl();
  // Per frame (nothing while the stage object manager hides the stage).
  void Draw();
  // Stop or restart the stage animations' particle effects and tell each
  // gimmick.
  void Stop();
  void Start();

  void OnRoundBegin();
  void OnTimeStopBegin();
  void OnTimeStopEnd();
  void OnRoundEnd();
  void OnBattleEnd();
  void OnSuperAttack();

  // Hands `env` to the game draw environment as its default block.
  void ApplyEnv();
  // Releases each gimmick and has the character manager delete it.
  void RemoveGimmicks();

  // First match in load order, or null.
  kxStageAnm* FindAnm(const char* name) const;
  kxStageClump* FindClump(const char* name) const;
  // The locator nearest to the position (the first of equals), or null.
  static kxStageLocator* FindNearestLocator(const zokxVector3& position, const zokxVector<kxStageLocator*>& locators);

  zokxVector<kxStageCollisionBase*> collisions;
  zokxVector<kxStageClump*> clumps;
  zokxVector<kxStageAnm*> anims;
  zokxVector<kxStageGimmick*> gimmicks;
  zokxVector<kxStageLocator*> highSafe;
  zokxVector<kxStageLocator*> lowSafe;
  zokxVector<kxStageLocator*> starts;
  kxStageLocator* endDemo = nullptr;
  kxStageLocator* sf = nullptr;
  kxStageEnvParam env;
  // Apply env on load and let the animations play at once.
  int32_t active = 1;
  // Create the stage's gimmicks on load (battle scene only).
  int32_t withGimmicks = 1;

 private:
  void LoadLocators(const kxStageInfo& record);
  void DeleteLocators();
};
