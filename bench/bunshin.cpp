// One frame of the clone fighter's Stand at 60 frames per second while
// Bunshin is on: the snapshot of the Stand's pose (its clump matrices,
// place, facing, scale, hit shapes and time) into the history, the oldest
// one out, and both clones on their snapshots with their animation step.
// Reports the mean CPU time of the frame in microseconds, the number of
// clumps the pose holds and the coordinates of the Stand's body; the goal
// is 30 or less. The Stand's and the clones' body is the generated humanoid
// with further bones, 60 coordinates in all, the size of a full body.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "wajfighterbuilder.h"

namespace {

// A full body's coordinates.
constexpr int32_t kBodyCoords = 60;

double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BunshinFrame(benchmark::State& state) {
  testsupport::DuelFighterData data = testsupport::SyntheticDuelFighterData();
  data.roster = {testsupport::kCloneFighterId};
  data.skills = true;
  if (const testsupport::SyntheticFighterSpec* stand =
          testsupport::FindSyntheticCompanion(testsupport::kCloneStandId)) {
    testsupport::CharacterSpec clone;
    clone.id = testsupport::kCloneCharaId;
    clone.code = stand->code;
    clone.row = testsupport::SyntheticFighterRow(*stand);
    data.companions.push_back(clone);
  }
  testsupport::DuelHarness harness(60, &data);
  // The Stand's body again with further bones up to the full body's
  // coordinates; the clones build theirs from the same file.
  if (const testsupport::SyntheticFighterSpec* stand =
          testsupport::FindSyntheticCompanion(testsupport::kCloneStandId)) {
    testsupport::CharacterModelBuilder body =
        testsupport::SyntheticBody(stand->Model(), testsupport::SyntheticLook(*stand));
    const std::vector<std::string>& parts = body.Parts();
    for (int32_t i = static_cast<int32_t>(parts.size()); i < kBodyCoords; ++i) {
      testsupport::CharacterModelBuilder::Prop bone;
      bone.coord = body.CoordName("bn" + std::to_string(i));
      bone.parent = parts[static_cast<size_t>(i) % parts.size()];
      bone.offset = {0.0f, 0.0f, 2.0f};
      body.props.push_back(bone);
    }
    zokxTgbinDocManager::Get().Release(body.BodyPath().c_str());
    if (!harness.Load().Write(body.BodyPath(), body.BodyFile()) ||
        zokxTgbinDocManager::Get().LoadAndWait(body.BodyPath().c_str(), false) == nullptr) {
      state.SkipWithError("no body");
      return;
    }
  }
  harness.SetSides(testsupport::kCloneFighterId, harness.StandInId());
  harness.Start(1234, false);
  auto& waj = static_cast<kxPlayer_3_WAJ&>(harness.Fighter(0));
  kxStand_3_KOJ* koj = waj.GetKoj();
  if (koj == nullptr) {
    state.SkipWithError("no Stand");
    return;
  }
  koj->StartBunshin();
  for (int32_t i = 0; i < 4; ++i) harness.Step();
  StandPoseSnapshot pose;
  koj->Snapshot(&pose);
  double spent = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double begin = CpuMicros();
    koj->RecordAndReplay();
    spent += CpuMicros() - begin;
    ++frames;
  }
  state.counters["frame_cpu_us"] = frames > 0 ? spent / static_cast<double>(frames) : 0.0;
  state.counters["clumps"] = static_cast<double>(pose.clumpCount);
  kxGameObjDraw* model = koj->GetModel();
  state.counters["coords"] = model != nullptr ? static_cast<double>(model->GetMainPlayer().GetCoordCount()) : 0.0;
  state.counters["history"] = static_cast<double>(koj->GetHistory().size());
}
BENCHMARK(BunshinFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
