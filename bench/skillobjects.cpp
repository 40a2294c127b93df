// One 60-frames-per-second frame of n skill arrows (half per side) homing on
// two stand-in fighters: every object's update step, the collision attack
// pass, the skill interaction's clash step, every object's after-collision
// step and the registry's removal step, in the game's priority order. Arrows
// that leave are launched again so that 64 fly in every frame. Reports the
// mean frame and the attack pass's share of it.

#include <benchmark/benchmark.h>

#include <chrono>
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

int32_t RegisterArrow(testsupport::SkillFixture& f) {
  XmlElement skill = SkillXml("BENCH_ARROW");
  skill.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_LOW");
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(XmlElement("Hit")
                 .Set("Shape", "sphere")
                 .Set("hitRadius", "12")
                 .Set("hitRadiusWorld", "8")
                 .Set("hitRadiusSkill", "12"));
  action.Add(SkillValueXml("Velocity", "6"))
      .Add(SkillValueXml("Gravity", "0"))
      .Add(SkillValueXml("Inductivity", "4"))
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

void Refill(testsupport::SkillFixture& f, int32_t index, int32_t perSide) {
  for (int32_t side = 0; side < 2; ++side) {
    const float x = side == 0 ? -300.0f : 300.0f;
    for (int32_t n = CountSide(side); n < perSide; ++n) {
      const float y = static_cast<float>(n - perSide / 2) * 10.0f;
      const zokxVector3 direction(side == 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
      f.Spawn(index, side, zokxVector3(x, y, 100.0f), direction);
    }
  }
}

void SkillObjectsFrame(benchmark::State& state) {
  testsupport::ScopedCollisionManager collision(2048);
  // Second argument 0: every pair of the attack pass is tested (the walk
  // without the sorted boxes), for comparison.
  if (state.range(1) == 0) collision.manager.SetSortedPassMinimum(1 << 30);
  testsupport::SkillFixture f(60);
  f.Fighter(0).SetPosition(zokxVector3(-200.0f, 0.0f, 0.0f));
  f.Fighter(1).SetPosition(zokxVector3(200.0f, 0.0f, 0.0f));
  const int32_t index = RegisterArrow(f);
  const int32_t perSide = static_cast<int32_t>(state.range(0)) / 2;
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  kxSkillInteraction* interaction = kxSkillInteraction::GetInstance();
  std::vector<kxGameObjectSkill*> objects;
  objects.reserve(static_cast<size_t>(state.range(0)) * 2);
  double frameMicros = 0.0, passMicros = 0.0, pairs = 0.0, contacts = 0.0;
  int64_t frames = 0;
  int32_t duelFrame = 0;
  for (auto _ : state) {
    Refill(f, index, perSide);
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
  state.counters["attack_pass_share"] = frameMicros > 0.0 ? passMicros / frameMicros : 0.0;
}
// Arguments: the number of arrows in flight, and 1 for the sorted pass.
BENCHMARK(SkillObjectsFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->ArgsProduct({{32, 64, 128, 256}, {0, 1}});

}  // namespace
