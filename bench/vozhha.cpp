// The style fighter's ice mode at 60 frames per second: the fighter stands
// in its style in the ice mode (the 23 ice pieces and the fog placed every
// frame) while eight ice shards of its opponent reach its spheres in one
// frame; they are caught on that frame and sent back on the next. Timed are
// those two whole duel frames (both fighters, the skill objects, the
// collisions); the same two frames without shards are timed beside them, so
// that the capture and send-back's own share is their difference. Reports
// the mean CPU time per frame in microseconds; the goal for the ice mode's
// frame with the capture and send-back of eight shards is 40 or less.
// VozHhaMode gives the ice mode's own cost in those two frames: the same
// two frames with the fighter in its style out of the ice mode and the
// eight shards flying past it (across the duel line) are timed beside them,
// and the difference (the 23 pieces and the fog, the spheres' contacts, the
// catch and the send-back) per frame is the figure held to the goal of 40.
// VozHhaStep times the fighter's own ice-mode step alone, once the spheres
// have caught the eight shards in a duel frame's collision pass: the step
// that places the pieces and the fog and holds the shards, then the step
// that sends them back.

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "battle/effect/kxeffectparam.h"
#include "battleeffectbuilder.h"
#include "effectfixture.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "duelharness.h"
#include "padscript.h"
#include "vozfighterbuilder.h"

namespace {

using V = kxPlayer_5_VOZ;

constexpr int32_t kShards = 8;

double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

int32_t ShardSkill(kxPlayer& p) {
  for (int32_t i = 0; i < kxPlayerSkillTable::kSlotCount; ++i)
    if (std::strcmp(kxPlayerSkillTable::GetSlotName(i), testsupport::kVozShardSlot) == 0)
      return kxPlayer::LookupNamedId(p.GetSkillTable(), i);
  return -1;
}

// Into the ice mode through the HHA move (its motion arms the reflect
// spheres), in the style.
void EnterIceMode(testsupport::DuelHarness& h, V& v) {
  v.StyleOn(false);
  v.SetGauge(150.0f);
  kxPlayerActionManager& m = v.GetActionManager();
  m.RequestAction(testsupport::kVozHhaAction, 0);
  m.ApplyRequest();
  for (int32_t i = 0; i < 300 && v.m_hhaMode == 0; ++i) h.Step();
  for (int32_t i = 0; i < 4; ++i) h.Step();
}

// Back in the ice mode, in the style and guarding, on an odd frame (the
// send-back falls on the even one after it).
void Prepare(testsupport::DuelHarness& h, V& v) {
  if (kxGame::IsEvenDuelFrame()) h.Step();
  v.StyleOn(false);
  if (v.m_hhaMode == 0) v.BeginHhaMode();
  v.forcedGuard = 1;
}

// Two style fighters with their skills; the duel started from one seed.
testsupport::DuelFighterData VozDuelData() {
  testsupport::DuelFighterData data = testsupport::SyntheticDuelFighterData();
  data.roster = {testsupport::kVozFighterId};
  data.skills = true;
  return data;
}

// The duel started, side 0 holding down-back (its guard, crouched in place)
// for the whole run, in the ice mode; side 0's fighter.
V& StartVozDuelInIceMode(testsupport::DuelHarness& harness) {
  harness.SetSides(testsupport::kVozFighterId, testsupport::kVozFighterId);
  harness.Start(1234, false);
  harness.Pads().SetFrames(0,
                           testsupport::MakePadFrames({{0, testsupport::kPadLeft | testsupport::kPadDown, {}}}, 40000));
  auto& v = static_cast<V&>(harness.Fighter(0));
  EnterIceMode(harness, v);
  return v;
}

// Eight shards launched by the opponent on the spheres (spread over the
// three, a few units apart; `across` units off the duel line); their ids.
std::vector<int32_t> LaunchShards(V& v, kxPlayer& thrower, int32_t skill, float across = 0.0f) {
  std::vector<int32_t> ids;
  for (int32_t k = 0; k < kShards; ++k) {
    const zokxVector3* sphere = v.m_attackHitHHA.GetShapePosition(k % V::kReflectSpheres);
    if (sphere == nullptr) break;
    zokxVector3 at = *sphere;
    at.y += across;
    at.z += 3.0f * static_cast<float>(k / V::kReflectSpheres);
    const float toward = v.GetPositionRef().x - thrower.GetPositionRef().x;
    if (skill >= 0 &&
        thrower.LaunchSkill(skill, at, zokxVector3(toward < 0.0f ? -1.0f : 1.0f, 0, 0), zokxVector3(0, 0, 1)) == 0)
      ids.push_back(thrower.GetLastSkillObjectId());
  }
  return ids;
}

void VozHha(benchmark::State& state) {
  testsupport::DuelFighterData data = VozDuelData();
  testsupport::DuelHarness harness(60, &data);
  V& v = StartVozDuelInIceMode(harness);
  kxPlayer& thrower = harness.Fighter(1);
  const int32_t skill = ShardSkill(thrower);
  double spent = 0.0, idle = 0.0;
  int64_t frames = 0, launched = 0, caught = 0, sentBack = 0;
  for (auto _ : state) {
    // The two frames without shards.
    Prepare(harness, v);
    double begin = CpuMicros();
    harness.Step();
    harness.Step();
    idle += CpuMicros() - begin;
    Prepare(harness, v);
    const std::vector<int32_t> ids = LaunchShards(v, thrower, skill);
    launched += static_cast<int64_t>(ids.size());
    begin = CpuMicros();
    harness.Step();
    caught += static_cast<int64_t>(v.m_capturedSkills.size());
    harness.Step();
    spent += CpuMicros() - begin;
    frames += 2;
    // The shards sent back leave the duel before the next round of them.
    for (int32_t id : ids) {
      if (kxGameObjectSkill* s = FindSkillObject(id)) {
        if (s->side == 0) ++sentBack;
        s->RequestRemoval(0.0f);
      }
    }
    harness.Step();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frame_cpu_us"] = frames > 0 ? spent / static_cast<double>(frames) : 0.0;
  state.counters["idle_frame_cpu_us"] = frames > 0 ? idle / static_cast<double>(frames) : 0.0;
  state.counters["caught"] = iterations > 0 ? static_cast<double>(caught) / iterations : 0.0;
  state.counters["launched"] = iterations > 0 ? static_cast<double>(launched) / iterations : 0.0;
  state.counters["sent_back"] = iterations > 0 ? static_cast<double>(sentBack) / iterations : 0.0;
}
BENCHMARK(VozHha)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The battle's effect table and common effect file loaded into the duel,
// with an effect manager on their factories, for the object's lifetime.
class BattleEffectSet {
 public:
  explicit BattleEffectSet(testsupport::DuelHarness& h) : previous_(kxGame::Get().owned.effectParam) {
    for (const testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
      if (file.path == testsupport::kEffectParamPath) h.Load().Write(file.path, file.bytes);
    h.Load().Write(testsupport::kCommonEffectPath, testsupport::BuildCommonEffectContainer());
    if (param_.RequestFile() && testsupport::TgbinLoadSystem::WaitDone(kxEffectParam::kPath) == 2u && param_.Load())
      kxGame::Get().owned.effectParam = &param_;
    zokxTgbinDocManager::Get().LoadAndWait(testsupport::kCommonEffectPath, false);
    effects_.emplace(param_.GetFactories(), kxEffectParam::kEffectIdCount);
  }
  ~BattleEffectSet() {
    effects_.reset();
    kxGame::Get().owned.effectParam = previous_;
    param_.ReleaseFile();
  }
  BattleEffectSet(const BattleEffectSet&) = delete;
  BattleEffectSet& operator=(const BattleEffectSet&) = delete;

 private:
  kxEffectParam* previous_;
  kxEffectParam param_;
  std::optional<testsupport::ScopedEffectManager> effects_;
};

// The ice rows whose effect plays.
int32_t PlayingIceRows(V& v) {
  int32_t n = 0;
  for (int32_t i = 0; i < V::kIceCount; ++i)
    if (v.GetEffects()->IsPlaying(V::kIceRows[i].name)) ++n;
  return n;
}

// Removes the shards of `ids` still in the duel; those turned to side 0.
int64_t RemoveShards(const std::vector<int32_t>& ids) {
  int64_t turned = 0;
  for (int32_t id : ids) {
    if (kxGameObjectSkill* s = FindSkillObject(id)) {
      if (s->side == 0) ++turned;
      s->RequestRemoval(0.0f);
    }
  }
  return turned;
}

void VozHhaMode(benchmark::State& state) {
  testsupport::DuelFighterData data = VozDuelData();
  testsupport::DuelHarness harness(60, &data);
  BattleEffectSet effects(harness);
  V& v = StartVozDuelInIceMode(harness);
  kxPlayer& thrower = harness.Fighter(1);
  const int32_t skill = ShardSkill(thrower);
  double inMode = 0.0, outOfMode = 0.0, withoutIce = 0.0;
  int64_t frames = 0, caught = 0, sentBack = 0, passed = 0, iceRows = 0;
  for (auto _ : state) {
    // In the ice mode: caught on the first frame, sent back on the second.
    Prepare(harness, v);
    if (PlayingIceRows(v) == 0) v.PlayHhaIceEffects();
    harness.Step();
    if (kxGame::IsEvenDuelFrame()) harness.Step();
    iceRows += PlayingIceRows(v);
    std::vector<int32_t> ids = LaunchShards(v, thrower, skill);
    double begin = CpuMicros();
    harness.Step();
    caught += static_cast<int64_t>(v.m_capturedSkills.size());
    harness.Step();
    inMode += CpuMicros() - begin;
    sentBack += RemoveShards(ids);
    harness.Step();
    // In the ice mode with the pieces and the fog stopped: the catch and
    // the send-back alone.
    Prepare(harness, v);
    v.StopHhaIceEffects();
    harness.Step();
    if (kxGame::IsEvenDuelFrame()) harness.Step();
    ids = LaunchShards(v, thrower, skill);
    begin = CpuMicros();
    harness.Step();
    harness.Step();
    withoutIce += CpuMicros() - begin;
    RemoveShards(ids);
    harness.Step();
    // Out of it, in the style, the shards flying past.
    v.EndHhaMode(false);
    v.StyleOn(false);
    v.forcedGuard = 1;
    harness.Step();
    if (kxGame::IsEvenDuelFrame()) harness.Step();
    ids = LaunchShards(v, thrower, skill, 300.0f);
    begin = CpuMicros();
    harness.Step();
    harness.Step();
    outOfMode += CpuMicros() - begin;
    for (int32_t id : ids)
      if (FindSkillObject(id) != nullptr) ++passed;
    RemoveShards(ids);
    harness.Step();
    frames += 2;
  }
  const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
  const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
  state.counters["hha_cpu_us"] = (inMode - outOfMode) / n;
  state.counters["frame_cpu_us"] = inMode / n;
  state.counters["no_mode_frame_cpu_us"] = outOfMode / n;
  state.counters["catch_only_cpu_us"] = (withoutIce - outOfMode) / n;
  // The figures above are per frame, averaged over the catch frame and the
  // send-back frame; this one adds the whole catch and send-back of the
  // eight (both frames) to one frame of the pieces and the fog.
  state.counters["ice_frame_and_catch_cpu_us"] = (inMode - withoutIce) / n + (withoutIce - outOfMode) / iterations;
  state.counters["ice_rows"] = static_cast<double>(iceRows) / iterations;
  state.counters["caught"] = static_cast<double>(caught) / iterations;
  state.counters["sent_back"] = static_cast<double>(sentBack) / iterations;
  state.counters["passed"] = static_cast<double>(passed) / iterations;
}
BENCHMARK(VozHhaMode)->Unit(benchmark::kMicrosecond)->Iterations(300);

void VozHhaStep(benchmark::State& state) {
  testsupport::DuelFighterData data = VozDuelData();
  testsupport::DuelHarness harness(60, &data);
  V& v = StartVozDuelInIceMode(harness);
  kxPlayer& thrower = harness.Fighter(1);
  const int32_t skill = ShardSkill(thrower);
  double capture = 0.0, sendBack = 0.0;
  int64_t caught = 0, launched = 0;
  for (auto _ : state) {
    Prepare(harness, v);
    const std::vector<int32_t> ids = LaunchShards(v, thrower, skill);
    launched += static_cast<int64_t>(ids.size());
    // The spheres catch them in this frame's collision pass.
    harness.Step();
    caught += static_cast<int64_t>(v.m_capturedSkills.size());
    double begin = CpuMicros();
    v.StepHhaMode(false);
    capture += CpuMicros() - begin;
    begin = CpuMicros();
    v.StepHhaMode(true);
    sendBack += CpuMicros() - begin;
    for (int32_t id : ids)
      if (kxGameObjectSkill* s = FindSkillObject(id)) s->RequestRemoval(0.0f);
    harness.Step();
    harness.Step();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["hold_frame_cpu_us"] = iterations > 0 ? capture / iterations : 0.0;
  state.counters["send_back_frame_cpu_us"] = iterations > 0 ? sendBack / iterations : 0.0;
  state.counters["caught"] = iterations > 0 ? static_cast<double>(caught) / iterations : 0.0;
  state.counters["launched"] = iterations > 0 ? static_cast<double>(launched) / iterations : 0.0;
}
BENCHMARK(VozHhaStep)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
