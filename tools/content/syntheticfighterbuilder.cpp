#include "syntheticfighterbuilder.h"

#include "bossstandfighterbuilder.h"
#include "modefighterbuilder.h"
#include "rosterfightermodule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "damagespecbuilder.h"
#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "tgbinwriter.h"
#include "wezfighterbuilder.h"

namespace testsupport {

namespace {

// One second in animation units.
constexpr uint32_t kSecond = 3000;
// Event kinds that place an attack shape on a coordinate.
constexpr uint16_t kAttackOnKinds[] = {32, 34, 36, 38, 40};

// A motion with keys; `loop` for the standing and moving poses.
CharacterMotion KeyedMotion(const std::string& model, const std::string& name, uint32_t end, bool loop) {
  CharacterMotion m;
  m.name = model + "_" + name;
  m.endFrame = end;
  m.loop = loop;
  return m;
}

// The keys of a part holding `offset` over the whole motion.
void HoldKeys(std::vector<CharacterPartKey>& keys, const std::string& part, uint32_t end, std::array<float, 3> offset) {
  keys.push_back({part, 0, offset});
  keys.push_back({part, end, offset});
}

// A part going from rest to `offset` at `peak` and back by `end`.
void ReachKeys(std::vector<CharacterPartKey>& keys, const std::string& part, uint32_t peak, uint32_t end,
               std::array<float, 3> offset) {
  keys.push_back({part, 0, {0, 0, 0}});
  keys.push_back({part, peak, offset});
  keys.push_back({part, end, {0, 0, 0}});
}

// The crouch: hips down, thighs forward, calves back.
void CrouchKeys(std::vector<CharacterPartKey>& keys, uint32_t end) {
  HoldKeys(keys, "trall", end, {0, 0, -35});
  for (const char* thigh : {"l thigh", "r thigh"}) HoldKeys(keys, thigh, end, {0, -4, 18});
}

// The tuck of a jump.
void TuckKeys(std::vector<CharacterPartKey>& keys, uint32_t end) {
  for (const char* thigh : {"l thigh", "r thigh"}) HoldKeys(keys, thigh, end, {0, -10, 20});
  for (const char* calf : {"l calf", "r calf"}) HoldKeys(keys, calf, end, {0, 12, 10});
}

// The guard: both forearms raised in front of the chest.
void GuardKeys(std::vector<CharacterPartKey>& keys, uint32_t end) {
  for (const char* arm : {"l forearm", "r forearm"}) HoldKeys(keys, arm, end, {0, -18, 30});
}

// A strike of the light, medium or heavy attack: the right hand, the left
// hand, the right foot reaching toward the opponent (-y).
void StrikeKeys(std::vector<CharacterPartKey>& keys, int strength, uint32_t peak, uint32_t end) {
  switch (strength) {
    case 0:
      ReachKeys(keys, "r upperarm", peak, end, {0, -14, 18});
      ReachKeys(keys, "r forearm", peak, end, {0, -26, 24});
      break;
    case 1:
      ReachKeys(keys, "l upperarm", peak, end, {0, -16, 20});
      ReachKeys(keys, "l forearm", peak, end, {0, -30, 26});
      ReachKeys(keys, "spine1", peak, end, {0, -6, 0});
      break;
    default:
      ReachKeys(keys, "r thigh", peak, end, {0, -30, 28});
      ReachKeys(keys, "r calf", peak, end, {0, -38, 30});
      break;
  }
}

struct AttackDesc {
  const char* anmId;
  const char* motion;
  int strength;      // 0 light, 1 medium, 2 heavy
  const char* pose;  // "stand", "crouch" or "air"
  // The condition bits the blow needs (an event group's bit: the blow
  // strikes only while a move of that group runs).
  uint32_t requiredBits = 0;
};
const AttackDesc kAttacks[] = {
    {"PL_ANM_ATK_5L", "atk5l", 0, "stand"},  {"PL_ANM_ATK_5M", "atk5m", 1, "stand"},
    {"PL_ANM_ATK_5H", "atk5h", 2, "stand"},  {"PL_ANM_ATK_2L", "atk2l", 0, "crouch"},
    {"PL_ANM_ATK_2M", "atk2m", 1, "crouch"}, {"PL_ANM_ATK_2H", "atk2h", 2, "crouch"},
    {"PL_ANM_ATK_8L", "atk8l", 0, "air"},    {"PL_ANM_ATK_8M", "atk8m", 1, "air"},
    {"PL_ANM_ATK_8H", "atk8h", 2, "air"},
};
// Length, peak and the active frames (30 per second) of each strength.
const uint32_t kAttackEnd[] = {1200, 1800, 2400};
const uint32_t kAttackPeak[] = {400, 700, 1000};
const int32_t kActiveFrom[] = {3, 6, 9};
const int32_t kActiveTo[] = {6, 10, 14};
// The striking coordinate and the damage row of each strength.
const char* const kStriker[] = {"r hand", "l hand", "r foot"};
const char* const kDamageRow[] = {"DAMAGE_ID_SMALL_UC", "DAMAGE_ID_MIDDLE_UC", "DAMAGE_ID_SMASH_ROLL"};
const int16_t kDamageIndex[] = {1, 2, 3};
const float kDamage[] = {50.0f, 80.0f, 120.0f};

// The attack kinds of the damage blocks: high, middle and low blows of the
// light strength from 14 on, each strength three kinds further.
constexpr int32_t kAttackKindHighLight = 14;
int32_t AttackPreset(const char* pose, int strength) {
  const std::string p(pose);
  const int32_t place = p == "crouch" ? 2 : p == "air" ? 1 : 0;
  return kAttackKindHighLight + 3 * strength + place;
}

// The plain motions: animation id name, motion, length, loop.
struct PoseDesc {
  const char* anmId;
  const char* motion;
};
const PoseDesc kPoses[] = {
    {"PL_ANM_BAS_NUT", "stand"},
    // The mouth shapes lip sync plays while the fighter speaks.
    {"PL_ANM_LIP_NO_A", "lip_a"},
    {"PL_ANM_LIP_NO_N", "lip_n"},
    {"PL_ANM_BAS_NUT_LP", "stand"},
    {"PL_ANM_BAS_NUT_TURN", "stand1"},
    {"PL_ANM_BAS_CROUCH", "crouch1"},
    {"PL_ANM_BAS_CROUCH_LP", "crouch"},
    {"PL_ANM_BAS_NUT_CROUCH", "crouch1"},
    {"PL_ANM_BAS_CROUCH_NUT", "stand1"},
    {"PL_ANM_BAS_CROUCH_TURN", "crouch1"},
    {"PL_ANM_BAS_WALK_FRONT", "walkf"},
    {"PL_ANM_BAS_WALK_BACK", "walkb"},
    {"PL_ANM_BAS_WALK_FRONT_NUT", "stand1"},
    {"PL_ANM_BAS_WALK_BACK_NUT", "stand1"},
    {"PL_ANM_BAS_STEP_FRONT", "stepf"},
    {"PL_ANM_BAS_STEP_BACK", "stepb"},
    {"PL_ANM_BAS_STEP_FRONT_END", "stand1"},
    {"PL_ANM_BAS_STEP_BACK_END", "stand1"},
    {"PL_ANM_BAS_DASH_FRONT", "dash"},
    {"PL_ANM_BAS_DASH_BACK", "stepb"},
    {"PL_ANM_BAS_AXIS_FRONT", "sidestep"},
    {"PL_ANM_BAS_AXIS_BACK", "sidestep"},
    {"PL_ANM_BAS_NUT_JUMP", "crouch1"},
    {"PL_ANM_BAS_JUMP", "jump"},
    {"PL_ANM_BAS_JUMP_FRONT", "jump"},
    {"PL_ANM_BAS_JUMP_BACK", "jump"},
    {"PL_ANM_BAS_FALL", "fall"},
    {"PL_ANM_BAS_FALL_FRONT", "fall"},
    {"PL_ANM_BAS_FALL_BACK", "fall"},
    {"PL_ANM_BAS_LAND", "crouch1"},
    {"PL_ANM_GRD_NUT", "guardhit"},
    {"PL_ANM_GRD_NUT_LP", "guard"},
    {"PL_ANM_GRD_CROUCH", "guardhitcrouch"},
    {"PL_ANM_GRD_CROUCH_LP", "guardcrouch"},
    {"PL_ANM_DMG_NUT_JL", "hitlight"},
    {"PL_ANM_DMG_NUT_JH", "hitheavy"},
    {"PL_ANM_DMG_NUT_CL", "hitlight"},
    {"PL_ANM_DMG_NUT_CH", "hitheavy"},
    {"PL_ANM_DMG_NUT_GL", "hitlight"},
    {"PL_ANM_DMG_NUT_GH", "hitheavy"},
    {"PL_ANM_DMG_CROUCH_JL", "hitcrouch"},
    {"PL_ANM_DMG_CROUCH_JH", "hitcrouch"},
    {"PL_ANM_DMG_CROUCH_GL", "hitcrouch"},
    {"PL_ANM_DMG_CROUCH_GH", "hitcrouch"},
    {"PL_ANM_DMG_AIR", "hitair"},
    {"PL_ANM_DMG_BLOW_UP", "blown"},
    {"PL_ANM_DMG_BLOW_FRONT", "blown"},
    {"PL_ANM_DMG_SPIN", "blown"},
    {"PL_ANM_DMG_LAND", "down1"},
    {"PL_ANM_DMG_BOUND", "down1"},
    {"PL_ANM_DMG_DOWN", "down1"},
    {"PL_ANM_BAS_DOWN", "down"},
    {"PL_ANM_BAS_DOWN_NUT", "down1"},
    {"PL_ANM_BAS_RECOVERY", "getup"},
    {"PL_ANM_BAS_AIR_RECOVERY", "jump"},
    {"PL_ANM_DMG_STAN", "hitheavy"},
    {"PL_ANM_DMG_S_OUT", "down"},
    // The divided body an opponent of the seal fighter shows in its super
    // attack.
    {"PL_ANM_GHA_DMG_DIV_HEAD", "hitheavy"},
    // The just guard's poses (start, loop, end of each of its five) and the
    // appeal it falls back on.
    {"PL_ANM_BAS_MIRU_01_ST", "pose"},
    {"PL_ANM_BAS_MIRU_01_LP", "guard"},
    {"PL_ANM_BAS_MIRU_01_ED", "pose"},
    {"PL_ANM_BAS_MIRU_02_ST", "pose"},
    {"PL_ANM_BAS_MIRU_02_LP", "guard"},
    {"PL_ANM_BAS_MIRU_02_ED", "pose"},
    {"PL_ANM_BAS_MIRU_03_ST", "pose"},
    {"PL_ANM_BAS_MIRU_03_LP", "guard"},
    {"PL_ANM_BAS_MIRU_03_ED", "pose"},
    {"PL_ANM_BAS_MIRU_04_ST", "pose"},
    {"PL_ANM_BAS_MIRU_04_LP", "guard"},
    {"PL_ANM_BAS_MIRU_04_ED", "pose"},
    {"PL_ANM_BAS_MIRU_05_ST", "pose"},
    {"PL_ANM_BAS_MIRU_05_LP", "guard"},
    {"PL_ANM_BAS_MIRU_05_ED", "pose"},
    {"PL_ANM_DEM_APPEAL_01_ST", "pose"},
    {"PL_ANM_DEM_APPEAL_01_LP", "guard"},
    {"PL_ANM_DEM_APPEAL_01_ED", "pose"},
    // The round flow: the entrances, the knock-outs, the revivals, the
    // round-end poses and the wins.
    {"PL_ANM_DEM_START_01", "intro"},
    {"PL_ANM_DEM_START_02", "intro"},
    {"PL_ANM_DEM_START_01_ST", "intro"},
    {"PL_ANM_DEM_START_01_LP", "stand"},
    {"PL_ANM_DEM_DEAD_NORMAL", "down1"},
    {"PL_ANM_DEM_DEAD_BLOWN", "blown"},
    {"PL_ANM_DEM_DEAD_BLOWN_LP", "blown"},
    {"PL_ANM_DEM_DEAD_DOWN_LAND", "down1"},
    {"PL_ANM_DEM_DEAD_DOWN", "down"},
    {"PL_ANM_DEM_DEAD_DOWN_NORMAL", "down1"},
    {"PL_ANM_DEM_REVIVE", "getup"},
    {"PL_ANM_DEM_REVIVE_NORMAL", "getup"},
    {"PL_ANM_DEM_REVIVE_BLOWN", "getup"},
    {"PL_ANM_DEM_REVIVE_DOWN_LAND", "getup"},
    {"PL_ANM_DEM_END_01", "stand1"},
    {"PL_ANM_DEM_END_02", "stand1"},
    {"PL_ANM_DEM_END_03", "stand1"},
    {"PL_ANM_DEM_END_04", "stand1"},
    {"PL_ANM_DEM_END_05", "stand1"},
    {"PL_ANM_DEM_WIN_01", "win1"},
    {"PL_ANM_DEM_WIN_02", "win1"},
    {"PL_ANM_DEM_WIN_01_ST", "win1"},
    {"PL_ANM_DEM_WIN_01_LP", "win"},
    {"PL_ANM_DEM_WIN_02_ST", "win1"},
    {"PL_ANM_DEM_WIN_02_LP", "win"},
};

}  // namespace

CharacterModelBuilder SyntheticBody(const std::string& model, const CharacterLook& look) {
  CharacterModelBuilder body(model);
  body.humanoid = true;
  body.look = look;
  SyntheticMotions(model, &body.motionKeys);
  return body;
}

std::vector<CharacterMotion> SyntheticMotions(const std::string& model,
                                              std::map<std::string, std::vector<CharacterPartKey>>* keysOut) {
  std::vector<CharacterMotion> motions;
  auto add = [&](const std::string& name, uint32_t end, bool loop, std::vector<CharacterPartKey> keys) {
    motions.push_back(KeyedMotion(model, name, end, loop));
    if (keysOut != nullptr) (*keysOut)[motions.back().name] = std::move(keys);
  };
  {
    // Breathing: the hips sink a little and rise again.
    std::vector<CharacterPartKey> k = {
        {"trall", 0, {0, 0, 0}}, {"trall", kSecond, {0, 0, -2}}, {"trall", 2 * kSecond, {0, 0, 0}}};
    add("stand", 2 * kSecond, true, k);
  }
  // The passing poses that end (turns, the way into and out of the crouch,
  // the ends of walks and steps, landings): a third of a second each.
  {
    std::vector<CharacterPartKey> k = {{"trall", 0, {0, 0, -2}}, {"trall", kSecond / 3, {0, 0, 0}}};
    add("stand1", kSecond / 3, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    CrouchKeys(k, kSecond / 3);
    add("crouch1", kSecond / 3, false, k);
  }
  {
    // The step dashes: a lean toward the step and back.
    std::vector<CharacterPartKey> k;
    ReachKeys(k, "spine1", kSecond / 5, kSecond / 2, {0, -10, 0});
    ReachKeys(k, "l thigh", kSecond / 5, kSecond / 2, {0, -20, 8});
    add("stepf", kSecond / 2, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    ReachKeys(k, "spine1", kSecond / 5, kSecond / 2, {0, 10, 0});
    ReachKeys(k, "r thigh", kSecond / 5, kSecond / 2, {0, 16, 8});
    add("stepb", kSecond / 2, false, k);
  }
  {
    // The just guard's pose: the forearms up and the hips back.
    std::vector<CharacterPartKey> k;
    GuardKeys(k, kSecond / 2);
    ReachKeys(k, "trall", kSecond / 4, kSecond / 2, {0, 6, -4});
    add("pose", kSecond / 2, false, k);
  }
  for (const auto& [name, sign] : {std::pair<const char*, float>{"walkf", 1.0f}, {"walkb", -1.0f}}) {
    std::vector<CharacterPartKey> k;
    for (const auto& [thigh, phase] : {std::pair<const char*, float>{"l thigh", 1.0f}, {"r thigh", -1.0f}}) {
      const float swing = 14.0f * sign * phase;
      k.push_back({thigh, 0, {0, -swing, 4}});
      k.push_back({thigh, kSecond / 2, {0, swing, 4}});
      k.push_back({thigh, kSecond, {0, -swing, 4}});
    }
    add(name, kSecond, true, k);
  }
  {
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "spine1", kSecond / 2, {0, -10, 0});
    HoldKeys(k, "l thigh", kSecond / 2, {0, -20, 8});
    HoldKeys(k, "r thigh", kSecond / 2, {0, 16, 4});
    add("dash", kSecond / 2, true, k);
  }
  {
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "trall", kSecond / 2, {0, 0, -10});
    HoldKeys(k, "l thigh", kSecond / 2, {14, 0, 6});
    add("sidestep", kSecond / 2, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    CrouchKeys(k, kSecond);
    add("crouch", kSecond, true, k);
  }
  {
    std::vector<CharacterPartKey> k;
    TuckKeys(k, kSecond);
    add("jump", kSecond, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    for (const char* arm : {"l upperarm", "r upperarm"}) HoldKeys(k, arm, kSecond, {0, 0, 14});
    add("fall", kSecond, true, k);
  }
  {
    std::vector<CharacterPartKey> k;
    GuardKeys(k, kSecond);
    add("guard", kSecond, true, k);
  }
  {
    std::vector<CharacterPartKey> k;
    CrouchKeys(k, kSecond);
    GuardKeys(k, kSecond);
    add("guardcrouch", kSecond, true, k);
  }
  // A blow taken on the guard: six logic frames (the guard reaction plays
  // them over its stiffness), the forearms up and the hips pushed back.
  for (const auto& [name, crouching] : {std::pair<const char*, bool>{"guardhit", false}, {"guardhitcrouch", true}}) {
    std::vector<CharacterPartKey> k;
    constexpr uint32_t kGuardHitEnd = kSecond / 5;
    if (crouching) CrouchKeys(k, kGuardHitEnd);
    GuardKeys(k, kGuardHitEnd);
    if (!crouching) ReachKeys(k, "trall", kGuardHitEnd / 3, kGuardHitEnd, {0, 6, -3});
    add(name, kGuardHitEnd, false, k);
  }
  // Staggers: the chest and head thrown back (+y).
  for (const auto& [name, lean] : {std::pair<const char*, float>{"hitlight", 8.0f}, {"hitheavy", 16.0f}}) {
    std::vector<CharacterPartKey> k;
    ReachKeys(k, "spine1", kSecond / 6, kSecond / 2, {0, lean, -2});
    ReachKeys(k, "head", kSecond / 6, kSecond / 2, {0, lean * 0.5f, 0});
    add(name, kSecond / 2, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    CrouchKeys(k, kSecond / 2);
    ReachKeys(k, "spine1", kSecond / 6, kSecond / 2, {0, 10, -2});
    add("hitcrouch", kSecond / 2, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    TuckKeys(k, kSecond);
    HoldKeys(k, "spine1", kSecond, {0, 14, -4});
    add("hitair", kSecond, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "spine1", kSecond, {0, 20, -6});
    HoldKeys(k, "head", kSecond, {0, 10, -2});
    for (const char* arm : {"l upperarm", "r upperarm"}) HoldKeys(k, arm, kSecond, {0, 10, 20});
    add("blown", kSecond, false, k);
  }
  {
    // Down: flat on the floor, the limbs drawn in under the body.
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "trall", 2 * kSecond, {0, 0, -82});
    for (const char* thigh : {"l thigh", "r thigh"}) HoldKeys(k, thigh, 2 * kSecond, {0, 40, 45});
    for (const char* calf : {"l calf", "r calf"}) HoldKeys(k, calf, 2 * kSecond, {0, 45, 45});
    HoldKeys(k, "spine", 2 * kSecond, {0, 22, -10});
    HoldKeys(k, "spine1", 2 * kSecond, {0, 25, -25});
    HoldKeys(k, "neck", 2 * kSecond, {0, 10, -20});
    add("down", 2 * kSecond, true, k);
  }
  {
    // The landing on the floor: the same heap, ending.
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "trall", kSecond / 2, {0, 0, -82});
    for (const char* thigh : {"l thigh", "r thigh"}) HoldKeys(k, thigh, kSecond / 2, {0, 40, 45});
    for (const char* calf : {"l calf", "r calf"}) HoldKeys(k, calf, kSecond / 2, {0, 45, 45});
    HoldKeys(k, "spine", kSecond / 2, {0, 22, -10});
    HoldKeys(k, "spine1", kSecond / 2, {0, 25, -25});
    HoldKeys(k, "neck", kSecond / 2, {0, 10, -20});
    add("down1", kSecond / 2, false, k);
  }
  {
    std::vector<CharacterPartKey> k = {{"trall", 0, {0, 0, -60}}, {"trall", kSecond, {0, 0, 0}}};
    add("getup", kSecond, false, k);
  }
  for (const AttackDesc& a : kAttacks) {
    std::vector<CharacterPartKey> k;
    const uint32_t end = kAttackEnd[a.strength];
    if (std::string(a.pose) == "crouch") CrouchKeys(k, end);
    if (std::string(a.pose) == "air") TuckKeys(k, end);
    StrikeKeys(k, a.strength, kAttackPeak[a.strength], end);
    add(a.motion, end, false, k);
  }
  // The mouth shapes: the head tipped back a little (open) and level
  // (closed), each held for a tenth of a second.
  add("lip_a", kSecond / 10, false, {{"head", 0, {0, -4, 0}}, {"head", kSecond / 10, {0, -4, 0}}});
  add("lip_n", kSecond / 10, false, {{"head", 0, {0, 0, 0}}, {"head", kSecond / 10, {0, 0, 0}}});
  // The round flow: the entrance, the win and the knock-out.
  {
    std::vector<CharacterPartKey> k;
    ReachKeys(k, "r upperarm", kSecond, 2 * kSecond, {0, -10, 40});
    add("intro", 2 * kSecond, false, k);
  }
  {
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "r upperarm", 2 * kSecond, {0, 0, 52});
    HoldKeys(k, "r forearm", 2 * kSecond, {0, 0, 54});
    add("win", 2 * kSecond, true, k);
  }
  {
    // The same arm raised once, ending.
    std::vector<CharacterPartKey> k;
    HoldKeys(k, "r upperarm", kSecond, {0, 0, 52});
    HoldKeys(k, "r forearm", kSecond, {0, 0, 54});
    add("win1", kSecond, false, k);
  }
  // The fighter's own motions.
  if (const RosterFighterModule* module = FindRosterFighterModule(model.substr(0, 4)))
    for (const RosterMotion& m : module->Motions()) add(m.name, m.endFrame, m.loop, m.keys);
  return motions;
}

MotionRowSpec SyntheticBlowRow(const std::string& anmId, const std::string& model, const std::string& motion,
                               int strength, const std::string& pose, uint32_t requiredBits) {
  MotionRowSpec row(anmId, model + "_" + motion);
  DamageSpecBlock block;
  block.name = kDamageRow[strength];
  block.damageId = kDamageIndex[strength];
  block.damage = kDamage[strength];
  block.guardDamage = 10 + 10 * strength;
  // The light spark of damage-effect row 1, the heavy one of row 2.
  block.damageLookId = strength == 2 ? 2 : 1;
  block.hitStopFrames = 6 + 2 * strength;
  block.guardStopFrames = 4 + 2 * strength;
  block.effectCoordName = kStriker[strength];
  // The height and strength of the blow: standing blows hit high (a
  // standing or a crouching guard takes them), crouching ones low (only a
  // crouching guard), air blows middle (only a standing guard).
  block.attributePreset = AttackPreset(pose.c_str(), strength);
  // The shape: a box 50 on every side, pushed 65 beyond the striking
  // coordinate toward the opponent (the reach of the blow's swing).
  MotionEventSpec on = MotionEvent("ME_ATKHIT_ON", kActiveFrom[strength])
                           .Text(kStriker[strength])
                           .Text2(motion)
                           .Params({25, 25, 25, 65, 0})
                           .Attack(block);
  on.requiredBits = requiredBits;
  // Files carry the damage as a whole number at byte 108 of the record.
  PutLe32(on.damageBlock, 108, static_cast<uint32_t>(kDamage[strength]));
  // The guard response: from the swing's start to the blow's end a wider
  // box around the blow's reach, in which the opponent may take a guard
  // stance.
  row.events.push_back(MotionEvent("ME_GUARDRESPONSEHIT_ON", 0).Text(kStriker[strength]).Params({90, 90, 90, 65, 0}));
  row.events.push_back(on);
  row.events.push_back(MotionEvent("ME_ATKHIT_OFF", kActiveTo[strength]));
  row.events.push_back(MotionEvent("ME_GUARDRESPONSEHIT_OFF", kActiveTo[strength]));
  return row;
}

std::vector<MotionRowSpec> SyntheticMotionRows(const std::string& model) {
  std::vector<MotionRowSpec> rows;
  for (const PoseDesc& p : kPoses) {
    MotionRowSpec row(p.anmId, model + "_" + p.motion);
    // Standing, the body boxes take the sizes of the parameter row.
    if (std::string(p.motion) == "stand") row.events.push_back(MotionEvent("ME_BODHIT_RESET_SIZE", 0).Params({0, 1}));
    rows.push_back(row);
  }
  // The roster fighters' special moves strike as the standing medium blow;
  // the Ripple fighter with the Last Ripple also falls into its revival.
  std::vector<AttackDesc> attacks(std::begin(kAttacks), std::end(kAttacks));
  const std::string code = model.substr(0, 4);
  if (code == "1yek" || code == "1qev" || code == "1jix") attacks.push_back({"PL_ANM_SPA_01", "atk5m", 1, "stand"});
  // The first fighter's group move strikes as the standing medium blow of
  // event group 3.
  if (code == "1qel") attacks.push_back({"PL_ANM_SPA_03", "atk5m", 1, "stand", 1024});
  if (code == "1qev")
    for (const char* anmId : {"PL_ANM_DEM_REVIVE_BLOWN_LP", "PL_ANM_BAS_SPECIAL_02", "PL_ANM_BAS_SPECIAL_03"})
      rows.push_back(MotionRowSpec(anmId, model + "_blown"));
  if (code == kFlyingFighterCode) {
    // The flight: the hover and its turn, the four flight moves, the three
    // flight attacks (the air blows) and the air reaction of the second
    // form's super-attack hold.
    const std::pair<const char*, const char*> flight[] = {
        {"PL_ANM_NMA_04", "stand"},  {"PL_ANM_SPA_39", "stand1"}, {"PL_ANM_SPA_30", "walkf"},
        {"PL_ANM_SPA_31", "walkb"},  {"PL_ANM_SPA_32", "jump"},   {"PL_ANM_SPA_33", "fall"},
        {"PL_ANM_SPA_40", "hitair"}, {"PL_ANM_SPA_02", "jump"},
    };
    for (const auto& [anmId, motion] : flight) {
      MotionRowSpec row(anmId, model + "_" + motion);
      row.loopForever = std::string(anmId) == "PL_ANM_NMA_04" ? 1 : 0;
      rows.push_back(row);
    }
    attacks.push_back({"PL_ANM_SPA_34", "atk8l", 0, "air"});
    attacks.push_back({"PL_ANM_SPA_35", "atk8m", 1, "air"});
    attacks.push_back({"PL_ANM_SPA_36", "atk8h", 2, "air"});
    attacks.push_back({"PL_ANM_SPA_04", "atk5m", 1, "stand"});
    attacks.push_back({"PL_ANM_SPA_05", "atk5l", 0, "stand"});
    attacks.push_back({"PL_ANM_SPA_07", "atk5l", 0, "stand"});
    attacks.push_back({"PL_ANM_SPA_08", "atk5m", 1, "stand"});
    // The take-off: the flight's speeds (right, left, rise, descent), a
    // leap, and the flight from the sixth frame on, still rising.
    MotionRowSpec takeOff("PL_ANM_SPA_01", model + "_jump");
    takeOff.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("FLYING_PARAM1").Params({9, -7, 6, 6, 0}));
    takeOff.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({18, 0, 0, 0, 0}));
    takeOff.events.push_back(MotionEvent("ME_GENERIC_TIMING", 6).Text("FLYING_START"));
    rows.push_back(takeOff);
    // The transformation: the request and the second name on the HUD.
    MotionRowSpec change("PL_ANM_SPA_03", model + "_pose");
    change.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("START_ULTIMATE_MODE"));
    change.events.push_back(MotionEvent("ME_GENERIC_TIMING", 5).Text("CHANGE_ULTIMATE_NAME"));
    rows.push_back(change);
    // The landing out of a flight ends it.
    for (MotionRowSpec& row : rows)
      if (row.anmIdName == "PL_ANM_BAS_LAND")
        row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("FLYING_END"));
  }
  if (code == kDisasterFighterCode) {
    // The knock-out's rise and leave, and the support character's exit.
    for (const auto& [anmId, motion] : {std::pair<const char*, const char*>{"PL_ANM_BAS_SPECIAL_05", "getup"},
                                        {"PL_ANM_DEM_DEAD_NORMAL_SP", "down1"},
                                        {"PL_ANM_SPRT_LEAVE", "jump"}})
      rows.push_back(MotionRowSpec(anmId, model + "_" + motion));
    // The first special move records two launches of its level-following
    // skill, in front of the opponent and behind it, fired once the move's
    // animation has moved on.
    MotionRowSpec launches("PL_ANM_SPA_01", model + "_pose");
    launches.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2)
                                  .Text("SET_SPM01_SKILL_TIMER")
                                  .Text2(kDisasterSlots[0])
                                  .Params({0, 0, -40, 0, 0}));
    launches.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4)
                                  .Text("SET_SPM01_SKILL_TIMER")
                                  .Text2(kDisasterSlots[0])
                                  .Params({0, 180, 40, 0, 0}));
    rows.push_back(launches);
    // The second pushes it four steps along the duel axis under the rain.
    MotionRowSpec push("PL_ANM_SPA_02", model + "_stepf");
    push.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("HHA_RAIN_START"));
    push.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("HHA_FORCE_MOVE").Params({6, 4, 0, 0, 0}));
    push.events.push_back(MotionEvent("ME_GENERIC_TIMING", 8).Text("HHA_RAIN_END"));
    rows.push_back(push);
  }
  if (code == kTeamFighterCode) {
    // The member swap's pose, the blow of the first member's style and the
    // projectile throw: the projectile leaves the hips on the fourth frame
    // toward the opponent, and the throw holds its follow-through long
    // enough for the projectile to come back.
    rows.push_back(MotionRowSpec("PL_ANM_BAS_SPECIAL_01", model + "_pose"));
    // The catch of the returning projectile, beside the partner or alone.
    for (const char* anmId : {"PL_ANM_BAS_CATCH_1", "PL_ANM_BAS_S_CATCH_1"})
      rows.push_back(MotionRowSpec(anmId, model + "_stand1"));
    attacks.push_back({"PL_ANM_SPA_03", "atk5h", 2, "stand"});
    MotionRowSpec hatThrow("PL_ANM_SPA_07", model + "_intro");
    hatThrow.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kTeamProjectileSlot));
    hatThrow.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall"));
    rows.push_back(hatThrow);
  }
  for (const SyntheticFighterSpec* member : SyntheticCompanionsOf(kTeamFighterId)) {
    if (code != member->code) continue;
    // A member's swap in and out, its special poses, and the leap of its
    // special move, airborne from the leap to the landing.
    const std::pair<const char*, const char*> poses[] = {
        {"PL_ANM_STY_S_IN", "pose"},        {"PL_ANM_STY_S_OUT", "win1"},       {"PL_ANM_BAS_SPECIAL_01", "pose"},
        {"PL_ANM_BAS_SPECIAL_02", "blown"}, {"PL_ANM_BAS_SPECIAL_03", "getup"},
    };
    for (const auto& [anmId, motion] : poses) rows.push_back(MotionRowSpec(anmId, model + "_" + motion));
    MotionRowSpec leap("PL_ANM_SPA_01", model + "_jump");
    leap.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("SPM_JUMP_ON"));
    leap.events.push_back(MotionEvent("ME_GENERIC_TIMING", 26).Text("SPM_JUMP_OFF"));
    rows.push_back(leap);
  }
  if (code == kHeldProjectileFighterCode) {
    // The held projectile move: the start launches the projectile from the
    // hips, the loop holds a stance, the end lowers the arm. The lens move
    // sets the four lenses out, the clean-up move clears them again, and
    // the special pose is the staged blow.
    const auto launch = [](MotionRowSpec& row, int32_t frame, const std::string& slot) {
      row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", frame).Text(slot));
      row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", frame).Text("trall"));
    };
    MotionRowSpec start("PL_ANM_SPA_03", model + "_atk5m");
    launch(start, 3, kHeldProjectileSlots[0]);
    rows.push_back(start);
    MotionRowSpec loop("PL_ANM_SPA_09", model + "_stand1");
    loop.loopForever = 1;
    rows.push_back(loop);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_10", model + "_win1"));
    MotionRowSpec lenses("PL_ANM_SPA_01", model + "_pose");
    for (int32_t i = 1; i <= 4; ++i) launch(lenses, 1 + i, kHeldProjectileSlots[i]);
    rows.push_back(lenses);
    MotionRowSpec cleanup("PL_ANM_SPA_02", model + "_pose");
    cleanup.events.push_back(MotionEvent("ME_GENERIC_TIMING", 3).Text("LENS_CLEANUP"));
    rows.push_back(cleanup);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_12", model + "_atk5h"));
  }
  if (code == kWeaponFighterCode) {
    // The style in and out, UV mode's blows in place of the normal attacks
    // and its throw poses; the four special moves' blows.
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_OUT", model + "_win1"));
    const AttackDesc uv[] = {
        {"PL_ANM_SPA_20", "atk5l", 0, "stand"},  {"PL_ANM_SPA_21", "atk5m", 1, "stand"},
        {"PL_ANM_SPA_22", "atk5h", 2, "stand"},  {"PL_ANM_SPA_26", "atk2l", 0, "crouch"},
        {"PL_ANM_SPA_27", "atk2m", 1, "crouch"}, {"PL_ANM_SPA_28", "atk2h", 2, "crouch"},
        {"PL_ANM_SPA_23", "atk8l", 0, "air"},    {"PL_ANM_SPA_24", "atk8m", 1, "air"},
        {"PL_ANM_SPA_25", "atk8h", 2, "air"},    {"PL_ANM_SPA_01", "atk5h", 2, "stand"},
        {"PL_ANM_SPA_02", "atk5l", 0, "stand"},  {"PL_ANM_SPA_04", "atk5m", 1, "stand"},
    };
    attacks.insert(attacks.end(), std::begin(uv), std::end(uv));
    for (const char* anmId : {"PL_ANM_BAS_SPECIAL_04", "PL_ANM_BAS_SPECIAL_05", "PL_ANM_BAS_SPECIAL_06",
                              "PL_ANM_BAS_SPECIAL_07", "PL_ANM_BAS_SPECIAL_08"})
      rows.push_back(MotionRowSpec(anmId, model + "_pose"));
    // The self damage: the hand model out, the sacrifice, the hand back.
    MotionRowSpec self("PL_ANM_SPA_03", model + "_pose");
    self.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("HAND_DISP_OFF"));
    self.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("SELF_DAMAGE"));
    self.events.push_back(MotionEvent("ME_GENERIC_TIMING", 12).Text("HAND_DISP_ON"));
    rows.push_back(self);
  }
  // A fighter module's own moves.
  if (const RosterFighterModule* module = FindRosterFighterModule(code))
    for (const MotionRowSpec& row : module->MotionRows(model)) rows.push_back(row);
  // The talking fighter's moves and its blow.
  if (code == kTalkFighterCode) {
    for (const MotionRowSpec& row : TalkFighterMotionRows(model)) rows.push_back(row);
    for (const std::string& blow : TalkFighterBlows()) attacks.push_back({blow.c_str(), "atk5m", 1, "stand"});
  }
  // The mode and Ripple fighters' own moves and their blows.
  if (IsModeRippleFighter(code)) {
    for (const MotionRowSpec& row : ModeRippleFighterMotionRows(code, model)) rows.push_back(row);
    static const std::vector<std::string> kNames = {"PL_ANM_SPA_04", "PL_ANM_SPA_05"};
    for (const std::string& blow : ModeRippleFighterBlows(code))
      for (const std::string& name : kNames)
        if (blow == name) attacks.push_back({name.c_str(), "atk5m", 1, "stand"});
  }
  // The boss and Stand fighters' own moves and their blows.
  if (IsBossStandFighter(code)) {
    for (const MotionRowSpec& row : BossStandFighterMotionRows(code, model)) rows.push_back(row);
    for (const std::string& blow : BossStandFighterBlows(code)) attacks.push_back({blow.c_str(), "atk5m", 1, "stand"});
  }
  for (const AttackDesc& a : attacks) {
    MotionRowSpec row = SyntheticBlowRow(a.anmId, model, a.motion, a.strength, a.pose, a.requiredBits);
    if (code == kWeaponFighterCode && row.anmIdName == "PL_ANM_SPA_01") {
      // The gun blow: the gun out over the swing.
      row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("GUN_ON"));
      row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 18).Text("GUN_OFF"));
    }
    if (code == kWeaponFighterCode && row.anmIdName == "PL_ANM_SPA_02") {
      // The charge: 30 of the UV gauge and the eye beam.
      row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("GAUGE_ADD").Params({30, 0, 0, 0, 0}));
      row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 3).Text("EYE_BEAM"));
    }
    rows.push_back(row);
  }
  AddBossStandFighterEvents(code, &rows);
  return rows;
}

std::vector<std::string> MissingBodyCoords(const CharacterModelBuilder& body, const PlayerParamRowSpec& row,
                                           const std::vector<MotionRowSpec>& motions) {
  std::vector<std::string> missing;
  for (int i = 0; i < 3; ++i) {
    const std::string& name = row.damageBoxNames[i];
    if (!name.empty() && !body.HasPart(name))
      missing.push_back("body box " + std::to_string(i) + " names " + name + ", which body " + body.BodyName() +
                        " lacks");
  }
  for (const MotionRowSpec& motion : motions) {
    for (const MotionEventSpec& e : motion.events) {
      if (std::find(std::begin(kAttackOnKinds), std::end(kAttackOnKinds), e.kind) == std::end(kAttackOnKinds)) continue;
      if (e.coordName.empty() || body.HasPartModel(e.coordName)) continue;
      missing.push_back("attack shape of " + motion.anmIdName + " names " + e.coordName + ", a part model body " +
                        body.BodyName() + " lacks");
    }
  }
  return missing;
}

int32_t SyntheticLookIndex(const SyntheticFighterSpec& fighter) {
  const std::vector<SyntheticFighterSpec>& fighters = SyntheticFighters();
  for (size_t i = 0; i < fighters.size(); ++i)
    if (fighters[i].code == fighter.code) return static_cast<int32_t>(i);
  // The companions count down from the far end of the looks, so that a
  // fighter added to the roster leaves every companion's look as it was.
  const std::vector<SyntheticFighterSpec>& members = SyntheticTeamMembers();
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].code == fighter.code) return kSyntheticLookCount - 1 - static_cast<int32_t>(i);
  return 0;
}

CharacterLook SyntheticLook(const SyntheticFighterSpec& fighter) {
  CharacterLook look;
  look.main = fighter.colour;
  look.scale = fighter.scale;
  // Skin tones and boots of the roster in turn, each table's length prime
  // to the other's, so that neighbours in the roster differ in both.
  static constexpr uint32_t kSkins[] = {0xE0B090FFu, 0xC89870FFu, 0xF0C8A8FFu, 0xA87850FFu, 0xD8A880FFu, 0x8C6448FFu};
  static constexpr uint32_t kBoots[] = {0x202020FFu, 0x3A2A1EFFu, 0x1E2A3CFFu, 0x2E3A26FFu,
                                        0x48403AFFu, 0x302438FFu, 0x5A4A32FFu};
  const int32_t n = SyntheticLookIndex(fighter);
  look.skin = kSkins[n % std::size(kSkins)];
  look.dark = kBoots[(2 * n) % std::size(kBoots)];
  // The build: a point of an evenly spread sequence in the four
  // proportions (each step turns every one by an irrational share of its
  // range), so that no two fighters of the roster come out alike. The
  // roster's n-th fighter takes the sequence's n-th point that lies at
  // least kApart (in shares of the ranges) from every point given out
  // before it: the sequence alone brings a later point close to an earlier
  // one as the roster grows, and skipping such points keeps every earlier
  // fighter's build.
  static constexpr double kTurn[4] = {0.8191725, 0.6710436, 0.5497005, 0.4503005};
  static constexpr float kLow[4] = {0.95f, 0.88f, 0.82f, 0.9f}, kHigh[4] = {1.3f, 1.22f, 1.3f, 1.16f};
  static constexpr double kApart = 0.25;
  static constexpr size_t kPoints = kSyntheticLookCount;
  static const std::vector<std::array<double, 4>> points = [] {
    std::vector<std::array<double, 4>> given;
    for (int64_t step = 0; given.size() < kPoints && step < 400000; ++step) {
      std::array<double, 4> t;
      for (int k = 0; k < 4; ++k)
        t[k] = std::fmod(0.5 + static_cast<double>(step) * static_cast<double>(static_cast<float>(kTurn[k])), 1.0);
      bool apart = true;
      for (const std::array<double, 4>& g : given) {
        double d = 0.0;
        for (int k = 0; k < 4; ++k) d += (t[k] - g[k]) * (t[k] - g[k]);
        if (d < kApart * kApart) apart = false;
      }
      if (apart) given.push_back(t);
    }
    return given;
  }();
  float build[4];
  for (int k = 0; k < 4; ++k)
    build[k] = kLow[k] + (kHigh[k] - kLow[k]) * static_cast<float>(points[static_cast<size_t>(n) % kPoints][k]);
  look.shoulders = build[0];
  look.hips = build[1];
  look.limbs = build[2];
  look.head = build[3];
  return look;
}

namespace {

MotionEventSpec PreviewCommand(uint16_t kind, int32_t frame, std::initializer_list<int32_t> params = {},
                               float value = 0.0f) {
  MotionEventSpec e;
  e.kind = kind;
  e.frame = frame;
  int32_t i = 0;
  for (int32_t p : params) e.params[i++] = p;
  e.value = value;
  return e;
}

}  // namespace

// The customisation preview's commands on the first fighter's taunt 0 (its
// start) and victory pose 0: the lettering (164), the line (216), the
// partner's place (156, a negative scale), the post-effect switch (261) and
// the hold of the last pose (267).
void AddPreviewCommands(std::vector<MotionRowSpec>* rows) {
  for (MotionRowSpec& row : *rows) {
    if (row.anmIdName == "PL_ANM_DEM_APPEAL_01_ST") {
      row.events.push_back(PreviewCommand(164, 6));
      row.events.push_back(PreviewCommand(216, 10));
      row.events.push_back(PreviewCommand(156, 0, {0, 80, 0}, -1.0f));
      row.events.push_back(PreviewCommand(261, 0));
      row.events.push_back(PreviewCommand(267, 0));
    } else if (row.anmIdName == "PL_ANM_DEM_END_01") {
      row.events.push_back(PreviewCommand(164, 4));
      row.events.push_back(PreviewCommand(216, 8));
      row.events.push_back(PreviewCommand(156, 0, {0, 80, 0}, -1.0f));
    }
  }
}

std::vector<GameDataFile> BuildSyntheticBodyFiles(std::string* error) {
  std::vector<GameDataFile> files;
  std::string missingLines;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const std::string model = fighter.Model();
    CharacterModelBuilder body = SyntheticBody(model, SyntheticLook(fighter));
    // The flying fighter's other costumes wear a second hair model.
    if (fighter.code == kFlyingFighterCode) body.extraClumps = {"_hair2"};
    // The team fighter's other costumes wear a hat.
    if (fighter.code == kTeamFighterCode) body.extraClumps = {"silkhat1"};
    // The weapon fighter's part sets.
    if (fighter.code == kWeaponFighterCode)
      for (const WeaponFighterPart& part : WeaponFighterParts(0))
        body.extraBoxes.push_back({part.name, part.bodyPart, part.colour});
    // The disaster fighter's cane in its right hand, with the cane's own
    // hips coordinate that follows the body's.
    if (fighter.code == kDisasterFighterCode)
      body.props = {{"w8zek01cane1t0", "r hand", "w8zek01cane1t0 body", {0, 0, -6}},
                    {"w8zek01cane1t0 trall", "w8zek01cane1t0", "", {0, 0, -30}}};
    if (fighter.code == kWindFighterCode) body.extraBoxes.push_back({WindFighterMantle(model), "spine1", 0xF0F0F0FFu});
    // The glasses fighter's glasses on the head.
    if (fighter.code == kGlassesFighterCode)
      for (const std::string& part : GlassesFighterParts(model)) body.extraBoxes.push_back({part, "head", 0xE8E8F0FFu});
    const RosterFighterModule* module = FindRosterFighterModule(fighter.code);
    if (module != nullptr) {
      module->DressBody(&body);
      for (GameDataFile& file : module->ExtraFiles(fighter)) files.push_back(std::move(file));
    }
    std::vector<CharacterMotion> motions = SyntheticMotions(model, nullptr);
    for (const CharacterMotion& own : BossStandFighterMotions(fighter.code, model, &body.motionKeys))
      motions.push_back(own);
    std::vector<MotionRowSpec> rows = SyntheticMotionRows(model);
    if (fighter.code == "1qel") AddPreviewCommands(&rows);
    for (const std::string& line : MissingBodyCoords(body, SyntheticFighterRow(fighter), rows))
      missingLines += line + "\n";
    MotionParamBuilder params(fighter.code + "prm_mot");
    for (const MotionRowSpec& row : rows) params.AddRow(row);
    files.push_back({body.BodyPath(), body.BodyFile()});
    files.push_back({body.FacePath(), body.FaceFile()});
    files.push_back({"data/spc/" + model + "mot1.tgbin", body.MotionFile(motions)});
    // The motion rows, and the skill rows of the fighters that launch skill
    // objects from their motions.
    TgbinWriter motionRows;
    motionRows.AddBinaryChunk(fighter.code + "prm_mot", params.Payload());
    const std::vector<SkillSlotSpec> slots = SyntheticSkillSlots(fighter.code);
    if (!slots.empty()) motionRows.AddBinaryChunk(fighter.code + "prm_sklslot", SkillSlotPayload(slots));
    files.push_back({"data/spc/" + fighter.code + "prm.bin.tgbin", motionRows.Write()});
  }
  // The weapon fighter's second costume: its own body with the part sets
  // under its code, playing the first costume's motions.
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    if (fighter.code != kWeaponFighterCode) continue;
    CharacterLook look = SyntheticLook(fighter);
    look.main = 0x7A5040FFu;
    CharacterModelBuilder body = SyntheticBody(fighter.code + "11", look);
    for (const WeaponFighterPart& part : WeaponFighterParts(1))
      body.extraBoxes.push_back({part.name, part.bodyPart, part.colour});
    files.push_back({body.BodyPath(), body.BodyFile()});
    files.push_back({body.FacePath(), body.FaceFile()});
  }
  // The wind fighter's mode-2 body and its second costume's, the glasses
  // fighter's second costume with its glasses and costume models, and the
  // burn fighter's accessory.
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    CharacterLook look = SyntheticLook(fighter);
    std::vector<CharacterModelBuilder> bodies;
    if (fighter.code == kWindFighterCode) {
      look.main = 0x9CE8C8FFu;
      bodies.push_back(SyntheticBody(kWindFighterMode2Body, look));
      look.main = 0x6C3CA8FFu;
      bodies.push_back(SyntheticBody(kWindFighterCostumeBody, look));
      for (CharacterModelBuilder& body : bodies)
        body.extraBoxes.push_back({WindFighterMantle(body.BodyName().substr(0, 6)), "spine1", 0xF0F0F0FFu});
    } else if (fighter.code == kGlassesFighterCode) {
      look.main = 0x8C2C3CFFu;
      const std::string costume = fighter.code + "02";
      CharacterModelBuilder body = SyntheticBody(costume, look);
      body.extraClumps = GlassesFighterCostumeClumps();
      for (const std::string& part : GlassesFighterParts(costume))
        body.extraBoxes.push_back({part, "head", 0xE8E8F0FFu});
      bodies.push_back(body);
    } else if (fighter.code == kBurnFighterCode) {
      const std::string path = "data/spc/" + fighter.Model() + "acc1.tgbin";
      // The face-bound twin ("_f") is the clump the model attaches.
      const std::string clump = kBurnAccessoryClump;
      files.push_back({path, CharacterModelBuilder::PartFile(path, {clump, clump + "_f"})});
    }
    for (const CharacterModelBuilder& body : bodies) {
      files.push_back({body.BodyPath(), body.BodyFile()});
      files.push_back({body.FacePath(), body.FaceFile()});
    }
  }
  // The disaster fighter's extra part model, with the "_f" twin a body
  // bound through its face file attaches.
  const std::string partPath = "data/spc/" + std::string(kDisasterPartCode) + "bod1_f.tgbin";
  const std::string partClump = std::string(kDisasterPartCode) + "bod1";
  files.push_back({partPath, CharacterModelBuilder::PartFile(partPath, {partClump, partClump + "_f"})});
  // The companions (team members, Stands): bodies of their own build and
  // colour, their motions, motion rows and skill rows.
  for (const SyntheticFighterSpec& member : SyntheticTeamMembers()) {
    const std::string model = member.Model();
    CharacterModelBuilder body = SyntheticBody(model, SyntheticLook(member));
    if (const RosterFighterModule* module = FindRosterFighterModule(member.code)) module->DressBody(&body);
    const std::vector<MotionRowSpec> rows = SyntheticMotionRows(model);
    for (const std::string& line : MissingBodyCoords(body, SyntheticFighterRow(member), rows))
      missingLines += line + "\n";
    MotionParamBuilder params(member.code + "prm_mot");
    for (const MotionRowSpec& row : rows) params.AddRow(row);
    TgbinWriter motionRows;
    motionRows.AddBinaryChunk(member.code + "prm_mot", params.Payload());
    const std::vector<SkillSlotSpec> slots = SyntheticSkillSlots(member.code);
    if (!slots.empty()) motionRows.AddBinaryChunk(member.code + "prm_sklslot", SkillSlotPayload(slots));
    files.push_back({body.BodyPath(), body.BodyFile()});
    files.push_back({body.FacePath(), body.FaceFile()});
    files.push_back({"data/spc/" + model + "mot1.tgbin", body.MotionFile(SyntheticMotions(model, nullptr))});
    files.push_back({"data/spc/" + member.code + "prm.bin.tgbin", motionRows.Write()});
  }
  // The flying fighter's second form: its own body in a paler colour, its
  // motions and motion table, and the super-attack rows of that table.
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    if (fighter.code != kFlyingFighterCode) continue;
    const std::string model = kFlyingFighterSecondModel;
    CharacterLook look = SyntheticLook(fighter);
    look.main = 0xF8F0FFFFu;
    const CharacterModelBuilder body = SyntheticBody(model, look);
    MotionParamBuilder params(model + "prm_mot");
    for (const MotionRowSpec& row : SyntheticMotionRows(model)) params.AddRow(row);
    MotionParamBuilder gha(model + "prm_gha");
    gha.AddRow(MotionRowSpec("PL_ANM_SPA_40", model + "_hitair"));
    files.push_back({body.BodyPath(), body.BodyFile()});
    files.push_back({body.FacePath(), body.FaceFile()});
    files.push_back({"data/spc/" + model + "mot1.tgbin", body.MotionFile(SyntheticMotions(model, nullptr))});
    files.push_back({"data/spc/" + model + "prm.bin.tgbin", params.Build()});
    files.push_back({"data/spc/" + model + "prm_gha.bin.tgbin", gha.Build()});
  }
  // The boss fighter's companion bodies and the colour textures.
  for (GameDataFile& file : BuildBossStandFighterExtraFiles()) files.push_back(std::move(file));
  if (!missingLines.empty()) {
    if (error != nullptr) *error = missingLines;
    return {};
  }
  return files;
}

}  // namespace testsupport
