#include "xawfighterbuilder.h"

#include <string>

#include "fightertablebuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

SpmDataBuilder TimeStopSpecialMoves(const std::string& code) {
  if (code == kTimeStopStandCode) {
    // The Stand's blow while its owner stops time.
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    SpmDataBuilder moves(code);
    // Marked as the Stand's special move: the Stand goes back to its
    // owner's side as it ends.
    moves.Move(blow).Decorator({"spm", "1", "standSpmMark"});
    return moves;
  }
  // The synthetic fighter's moves, then the time stop: the start pose
  // carries the stop's start, the held pose ends the move with a fall; the
  // end move's pose carries the stop's end.
  SpmDataBuilder moves = CommonSpecialMoves(code);
  const std::string stop = std::to_string(kTimeStopSpm), end = std::to_string(kTimeStopEndSpm);
  SpmIdSpec timeStop("spm", stop, "timeStop", "8");
  timeStop.extra = {{"standActID", "1"}, {"startAnmID", stop}, {"secondAnmID", std::to_string(kTimeStopSpm + 1)}};
  SpmIdSpec cost("spm", stop, "gaugeCnsm");
  cost.extra = {{"startConsumption", std::to_string(static_cast<int>(kTimeStopStartGauge))}, {"checkOnly", "true"}};
  SpmIdSpec timeStopEnd("spm", end, "timeStopEnd", "8");
  // The end move goes by its own pose alone, without waiting for the
  // Stand's blow.
  timeStopEnd.extra = {
      {"standActID", "1"}, {"startAnmID", std::to_string(kTimeStopSpm + 2)}, {"waitEndStandSPM", "false"}};
  moves.Move(timeStop)
      .Decorator(cost)
      .Command({"spm", stop}, {{4, 0}, {1, 0}, {2, 0}}, "512", "0", 12)
      .Move(timeStopEnd);
  return moves;
}

std::vector<MotionRowSpec> TimeStopMotionRows(const std::string& code, const std::string& model) {
  if (code == kTimeStopStandCode) return {SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand")};
  MotionRowSpec start("PL_ANM_SPA_12", model + "_pose");
  start.events.push_back(MotionEvent("ME_TIMESTOP_START", 6));
  MotionRowSpec held("PL_ANM_SPA_13", model + "_win1");
  held.events.push_back(MotionEvent("ME_ACT_FALL", 20));
  MotionRowSpec end("PL_ANM_SPA_14", model + "_pose");
  end.events.push_back(MotionEvent("ME_TIMESTOP_END", 4));
  return {start, held, end};
}

class TimeStopModule : public RosterFighterModule {
 public:
  explicit TimeStopModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return TimeStopSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return TimeStopMotionRows(code_, model);
  }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    return code_ == kTimeStopStandCode ? std::vector<SkillSlotSpec>{} : CommonSkillSlots(code_);
  }
  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ != kTimeStopStandCode)
      constants->Add("TimeStopRate", kTimeStopRate).Add("TimeStopCoolDownTime", kTimeStopCoolDown);
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& TimeStopFighterModule() {
  static const TimeStopModule module(kSyntheticFighterCode);
  return module;
}

const RosterFighterModule& TimeStopStandModule() {
  static const TimeStopModule module(kTimeStopStandCode);
  return module;
}

}  // namespace testsupport
