#include "wezfighterbuilder.h"

#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"

namespace testsupport {

namespace {

// The cork's key: its id text hashes to it.
constexpr uint32_t kCorkKey = 0x2E1C10B3u;
// The gauge a Ripple (style-button) start costs.
constexpr const char* kRippleCost = "25";

// A thrown move: its start motion, the style start motion, the Ripple
// decorator, and its command with medium and with the style button.
void AddThrownMove(SpmDataBuilder& moves, const char* number, const char* key, const char* start,
                   const char* styleStart, const std::vector<SpmKeySpec>& keys) {
  SpmIdSpec move("spm", number, key, "6");
  move.extra = {{"startAnmID", start}, {"triggerStyleStartAnmID", styleStart}};
  SpmIdSpec ripple("spm", number, "ripple");
  ripple.extra = {{"consumption", kRippleCost}};
  moves.Move(move)
      .Decorator(ripple)
      .Command({"spm", number}, keys, "1024", "0", 12)
      .Command({"spm", number}, keys, "8192", "0", 12);
}

// An object launched from the hips toward the enemy's body at `frame`.
void Throw(MotionRowSpec& row, int32_t frame, const std::string& slot) {
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", frame).Text(slot));
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", frame).Text("trall"));
}

// The blow of a thrown object: a stagger of `amount`, Ripple-attributed.
XmlElement ThrownAttack(const char* amount) {
  return XmlElement("SkillAttack")
      .Set("Index", "0")
      .Set("dmgId", "DAMAGE_ID_SMALL_UC")
      .Set("Amount", amount)
      .Set("HitStop", "6")
      .Set("Place", "Middle")
      .Set("Ripple", "true");
}

XmlElement SphereHit(const char* radius) { return XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", radius); }

// A skill that strikes characters: its hit (one hit point, a middle
// priority) and its actions.
std::string StrikingSkillText(const std::string& id, const std::vector<XmlElement>& actions) {
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", std::to_string(actions.size()));
  for (const XmlElement& a : actions) list.Add(a);
  return root.Text();
}

}  // namespace

std::string TalkFighterCorkSkill() { return SkillIdWithHash("2WEZ_CORK_", kCorkKey); }

SpmDataBuilder TalkFighterSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  // The cork (down, down-forward, forward): the first special animation,
  // the eleventh from the style button.
  AddThrownMove(moves, "1", "2wez_corkSpm01", "1", "11", {{2, 0}, {3, 0}, {6, 0}});
  // The crackers (down, down-back, back): the second, the twelfth from the
  // style button, whose objects stay held while it is.
  AddThrownMove(moves, "2", "2wez_crackersSpm02", "2", "12", {{2, 0}, {1, 0}, {4, 0}});
  // The meter's charge (forward, down, down-forward and light).
  SpmIdSpec charge("spm", "4", "normal", "6");
  charge.extra = {{"startAnmID", "4"}};
  // The talk (down, down-back, back and heavy): its start, loop and end.
  SpmIdSpec talk("spm", "10", "2wez_spm10", "6");
  talk.extra = {{"startAnmID", "13"}, {"loopAnmID", "14"}, {"endAnmID", "15"}};
  // The blow the talk locks (down, down-forward, forward and heavy).
  SpmIdSpec blow("spm", "11", "normal", "6");
  blow.extra = {{"startAnmID", "5"}};
  moves.Move(charge)
      .Command({"spm", "4"}, {{6, 0}, {2, 0}, {3, 0}}, "512", "0", 12)
      .Move(talk)
      .Command({"spm", "10"}, {{2, 0}, {1, 0}, {4, 0}}, "2048", "0", 12)
      .Move(blow)
      .Command({"spm", "11"}, {{2, 0}, {3, 0}, {6, 0}}, "2048", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

void AddTalkFighterConstants(const std::string& code, ConstParamBuilder* constants) {
  if (code == kTalkFighterCode) {
    // The projectiles' damage at meter levels 1-3 and the leaf's place
    // above the enemy's head and before the fighter.
    constants->Add("SklAdjust_Lv1", "1.2")
        .Add("SklAdjust_Lv2", "1.5")
        .Add("SklAdjust_Lv3", "2.0")
        .Add("palmOfxZ", "30")
        .Add("palmOfxF", "40");
  }
  if (code == "8zek") constants->Add(kTalkSilenceConstant, std::to_string(kTalkSilenceFrames));
}

std::vector<MotionRowSpec> TalkFighterMotionRows(const std::string& model) {
  std::vector<MotionRowSpec> rows;
  // The cork flies from the fourth frame; the arm stays up while it does.
  for (const char* anmId : {"PL_ANM_SPA_01", "PL_ANM_SPA_11"}) {
    MotionRowSpec cork(anmId, model + "_intro");
    Throw(cork, 3, kTalkFighterCorkSlot);
    rows.push_back(cork);
  }
  // The crackers: a pair, thrown on the fourth and the tenth frame of a
  // short pose.
  for (const char* anmId : {"PL_ANM_SPA_02", "PL_ANM_SPA_12"}) {
    MotionRowSpec crackers(anmId, model + "_pose");
    Throw(crackers, 3, kTalkFighterCrackersSlot);
    Throw(crackers, 9, kTalkFighterCrackersSlot);
    rows.push_back(crackers);
  }
  // The charge fills the meter by a level.
  MotionRowSpec charge("PL_ANM_SPA_04", model + "_pose");
  charge.events.push_back(MotionEvent("ME_GENERIC_TIMING", 3).Text("ADD_AGAIN"));
  rows.push_back(charge);
  // The talk: a pose, the breathing stance held while the lines run (with
  // its taunt at the start), the arm raised to end.
  rows.push_back(MotionRowSpec("PL_ANM_SPA_13", model + "_pose"));
  MotionRowSpec talk("PL_ANM_SPA_14", model + "_stand");
  talk.loopForever = 1;
  talk.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("SP_PROVOKE").Value(1.0f));
  rows.push_back(talk);
  rows.push_back(MotionRowSpec("PL_ANM_SPA_15", model + "_win1"));
  // The catch of the returning crackers.
  rows.push_back(MotionRowSpec("PL_ANM_BAS_CATCH_1", model + "_stand1"));
  return rows;
}

const std::vector<std::string>& TalkFighterBlows() {
  static const std::vector<std::string> blows = {"PL_ANM_SPA_05"};
  return blows;
}

std::vector<SkillSlotSpec> TalkFighterSkillSlots(const std::string& code) {
  const std::string file = code + "_skill.tgbin";
  return {{kTalkFighterCorkSlot, file, TalkFighterCorkSkill()},
          {kTalkFighterCrackersSlot, file, kTalkFighterCrackersSkill},
          {kTalkFighterLeafSlot, file, kTalkFighterLeafSkill},
          SkillSlotEnd()};
}

GameDataFile BuildTalkFighterSkillFile() {
  SkillFileBuilder file;
  // The cork flies straight at 10 a frame and strikes once.
  const std::string cork = TalkFighterCorkSkill();
  file.Add(cork, StrikingSkillText(cork, {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                                              .Add(SkillValueXml("Velocity", "10"))
                                              .Add(SkillValueXml("Gravity", "0"))
                                              .Add(SphereHit("16"))
                                              .Add(ThrownAttack("40"))}));
  // The crackers fly at 6 a frame; held, they come back after their
  // "ReturnTime" (their second action), home on the thrower and are caught.
  XmlElement out = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                       .Add(SkillValueXml("Velocity", "6"))
                       .Add(SkillValueXml("Gravity", "0"))
                       .Add(SphereHit("18"))
                       .Add(ThrownAttack("30"));
  out.Add(XmlElement("General1").Set("key", "ReturnTime").Set("value", std::to_string(kTalkFighterReturnTime)));
  XmlElement back = SkillActionXml(1, "SKILL_ACTION_TYPE_RETURN").Add(SkillValueXml("Velocity", "8"));
  back.Add(XmlElement("Event")
               .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
               .Set("arg", std::to_string(kTalkFighterReturnFrames))
               .Set("command", "SKILL_EVENT_COMMAND_CATCHED"));
  file.Add(kTalkFighterCrackersSkill, StrikingSkillText(kTalkFighterCrackersSkill, {out, back}));
  // The leaf falls straight down at 6 a frame and strikes the head.
  file.Add(kTalkFighterLeafSkill, StrikingSkillText(kTalkFighterLeafSkill, {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                                                                                .Add(SkillValueXml("Velocity", "6"))
                                                                                .Add(SkillValueXml("Gravity", "0"))
                                                                                .Add(SphereHit("20"))
                                                                                .Add(ThrownAttack("30"))}));
  return {"data/skill/" + std::string(kTalkFighterCode) + "_skill.tgbin", file.Build()};
}

void AddTalkFighterCpu(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) {
  // From a middle distance: the crackers thrown with the style strength and
  // held (the first text "Hold"), and the plain cork.
  actions->push_back({{"uid", "HeldCrackers"}, {"id", "SPM_02"}, {"strength", "3"}, {"genStr1", "Hold"}});
  actions->push_back({{"uid", "Cork"}, {"id", "SPM_01"}, {"strength", "1"}});
  rows->push_back(
      {{"rid", "13"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "2"}, {"Act1", "HeldCrackers"}});
  rows->push_back({{"rid", "14"}, {"Position", "MIDDLE"}, {"OpStatus", "NEUTRAL"}, {"Rate", "2"}, {"Act1", "Cork"}});
}

const std::vector<TalkLine>& TalkLines() {
  static const std::vector<TalkLine> lines = {
      {"2wez01_spm10_00", "Hold on, hold on. Let's talk first.", "待て待て、まずは話をしよう。", 1800},
      {"2wez01_spm10_01", "There. Now we can get back to it.", "よし、それじゃあ続きといこう。", 1600},
      {"2wez01_provoke_08", "Still not saying anything? Suit yourself.", "まだ黙ってるのか？勝手にしろ。", 1700},
      {"2wez01_4waz_spm10_00", "You look like you've got something to say.", "何か言いたそうな顔だな。", 1700},
      {"4waz_provoke_01", "I have nothing to say to you.", "お前に話すことはない。", 1400},
      {"4waz_2wez01_spm10_01", "Are you done talking?", "話は終わりか？", 1200},
      {"8zek01_2wez01_spm10_01", "...Enough.", "……もういい。", 900},
  };
  return lines;
}

void AppendTalkMessages(std::vector<MessageRecordSpec>* records, bool japanese, int32_t firstCue) {
  int32_t cue = firstCue;
  for (const TalkLine& line : TalkLines()) {
    MessageRecordSpec r;
    r.id = line.id;
    r.text = japanese ? line.japanese : line.english;
    r.bgmId = 0;
    r.bgmCue = static_cast<int16_t>(cue++);
    records->push_back(r);
  }
}

}  // namespace testsupport
