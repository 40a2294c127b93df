// A duel that runs frame by frame the way the battle runs it, for lockstep
// tests: an engine system at the chosen frame rate under a fake clock, the
// kernel's event and task managers, the fighters' pass-through guard, two
// stand-in fighters made from their character data on a flat floor, the
// duel manager with its waits, the duel timers' and the duel manager's own
// steps, a scripted pad-frame source per side, and every task run by
// priority. The fighters' two work steps
// run on the side's control threads, or inline in their tasks. Checksum()
// digests both fighters' and the duel's state after a frame.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "characterdatabuilder.h"
#include "collisionmanagerfixture.h"
#include "charactermodelbuilder.h"
#include "cpusidefighter.h"
#include "duelsetup.h"
#include "motionparambuilder.h"
#include "os/os.h"
#include "padscript.h"
#include "stagepolygonbuilder.h"
#include "tgbinloadsystem.h"

class kxGameObjectWorld;
class zokxSystem;

namespace testsupport {

// The engine system and the kernel managers for the harness's lifetime
// (made first, removed last).
class DuelKernel {
 public:
  explicit DuelKernel(uint32_t frameRate);
  ~DuelKernel();
  DuelKernel(const DuelKernel&) = delete;
  DuelKernel& operator=(const DuelKernel&) = delete;

  os::FakeClock clock;

 private:
  zokxSystem* system_ = nullptr;
};

// The battle scene's steps the harness stands in for: the duel timers
// (priority 51) and the duel manager's update (52).
class DuelBattleSteps : public kxTaskBase {
 public:
  explicit DuelBattleSteps(kxDuelManager& duel);

 private:
  void UpdateTimers();
  void UpdateDuel();
  void UpdateDirections();
  kxDuelManager& duel_;
};

// What the harness's fighter can play: animations by their id names with
// their lengths (1/3000 s) and motion events, and its tuning constants.
// Without it the fighter has no model animations and no constants of its
// own.
struct DuelFighterData {
  struct Motion {
    std::string anmIdName;  // "PL_ANM_BAS_NUT"
    uint32_t endFrame = 3000;
    bool loop = false;
    std::vector<MotionEventSpec> events;
    // Binds only its keyed coordinates (CharacterMotion::keyedOnly).
    bool keyedOnly = false;
  };
  std::vector<Motion> motions;
  std::vector<std::pair<std::string, std::string>> constants;  // name, value
  // Further characters of the character table (a fighter's companions).
  std::vector<CharacterSpec> companions;
  // The synthetic fighter's humanoid body (every coordinate its rows name)
  // with its parameter row's body boxes and height, instead of the small
  // test body.
  bool humanoid = false;
  // The keyed parts of a humanoid's motions, by animation id name.
  std::map<std::string, std::vector<CharacterPartKey>> keys;
  // A collision manager for the harness's lifetime with the battle's two
  // collision passes (the push pass, priority 31, and the attack pass, 35):
  // the fighters' shapes meet, and attacks land through them.
  bool collision = false;
  // Roster fighters a duel may field besides the stand-in (SetSides): each
  // made by the character factory's own slot from that fighter's generated
  // files (its table row, body, motions, motion rows, constants and special
  // moves). The damage table is then the generated fighters' one.
  std::vector<int32_t> roster;
  // The game's skill definitions and skill objects for the harness's
  // lifetime (when the game object has none): the fighters' skill rows
  // load their skill files, and their motions launch skill objects.
  bool skills = false;
  // The stage's collision shape in the collision passes, as the battle
  // scene registers it (with `collision`): skill objects meet the floor and
  // the walls.
  bool stageWorld = false;
  // The stand-in's character id; it must differ from every roster id.
  int32_t standInId = 7;
};

// The synthetic fighter as the harness plays it: its humanoid body, a
// collision manager, and every row of its motion-row file with its
// motion's length, loop, keys and events.
DuelFighterData SyntheticDuelFighterData();

// Adds the forward and back grabs of the throw (animations 282 and 286):
// each catches with a wide box in front of the right hand on its first
// frames (the row "DAMAGE_ID_THROW", the catch's hit stop of 6).
void AddCatchingGrabs(DuelFighterData& data);
// The catching grabs and both throws (283 and 287, three seconds, with the
// events given): a fighter that throws.
void AddThrows(DuelFighterData& data, const std::vector<MotionEventSpec>& throwEvents = {});

class DuelHarness {
 public:
  static constexpr int32_t kCharaId = 7;

  // The fighters play `data` (the standard set below when null).
  explicit DuelHarness(uint32_t frameRate = 60, const DuelFighterData* data = nullptr);
  // The standard fighter: standing, crouching, walking, step dash,
  // side-step, jump, fall, landing and the normal attacks.
  static const DuelFighterData& StandardFighterData();
  ~DuelHarness();
  DuelHarness(const DuelHarness&) = delete;
  DuelHarness& operator=(const DuelHarness&) = delete;

  // The CPU level of computer-controlled sides.
  static constexpr int32_t kCpuLevel = 4;

  // A new duel from the seed, both fighters standing on the floor facing
  // each other; with `threaded` their work steps run on control threads.
  // The sides of `cpuSides` (bit 0 side 0, bit 1 side 1) are computer-
  // controlled: the duel is a versus duel (mode 1) whose fighters are
  // CpuSideFighters playing the synthetic CPU files at kCpuLevel.
  // With `support0` (a character id) side 0 also gets that support
  // character, started and sent off the field; a roster fighter's support
  // character plays its own motions.
  void Start(uint32_t seed, bool threaded, uint32_t cpuSides = 0, int32_t support0 = 0);
  // The character ids of the next Start's sides: the stand-in's or roster
  // ids (both the stand-in until set).
  void SetSides(int32_t fighter0, int32_t fighter1) {
    sides_[0] = fighter0;
    sides_[1] = fighter1;
  }
  // The costumes of the next Start's sides (both 0 until set).
  // The sides' colours of the next Start (0 and 1 unless set).
  void SetColours(int32_t colour0, int32_t colour1) {
    colours_[0] = colour0;
    colours_[1] = colour1;
  }
  void SetCostumes(int32_t costume0, int32_t costume1) {
    costumes_[0] = costume0;
    costumes_[1] = costume1;
  }
  int32_t StandInId() const { return standInId_; }
  // Writes and loads the fighter's model, motions, motion rows and
  // constants; the next Start builds both fighters with them. Once per
  // harness: the documents stay loaded.
  bool SetFighterData(const DuelFighterData& data);
  // One frame: tasks 0-1, the event dispatch, tasks 2-79, tasks 85-127,
  // then the pad script and the clock move on.
  void Step();
  uint32_t Checksum() const { return setup_.Checksum(); }

  // Scripted attacks: the fighter of `side` attacks the other side's with
  // an attack of its own hit-shape group 0, queued for the defender's next
  // damage steps. Unless the test installed a damage table of its own, the
  // harness's holds "DAMAGE_ID_SMALL_UC" (a stagger), "DAMAGE_ID_THROW" (a
  // throw) and "DAMAGE_ID_GUARDBREAK".
  struct ScriptedAttack {
    const char* row = "DAMAGE_ID_SMALL_UC";
    float damage = 50.0f;
    float guardDamage = 10.0f;
    int32_t hitStop = 6;
    int32_t guardStop = 4;
    int32_t gauge = 0;
    // Attribute bits set beside the middle hit's own.
    std::vector<int32_t> attributes;
  };
  void ScriptAttack(int32_t side, const ScriptedAttack& attack);

  kxDuelManager& Duel() { return setup_.Duel(); }
  kxPlayer& Fighter(int32_t side) { return *setup_.Duel().GetPlayer(side); }
  PadScript& Pads() { return pads_; }
  os::FakeClock& Clock() { return kernel_.clock; }
  // The harness's load system, for further containers a test loads.
  TgbinLoadSystem& Load() { return load_; }
  int32_t GetFrame() const { return frame_; }

 private:
  DuelKernel kernel_;
  std::optional<ScopedCollisionManager> collision_;
  // The world holding the stage's collision object, while the harness made
  // it.
  kxGameObjectWorld* stageWorld_ = nullptr;
  TgbinLoadSystem load_;
  CharacterDataBuilder characters_;
  StagePolygonBuilder stage_;
  DuelSetup setup_;
  PadScript pads_;
  DuelBattleSteps* steps_ = nullptr;
  std::optional<CpuSideFactory> cpuFactory_;
  bool cpuFilesInstalled_ = false;
  std::vector<std::string> motionFiles_;
  kxConstParamTable anmIds_;
  kxDamageParam damageTable_;
  bool damageTableInstalled_ = false;
  kxConstParamTable* previousAnmIds_ = nullptr;
  bool anmIdsInstalled_ = false;
  bool LoadRosterFighter(int32_t id);
  bool ownsSkills_ = false;
  uint32_t frameRate_;
  int32_t frame_ = 0;
  int32_t standInId_ = kCharaId;
  int32_t sides_[2] = {kCharaId, kCharaId};
  int32_t costumes_[2] = {0, 0};
  int32_t colours_[2] = {0, 1};
  // The motion files of each roster fighter's models.
  std::map<int32_t, std::vector<std::string>> rosterMotions_;
};

}  // namespace testsupport
