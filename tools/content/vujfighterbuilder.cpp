#include "vujfighterbuilder.h"

#include "damagespecbuilder.h"
#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kSealColour = 0xE02828FFu;
constexpr uint32_t kAddColour = 0x402018FFu;

SpmDataBuilder VujSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kVujStandCode) return moves;
  // The seal move; the neutral-keeping blow; the super.
  SpmIdSpec seal("spm", "1", "normal", "6");
  seal.extra = {{"startAnmID", "1"}};
  SpmIdSpec blow("spm", "2", "normal", "6");
  blow.extra = {{"startAnmID", "2"}};
  // The first command normal (forward and medium), which the Stand's
  // presence refuses.
  SpmIdSpec normal("nmm", "1", "normal", "5");
  normal.extra = {{"startAnmID", "NM_1"}};
  moves.Move(seal)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(blow)
      .Decorator({"spm", "2", "6vujKeepStandNut"})
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move(normal)
      .Command({"nmm", "1"}, {{6, 0}}, "1024", "0", 8)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

MotionEventSpec Timing(const char* command, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(command);
}

std::vector<MotionRowSpec> VujMotionRows(const std::string& code, const std::string& model) {
  if (code == kVujStandCode) return {};
  // Seals on the arms, then the legs, a blow, and the seal hits' timing
  // with its damage record right after it.
  MotionRowSpec seal = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand");
  DamageSpecBlock block;
  block.name = "DAMAGE_ID_SMALL_UC";
  block.damage = kVujSealDamage;
  block.damageId = 1;
  block.hitStopFrames = 2;
  MotionEventSpec damage = MotionEvent("ME_DAMAGE_INFO", 12).Text("trall").Attack(block);
  // As the blows' records: the damage as a whole number at byte 108.
  PutLe32(damage.damageBlock, 108, static_cast<uint32_t>(kVujSealDamage));
  seal.events.push_back(Timing("ADD_SEAL_ARMS", 2));
  seal.events.push_back(Timing("ADD_SEAL_LEGS", 3));
  seal.events.push_back(Timing("SEAL_DAMAGE_TIMING", 12));
  seal.events.push_back(damage);
  return {seal, SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand"),
          SyntheticBlowRow("PL_ANM_NMA_01", model, "atk5m", 1, "stand")};
}

class VujModule : public RosterFighterModule {
 public:
  explicit VujModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return VujSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return VujMotionRows(code_, model); }
  std::vector<RosterMotion> Motions() const override {
    if (code_ != kVujFighterCode) return {};
    return {{"hha_01_str_head", 3000, false, {}}, {"hha_01_hit_head", 3000, false, {}}};
  }
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    // Each with its "_f" twin, the one the mirrored model shows.
    const auto add = [&](const std::string& suffix, const char* part, uint32_t colour) {
      for (const char* form : {"", "_f"}) body->extraBoxes.push_back({model + "t0 " + suffix + form, part, colour});
    };
    // The extra limbs of fighter and Stand.
    add("l add arm", "l upperarm", kAddColour);
    add("r add arm", "r upperarm", kAddColour);
    add("l add leg", "l thigh", kAddColour);
    add("r add leg", "r thigh", kAddColour);
    if (code_ != kVujFighterCode) return;
    add("l arm seal01", "l forearm", kSealColour);
    add("r arm seal01", "r forearm", kSealColour);
    add("l leg seal01", "l calf", kSealColour);
    add("r leg seal01", "r calf", kSealColour);
    // The bone the leg's seal hit lands on.
    body->props.push_back({model + "t0 r leg bone01", "r calf", "", {0, 0, -20}});
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& VujFighterModule() {
  static const VujModule module(kVujFighterCode);
  return module;
}

const RosterFighterModule& VujStandModule() {
  static const VujModule module(kVujStandCode);
  return module;
}

}  // namespace testsupport
