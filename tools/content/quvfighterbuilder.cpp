#include "quvfighterbuilder.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {
namespace quvbuild {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
constexpr uint32_t kHairColour = 0x4A2A5AFFu;
constexpr uint32_t kHairStandColour = 0xC040E0FFu;
constexpr uint32_t kGrayHairColour = 0xE0E0E8FFu;

SpmIdSpec Move(const std::string& number, const std::string& type,
               std::vector<std::pair<std::string, std::string>> extra) {
  SpmIdSpec spec("spm", number, type, "6");
  spec.extra = std::move(extra);
  return spec;
}

// The first status-condition request of a damage record.
constexpr size_t kDamageRequestOffset = 168;

class QuvModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kQuvFighterCode; }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kQuvFighterCode);
    // The super attack (236236 heavy) with the stand-hair extra.
    moves.Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "4quv_hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
    // The style move (236 light); its end-stand form, which the run-out
    // gauge plays, has no command.
    const std::string cost = std::to_string(kQuvStyleCost);
    moves.Move(Move("1", "4quv_style", {{"standOnAnmID", "1"}, {"standOffAnmID", "2"}, {"checkConsumption", cost}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    moves.Move(Move("2", "4quv_style",
                    {{"standOnAnmID", "2"},
                     {"standOffAnmID", "2"},
                     {"checkConsumption", "0"},
                     {"isEndStandMode", "true"},
                     {"actID", "2"},
                     {"actKind", "spm"}}));
    // The planting blow (214 light) only without a plant, the pulling blow
    // (214 medium) only with one.
    SpmIdSpec plantGate("spm", "3", "4quv_emmbedHair");
    plantGate.extra = {{"execType", "1"}};
    moves.Move(Move("3", "normal", {{"startAnmID", "3"}}))
        .Decorator(plantGate)
        .Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    SpmIdSpec pullGate("spm", "4", "4quv_emmbedHair");
    pullGate.extra = {{"execType", "2"}};
    moves.Move(Move("4", "normal", {{"startAnmID", "4"}}))
        .Decorator(pullGate)
        .Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    // The revival's life share.
    moves.Move(Move("9", "4quv_white", {{"recover_life", std::to_string(kQuvRecoverLife)}}));
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    rows.push_back(MotionRowSpec("PL_ANM_SPA_01", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_02", model + "_pose"));
    // The planting blow plants her hair in the fighter it strikes: its
    // damage record asks for the plant (condition 51) for 600 duel frames.
    MotionRowSpec plant = SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5m", 1, "stand");
    for (MotionEventSpec& e : plant.events) {
      if (e.damageBlock.empty()) continue;
      PutLe32(e.damageBlock, kDamageRequestOffset, static_cast<uint32_t>(kQuvHairPlantCondition));
      PutLeF32(e.damageBlock, kDamageRequestOffset + 4, kQuvHairPlantFrames);
    }
    rows.push_back(plant);
    rows.push_back(SyntheticBlowRow("PL_ANM_SPA_04", model, "atk5h", 2, "stand"));
    // The stand-hair attacks and idle pose.
    const char* strengths[] = {"L", "M", "H"};
    const char* motions[3][3] = {{"atk5l", "atk5m", "atk5h"}, {"atk2l", "atk2m", "atk2h"}, {"atk8l", "atk8m", "atk8h"}};
    const char* postures[] = {"5", "2", "8"};
    const char* poses[] = {"stand", "crouch", "air"};
    for (int32_t p = 0; p < 3; ++p)
      for (int32_t k = 0; k < 3; ++k)
        rows.push_back(SyntheticBlowRow(std::string("PL_ANM_ATK_S_") + postures[p] + strengths[k], model, motions[p][k],
                                        k, poses[p]));
    rows.push_back(MotionRowSpec("PL_ANM_BAS_SPECIAL_09", model + "_stand"));
    rows.push_back(MotionRowSpec("PL_ANM_BAS_SPECIAL_10", model + "_stand"));
    return rows;
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("StandTimeRate", "1.0").Add("standAuraScale", "1.1");
  }

  // What a player sees of her hair: a box over the head, raised in the
  // stand-hair mode and white after the revival.
  void DressBody(CharacterModelBuilder* body) const override {
    body->extraBoxes.push_back({kQuvHairPart, "head", kHairColour});
    body->extraBoxes.push_back({kQuvHairStandPart, "head", kHairStandColour});
    body->extraBoxes.push_back({kQuvGrayHairPart, "head", kGrayHairColour});
    // Her two face clumps, each with its "_f" twin, weighed by her looks.
    body->extraClumps.push_back("bod1_face01");
    body->extraClumps.push_back("bod1_face02");
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From the middle distance it raises its hair when it is down.
    actions->push_back({{"uid", "Style"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "QUV_ZUNBRA_NOT"},
                     {"Rate", "3"},
                     {"Act1", "Style"}});
  }
};

}  // namespace quvbuild
}  // namespace

const RosterFighterModule& QuvFighterModule() {
  static const quvbuild::QuvModule module;
  return module;
}

}  // namespace testsupport
