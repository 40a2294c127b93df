#include "wekqjfighterbuilder.h"

#include <cmath>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

// The illusion's veil: a square of this half size, pale violet and half
// see-through, turned up to face the camera along its placement's second
// axis.
constexpr float kVeilHalf = 25000.0f;
constexpr uint32_t kVeilColour = 0xB088F070u;
constexpr uint32_t kVeilEnd = 3000;

SpmDataBuilder QjSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code != kWekQjFighterCode) {
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    moves.Move(blow);
    return moves;
  }
  SpmIdSpec discSpm("spm", "1", "normal", "6");
  discSpm.extra = {{"startAnmID", "1"}};
  SpmIdSpec discHha("spm", "2", "normal", "6");
  discHha.extra = {{"startAnmID", "2"}};
  moves.Move(discSpm)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(discHha)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12);
  return moves;
}

MotionRowSpec DiscBlow(const std::string& anmId, const std::string& model, const char* command) {
  MotionRowSpec row = SyntheticBlowRow(anmId, model, "atk5m", 1, "stand");
  row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text(command));
  return row;
}

std::vector<MotionRowSpec> QjMotionRows(const std::string& code, const std::string& model) {
  if (code != kWekQjFighterCode) return {DiscBlow("PL_ANM_SPA_01", model, "DISC_GET_GHA")};
  // The super attack's strike turns the illusion on, sets its speed and
  // its time; its end turns it off.
  MotionRowSpec strike = SyntheticBlowRow("PL_ANM_GHA_01_STR", model, "atk5h", 2, "stand");
  strike.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("GHA_EFF_ON"));
  strike.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("GHA_EFF_SET_ANM_SPD").Value(1.0f));
  strike.events.push_back(
      MotionEvent("ME_GENERIC_TIMING", 2).Text("GHA_EFF_SET_ANM_TIME").Params({kWekQjIllusionFrame}));
  MotionRowSpec end("PL_ANM_GHA_01_END", model + "_win1");
  end.events.push_back(MotionEvent("ME_GENERIC_TIMING", 20).Text("GHA_EFF_OFF"));
  std::vector<MotionRowSpec> rows = {DiscBlow("PL_ANM_SPA_01", model, "DISC_GET_SPM"),
                                     DiscBlow("PL_ANM_SPA_02", model, "DISC_GET_HHA"), strike, end};
  // The rest of the super attack's start: its cut-in, hit and loop.
  const std::pair<const char*, const char*> start[] = {{"PL_ANM_GHA_01_CIN", "_pose"},
                                                       {"PL_ANM_GHA_01_CIN_CAM_R", "_pose"},
                                                       {"PL_ANM_GHA_01_HIT", "_atk5h"},
                                                       {"PL_ANM_GHA_01_LP", "_pose"}};
  for (const auto& [anm, motion] : start) rows.push_back(MotionRowSpec(anm, model + motion));
  return rows;
}

// The veil: the builder's flat x-y square turned a quarter about x onto the
// x-z plane, twice (one turned each way, so that one of them faces the
// camera whichever side the renderer draws), the turns' quaternions as the
// motion curves store them; the animation attaches both, so that the
// illusion's player shows them.
std::vector<GameDataFile> IllusionFiles() {
  UiFileBuilder b(kWekQjIllusionFile);
  const UiFileBuilder::Box veil{{-kVeilHalf, -kVeilHalf, 0}, {kVeilHalf, kVeilHalf, 0}, kVeilColour};
  const uint32_t clump = b.AddClumpWithModels(kWekQjIllusionChunk, {{"front"}, {"back"}},
                                              {{"veil_front", 0, veil}, {"veil_back", 1, veil}});
  const float half = static_cast<float>(M_PI) / 4.0f;
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint16_t coord : {0, 1}) {
    const float s = coord == 0 ? std::sin(half) : -std::sin(half);
    const std::vector<float> turn = {-s, 0.0f, 0.0f, std::cos(half)};
    curves.push_back({0, coord, {AnmFrameCurve(1, 10, {{0, turn}, {kVeilEnd, turn}, {0xFFFFFFFFu, turn}})}});
  }
  b.AddAnmAttachingModels(kWekQjIllusionChunk, {clump}, kVeilEnd, true, curves);
  return b.WriteFiles();
}

class QjModule : public RosterFighterModule {
 public:
  explicit QjModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return QjSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return QjMotionRows(code_, model); }
  // The two looks' parts: the QEZ look's mask and coat, which the fighter
  // shows, and the other look's face, hand piece and coat, which it hides.
  void DressBody(CharacterModelBuilder* body) const override {
    if (code_ != kWekQjFighterCode) return;
    body->extraBoxes.push_back({"6wek01t0 face obj 02", "head", 0x202028FFu});
    body->extraBoxes.push_back({"6wek01t0 body", "spine1", 0x8C2000FFu});
    body->extraBoxes.push_back({"6wek01t0 face", "head", 0xF0C8A0FFu});
    body->extraBoxes.push_back({"6wek01t0 obj 01", "r hand", 0xE0E0E0FFu});
    body->extraBoxes.push_back({"6wek01t0 body obj 01", "spine1", 0x3050A0FFu});
  }
  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kWekQjFighterCode) return {};
    return {{"spc", std::string(kWekQjWornPart) + "bod1_f"}, {"spc", "6wek02eff1"}};
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kWekQjFighterCode) return {};
    const std::string partPath = "data/spc/" + std::string(kWekQjWornPart) + "bod1_f.tgbin";
    const std::string partClump = std::string(kWekQjWornPart) + "bod1";
    std::vector<GameDataFile> files = {
        {partPath, CharacterModelBuilder::PartFile(partPath, {partClump, partClump + "_f"})}};
    for (GameDataFile& f : IllusionFiles()) files.push_back(std::move(f));
    return files;
  }
  std::vector<CharaStringRow> Strings() const override {
    if (code_ != kWekQjFighterCode) return {};
    return {{kWekQjStandId, "01ID", kWekQjWornPart}};
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& WekQjFighterModule() {
  static const QjModule module(kWekQjFighterCode);
  return module;
}

const RosterFighterModule& WekQjStandModule() {
  static const QjModule module(kWekQjStandCode);
  return module;
}

}  // namespace testsupport
