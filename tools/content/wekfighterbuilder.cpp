#include "wekfighterbuilder.h"

#include "anmchunkwriter.h"
#include "motioneventbuilder.h"
#include "motionparambuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"
#include "system/stage/kxstageid.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr uint16_t kCinematicAnmVersion = 103;

SpmDataBuilder WekSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code != kWekFighterCode) {
    // Each Stand's one blow.
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    moves.Move(blow);
    return moves;
  }
  // The word move (down, down-forward, forward and an attack): start, loop
  // while held, end; at fourteen words the second move follows.
  SpmIdSpec words("spm", "1", "6wek_14word", "6");
  words.extra = {{"startAnmID", "1"}, {"loopAnmID", "2"}, {"endAnmID", "3"}, {"successActID", "2"}};
  // The blow the full count opens.
  SpmIdSpec full("spm", "2", "normal", "6");
  full.extra = {{"startAnmID", "4"}};
  SpmIdSpec fullGate("spm", "2", "6wek_14wordExecutability");
  fullGate.extra = {{"bGaugeMaxExec", "true"}};
  // A blow of the QEZ and JEV modes (down, down-back, back and an attack).
  SpmIdSpec modeBlow("spm", "3", "normal", "6");
  modeBlow.extra = {{"startAnmID", "5"}};
  SpmIdSpec modeGate("spm", "3", "6wek_modeExecutability");
  modeGate.extra = {{"execMode", "5"}};
  moves.Move(words)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(full)
      .Decorator(fullGate)
      .Move(modeBlow)
      .Decorator(modeGate)
      .Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12);
  return moves;
}

std::vector<MotionRowSpec> WekMotionRows(const std::string& code, const std::string& model) {
  if (code != kWekFighterCode) return {SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand")};
  return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose"), MotionRowSpec("PL_ANM_SPA_02", model + "_pose"),
          SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5h", 2, "stand"),
          SyntheticBlowRow("PL_ANM_SPA_04", model, "atk5h", 2, "stand"),
          SyntheticBlowRow("PL_ANM_SPA_05", model, "atk5m", 1, "stand")};
}

// A cinematic file: its animation chunks, a second long each.
std::vector<uint8_t> CinematicFile(const std::vector<std::string>& chunks) {
  TgbinWriter w;
  for (const std::string& name : chunks) {
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", name, anm.Bytes(kCinematicAnmVersion), kCinematicAnmVersion);
  }
  return w.Write();
}

// The WUK look's motion table under its model code, as the QEZ Stand reads
// it ("data/spc/6wuk01prm.bin.tgbin", chunk "6wuk01prm_mot").
GameDataFile WukParamFile() {
  const std::string model = kWekWornPart;
  MotionParamBuilder params(model + "prm_mot");
  for (const MotionRowSpec& row : SyntheticMotionRows(model)) params.AddRow(row);
  return {"data/spc/" + model + "prm.bin.tgbin", params.Build()};
}

class WekModule : public RosterFighterModule {
 public:
  explicit WekModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return WekSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return WekMotionRows(code_, model); }
  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kWekFighterCode) return {};
    return {{"spc", std::string(kWekWornPart) + "bod1_f"}, {"spc", std::string(kWekWornPart) + "prm.bin"}};
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kWekFighterCode) return {};
    const std::string partPath = "data/spc/" + std::string(kWekWornPart) + "bod1_f.tgbin";
    const std::string partClump = std::string(kWekWornPart) + "bod1";
    return {{partPath, CharacterModelBuilder::PartFile(partPath, {partClump, partClump + "_f"})},
            {kWekGhaFile, CinematicFile({"6wek01ghh1_c01"})},
            {kWekSecondGhaFile, CinematicFile({"6wek01ghh1_sd06a_c01"})},
            WukParamFile(),
            WekJevStageFile()};
  }

 private:
  std::string code_;
};

// The JEV stage's looks: a small sand floor under a dusk sky.
ArenaTheme JevTheme() {
  ArenaTheme theme = ArenaThemes().front();
  theme.path = kWekJevStagePath;
  theme.stageKey = kxStageKeyJevStand;
  theme.material = ArenaFloor::kSand;
  theme.backdrop = ArenaBackdrop::kSea;
  theme.props = {ArenaProp::kRocks};
  theme.floor = 0xB89868FFu;
  theme.skyHorizon = 0xC87850FFu;
  theme.skyZenith = 0x402860FFu;
  return theme;
}

}  // namespace

const std::vector<WekWordVoice>& WekWordVoices() {
  static const std::vector<WekWordVoice> words = {
      {0x2012, "North star"},   {0x2013, "Iron beetle"}, {0x2014, "Salt road"}, {0x2015, "Quince tart"},
      {0x2016, "Stone chapel"}, {0x2017, "Still point"}, {0x2018, "Fresco"},    {0x2019, "Seraph"},
      {0x201A, "White lily"},   {0x201B, "Hidden king"}};
  return words;
}

StageRecordDesc WekJevStageRecord() { return ArenaRecord(JevTheme()); }

GameDataFile WekJevStageFile() {
  StageContainerDesc d = ArenaContainerDesc(JevTheme());
  d.floorHalf = 600.0f;
  return {kWekJevStagePath, BuildStageContainer(d)};
}

const RosterFighterModule& WekFighterModule() {
  static const WekModule module(kWekFighterCode);
  return module;
}

const RosterFighterModule& WekQezStandModule() {
  static const WekModule module(kWekQezStandCode);
  return module;
}

const RosterFighterModule& WekWukStandModule() {
  static const WekModule module(kWekWukStandCode);
  return module;
}

const RosterFighterModule& WekJevStandModule() {
  static const WekModule module(kWekJevStandCode);
  return module;
}

}  // namespace testsupport
