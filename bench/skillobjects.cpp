// One 60-frames-per-second frame of n skill arrows (half per side): every
// object's update step, the collision attack pass, the skill interaction's
// clash step, every object's after-collision step and the registry's removal
// step, in the game's priority order. Arrows that end are launched again so
// that n fly in every frame. Reports the mean frame, the attack pass's share
// of it, and the pairs the pass tested and the contacts it found per frame.
//
// Two placements:
// - SkillObjectsHomingClump: the arrows start in two columns 10 units apart
//   (their spheres, radius 12, overlap their neighbours') and all home on
//   the two fighters, so every arrow of a side touches most of the other
//   side's: the contacts themselves grow as n², and so does the pass.
// - SkillObjectsDuelSpread: the arrows are placed as a duel places them.
//   The duel is fought inside the area of radius 650 round the stage's
//   centre; a fighter side-steps and jumps while it shoots, so its
//   projectiles leave from anywhere across the area's width (y in
//   -600..600) and between the floor and a jump's height (z in 0..200),
//   and fly straight at the other side (along +x for side 0, -x for side
//   1) until they leave the area (|x| > 650) or clash. A side that keeps
//   n/2 in flight launches them at a steady rate, so they lie evenly along
//   the 1,200 units of its path: the first fill places arrow k of a side
//   at k × 1,200 / (n/2) along it, and every later launch starts at the
//   side's end of the area. The launch points across y and z follow the
//   golden-ratio sequence (no two launches from the same place, no
//   clock). An arrow then touches only the few of the other side that
//   cross its line at its height.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillinteraction.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

// The arrow's skill: one hit point, so that a clash with the other side's
// arrow clears both. `homing`: it steers at the other side's fighter.
int32_t RegisterArrow(testsupport::SkillFixture& f, bool homing) {
  XmlElement skill = SkillXml(homing ? "BENCH_ARROW" : "BENCH_BOLT");
  skill.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_LOW");
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(XmlElement("Hit")
                 .Set("Shape", "sphere")
                 .Set("hitRadius", "12")
                 .Set("hitRadiusWorld", "8")
                 .Set("hitRadiusSkill", "12"));
  action.Add(SkillValueXml("Velocity", "6")).Add(SkillValueXml("Gravity", "0"));
  if (homing)
    action.Add(SkillValueXml("Inductivity", "4"))
        .Add(SkillValueXml("InductivityZ", "2"))
        .Add(SkillValueXml("InductiveType", "1"))
        .Add(SkillValueXml("ViewingAngle", "180"));
  // A cleared arrow's action 8 ends it at once (and the frame launches a
  // new one).
  XmlElement vanish = SkillActionXml(8);
  vanish.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "0")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  skill.Child("Actions").Set("num", "2").Add(action).Add(vanish);
  return f.Register(skill);
}

int32_t CountSide(int32_t side) {
  int32_t n = 0;
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next())
    if (o->spawnSide == side && o->removalRequested == 0) ++n;
  return n;
}

// The clump: two columns 10 units apart, homing on the fighters.
class HomingClump {
 public:
  HomingClump(testsupport::SkillFixture& f, int32_t perSide) : f_(f), perSide_(perSide) {
    index_ = RegisterArrow(f, true);
  }
  void Refill() {
    for (int32_t side = 0; side < 2; ++side) {
      const float x = side == 0 ? -300.0f : 300.0f;
      for (int32_t n = CountSide(side); n < perSide_; ++n) {
        const float y = static_cast<float>(n - perSide_ / 2) * 10.0f;
        const zokxVector3 direction(side == 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
        f_.Spawn(index_, side, zokxVector3(x, y, 100.0f), direction);
        ++launches_;
      }
    }
  }
  void EndLeaving(const std::vector<kxGameObjectSkill*>& /*objects*/) {}
  int64_t Launches() const { return launches_; }

 private:
  testsupport::SkillFixture& f_;
  int32_t perSide_;
  int32_t index_ = -1;
  int64_t launches_ = 0;
};

// The duel's spread (see the top of the file).
class DuelSpread {
 public:
  static constexpr float kAreaRadius = 650.0f, kLaunchEdge = 600.0f, kHalfWidth = 600.0f, kJumpHeight = 200.0f;

  DuelSpread(testsupport::SkillFixture& f, int32_t perSide) : f_(f), perSide_(perSide) {
    index_ = RegisterArrow(f, false);
  }
  void Refill() {
    for (int32_t side = 0; side < 2; ++side) {
      const float forward = side == 0 ? 1.0f : -1.0f;
      for (int32_t n = CountSide(side); n < perSide_; ++n) {
        // The first fill: spaced along the path as a steady rate of
        // launches leaves them; afterwards from the side's end.
        const float along = filled_[side] ? 0.0f : static_cast<float>(n) * 2.0f * kLaunchEdge / perSide_;
        const float x = forward * (along - kLaunchEdge);
        launches_[side] += 1;
        const double u = Fraction(launches_[side] * 0.6180339887498949 + side * 0.5);
        const double v = Fraction(launches_[side] * 0.7548776662466927 + side * 0.25);
        const float y = static_cast<float>((2.0 * u - 1.0) * kHalfWidth);
        const float z = static_cast<float>(v * kJumpHeight);
        f_.Spawn(index_, side, zokxVector3(x, y, z), zokxVector3(forward, 0.0f, 0.0f));
      }
      filled_[side] = true;
    }
  }
  // An arrow beyond the area ends (and the next frame launches another).
  void EndLeaving(const std::vector<kxGameObjectSkill*>& objects) {
    for (kxGameObjectSkill* o : objects)
      if (o->removalRequested == 0 && std::fabs(o->GetPositionRef().x) > kAreaRadius) o->Vanish();
  }
  // Arrows launched so far (the first fill included).
  int64_t Launches() const { return launches_[0] + launches_[1]; }

 private:
  static double Fraction(double x) { return x - std::floor(x); }

  testsupport::SkillFixture& f_;
  int32_t perSide_;
  int32_t index_ = -1;
  bool filled_[2] = {false, false};
  int64_t launches_[2] = {0, 0};
};

template <class Placement>
void SkillObjectsFrame(benchmark::State& state) {
  testsupport::ScopedCollisionManager collision(2048);
  // Second argument 0: every pair of the attack pass is tested (the walk
  // without the sorted boxes), for comparison.
  if (state.range(1) == 0) collision.manager.SetSortedPassMinimum(1 << 30);
  testsupport::SkillFixture f(60);
  f.Fighter(0).SetPosition(zokxVector3(-200.0f, 0.0f, 0.0f));
  f.Fighter(1).SetPosition(zokxVector3(200.0f, 0.0f, 0.0f));
  const int32_t perSide = static_cast<int32_t>(state.range(0)) / 2;
  Placement placement(f, perSide);
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  kxSkillInteraction* interaction = kxSkillInteraction::GetInstance();
  std::vector<kxGameObjectSkill*> objects;
  objects.reserve(static_cast<size_t>(state.range(0)) * 2);
  double frameMicros = 0.0, passMicros = 0.0, pairs = 0.0, contacts = 0.0;
  int64_t frames = 0, firstLaunches = -1;
  int32_t duelFrame = 0;
  for (auto _ : state) {
    placement.Refill();
    if (firstLaunches < 0) firstLaunches = placement.Launches();
    f.SetDuelFrame(duelFrame++);
    const auto begin = std::chrono::steady_clock::now();
    objects.clear();
    for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next()) objects.push_back(o);
    interaction->ClearCollideResult();
    for (kxGameObjectSkill* o : objects)
      if (!o->GetTasks().empty()) o->Ctrl();
    collision.manager.UpdateAll();
    const auto passBegin = std::chrono::steady_clock::now();
    collision.manager.Execute_AttackTimmingQEL(0);
    const auto passEnd = std::chrono::steady_clock::now();
    pairs += collision.manager.GetLastPassPairsTested();
    contacts += collision.manager.GetLastPassContacts();
    interaction->ProcPostCollision();
    for (kxGameObjectSkill* o : objects)
      if (!o->GetTasks().empty()) o->CtrlAfterCollision();
    placement.EndLeaving(objects);
    registry->Ctrl();
    collision.manager.Purge();
    const auto end = std::chrono::steady_clock::now();
    frameMicros += std::chrono::duration<double, std::micro>(end - begin).count();
    passMicros += std::chrono::duration<double, std::micro>(passEnd - passBegin).count();
    ++frames;
  }
  if (frames == 0) return;
  state.counters["frame_us"] = frameMicros / static_cast<double>(frames);
  state.counters["pairs_tested"] = pairs / static_cast<double>(frames);
  state.counters["contacts"] = contacts / static_cast<double>(frames);
  // Arrows launched again per frame (those that cleared or left the area).
  state.counters["relaunches"] =
      static_cast<double>(placement.Launches() - firstLaunches) / static_cast<double>(frames);
  state.counters["attack_pass_share"] = frameMicros > 0.0 ? passMicros / frameMicros : 0.0;
}

void SkillObjectsHomingClump(benchmark::State& state) { SkillObjectsFrame<HomingClump>(state); }
void SkillObjectsDuelSpread(benchmark::State& state) { SkillObjectsFrame<DuelSpread>(state); }

// Arguments: the number of arrows in flight, and 1 for the sorted pass.
BENCHMARK(SkillObjectsHomingClump)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->ArgsProduct({{32, 64, 128, 256}, {0, 1}});
BENCHMARK(SkillObjectsDuelSpread)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->ArgsProduct({{32, 64, 128, 256}, {0, 1}});

}  // namespace
