// The computer's decision per frame: one kxCpuPlayer::Update of a fighter
// whose pattern has 300 rows, whose situation holds about 40 condition keys
// and whose opponent has 64 battle objects on the stage. Each update
// chooses: the row of the update before is ended first, so every iteration
// runs the reactions (two danger scans over the objects), the situation
// and the weighted draw over the band's rows, and the first request.
// Reports the time per update, and the situation alone; the counter "keys"
// is the size of the situation's key list, "chosen" the share of updates
// that committed a row (the others found the band's rows used up and
// started it over).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cpudatabuilder.h"
#include "duelsetup.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using namespace testsupport;

constexpr int32_t kRows = 300;
constexpr int32_t kObjects = 64;

// Condition names the rows test: common keys that hold in the bench's
// situation and some that do not.
const char* const kConditions[] = {"HH_UNDER2",        "HH_UNDER3",        "HP_OVER50",         "HP_MAX",
                                   "EN_DIST_OVER_250", "CROUCH_OFF",       "ZEPZEP_OFF",        "DNG_SKL_MIDDLE",
                                   "DNG_SKL_NONE",     "HH_OVER2",         "OPHP_UNDER25",      "TIME_STOP",
                                   "GRD_SUCCESS",      "DNG_SKL_MID_TRAP", "EN_DIST_BELOW_050", "OPHH_MAX"};

// A fighter with keys of its own, as fighters and styles add them: 14 on
// top of the common ones.
class KeyedFighter : public kxPlayer {
 public:
  explicit KeyedFighter(kxCharacterManager& manager) : kxPlayer(manager) {}
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override {
    static const std::vector<kxHashedName> own = [] {
      std::vector<kxHashedName> names;
      for (int32_t i = 0; i < 14; ++i) names.emplace_back(("EC_KEY_" + std::to_string(i)).c_str());
      return names;
    }();
    for (const kxHashedName& key : own) keys->push_back(key.hash);
  }
  static kxCharacterBase* Create(int32_t) {
    kxCharacterManager* manager = kxGame::Get().owned.characterManager;
    if (manager == nullptr) return nullptr;
    KeyedFighter* fighter = kxNew<KeyedFighter>(*manager);
    manager->AddCharacter(fighter);
    return fighter;
  }
};

class CpuBench {
 public:
  CpuBench() {
    kxCharacterFactory::SetOverride(&KeyedFighter::Create);
    CharacterSpec fighter;
    fighter.id = 7;
    fighter.code = "7str";
    fighter.row.modelCodes = {"7str00"};
    chars_.Add(fighter).Install();
    Load(BuildCpuCommonFile());
    const std::vector<CpuAttributes> actions = {{{"uid", "AtkL"}, {"id", "ATK_L"}},
                                                {{"uid", "AtkM"}, {"id", "ATK_M"}},
                                                {{"uid", "Run"}, {"id", "RUN"}, {"keepTime", "20"}}};
    const std::string common = CpuActionDefineXml(actions);
    Load({CpuCharaCommonPath("7str"), common, CpuDataContainer(common)});

    // 300 rows over the three bands and five states; a third of them in
    // the bench's situation (MIDDLE, NEUTRAL), with up to three conditions.
    const char* const bands[] = {"NEAR", "MIDDLE", "FAR"};
    const char* const states[] = {"NEUTRAL", "DOWN", "AERIAL", "ATTACK", "COUNTER"};
    const size_t conditionCount = sizeof kConditions / sizeof kConditions[0];
    std::vector<CpuAttributes> rows;
    for (int32_t i = 0; i < kRows; ++i) {
      const bool here = i % 3 == 1;
      CpuAttributes row = {{"rid", std::to_string(i + 1)},
                           {"Position", bands[i % 3]},
                           {"OpStatus", here ? "NEUTRAL" : states[(i / 3) % 5]},
                           {"Rate", std::to_string(1 + i % 7)},
                           {"Act1", i % 2 == 0 ? "AtkL" : "Run"},
                           {"Act2", "AtkM"}};
      for (int32_t c = 0; c < i % 4 && c < 3; ++c)
        row.push_back({"Cond" + std::to_string(c + 1), kConditions[static_cast<size_t>(i + c * 5) % conditionCount]});
      rows.push_back(row);
    }
    const CpuPatternData pattern{
        "DEFAULT", rows, {{"NearInterval", "100"}, {"FarInterval", "400"}, {"GuardRate", "0"}}};
    const std::string xml = CpuPatternXml({pattern});
    Load({CpuPatternPath("7str", "DEFAULT"), xml, CpuDataContainer(xml)});

    setup_.Start(5, {7, 0, 0, true}, {7, 0, 1, false});
    kxDuelParam& param = setup_.Duel().GetDuelParam();
    param.SetMode(1);
    param.GetPlayerParam(0)->SetCpuLevel(2);
    setup_.Duel().SetupCpu();
    fighter_ = setup_.Duel().GetPlayer(0);
    fighter_->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    setup_.Duel().GetPlayer(1)->SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));

    // The opponent's battle objects: moving ones spread ahead and aside,
    // still ones behind.
    kxGame::Get().owned.skillObjectManager = &objects_;
    for (int32_t i = 0; i < kObjects; ++i) {
      auto* object = static_cast<kxGameObjectSkill*>(objects_.Get(objects_.Create<kxGameObjectSkill>()));
      object->side = 1;
      const float along = i % 4 == 3 ? -100.0f - 10.0f * static_cast<float>(i) : 120.0f + 9.0f * static_cast<float>(i);
      object->SetPosition(zokxVector3(along, static_cast<float>(i % 5) * 60.0f - 120.0f, 0.0f));
      object->velocity = i % 4 == 3 ? zokxVector3(0.0f, 0.0f, 0.0f) : zokxVector3(-4.0f, 0.0f, 0.0f);
    }
  }
  ~CpuBench() {
    objects_.DeleteAllSkills();
    kxGame::Get().owned.skillObjectManager = nullptr;
    setup_.Duel().ReleaseCpu();
    kxCharacterFactory::SetOverride(nullptr);
  }

  kxPlayer* Fighter() { return fighter_; }

 private:
  void Load(const CpuDataFile& file) {
    sys_.Write(file.path, file.bytes);
    zokxTgbinDocManager::Get().RequestLoad(file.path.c_str());
    TgbinLoadSystem::WaitDone(file.path.c_str());
  }

  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  DuelSetup setup_;
  kxSkillObjectManager objects_{kxGameObjectRegistry::Get()};
  kxPlayer* fighter_ = nullptr;
};

void CpuUpdateDeciding(benchmark::State& state) {
  CpuBench bench;
  kxPlayer* fighter = bench.Fighter();
  kxCpuPlayer* cpu = fighter->GetCpuPlayer();
  int64_t chosen = 0;
  for (auto _ : state) {
    // The row of the update before ends, with no wait after it.
    cpu->GetSequencer().FinishRow();
    cpu->GetStiffnessWait().Clear();
    int32_t requested = 0;
    cpu->Update(fighter, &requested);
    chosen += cpu->GetSequencer().GetRow() != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(requested);
  }
  state.counters["keys"] = static_cast<double>(cpu->GetSituation().keys.size());
  state.counters["chosen"] = benchmark::Counter(static_cast<double>(chosen), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CpuUpdateDeciding)->Unit(benchmark::kMicrosecond);

void CpuEvaluateSituation(benchmark::State& state) {
  CpuBench bench;
  kxPlayer* fighter = bench.Fighter();
  kxCpuPlayer* cpu = fighter->GetCpuPlayer();
  for (auto _ : state) {
    cpu->EvaluateSituation(fighter);
    benchmark::DoNotOptimize(cpu->GetSituation().keys.data());
  }
  state.counters["keys"] = static_cast<double>(cpu->GetSituation().keys.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CpuEvaluateSituation)->Unit(benchmark::kMicrosecond);

}  // namespace
