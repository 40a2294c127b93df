#include "wiqfighterbuilder.h"

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

class ReviveModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kReviveFighterCode; }

  SpmDataBuilder SpecialMoves() const override {
    // The destiny move (down, down-forward, forward and an attack) with the
    // revive's values; the common second move and super attack.
    SpmDataBuilder moves(kReviveFighterCode);
    SpmIdSpec destiny("spm", "1", "5wiq_destiny", "6");
    destiny.extra = {{"startAnmID", "1"},
                     {"recover_life", std::to_string(static_cast<int>(kReviveLifePercent))},
                     {"consumeGaugeVal", std::to_string(static_cast<int>(kReviveGaugeCost))}};
    moves.Move(destiny)
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
        .Move({"spm", "2", "normal"})
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
        .Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    // The destiny pose sets its mark at the fighter's hips and lets it go.
    MotionRowSpec destiny("PL_ANM_SPA_01", model + "_pose");
    destiny.events.push_back(
        MotionEvent("ME_ENTRY_SKILL_ANY", kReviveHeldFrame).Text(kReviveHeldSlot).Text2(kReviveHeldSkill));
    destiny.events.push_back(
        MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kReviveHeldFrame).Text("trall").Params({0, 0, 40, 0, 0}));
    destiny.events.push_back(
        MotionEvent("ME_GENERIC_TIMING", kReviveReleaseFrame).Text("5WIQ_RELEASE").Params({0, 0, 0, 0, 0}));
    // As a support character it drops in with its jump and walks off with
    // its pose.
    return {destiny, MotionRowSpec("PL_ANM_SPRT_ENTRY_FRONT", model + "_jump"),
            MotionRowSpec("PL_ANM_SPRT_LEAVE", model + "_pose")};
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kReviveHeldSlot, std::string(kReviveFighterCode) + "_skill.tgbin", kReviveHeldSkill}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    // The mark stays where it is set, touching no one, until it is let go
    // (or a second and a half has gone).
    XmlElement stay = SkillActionXml(0);
    stay.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "0").Set("hitRadiusWorld", "10"));
    stay.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "45")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    stay.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
    XmlElement mark = SkillXml(kReviveHeldSkill);
    mark.Child("Hit").Set("hitPoint", "1");
    mark.Child("Actions").Set("num", "1").Add(stay);
    SkillFileBuilder file;
    file.Add(kReviveHeldSkill, mark.Text());
    return {{"data/skill/" + std::string(kReviveFighterCode) + "_skill.tgbin", file.Build()}};
  }
};

}  // namespace

const RosterFighterModule& ReviveFighterModule() {
  static const ReviveModule module;
  return module;
}

}  // namespace testsupport
