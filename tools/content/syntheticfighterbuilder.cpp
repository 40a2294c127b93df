#include "syntheticfighterbuilder.h"

#include "bossstandfighterbuilder.h"
#include "charviewerbuilder.h"
#include "modefighterbuilder.h"
#include "rosterfightermodule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "battle/duelmanager/kxcharafileset.h"
#include "damagespecbuilder.h"
#include "jozfighterbuilder.h"
#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "tgbinwriter.h"
#include "wezfighterbuilder.h"
#include "yek7fighterbuilder.h"
#include "yezfighterbuilder.h"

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

// A part's place and turn in a pose: `offset` from its rest place, `turn`
// in degrees about x, y and z (CharacterPartKey). On the body's x axis a
// positive turn tips a part's top toward the opponent (-y) and its lower
// end away from it: a limb hanging down swings forward with a negative
// turn, the trunk leans forward with a positive one.
struct Joint {
  std::array<float, 3> offset{};
  std::array<float, 3> turn{};
};
Joint Turn(float x, float y = 0.0f, float z = 0.0f) { return {{0, 0, 0}, {x, y, z}}; }
// A pose: the parts it moves; the others rest.
using Pose = std::map<std::string, Joint>;

// `over` laid on `base`: its parts replace the base's.
Pose With(Pose base, const Pose& over) {
  for (const auto& [part, joint] : over) base[part] = joint;
  return base;
}

// The hips moved by `dy` (toward the opponent when negative) and `dz`
// beyond what the pose already moves them.
Pose Shifted(Pose pose, float dy, float dz = 0.0f) {
  pose["trall"].offset[1] += dy;
  pose["trall"].offset[2] += dz;
  return pose;
}

// The keys of a motion through its poses at their frames: every part any
// of the poses moves is keyed at each pose's frame (resting where a pose
// leaves it), so the motion passes from pose to pose.
std::vector<CharacterPartKey> PoseKeys(const std::vector<std::pair<uint32_t, Pose>>& poses) {
  std::vector<std::string> parts;
  for (const auto& [frame, pose] : poses)
    for (const auto& [part, joint] : pose)
      if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  std::sort(parts.begin(), parts.end());
  std::vector<CharacterPartKey> keys;
  for (const std::string& part : parts)
    for (const auto& [frame, pose] : poses) {
      const auto found = pose.find(part);
      const Joint joint = found != pose.end() ? found->second : Joint{};
      keys.push_back({part, frame, joint.offset, joint.turn});
    }
  return keys;
}

// The legs' lengths, hip to knee and knee to ankle, and the ankle's height
// above the floor at rest.
constexpr float kThighLength = 45.0f, kCalfLength = 45.0f;
constexpr float kDegree = 3.14159265f / 180.0f;

// Both legs by the x turns of their thighs and calves (a calf's on its
// thigh's, positive bending the knee) with the feet kept level. In the air
// the hips stay where they are; on the ground they sink until the longer
// leg stands on the floor.
Pose Legs(float lThigh, float lCalf, float rThigh, float rCalf, bool grounded = true) {
  Pose p;
  p["l thigh"] = Turn(lThigh);
  p["l calf"] = Turn(lCalf);
  p["l foot"] = Turn(-(lThigh + lCalf));
  p["r thigh"] = Turn(rThigh);
  p["r calf"] = Turn(rCalf);
  p["r foot"] = Turn(-(rThigh + rCalf));
  if (grounded) {
    auto height = [](float thigh, float calf) {
      return kThighLength * std::cos(thigh * kDegree) + kCalfLength * std::cos((thigh + calf) * kDegree);
    };
    const float standing = std::max(height(lThigh, lCalf), height(rThigh, rCalf));
    p["trall"].offset[2] = standing - (kThighLength + kCalfLength);
  }
  return p;
}

// The fists up before the chin, the left one leading.
Pose FistsUp() {
  return {{"l upperarm", Turn(-35)}, {"l forearm", Turn(-85)}, {"r upperarm", Turn(-20)}, {"r forearm", Turn(-110)}};
}

// The fighting stance: the left foot ahead, knees soft, the chest turned a
// little with the left shoulder forward, the head to the opponent. `breath`
// (0 to 1) lifts the chest and settles the hips.
Pose Stance(float breath = 0.0f) {
  Pose p = With(Legs(-16, 26, 10, 8), FistsUp());
  p["spine1"] = Turn(4 + 3 * breath, 0, -10);
  p["neck"] = Turn(-2 * breath);
  p["head"] = Turn(-4 - breath, 0, 10);
  p["trall"].offset[2] -= 1.5f * breath;
  p["l upperarm"].turn[0] += 3 * breath;
  p["r upperarm"].turn[0] += 3 * breath;
  return p;
}

// The crouch: knees deep, the chest over them, the fists kept up.
Pose Crouch() {
  Pose p = With(Legs(-62, 104, -50, 110), FistsUp());
  p["spine"] = Turn(8);
  p["spine1"] = Turn(12, 0, -10);
  p["head"] = Turn(-18, 0, 10);
  return p;
}

// The guard: both forearms upright before the face, the chin down.
Pose GuardArms() {
  return {{"l upperarm", Turn(-50, 0, -12)}, {"l forearm", Turn(-112)}, {"r upperarm", Turn(-45, 0, 12)},
          {"r forearm", Turn(-115)},         {"spine1", Turn(8)},       {"head", Turn(6)}};
}
Pose Guard() { return With(Legs(-18, 32, 12, 14), GuardArms()); }
Pose GuardCrouch() { return With(Crouch(), GuardArms()); }

// The tuck of a jump: the knees drawn up, the fists in.
Pose Tuck() {
  Pose p = With(Legs(-85, 120, -70, 110, false), FistsUp());
  p["spine1"] = Turn(10);
  return p;
}

// On its back, head away from the opponent and the knees raised, the arms
// along the sides: the hips' box just off the floor.
Pose Lying() {
  Pose p = Legs(-45, 108, -42, 106, false);
  p["l foot"] = Turn(27);
  p["r foot"] = Turn(26);
  p["trall"] = {{0, 0, -84}, {-90, 0, 0}};
  p["head"] = Turn(-8);
  p["l upperarm"] = Turn(0, -20);
  p["r upperarm"] = Turn(0, 20);
  return p;
}

// A step of a stride (0: the left foot ahead, 1: the right one passing
// forward, 2: the right foot ahead, 3: the left one passing), the arms
// swinging against the legs. A run takes longer strides, a forward lean
// and pumping arms.
Pose Stride(int step, bool run) {
  const float reach = run ? -35.0f : -24.0f, push = run ? 25.0f : 18.0f;
  const float pushKnee = run ? 70.0f : 18.0f, passThigh = run ? -30.0f : -20.0f, passKnee = run ? 100.0f : 60.0f;
  const float swing = run ? 38.0f : 20.0f, elbow = run ? -90.0f : -40.0f;
  Pose p;
  float arm = 0.0f;  // the left arm's swing (forward when negative)
  switch (step) {
    case 0: p = Legs(reach, 6, push, pushKnee), arm = swing; break;
    case 1: p = Legs(-2, 8, passThigh, passKnee), arm = 0; break;
    case 2: p = Legs(push, pushKnee, reach, 6), arm = -swing; break;
    default: p = Legs(passThigh, passKnee, -2, 8), arm = 0; break;
  }
  p["l upperarm"] = Turn(arm - 6);
  p["r upperarm"] = Turn(-arm - 6);
  p["l forearm"] = Turn(elbow);
  p["r forearm"] = Turn(elbow);
  // The chest turns with the swinging arms, the head stays on the opponent.
  const float twist = arm * 0.3f;
  p["spine"] = Turn(run ? 14.0f : 3.0f);
  p["spine1"] = Turn(3, 0, twist);
  p["head"] = Turn(run ? -12.0f : -3.0f, 0, -twist);
  return p;
}

// The strikes of the light, medium and heavy attacks in a pose ("stand",
// "crouch" or "air"): the right fist, the left fist and the right foot
// driven toward the opponent, each with its wind-up.
Pose WindUp(int strength, const std::string& pose) {
  const Pose base = pose == "crouch" ? Crouch() : pose == "air" ? Tuck() : Stance();
  switch (strength) {
    case 0: {
      Pose p = With(base, {{"r upperarm", Turn(12)}, {"r forearm", Turn(-125)}});
      p["spine1"] = Turn(pose == "crouch" ? 12.0f : 4.0f, 0, -22);
      return p;
    }
    case 1: {
      Pose p = With(base, {{"l upperarm", Turn(15)}, {"l forearm", Turn(-115)}});
      p["spine1"] = Turn(pose == "crouch" ? 12.0f : 4.0f, 0, 18);
      return p;
    }
    default: {
      if (pose == "air") return With(base, {{"r thigh", Turn(-95)}, {"r calf", Turn(125)}});
      // The knee chambered high, the body leaning back over the other leg.
      Pose p = pose == "crouch" ? With(base, Legs(-70, 120, -60, 100)) : With(base, Legs(2, 6, -75, 105));
      p["spine"] = Turn(-6);
      return p;
    }
  }
}

Pose Strike(int strength, const std::string& pose) {
  const bool crouch = pose == "crouch", air = pose == "air";
  const Pose base = crouch ? Crouch() : air ? Tuck() : Stance();
  // Arms a little below the shoulder in the air, where the blows come down.
  const float armPitch = air ? -76.0f : -96.0f;
  switch (strength) {
    case 0: {
      // A straight right: the body stepping in behind the fist.
      Pose p = With(base, {{"r upperarm", Turn(armPitch)}, {"r forearm", Turn(-4)}, {"r hand", Turn(-10)}});
      p["spine"] = Turn(air ? 14.0f : 10.0f);
      p["spine1"] = Turn(crouch ? 14.0f : 12.0f, 0, 30);
      p["head"] = Turn(-18, 0, -22);
      if (!air) p = With(p, crouch ? Legs(-70, 104, -44, 112) : Legs(-34, 36, 22, 8));
      return Shifted(p, air ? -20.0f : -24.0f);
    }
    case 1: {
      // A straight left, the shoulders turned hard behind it.
      Pose p = With(base, {{"l upperarm", Turn(armPitch)}, {"l forearm", Turn(-3)}, {"l hand", Turn(-10)}});
      p["spine"] = Turn(air ? 14.0f : 10.0f);
      p["spine1"] = Turn(crouch ? 14.0f : 12.0f, 0, -36);
      p["head"] = Turn(-18, 0, 28);
      if (!air) p = With(p, crouch ? Legs(-74, 104, -40, 114) : Legs(-38, 38, 24, 6));
      return Shifted(p, air ? -20.0f : -28.0f);
    }
    default: {
      if (air) {
        Pose p = With(base, {{"r thigh", Turn(-76)}, {"r calf", Turn(0)}, {"r foot", Turn(40)}});
        p["spine"] = Turn(-8);
        return Shifted(p, -25.0f);
      }
      // The kicking leg straight out from the hip, the foot's instep
      // leading; a low sweep from the crouch on the folded other leg.
      Pose p = crouch ? With(base, Legs(-72, 128, -86, 0)) : With(base, Legs(8, 8, -86, 0));
      p["r foot"] = Turn(60);
      p["spine"] = Turn(crouch ? 4.0f : -14.0f);
      p["spine1"] = Turn(4);
      p["head"] = Turn(crouch ? -10.0f : 8.0f);
      return Shifted(p, -32.0f);
    }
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
// Length and the active frames (30 per second) of each strength.
const uint32_t kAttackEnd[] = {1200, 1800, 2400};
const int32_t kActiveFrom[] = {3, 6, 9};
const int32_t kActiveTo[] = {6, 10, 14};
// The striking coordinate and the damage row of each strength.
const char* const kStriker[] = {"r hand", "l hand", "r foot"};
const char* const kDamageRow[] = {"DAMAGE_ID_SMALL_UC", "DAMAGE_ID_MIDDLE_UC", "DAMAGE_ID_SMASH_ROLL"};
const int16_t kDamageIndex[] = {1, 2, 3};
const float kDamage[] = {50.0f, 80.0f, 120.0f};
// How far beyond the striking coordinate toward the opponent the attack
// shape and the guard response sit.
constexpr int32_t kStrikerReach = 10;
constexpr int32_t kGuardResponseReach = 30;

// The throw: the grab's length and its catching frames, the throw's length,
// the frame (30 per second) on which it flings the seized opponent and the
// damage of that slam.
constexpr uint32_t kThrowGrabEnd = kSecond / 2;
constexpr int32_t kThrowGrabFrom = 2, kThrowGrabTo = 6;
constexpr uint32_t kThrowEnd = kSecond;
constexpr int32_t kThrowSlamFrame = 12;
constexpr float kThrowDamage = 100.0f;

// The attack kinds of the damage blocks: high, middle and low blows of the
// light strength from 14 on, each strength three kinds further.
constexpr int32_t kAttackKindHighLight = 14;
int32_t AttackPreset(const char* pose, int strength) {
  const std::string p(pose);
  const int32_t place = p == "crouch" ? 2 : p == "air" ? 1 : 0;
  return kAttackKindHighLight + 3 * strength + place;
}

// The frames (30 a second) of a walk's stride at which a foot comes down.
constexpr int32_t kFootstepFrames[] = {1, 16};

// The plain motions: animation id name, motion, length, loop.
struct PoseDesc {
  const char* anmId;
  const char* motion;
};
const PoseDesc kPoses[] = {
    {"PL_ANM_BAS_NUT", "stand"},
    // The plain standing pose that clones of the body (the head an opponent
    // of the seal fighter shows, a Stand's first pose) start from.
    {"PL_ANM_NUT", "stand"},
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
    {"PL_ANM_DMG_NUT_CL", "hitbody"},
    {"PL_ANM_DMG_NUT_CH", "hitbody"},
    {"PL_ANM_DMG_NUT_GL", "hitlow"},
    {"PL_ANM_DMG_NUT_GH", "hitlow"},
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
    // Held by a bind (the team fighter's string among them).
    {"PL_ANM_DMG_BIND", "hitheavy"},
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
    {"PL_ANM_DEM_DEAD_NORMAL", "lose"},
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
  auto posed = [&](const std::string& name, uint32_t end, bool loop,
                   const std::vector<std::pair<uint32_t, Pose>>& poses) { add(name, end, loop, PoseKeys(poses)); };
  // Breathing in the stance: the chest rises and the hips settle.
  posed("stand", 2 * kSecond, true, {{0, Stance(0)}, {kSecond, Stance(1)}, {2 * kSecond, Stance(0)}});
  // The passing poses that end (turns, the way out of the crouch, the ends
  // of walks and steps): a third of a second each, settling into the stance.
  posed("stand1", kSecond / 3, false, {{0, Shifted(Stance(1), 0, -3)}, {kSecond / 3, Stance(0)}});
  // The way into the crouch, the squat before a jump and the landing.
  posed("crouch1", kSecond / 3, false, {{0, Shifted(Crouch(), 0, 6)}, {kSecond / 3, Crouch()}});
  {
    Pose crouchBreath = Crouch();
    crouchBreath["spine1"].turn[0] += 3;
    posed("crouch", kSecond, true, {{0, Crouch()}, {kSecond / 2, crouchBreath}, {kSecond, Crouch()}});
  }
  // The walks: four steps of a stride a second, the feet passing each other
  // and the arms swinging against them; walking back plays them backward.
  posed("walkf", kSecond, true,
        {{0, Stride(0, false)},
         {kSecond / 4, Stride(1, false)},
         {kSecond / 2, Stride(2, false)},
         {3 * kSecond / 4, Stride(3, false)},
         {kSecond, Stride(0, false)}});
  posed("walkb", kSecond, true,
        {{0, Stride(0, false)},
         {kSecond / 4, Stride(3, false)},
         {kSecond / 2, Stride(2, false)},
         {3 * kSecond / 4, Stride(1, false)},
         {kSecond, Stride(0, false)}});
  // The dash: a run of two strides a second.
  posed("dash", kSecond / 2, true,
        {{0, Stride(0, true)},
         {kSecond / 8, Stride(1, true)},
         {kSecond / 4, Stride(2, true)},
         {3 * kSecond / 8, Stride(3, true)},
         {kSecond / 2, Stride(0, true)}});
  {
    // The step dashes: a lean into the step, the leading leg reaching.
    Pose front = With(Stance(), Legs(-34, 20, 24, 30));
    front["spine"] = Turn(12);
    front["spine1"] = Turn(6, 0, -10);
    posed("stepf", kSecond / 2, false, {{0, Stance()}, {kSecond / 5, Shifted(front, -6)}, {kSecond / 2, Stance()}});
    Pose back = With(Stance(), Legs(-8, 16, 30, 24));
    back["spine"] = Turn(-10);
    back["head"] = Turn(6, 0, 10);
    posed("stepb", kSecond / 2, false, {{0, Stance()}, {kSecond / 5, Shifted(back, 8)}, {kSecond / 2, Stance()}});
  }
  {
    // The step along the axis: the left leg out to the side, the hips low.
    Pose side = With(Stance(), Legs(-20, 40, 6, 30));
    side["l thigh"].turn[1] = -18;
    side["r thigh"].turn[1] = 6;
    posed("sidestep", kSecond / 2, false, {{0, Stance()}, {kSecond / 4, side}, {kSecond / 2, Stance()}});
  }
  {
    // The jump: the push off on straight legs and pointed feet with the
    // arms thrown up, then the tuck.
    Pose push = Legs(6, 6, 10, 8, false);
    push["l foot"] = Turn(30);
    push["r foot"] = Turn(30);
    push["l upperarm"] = Turn(-120, -10);
    push["r upperarm"] = Turn(-110, 10);
    push["l forearm"] = Turn(-30);
    push["r forearm"] = Turn(-30);
    push["head"] = Turn(-8);
    posed("jump", kSecond, false, {{0, push}, {kSecond / 4, Tuck()}, {kSecond, Tuck()}});
    // The fall: the legs reach down for the landing, the arms out for
    // balance.
    auto fall = [](float knee) {
      Pose p = With(Legs(-30, knee, -22, knee - 12, false), FistsUp());
      p["l upperarm"] = Turn(-20, -38);
      p["r upperarm"] = Turn(-20, 38);
      p["l forearm"] = Turn(-50);
      p["r forearm"] = Turn(-50);
      return p;
    };
    posed("fall", kSecond, true, {{0, fall(46)}, {kSecond / 2, fall(32)}, {kSecond, fall(46)}});
  }
  posed("guard", kSecond, true, {{0, Guard()}, {kSecond, Guard()}});
  posed("guardcrouch", kSecond, true, {{0, GuardCrouch()}, {kSecond, GuardCrouch()}});
  {
    // A blow taken on the guard: six logic frames (the guard reaction plays
    // them over its stiffness), the arms pushed in and the hips back.
    constexpr uint32_t kGuardHitEnd = kSecond / 5;
    Pose pushed = Shifted(Guard(), 6, -2);
    pushed["spine1"] = Turn(-2);
    posed("guardhit", kGuardHitEnd, false, {{0, Guard()}, {kGuardHitEnd / 3, pushed}, {kGuardHitEnd, Guard()}});
    Pose pushedLow = Shifted(GuardCrouch(), 4);
    pushedLow["spine1"] = Turn(2);
    posed("guardhitcrouch", kGuardHitEnd, false,
          {{0, GuardCrouch()}, {kGuardHitEnd / 3, pushedLow}, {kGuardHitEnd, GuardCrouch()}});
  }
  {
    // The just guard's pose: the guard taken with the hips back.
    posed("pose", kSecond / 2, false, {{0, Guard()}, {kSecond / 4, Shifted(Guard(), 6, -4)}, {kSecond / 2, Guard()}});
  }
  // The reactions to blows, each back in the stance by its end. High: the
  // head snaps back and the chest follows, harder for a heavy blow.
  for (const auto& [name, force] : {std::pair<const char*, float>{"hitlight", 1.0f}, {"hitheavy", 1.8f}}) {
    Pose hit = Stance();
    hit["head"] = Turn(-22 * force, 0, 8);
    hit["spine1"] = Turn(-9 * force);
    hit["spine"] = Turn(-4 * force);
    hit["l upperarm"] = Turn(10, -12 * force);
    hit["r upperarm"] = Turn(12, 12 * force);
    hit["l forearm"] = Turn(-40);
    hit["r forearm"] = Turn(-40);
    hit = With(hit, Legs(-10, 14, 10 + 6 * force, 10));
    posed(name, kSecond / 2, false, {{0, Stance()}, {kSecond / 6, Shifted(hit, 4 * force)}, {kSecond / 2, Stance()}});
  }
  {
    // Middle: doubled over the stomach.
    Pose hit = With(Stance(), Legs(-14, 30, 16, 18));
    hit["spine"] = Turn(16);
    hit["spine1"] = Turn(18);
    hit["head"] = Turn(-10);
    hit["l upperarm"] = Turn(-30, 0, -20);
    hit["r upperarm"] = Turn(-30, 0, 20);
    hit["l forearm"] = Turn(-60);
    hit["r forearm"] = Turn(-60);
    posed("hitbody", kSecond / 2, false, {{0, Stance()}, {kSecond / 6, Shifted(hit, 6)}, {kSecond / 2, Stance()}});
  }
  {
    // Low: the front leg knocked from under the fighter, the hips dropping
    // back, the arms out for balance.
    Pose hit = With(Stance(), Legs(8, 34, 20, 40));
    hit["spine"] = Turn(10);
    hit["spine1"] = Turn(6);
    hit["l upperarm"] = Turn(-20, -30);
    hit["r upperarm"] = Turn(-20, 30);
    posed("hitlow", kSecond / 2, false, {{0, Stance()}, {kSecond / 6, Shifted(hit, 5)}, {kSecond / 2, Stance()}});
  }
  {
    // A blow taken crouching: the chest thrown back over the knees.
    Pose hit = Shifted(Crouch(), 4);
    hit["spine"] = Turn(-6);
    hit["spine1"] = Turn(-12);
    hit["head"] = Turn(-18);
    posed("hitcrouch", kSecond / 2, false, {{0, Crouch()}, {kSecond / 6, hit}, {kSecond / 2, Crouch()}});
  }
  {
    // In the air: the body arched back, the limbs flung out.
    Pose hit = Legs(-30, 50, -10, 70, false);
    hit["trall"] = Turn(-18);
    hit["spine1"] = Turn(-16);
    hit["head"] = Turn(-20);
    hit["l upperarm"] = Turn(20, -55);
    hit["r upperarm"] = Turn(30, 50);
    hit["l forearm"] = Turn(-30);
    hit["r forearm"] = Turn(-20);
    posed("hitair", kSecond, false, {{0, Tuck()}, {kSecond / 5, hit}, {kSecond, hit}});
  }
  {
    // Blown away: flat out, back arched, the arms trailing past the head.
    Pose blown = Legs(-10, 40, -25, 30, false);
    blown["trall"] = Turn(-35);
    blown["spine"] = Turn(-12);
    blown["spine1"] = Turn(-14);
    blown["head"] = Turn(-20);
    blown["l upperarm"] = Turn(150, -20);
    blown["r upperarm"] = Turn(140, 20);
    blown["l forearm"] = Turn(-20);
    blown["r forearm"] = Turn(-20);
    Pose start = blown;
    start["trall"] = Turn(-15);
    posed("blown", kSecond, false, {{0, start}, {kSecond / 3, blown}, {kSecond, blown}});
  }
  {
    // Lying on the floor, breathing.
    Pose breath = Lying();
    breath["spine1"] = Turn(-3);
    posed("down", 2 * kSecond, true, {{0, Lying()}, {kSecond, breath}, {2 * kSecond, Lying()}});
    // The landing on the floor: the back hits it and the legs kick up,
    // then the body lies.
    Pose hitting = Lying();
    hitting["trall"] = {{0, 0, -74}, {-70, 0, 0}};
    hitting["l thigh"] = Turn(-60);
    hitting["r thigh"] = Turn(-75);
    hitting["l calf"] = Turn(40);
    hitting["r calf"] = Turn(30);
    Pose bounce = Lying();
    bounce["l thigh"] = Turn(-70);
    bounce["r thigh"] = Turn(-60);
    bounce["head"] = Turn(10);
    posed("down1", kSecond / 2, false, {{0, hitting}, {kSecond / 5, bounce}, {kSecond / 2, Lying()}});
    // A knock-out on the feet: the knees give, the fighter folds and falls
    // back to lie.
    Pose kneel = With(Legs(-70, 110, -55, 120), Pose{{"spine1", Turn(24)}, {"head", Turn(20)}});
    kneel["l upperarm"] = Turn(-10, -8);
    kneel["r upperarm"] = Turn(-10, 8);
    posed("lose", kSecond / 2, false, {{0, Stance()}, {kSecond / 5, kneel}, {kSecond / 2, Lying()}});
    // The rise: sitting up, to the knees, to the stance.
    // Sitting: the trunk tipped back a little, the knees up, the feet flat.
    Pose sit = Legs(-112, 100, -106, 92, false);
    sit["trall"] = {{0, 0, -80}, {-18, 0, 0}};
    sit["l foot"] = Turn(30);
    sit["r foot"] = Turn(32);
    sit["spine1"] = Turn(12);
    sit["l upperarm"] = Turn(30, -10);
    sit["r upperarm"] = Turn(30, 10);
    posed("getup", kSecond, false,
          {{0, Lying()}, {3 * kSecond / 10, sit}, {13 * kSecond / 20, Shifted(Crouch(), 0, -6)}, {kSecond, Stance()}});
  }
  {
    // The grab: both hands out to seize on its fifth frame and drawn back
    // to the stance (a grab that seizes nothing ends with it).
    Pose grab = Shifted(With(Stance(), Legs(-30, 34, 16, 10)), -10);
    grab["l upperarm"] = Turn(-80, 0, -8);
    grab["r upperarm"] = Turn(-80, 0, 8);
    grab["l forearm"] = Turn(-20);
    grab["r forearm"] = Turn(-20);
    grab["spine1"] = Turn(12);
    posed("grab", kThrowGrabEnd, false,
          {{0, Stance()}, {kSecond / 6, grab}, {kSecond / 4, grab}, {kThrowGrabEnd, Stance()}});
    // The throw: from the seizing hands the opponent is swung over the
    // shoulder with a turn of the body, and flung on the throw's slam frame.
    Pose heave = With(Stance(), Legs(-10, 30, 20, 30));
    heave["spine"] = Turn(-10, 0, 30);
    heave["spine1"] = Turn(-6, 0, 30);
    heave["l upperarm"] = Turn(-160, -10);
    heave["r upperarm"] = Turn(-150, 10);
    heave["l forearm"] = Turn(-20);
    heave["r forearm"] = Turn(-20);
    const uint32_t slam = static_cast<uint32_t>(kThrowSlamFrame) * kSecond / 30;
    posed("throw", kThrowEnd, false,
          {{0, grab}, {kSecond / 6, grab}, {slam, heave}, {slam + kSecond / 10, heave}, {kThrowEnd, Stance()}});
    // Being thrown: seized, lifted and turned over up to the slam, and
    // dropped on the back.
    Pose seized = Stance();
    seized["head"] = Turn(-20);
    seized["spine1"] = Turn(-10);
    Pose over = Legs(-30, 60, -20, 50, false);
    over["trall"] = {{0, 0, 40}, {-150, 0, 0}};
    over["l upperarm"] = Turn(150, -30);
    over["r upperarm"] = Turn(150, 30);
    posed("thrown", kThrowEnd, false,
          {{0, seized}, {kSecond / 6, seized}, {slam, over}, {slam + kSecond / 5, Lying()}, {kThrowEnd, Lying()}});
  }
  // The blows: from the stance (or the crouch, or the tuck) a wind-up, the
  // limb at full stretch toward the opponent on the blow's first active
  // frame and held to its last, and the recovery into the pose again.
  for (const AttackDesc& a : kAttacks) {
    const uint32_t end = kAttackEnd[a.strength];
    const uint32_t from = static_cast<uint32_t>(kActiveFrom[a.strength]) * kSecond / 30;
    const uint32_t to = static_cast<uint32_t>(kActiveTo[a.strength]) * kSecond / 30;
    const std::string pose = a.pose;
    const Pose rest = pose == "crouch" ? Crouch() : pose == "air" ? Tuck() : Stance();
    posed(a.motion, end, false,
          {{0, rest},
           {from / 2, WindUp(a.strength, pose)},
           {from, Strike(a.strength, pose)},
           {to, Strike(a.strength, pose)},
           {end, rest}});
  }
  // The mouth shapes: the head tipped back a little on its neck (open) and
  // level (closed), each held for a tenth of a second. They play over the
  // body's motion, so they bind the head alone.
  for (const auto& [name, tip] : {std::pair<const char*, float>{"lip_a", -8.0f}, {"lip_n", 0.0f}}) {
    posed(name, kSecond / 10, false, {{0, {{"head", Turn(tip)}}}, {kSecond / 10, {{"head", Turn(tip)}}}});
    motions.back().keyedOnly = true;
  }
  // The round flow: the entrance, the win and the knock-out.
  {
    // The entrance: upright, the right fist struck into the left palm
    // before the chest, then the stance.
    Pose upright = Legs(-4, 4, 4, 4);
    upright["l upperarm"] = Turn(0, -6);
    upright["r upperarm"] = Turn(0, 6);
    Pose salute = upright;
    salute["l upperarm"] = Turn(-40, 0, -30);
    salute["l forearm"] = Turn(-90);
    salute["r upperarm"] = Turn(-40, 0, 30);
    salute["r forearm"] = Turn(-90);
    salute["head"] = Turn(12);
    posed("intro", 2 * kSecond, false,
          {{0, upright}, {2 * kSecond / 5, salute}, {7 * kSecond / 10, salute}, {2 * kSecond, Stance()}});
  }
  {
    // The win: the right fist high, the left on the hip, the chin up; the
    // loop pumps the fist.
    auto win = [](float lift) {
      Pose p = Legs(-8, 10, 8, 6);
      p["r upperarm"] = Turn(-160 - lift, 12);
      p["r forearm"] = Turn(-20 + lift);
      p["l upperarm"] = Turn(10, -35);
      p["l forearm"] = Turn(-100, 0, 40);
      p["spine1"] = Turn(-4 - lift / 4);
      p["head"] = Turn(-14);
      return p;
    };
    posed("win", 2 * kSecond, true, {{0, win(0)}, {kSecond, win(14)}, {2 * kSecond, win(0)}});
    posed("win1", kSecond, false, {{0, Stance()}, {2 * kSecond / 5, win(14)}, {kSecond, win(0)}});
  }
  // The fighter's own motions.
  if (const RosterFighterModule* module = FindRosterFighterModule(model.substr(0, 4)))
    for (const RosterMotion& m : module->Motions()) add(m.name, m.endFrame, m.loop, m.keys);
  return motions;
}

// The attack shape's half size (a box 50 on every side).
constexpr int32_t kStrikerHalfSize = 25;

float SyntheticBlowReach(const SyntheticFighterSpec& fighter, int strength, const std::string& pose) {
  const uint32_t from = static_cast<uint32_t>(kActiveFrom[strength]) * kSecond / 30;
  const std::vector<CharacterPartKey> keys = PoseKeys({{from, Strike(strength, pose)}});
  const std::array<float, 3> striker =
      CharacterModelBuilder::HumanoidCoordAt(kStriker[strength], keys, from, fighter.scale);
  // The body faces -y.
  return -striker[1] + static_cast<float>(kStrikerReach + kStrikerHalfSize);
}

std::vector<MotionRowSpec> SyntheticMemberFlinchRows(const std::string& model) {
  return {MotionRowSpec("PL_ANM_BAS_SPECIAL_01", model + "_hitlight"),
          MotionRowSpec("PL_ANM_BAS_SPECIAL_02", model + "_hitheavy"),
          MotionRowSpec("PL_ANM_BAS_SPECIAL_03", model + "_stand1")};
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
  // The shape: a box 50 on every side on the striking fist or foot, a
  // little beyond its coordinate (the wrist, the ankle) toward the
  // opponent: the motion carries the limb out to the blow's reach.
  MotionEventSpec on = MotionEvent("ME_ATKHIT_ON", kActiveFrom[strength])
                           .Text(kStriker[strength])
                           .Text2(motion)
                           .Params({kStrikerHalfSize, kStrikerHalfSize, kStrikerHalfSize, kStrikerReach, 0})
                           .Attack(block);
  on.requiredBits = requiredBits;
  // Files carry the damage as a whole number at byte 108 of the record.
  PutLe32(on.damageBlock, 108, static_cast<uint32_t>(kDamage[strength]));
  // The guard response: from the swing's start to the blow's end a wider
  // box ahead of the striking limb, in which the opponent may take a guard
  // stance.
  row.events.push_back(
      MotionEvent("ME_GUARDRESPONSEHIT_ON", 0).Text(kStriker[strength]).Params({90, 90, 90, kGuardResponseReach, 0}));
  row.events.push_back(on);
  row.events.push_back(MotionEvent("ME_ATKHIT_OFF", kActiveTo[strength]));
  row.events.push_back(MotionEvent("ME_GUARDRESPONSEHIT_OFF", kActiveTo[strength]));
  return row;
}

namespace {

// The throw's rows, for every id the fighter's own rows leave out: the
// forward and back grabs seize with a wide box before the hands on their
// catching frames (the throw row, whose hit opens the caught fighter's
// escape window); the throws play the seized opponent's thrown motion and
// fling it on the slam frame with a direct heavy blow of the throw's damage; the
// escaped throw's motions push both apart.
void AddSyntheticThrowRows(const std::string& model, std::vector<MotionRowSpec>* rows) {
  auto add = [&](const MotionRowSpec& row) {
    for (const MotionRowSpec& own : *rows)
      if (own.anmIdName == row.anmIdName) return;
    rows->push_back(row);
  };
  DamageSpecBlock grab;
  grab.name = "DAMAGE_ID_THROW";
  grab.hitStopFrames = 6;
  grab.effectCoordName = "r hand";
  for (const char* anmId : {"PL_ANM_ATK_6NAGE_STR", "PL_ANM_ATK_4NAGE_STR"}) {
    MotionRowSpec row(anmId, model + "_grab");
    row.events.push_back(MotionEvent("ME_ATKHIT_ON", kThrowGrabFrom)
                             .Text("r hand")
                             .Text2("grab")
                             .Params({80, 80, 150, 40, 0})
                             .Attack(grab));
    row.events.push_back(MotionEvent("ME_ATKHIT_OFF", kThrowGrabTo));
    add(row);
  }
  DamageSpecBlock slam;
  slam.name = kDamageRow[2];
  slam.damageId = kDamageIndex[2];
  slam.damage = kThrowDamage;
  slam.damageLookId = 2;
  slam.hitStopFrames = 8;
  slam.effectCoordName = "spine1";
  slam.attributePreset = AttackPreset("stand", 2);
  // The slam strikes the opponent the throw holds directly, wherever the
  // hold has it: a box could miss it and leave it held.
  MotionEventSpec on = MotionEvent("ME_DAMAGE_SET_DIRECT", kThrowSlamFrame).Text("trall").Attack(slam);
  PutLe32(on.damageBlock, 108, static_cast<uint32_t>(kThrowDamage));
  for (const char* anmId : {"PL_ANM_ATK_6NAGE_HIT", "PL_ANM_ATK_4NAGE_HIT"}) {
    MotionRowSpec row(anmId, model + "_throw");
    row.events.push_back(MotionEvent("ME_ENEMY_SET_ANIMATION", 0).Text("ATK_6NAGE_DMG").Value(1.0f));
    row.events.push_back(on);
    add(row);
  }
  add(MotionRowSpec("PL_ANM_ATK_6NAGE_DMG", model + "_thrown"));
  add(MotionRowSpec("PL_ANM_ATK_NAGE_MISS", model + "_stepb"));
  add(MotionRowSpec("PL_ANM_BAS_NAGE_RECOVERY", model + "_stepb"));
}

}  // namespace

std::vector<MotionRowSpec> SyntheticMotionRows(const std::string& model) {
  std::vector<MotionRowSpec> rows;
  const std::string fighterCode = model.substr(0, 4);
  // The horseback fighter's feet (and its VIQ form's toes) raise dust as
  // they come down: twice in each walk's stride of a second.
  const bool footsteps = fighterCode == kYek7FighterCode || fighterCode == kYek7ViqCode;
  for (const PoseDesc& p : kPoses) {
    MotionRowSpec row(p.anmId, model + "_" + p.motion);
    const std::string motion = p.motion;
    // Standing, the body boxes take the sizes of the parameter row.
    if (motion == "stand") row.events.push_back(MotionEvent("ME_BODHIT_RESET_SIZE", 0).Params({0, 1}));
    if (footsteps && (motion == "walkf" || motion == "walkb"))
      for (int32_t frame : kFootstepFrames) row.events.push_back(MotionEvent("ME_FOOT_SE_ON", frame));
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
    // A member's swap in and out, its flinch beside its hit fighter, and
    // the leap of its special move, airborne from the leap to the landing.
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_OUT", model + "_win1"));
    for (const MotionRowSpec& row : SyntheticMemberFlinchRows(model)) rows.push_back(row);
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
  // A fighter module's own moves, in place of the common rows it has none
  // of.
  if (const RosterFighterModule* module = FindRosterFighterModule(code)) {
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [module](const MotionRowSpec& row) { return !module->KeepsCommonRow(row.anmIdName); }),
               rows.end());
    for (const MotionRowSpec& row : module->MotionRows(model)) rows.push_back(row);
  }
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
    // The sweep raises the dust of ground effect kind 1 under the sweeping
    // foot as the blow comes out.
    if (row.anmIdName == "PL_ANM_ATK_2H")
      row.events.push_back(MotionEvent("ME_ENTRY_EFF_CTG_GROUND", kActiveFrom[2]).Text(kStriker[2]).Params({4}));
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
    if (const RosterFighterModule* module = FindRosterFighterModule(code)) module->DressBlowRow(&row);
    rows.push_back(row);
  }
  AddBossStandFighterEvents(code, &rows);
  if (const RosterFighterModule* module = FindRosterFighterModule(code)) {
    module->AddRowsFromRows(model, &rows);
    for (MotionRowSpec& row : rows) module->DressEveryRow(&row);
  }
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

int32_t SyntheticColourCount(int32_t charaId) {
  // A colour-limited character has two colour textures, the battle
  // shifting them to its other two colours.
  return kxCharaFileSet::IsColourLimited(charaId) ? 2 : 4;
}

int32_t SyntheticColourCount(const SyntheticFighterSpec& fighter) { return SyntheticColourCount(fighter.id); }

void ColourBody(CharacterModelBuilder* body, int32_t charaId) { body->colourCount = SyntheticColourCount(charaId); }

void AddBodyFiles(const CharacterModelBuilder& body, std::vector<GameDataFile>* files) {
  files->push_back({body.BodyPath(), body.BodyFile()});
  files->push_back({body.FacePath(), body.FaceFile()});
  for (int32_t c = 0; c < body.colourCount; ++c) files->push_back({body.ColourPath(c), body.ColourFile(c)});
}

CharacterModelBuilder SyntheticFighterBody(const SyntheticFighterSpec& fighter) {
  const std::string model = fighter.Model();
  CharacterModelBuilder body = SyntheticBody(model, SyntheticLook(fighter));
  body.colourCount = SyntheticColourCount(fighter);
  // The two whose battle asks for colour + 10 of their first costume and
  // draws its body in that pattern number their colour files from 10.
  if (fighter.id == 43 || fighter.id == 102) body.firstColourNumber = 10;
  // The flying fighter's other costumes wear a second hair model.
  if (fighter.code == kFlyingFighterCode) body.extraClumps = {"_hair2"};
  // The team fighter's other costumes wear a hat: costume 1 from its own
  // body, the costumes without a body of their own from this one.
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
  if (module != nullptr) module->DressBody(&body);
  return body;
}

namespace {

// Every fighter's and companion's body, motions and motion rows, or no files
// and the body coordinates their rows miss.
std::vector<GameDataFile> WriteSyntheticBodyFiles(std::string* error) {
  std::vector<GameDataFile> files;
  std::string missingLines;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const std::string model = fighter.Model();
    CharacterModelBuilder body = SyntheticFighterBody(fighter);
    const RosterFighterModule* module = FindRosterFighterModule(fighter.code);
    if (module != nullptr)
      for (GameDataFile& file : module->ExtraFiles(fighter)) files.push_back(std::move(file));
    std::vector<CharacterMotion> motions = SyntheticMotions(model, nullptr);
    for (const CharacterMotion& own : BossStandFighterMotions(fighter.code, model, &body.motionKeys))
      motions.push_back(own);
    std::vector<MotionRowSpec> rows = SyntheticMotionRows(model);
    // The fighters throw; their companions (Stands, team members, horses)
    // do not.
    AddSyntheticThrowRows(model, &rows);
    if (fighter.code == "1qel") AddPreviewCommands(&rows);
    for (const std::string& line : MissingBodyCoords(body, SyntheticFighterRow(fighter), rows))
      missingLines += line + "\n";
    MotionParamBuilder params(fighter.code + "prm_mot");
    for (const MotionRowSpec& row : rows) params.AddRow(row);
    AddBodyFiles(body, &files);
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
    ColourBody(&body, fighter.id);
    for (const WeaponFighterPart& part : WeaponFighterParts(1))
      body.extraBoxes.push_back({part.name, part.bodyPart, part.colour});
    AddBodyFiles(body, &files);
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
    } else if (fighter.code == kSyntheticFighterCode) {
      // The first fighter's second costume in red and the one the gallery
      // shop sells in green training clothes, worn in the battle and shown
      // in the viewer.
      for (const auto& [model, clothes] :
           {std::pair<const char*, uint32_t>{kCharViewerSecondModel, kCharViewerSecondColour},
            std::pair<const char*, uint32_t>{kCharViewerShopModel, kCharViewerShopColour}}) {
        look.main = clothes;
        bodies.push_back(SyntheticBody(model, look));
      }
    } else if (fighter.code == kTeamFighterCode || fighter.code == kYezFighterCode ||
               fighter.code == kBossFighterCode) {
      // The second costume in other clothes, holding the part the costumes
      // after the first wear (the team fighter's hat, the Stand fighter's
      // leg effect) under its own code, as the first body holds it for the
      // costumes that wear that one; the boss's second costume, whose
      // familiar comes in amber, in dark red.
      look.main = fighter.code == kTeamFighterCode  ? 0x2C2C34FFu
                  : fighter.code == kYezFighterCode ? 0x3C6C9CFFu
                                                    : 0x6C1C24FFu;
      CharacterModelBuilder body = SyntheticBody(fighter.code + "02", look);
      body.extraClumps = SyntheticFighterBody(fighter).extraClumps;
      bodies.push_back(body);
    } else if (fighter.code == kJozFighterCode) {
      // The other costumes' body in other clothes, with the HHA's parts of
      // those costumes.
      look.main = 0x5C4C2CFFu;
      CharacterModelBuilder body = SyntheticBody(kJozCostumeBody, look);
      for (const char* part : kJozCostumeHhaParts) body.partClumps.push_back(part);
      bodies.push_back(body);
    } else if (fighter.code == kBurnFighterCode) {
      const std::string path = "data/spc/" + fighter.Model() + "acc1.tgbin";
      // The face-bound twin ("_f") is the clump the model attaches.
      const std::string clump = kBurnAccessoryClump;
      files.push_back({path, CharacterModelBuilder::PartFile(path, {clump, clump + "_f"})});
    }
    for (CharacterModelBuilder& body : bodies) {
      ColourBody(&body, fighter.id);
      AddBodyFiles(body, &files);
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
    ColourBody(&body, member.id);
    if (const RosterFighterModule* module = FindRosterFighterModule(member.code)) module->DressBody(&body);
    // The horseback fighter's VIQ form walks on its toes: a toe bone at the
    // front of each foot.
    if (member.code == kYek7ViqCode)
      for (const char* side : {"l", "r"})
        body.props.push_back({model + "t0 " + side + " toe0", std::string(side) + " foot", "", {0, -12, -3}, true});
    const std::vector<MotionRowSpec> rows = SyntheticMotionRows(model);
    for (const std::string& line : MissingBodyCoords(body, SyntheticFighterRow(member), rows))
      missingLines += line + "\n";
    MotionParamBuilder params(member.code + "prm_mot");
    for (const MotionRowSpec& row : rows) params.AddRow(row);
    TgbinWriter motionRows;
    motionRows.AddBinaryChunk(member.code + "prm_mot", params.Payload());
    const std::vector<SkillSlotSpec> slots = SyntheticSkillSlots(member.code);
    if (!slots.empty()) motionRows.AddBinaryChunk(member.code + "prm_sklslot", SkillSlotPayload(slots));
    AddBodyFiles(body, &files);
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
    CharacterModelBuilder body = SyntheticBody(model, look);
    ColourBody(&body, kFlyingFighterSecondId);
    MotionParamBuilder params(model + "prm_mot");
    for (const MotionRowSpec& row : SyntheticMotionRows(model)) params.AddRow(row);
    MotionParamBuilder gha(model + "prm_gha");
    gha.AddRow(MotionRowSpec("PL_ANM_SPA_40", model + "_hitair"));
    AddBodyFiles(body, &files);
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

}  // namespace

// The files depend on the fighter tables alone, and writing them is most of
// what a test's data folder costs: they are written once per process, and
// a test program reads them where the build's data tool wrote them
// (QEL_TEST_BODY_FILES, qel_gamedata --body-files) instead of each of its
// shards writing them again.
std::vector<GameDataFile> BuildSyntheticBodyFiles(std::string* error) {
  struct Written {
    std::vector<GameDataFile> files;
    std::string error;
  };
  static const Written written = [] {
    Written w;
    if (const char* folder = std::getenv("QEL_TEST_BODY_FILES"); folder != nullptr && *folder != 0)
      w.files = ReadIndexedGameDataFiles(folder);
    if (w.files.empty()) w.files = WriteSyntheticBodyFiles(&w.error);
    return w;
  }();
  if (written.files.empty() && error != nullptr) *error = written.error;
  return written.files;
}

}  // namespace testsupport
