#include "kaqfighterbuilder.h"

#include <string>

#include "anmchunkwriter.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr uint16_t kKaqAnmVersion = 103;

MotionEvent Command(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

std::string SpaName(int32_t n) { return "PL_ANM_SPA_0" + std::to_string(n); }

SpmDataBuilder KaqSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kKaqStandCode) {
    // The Stand's leap, back to its owner when it lands.
    SpmIdSpec leap("spm", "1", "Tttt01", "6");
    leap.extra = {{"startAnmID", "1"}};
    // Marked as the Stand's special move: the Stand leaves it as the leap
    // ends.
    moves.Move(leap).Decorator({"spm", "1", "standSpmMark"});
    return moves;
  }
  const std::string feint = std::to_string(kKaqFeintSpm), strike = std::to_string(kKaqFakeStrikeSpm);
  const std::string guard = std::to_string(kKaqGaugeGuardSpm), leap = std::to_string(kKaqStandLeapSpm);
  SpmIdSpec feintMove("spm", feint, "normal", "6");
  feintMove.extra = {{"startAnmID", feint}};
  SpmIdSpec strikeMove("spm", strike, "normal", "6");
  strikeMove.extra = {{"startAnmID", strike}};
  SpmIdSpec order("spm", leap, "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", leap}, {"waitEndStandSPM", "false"}};
  moves.Move(feintMove)
      .Command({"spm", feint}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12)
      .Move(strikeMove)
      .Decorator({"spm", strike, "Dddd_02"})
      .Command({"spm", strike}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12)
      .Move({"spm", guard, "Dddd_01", "6"})
      .Command({"spm", guard}, {{6, 0}, {2, 0}, {3, 0}}, kMedium, "0", 12)
      .Move(order)
      .Command({"spm", leap}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> KaqMotionRows(const std::string& code, const std::string& model) {
  if (code == kKaqStandCode) {
    MotionRowSpec leap("PL_ANM_SPA_01", model + "_jump");
    leap.events.push_back(MotionEvent("ME_ACT_FALL", 10));
    return {leap};
  }
  std::vector<MotionRowSpec> rows;
  // The feint: fake mode from its second frame on.
  MotionRowSpec feint(SpaName(kKaqFeintSpm), model + "_pose");
  feint.events.push_back(Command("FAKE_MODE_ON", 2));
  rows.push_back(feint);
  // The fake strike ends the mode as it recovers.
  MotionRowSpec strike = SyntheticBlowRow(SpaName(kKaqFakeStrikeSpm), model, "atk5h", 2, "stand");
  strike.events.push_back(Command("FAKE_MODE_OFF", 20));
  rows.push_back(strike);
  rows.push_back(MotionRowSpec(SpaName(kKaqStandLeapSpm), model + "_pose"));
  // The gauge guard: its start and end once, its loop held.
  rows.push_back(MotionRowSpec("PL_ANM_GRD_GAUGE_ST", model + "_pose"));
  rows.push_back(MotionRowSpec("PL_ANM_GRD_GAUGE_LP", model + "_guard"));
  rows.push_back(MotionRowSpec("PL_ANM_GRD_GAUGE_ED", model + "_pose"));
  // Colour 1's own super-attack cinematic: the leader's demo and finish,
  // the start's cut-in, strike, hit, loop and end.
  const std::pair<const char*, const char*> second[] = {
      {"PL_ANM_GHA_02_ATK_STR", "_atk5h"},  {"PL_ANM_GHA_02_ATK_STR_CAM_R", "_pose"},
      {"PL_ANM_GHA_02_ATK_END", "_win1"},   {"PL_ANM_GHA_02_CIN", "_pose"},
      {"PL_ANM_GHA_02_CIN_CAM_R", "_pose"}, {"PL_ANM_GHA_02_STR", "_atk5m"},
      {"PL_ANM_GHA_02_HIT", "_atk5h"},      {"PL_ANM_GHA_02_LP", "_pose"},
      {"PL_ANM_GHA_02_END", "_win1"}};
  for (const auto& [anm, motion] : second) rows.push_back(MotionRowSpec(anm, model + motion));
  return rows;
}

// A file of animation chunks, a second long each.
std::vector<uint8_t> KaqAnimationFile(const std::vector<std::string>& chunks) {
  TgbinWriter w;
  for (const std::string& name : chunks) {
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", name, anm.Bytes(kKaqAnmVersion), kKaqAnmVersion);
  }
  return w.Write();
}

class KaqModule : public RosterFighterModule {
 public:
  explicit KaqModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return KaqSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return KaqMotionRows(code_, model); }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kKaqFighterCode) return {};
    return {{kKaqCinematicFile, KaqAnimationFile({"3kaq01ghh1_c01"})},
            {kKaqMotionFile, KaqAnimationFile({"3kaq01mot2_ghh_ene"})},
            {kKaqSecondCinematicFile, KaqAnimationFile({"3kaq11ghh1_c01", "3kaq11ghh1_c02"})},
            {kKaqSecondMotionFile, KaqAnimationFile({"3kaq11mot2_ghh_ene"})},
            {kKaqSharedMotionFile, KaqAnimationFile({"3kaq00mot2_ride"})}};
  }
  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kKaqFighterCode) return;
    // Near it feints; in fake mode it strikes.
    actions->push_back({{"uid", "Feint"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "FakeStrike"}, {"id", "SPM_02"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_FAKE_MODE_OFF"},
                     {"Rate", "2"},
                     {"Act1", "Feint"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_FAKE_MODE_ON"},
                     {"Rate", "4"},
                     {"Act1", "FakeStrike"}});
  }
  std::vector<CharaStringRow> Strings() const override {
    if (code_ != kKaqFighterCode) return {};
    return {{kKaqFighterId, "01GHH", kKaqCinematicFile},
            {kKaqFighterId, "01MOT", kKaqMotionFile},
            {kKaqFighterId, "11GHH", kKaqSecondCinematicFile},
            {kKaqFighterId, "11MOT", kKaqSecondMotionFile},
            {kKaqFighterId, "00MOT", kKaqSharedMotionFile}};
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& KaqFighterModule() {
  static const KaqModule module(kKaqFighterCode);
  return module;
}

const RosterFighterModule& KaqStandModule() {
  static const KaqModule module(kKaqStandCode);
  return module;
}

}  // namespace testsupport
