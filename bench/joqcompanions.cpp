// One frame of the revolver fighter's companions and bullets at 60 frames
// per second: six companions on the move (two flying to the cylinder, two
// going home, two hanging in the air where bullets pass) and eight bullets
// in flight, each with a rider, two of them steered at the hanging ones so
// that they are kicked on. The frame is the fighter's companion and bullet
// steps of an even duel frame: the companions' motion and arrival, the
// prune of gone bullets, the kicks and the second prune. Every iteration
// starts from the same companions and bullets. Reports the mean CPU time
// of the frame in microseconds; the goal is 30 or less.

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "joqfighterbuilder.h"

namespace {

using J = kxPlayer_5_JOQ;

// The skill-table entry of the bullet's slot ("5JOQ_SLOT_08").
constexpr int32_t kBulletEntry = 714;
constexpr int32_t kBullets = 8;

double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

zokxVector3 At(const zokxVector3& p, float x, float y, float z) { return zokxVector3(p.x + x, p.y + y, p.z + z); }

void JoqCompanions(benchmark::State& state) {
  testsupport::DuelFighterData data = testsupport::SyntheticDuelFighterData();
  data.roster = {testsupport::kJoqFighterId};
  data.standInId = 2;
  data.skills = true;
  testsupport::DuelHarness harness(60, &data);
  harness.SetSides(testsupport::kJoqFighterId, 2);
  harness.Start(1234, false);
  auto& j = static_cast<J&>(harness.Fighter(0));
  j.ResetMoveState();
  if (!kxGame::IsEvenDuelFrame()) harness.Step();
  const zokxVector3 home = j.GetPositionRef();
  // Eight bullets, each carrying one rider, fired at the opponent; two of
  // them steered at the hanging companions 4 and 5.
  const int32_t skill = kxPlayer::LookupNamedId(j.GetSkillTable(), kBulletEntry);
  for (int32_t k = 0; k < kBullets; ++k) {
    j.magazine = J::kMaxBullets;
    j.yovSlots[k % J::kYovCount].state = J::kYovLoaded;
    j.loadedCount = 1;
    if (j.LaunchSkill(skill, At(home, 20.0f * static_cast<float>(k), 0, 120), zokxVector3(1, 0, 0),
                      zokxVector3(0, 0, 1)) == 0)
      j.OnBulletFired(k < 2 ? 1 : 0, j.GetLastSkillObjectId());
  }
  // The companions' start: two to the gun, two home, two hanging where the
  // steered bullets pass.
  J::YovSlot slots[J::kYovCount];
  const int32_t states[J::kYovCount] = {J::kYovToGun, J::kYovToGun,  J::kYovIdle,
                                        J::kYovIdle,  J::kYovPlaced, J::kYovPlaced};
  for (int32_t i = 0; i < J::kYovCount; ++i) {
    slots[i] = j.yovSlots[i];
    slots[i].state = states[i];
    slots[i].position = At(home, -80.0f + 30.0f * static_cast<float>(i), 40, 60);
    slots[i].target = At(home, 40.0f * static_cast<float>(i), 0, 120);
  }
  const zokxList<J::BulletRecord> records = j.bullets;
  int32_t riders = 0;
  for (const J::BulletRecord& r : records) riders += r.riders;
  double spent = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < J::kYovCount; ++i) j.yovSlots[i] = slots[i];
    j.bullets = records;
    j.loadedCount = 0;
    // The steered bullets pass their companions.
    int32_t n = 0;
    for (const J::BulletRecord& r : j.bullets)
      if (kxGameObjectSkill* b = j.FindBullet(r); b != nullptr && n < 2) b->SetPosition(slots[4 + n++].target);
    const double begin = CpuMicros();
    j.UpdateYovMotion(false);
    j.UpdateYovArrival();
    j.PruneBullets();
    j.CheckBulletsNearPlaced();
    j.PruneBullets();
    spent += CpuMicros() - begin;
    ++frames;
  }
  state.counters["frame_cpu_us"] = frames > 0 ? spent / static_cast<double>(frames) : 0.0;
  state.counters["bullets"] = static_cast<double>(records.size());
  state.counters["riders"] = static_cast<double>(riders);
}
BENCHMARK(JoqCompanions)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
