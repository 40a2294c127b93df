#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/player/damageparam/kxdamageparam.h"
#include "database/kxplayerparam.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/xml/cmnxml.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "skilldefinitionbuilder.h"
#include "sound/kxsndsys.h"
#include "cmn/kxgame.h"
#include "tgbinloadsystem.h"
#include "zokxhash.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillText;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

// A definition parsed from a text, with the element tree it came from.
class Parsed {
 public:
  explicit Parsed(const std::string& text) {
    cmnXml::InitRoot(&root_);
    cmnXml::Parse(&root_, text.c_str());
    result = def.Parse(root_);
  }
  ~Parsed() { cmnXml::Free(&root_); }
  Parsed(const Parsed&) = delete;
  Parsed& operator=(const Parsed&) = delete;

  const kxSkillActionDef& Action(int id) const {
    static const kxSkillActionDef kNone;
    const kxSkillActionDef* a = def.GetAction(id);
    EXPECT_NE(a, nullptr) << "action " << id;
    return a != nullptr ? *a : kNone;
  }

  kxSkillDefinition def;
  int32_t result = 0;

 private:
  cmnXmlElement* root_ = nullptr;
};

std::string OneAction(const XmlElement& action) { return SkillText("SK", {action}); }

TEST(SkillDefinition, RootFields) {
  struct Case {
    const char* name;
    std::string text;
    int32_t skillType, hasHit, hitPoint, priority, fileCount;
    std::vector<std::string> paths;
  };
  XmlElement files = SkillXml("S");
  files.Child("Files")
      .Set("num", "3")
      .Add(XmlElement("File").Set("path", "a.tgbin"))
      .Add(XmlElement("File"))
      .Add(XmlElement("File").Set("path", "b.tgbin"));
  XmlElement many = SkillXml("S");
  XmlElement& list = many.Child("Files").Set("num", "9");
  for (int i = 0; i < 6; ++i) list.Add(XmlElement("File").Set("path", "p" + std::to_string(i)));
  XmlElement noNum = SkillXml("S");
  noNum.Child("Files").Add(XmlElement("File").Set("path", "a.tgbin"));
  XmlElement hit = SkillXml("S");
  hit.Child("Hit").Set("hitPoint", "7").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_SEMI_HIGH");
  XmlElement badPriority = SkillXml("S");
  badPriority.Child("Hit").Set("priorityCategory", "SKILL_PRIORITY_UNKNOWN");
  const Case cases[] = {
      {"no type gives 0", SkillXml("S", "").Text(), 0, 0, 0, 0, 0, {"", "", "", ""}},
      {"effect type", SkillXml("S", "SKILL_TYPE_EFFECT").Text(), 1, 0, 0, 0, 0, {"", "", "", ""}},
      {"unknown type gives -1", SkillXml("S", "SKILL_TYPE_OTHER").Text(), -1, 0, 0, 0, 0, {"", "", "", ""}},
      {"bare Hit gives has-hit", "<Skill id=\"S\"><Hit/></Skill>", 0, 1, 0, 0, 0, {"", "", "", ""}},
      {"Hit attributes", hit.Text(), 1, 1, 7, 400, 0, {"", "", "", ""}},
      {"unknown priority gives 0", badPriority.Text(), 1, 1, 0, 0, 0, {"", "", "", ""}},
      {"num 3, two paths, a File without path takes no slot",
       files.Text(),
       1,
       0,
       0,
       0,
       3,
       {"a.tgbin", "b.tgbin", "", ""}},
      {"a fifth path is ignored", many.Text(), 1, 0, 0, 0, 9, {"p0", "p1", "p2", "p3"}},
      {"Files without num reads nothing", noNum.Text(), 1, 0, 0, 0, 0, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p(c.text);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.def.skillType, c.skillType);
    EXPECT_EQ(p.def.hasHit, c.hasHit);
    EXPECT_EQ(p.def.hitPoint, c.hitPoint);
    EXPECT_EQ(p.def.priority, c.priority);
    EXPECT_EQ(p.def.fileCount, c.fileCount);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(p.def.filePaths[i]), c.paths[i]) << i;
  }
}

TEST(SkillDefinition, IdNameIsCutToItsFieldAndHashed) {
  const std::string longId(40, 'x');
  Parsed p(SkillXml(longId).Text());
  EXPECT_EQ(std::string(p.def.idName.text), std::string(31, 'x'));
  Parsed fire(SkillXml("FIRE").Text());
  EXPECT_STREQ(fire.def.idName.text, "FIRE");
  EXPECT_EQ(fire.def.idHash, NameCrc32String("FIRE"));
  Parsed none("<Skill/>");
  EXPECT_STREQ(none.def.idName.text, "");
  EXPECT_EQ(none.def.idHash, 0u);
}

TEST(SkillDefinition, ActionLists) {
  struct Case {
    const char* name;
    std::string text;
    uint32_t mask;
    std::vector<std::pair<int, int32_t>> actorTypes;  // stored actions: id, actor type
    int32_t firstActionId;
  };
  XmlElement noNum = SkillXml("S");
  noNum.Child("Actions").Set("FirstActionId", "2").Add(SkillActionXml(2, "SKILL_ACTION_TYPE_ARROW"));
  XmlElement replaced = SkillXml("S");
  replaced.Child("Actions").Set("num", "1").Add(SkillActionXml(3, "SKILL_ACTION_TYPE_ARROW"));
  replaced.Child("GenActions").Set("num", "1").Add(SkillActionXml(3, "SKILL_ACTION_TYPE_LASER"));
  XmlElement bad = SkillXml("S");
  bad.Child("Actions")
      .Set("num", "x")
      .Add(XmlElement("Action").Set("id", "1"))                          // no type
      .Add(XmlElement("Action").Set("type", "SKILL_ACTION_TYPE_ARROW"))  // no id
      .Add(SkillActionXml(20, "SKILL_ACTION_TYPE_ARROW"))                // outside 0..19
      .Add(SkillActionXml(-1, "SKILL_ACTION_TYPE_ARROW"))
      .Add(SkillActionXml(19, "SKILL_ACTION_TYPE_MADE_UP"))  // kept, type -1
      .Add(SkillActionXml(0, "SKILL_ACTION_TYPE_FOLLOW_OTHER"));
  const Case cases[] = {
      {"Actions without num contributes no actions", noNum.Text(), 0, {}, 2},
      {"a GenActions action replaces the same id", replaced.Text(), 1u << 3, {{3, 6}}, 0},
      {"actions lacking id or type or outside 0..19 are skipped", bad.Text(), (1u << 19) | 1u, {{19, -1}, {0, 20}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p(c.text);
    EXPECT_EQ(p.def.definedActionMask, c.mask);
    EXPECT_EQ(p.def.firstActionId, c.firstActionId);
    int stored = 0;
    for (int id = 0; id < kSkillActionCount; ++id) stored += p.def.actions[id] != nullptr;
    EXPECT_EQ(stored, static_cast<int>(c.actorTypes.size()));
    for (const auto& [id, type] : c.actorTypes) EXPECT_EQ(p.Action(id).actorType, type) << id;
  }
}

TEST(SkillDefinition, AnimationEntries) {
  struct Case {
    const char* name;
    XmlElement action;
    uint32_t capacity, count;
    int32_t inherit, loop, mirror, specific;
    std::vector<std::string> chunks;
  };
  const Case cases[] = {
      {"inherit first stores no entries, though sized for all",
       SkillActionXml(0)
           .Add(XmlElement("Animation").Set("inherite", "true").Set("chunk", "a"))
           .Add(XmlElement("Animation").Set("chunk", "b"))
           .Add(XmlElement("MirrorAnimation").Set("chunk", "c")),
       3,
       0,
       1,
       0,
       0,
       0,
       {}},
      {"entries in order; mirror and character-specific positions",
       SkillActionXml(0)
           .Add(XmlElement("Animation").Set("chunk", "a").Set("Loop", "true"))
           .Add(XmlElement("SpecifyCharAnimation").Set("chunk", "s"))
           .Add(XmlElement("MirrorAnimation").Set("chunk", "m")),
       3,
       3,
       0,
       1,
       2,
       1,
       {"a", "s", "m"}},
      {"a later inherit stops further entries; Loop is never cleared",
       SkillActionXml(0)
           .Add(XmlElement("Animation").Set("chunk", "a").Set("Loop", "true"))
           .Add(XmlElement("Animation").Set("inherite", "true").Set("Loop", "false"))
           .Add(XmlElement("Animation").Set("chunk", "c")),
       3,
       1,
       1,
       1,
       0,
       0,
       {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p(OneAction(c.action));
    const kxSkillActionDef& a = p.Action(0);
    EXPECT_EQ(a.animations.size(), c.capacity);
    EXPECT_EQ(a.animationCount, c.count);
    EXPECT_EQ(a.animationInherit, c.inherit);
    EXPECT_EQ(a.animationLoop, c.loop);
    EXPECT_EQ(a.mirrorAnimationIndex, c.mirror);
    EXPECT_EQ(a.charaSpecificAnimationIndex, c.specific);
    for (size_t i = 0; i < c.chunks.size(); ++i) EXPECT_STREQ(a.animations[i].chunk.text, c.chunks[i].c_str());
  }
}

TEST(SkillDefinition, SkillAddEffect) {
  struct Case {
    const char* name;
    XmlElement element;
    int32_t id;
    float sx, sy, sz;
  };
  const Case cases[] = {
      {"id 2 is raised to 5", XmlElement("SkillAddEffect").Set("id", "2"), 5, 1, 1, 1},
      {"no id stores 5", XmlElement("SkillAddEffect"), 5, 1, 1, 1},
      {"id 9 kept", XmlElement("SkillAddEffect").Set("id", "9"), 9, 1, 1, 1},
      {"scaleX and scaleY only keep (1, 1, 1)", XmlElement("SkillAddEffect").Set("scaleX", "2").Set("scaleY", "3"), 5,
       1, 1, 1},
      {"all three axes", XmlElement("SkillAddEffect").Set("scaleX", "2").Set("scaleY", "3").Set("scaleZ", "4"), 5, 2, 3,
       4},
      {"scale beats the axes",
       XmlElement("SkillAddEffect").Set("scale", "0.5").Set("scaleX", "2").Set("scaleY", "3").Set("scaleZ", "4"), 5,
       0.5f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p(OneAction(SkillActionXml(0).Add(c.element)));
    const kxSkillActionDef& a = p.Action(0);
    ASSERT_EQ(a.addEffects.size(), 1u);
    ASSERT_EQ(a.addLetterings.size(), 1u);  // one lettering with every effect
    const kxSkillAddEffect& fx = a.addEffects.front();
    EXPECT_EQ(fx.id, c.id);
    EXPECT_FLOAT_EQ(fx.scale.x, c.sx);
    EXPECT_FLOAT_EQ(fx.scale.y, c.sy);
    EXPECT_FLOAT_EQ(fx.scale.z, c.sz);
    EXPECT_FLOAT_EQ(a.addLetterings.front().gionScale, 1.0f);
  }
}

TEST(SkillDefinition, DamageEntries) {
  Parsed p(OneAction(SkillActionXml(0)
                         .Add(XmlElement("SkillAttack")
                                  .Set("Index", "1")
                                  .Set("StunDamage", "5")
                                  .Set("Amount", "20")
                                  .Set("Place", "Middle")
                                  .Set("Strength", "Low")
                                  .Set("Ripple", "true")
                                  .Set("CAComboRev", "true")
                                  .Set("hlthId", "75")
                                  .Set("hlthArg2", "1.5"))
                         .Add(XmlElement("SkillAttack").Set("Index", "1").Set("Amount", "99"))
                         .Add(XmlElement("SkillAttack")
                                  .Set("Index", "2")
                                  .Set("CheckThrowRange", "true")
                                  .Set("Place", "high")
                                  .Set("hlthArg1", "3"))
                         .Add(XmlElement("SkillAttack").Set("dmgId", "").Set("ReacXY", "0.5"))));
  const kxSkillActionDef& a = p.Action(0);
  ASSERT_EQ(a.damages.size(), 3u);
  struct Case {
    int32_t index;
    float amount, stun, reacXY;
    std::vector<int32_t> bits;
    int32_t health;
    float arg1, arg2;
  };
  const Case cases[] = {
      // the first entry of Index 1 stays; bit 67 without CheckThrowRange
      {1, 20, 5, 1.0f, {3, 6, 23, 67, 81}, 75, 0, 1.5f},
      // CheckThrowRange "true" clears 67; "high" is no place; args need hlthId
      {2, 0, 0, 1.0f, {}, 0, 0, 0},
      {0, 0, 0, 0.5f, {67}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const kxSkillDamageEntry& d = a.damages.at(c.index);
    EXPECT_EQ(d.index, c.index);
    EXPECT_EQ(d.damageParamIndex, -1);
    EXPECT_FLOAT_EQ(d.amount, c.amount);
    EXPECT_FLOAT_EQ(d.stunDamage, c.stun);
    EXPECT_FLOAT_EQ(d.reacXY, c.reacXY);
    EXPECT_FLOAT_EQ(d.reacZ, 1.0f);
    for (int bit = 0; bit < 128; ++bit) {
      const bool expected = std::find(c.bits.begin(), c.bits.end(), bit) != c.bits.end();
      EXPECT_EQ(d.attributes.Has(bit), expected) << "bit " << bit;
    }
    EXPECT_EQ(d.health.conditionId, c.health);
    EXPECT_FLOAT_EQ(d.health.args[0], c.arg1);
    EXPECT_FLOAT_EQ(d.health.args[1], c.arg2);
  }
}

TEST(SkillDefinition, EventEntries) {
  XmlElement both("Event");
  both.Set("type", "SKILL_EVENT_TYPE_ACT_CMD_10")
      .Set("command", "SKILL_EVENT_COMMAND_KILL")
      .Set("effect", "boom")
      .Add(XmlElement("Effect").Set("name", "ignored"))
      .Add(XmlElement("Ofs").Set("Enable", "true").Set("y", "4"));
  XmlElement children("Event");
  children.Set("type", "SKILL_EVENT_TYPE_MADE_UP")
      .Set("DisableAttackHit", "true")
      .Add(XmlElement("Effect").Set("name", "a").Set("shotType", "SKILL_SHOT_TYPE_WRONG").Set("gion", "true"))
      .Add(XmlElement("Effect").Set("name", "b").Set("shotType", "SKILL_SHOT_TYPE_HIT").Set("effId", "8"))
      .Add(XmlElement("Effect").Set("name", "third"))
      .Add(XmlElement("Ofs").Set("x", "1"));
  Parsed p(OneAction(SkillActionXml(0).Add(both).Add(children).Add(XmlElement("Event"))));
  const kxSkillActionDef& a = p.Action(0);
  ASSERT_EQ(a.eventCount, 3u);
  struct Case {
    const char* name;
    int32_t type, command, effectCount;
    std::vector<std::string> effects;
    std::vector<int32_t> shotTypes;
    int32_t disable, offsetEnable;
    float offsetY;
  };
  const Case cases[] = {
      {"the effect attribute beats Effect children", 31, 2, 1, {"boom"}, {0}, 0, 1, 4},
      {"two effects at most; an unknown shot type is 0", -1, -1, 2, {"a", "b"}, {0, 5}, 1, 0, 0},
      {"defaults", -1, -1, 0, {}, {}, 0, 0, 0},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const kxSkillEventEntry& e = a.events[i];
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.command, c.command);
    EXPECT_EQ(e.effectCount, c.effectCount);
    for (size_t k = 0; k < c.effects.size(); ++k) {
      EXPECT_STREQ(e.effects[k].name.text, c.effects[k].c_str());
      EXPECT_EQ(e.effects[k].shotType, c.shotTypes[k]);
    }
    EXPECT_EQ(e.disableAttackHit, c.disable);
    EXPECT_EQ(e.offsetEnable, c.offsetEnable);
    EXPECT_FLOAT_EQ(e.offset.y, c.offsetY);
  }
  EXPECT_EQ(a.events[1].effects[0].gion, 1);
  EXPECT_EQ(a.events[1].effects[0].effId, 5);
  EXPECT_EQ(a.events[1].effects[1].effId, 8);
}

TEST(SkillDefinition, FlagsValuesAndParameters) {
  Parsed p(OneAction(SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                         .Add(SkillValueXml("NoDamage", "true"))
                         .Add(XmlElement("NoDamage"))  // no value: writes 0
                         .Add(SkillValueXml("NotBreak", "TRUE"))
                         .Add(SkillValueXml("bGolden", "true"))
                         .Add(XmlElement("General1").Set("key", "speed").Set("value", "1.5"))
                         .Add(XmlElement("General3").Set("key", "speed").Set("value", "2.5"))
                         .Add(XmlElement("General2").Set("key", "lonely"))
                         .Add(SkillValueXml("Gravity", "1"))
                         .Add(SkillValueXml("EaseAddRate", "-0.25"))
                         .Add(XmlElement("Velocity"))  // no value: stays 0
                         .Add(SkillValueXml("NoSuchThing", "3"))
                         .Add(XmlElement("Effect").Set("name", "x"))
                         .Add(XmlElement("State").Set("state", "STATE_TRAP_HIT"))
                         .Add(SkillValueXml("HitAttach", std::string(40, 'h')))
                         .Add(XmlElement("Ui").Set("use", "true").Set("y", "30"))
                         .Add(XmlElement("BV").Set("use", "false").Set("w_x", "9"))
                         .Add(XmlElement("Costume")
                                  .Set("Enable", "true")
                                  .Add(XmlElement("Targets").Set("a", "6wek2").Set("b", "7yek2")))
                         .Add(XmlElement("GroundEff").Set("gion", "dust").Set("dur", "12"))
                         .Add(XmlElement("Hit").Set("Shape", "obb").Set("ObbHitRadX", "3").Set("hitRadius", "8"))
                         .Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "8").Set("AddHitStop", "2"))));
  const kxSkillActionDef& a = p.Action(0);
  EXPECT_EQ(a.actorType, 1);
  EXPECT_EQ(a.noDamage, 0);
  EXPECT_EQ(a.notBreak, 0);  // booleans are the exact text "true"
  EXPECT_EQ(a.golden, 1);
  EXPECT_FLOAT_EQ(a.GetGeneralValue("speed"), 2.5f);
  EXPECT_FLOAT_EQ(a.GetGeneralValue("lonely"), 0.0f);
  EXPECT_EQ(a.generalValues.size(), 1u);
  EXPECT_FLOAT_EQ(a.actorParams[10], 1.0f);
  EXPECT_FLOAT_EQ(a.actorParams[46], -0.25f);
  EXPECT_FLOAT_EQ(a.actorParams[27], 0.0f);
  EXPECT_EQ(a.state, 2);
  EXPECT_EQ(std::string(a.hitAttachName.text), std::string(31, 'h'));
  EXPECT_EQ(a.uiUse, 1);
  EXPECT_FLOAT_EQ(a.uiOffset.y, 30.0f);
  EXPECT_EQ(a.boundingVolumeUse, 0);
  EXPECT_FLOAT_EQ(a.boundingVolumeSize.x, 0.0f);
  EXPECT_EQ(a.costumeEnable, 1);
  ASSERT_EQ(a.costumeTargets.size(), 2u);
  EXPECT_EQ(a.costumeTargets.back(), "7yek2");
  ASSERT_EQ(a.groundEffectCount, 1u);
  EXPECT_EQ(a.groundEffects[0].inUse, 1);
  EXPECT_EQ(a.groundEffects[0].effId, 5);
  EXPECT_EQ(a.groundEffects[0].dur, 12);
  ASSERT_EQ(a.hitShapeCount, 2u);
  EXPECT_EQ(a.hitShapes[0].shapeKind, 1);
  EXPECT_FLOAT_EQ(a.hitShapes[0].obbHalfExtents.x, 3.0f);
  EXPECT_FLOAT_EQ(a.hitShapes[0].obbHalfExtents.y, 1.0f);
  EXPECT_FLOAT_EQ(a.hitShapes[0].hitRadius, 0.0f);  // a box reads no radius
  EXPECT_EQ(a.hitShapes[1].shapeKind, 0);
  EXPECT_FLOAT_EQ(a.hitShapes[1].hitRadius, 8.0f);
  EXPECT_EQ(a.hitShapes[1].addHitStop, 2);
}

class FakeSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t FindSoundIdByName(const char* name) const override { return std::strcmp(name, "se_hit") == 0 ? 0x1005 : -1; }
};

TEST(SkillDefinition, SoundEntriesTakeTheSoundIdOfTheirCode) {
  FakeSound sound;
  kxSndSys::SetInstance(&sound);
  Parsed p(OneAction(SkillActionXml(0)
                         .Add(XmlElement("SoundEffect")
                                  .Set("code", "se_hit")
                                  .Set("repeat", "3")
                                  .Set("interval", "10")
                                  .Set("doppler", "true"))
                         .Add(XmlElement("SoundEffect").Set("code", "se_none"))));
  kxSndSys::SetInstance(nullptr);
  const kxSkillActionDef& a = p.Action(0);
  ASSERT_EQ(a.soundCount, 2u);
  EXPECT_EQ(a.sounds[0].soundId, 0x1005);
  EXPECT_EQ(a.sounds[0].repeat, 3);
  EXPECT_EQ(a.sounds[0].interval, 10);
  EXPECT_EQ(a.sounds[0].doppler, 1);
  EXPECT_EQ(a.sounds[1].soundId, -1);
}

TEST(SkillDefinition, ParsingAgainStartsFromNothing) {
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, OneAction(SkillActionXml(4).Add(SkillValueXml("NoDamage", "true"))).c_str());
  kxSkillDefinition def;
  def.Parse(root);
  EXPECT_NE(def.GetAction(4), nullptr);
  cmnXml::Parse(&root, SkillXml("OTHER").Text().c_str());
  def.Parse(root);
  EXPECT_EQ(def.GetAction(4), nullptr);
  EXPECT_EQ(def.definedActionMask, 0u);
  EXPECT_STREQ(def.idName.text, "OTHER");
  EXPECT_EQ(def.GetAction(20), nullptr);
  EXPECT_EQ(def.GetAction(-1), nullptr);
  cmnXml::Free(&root);
}

TEST(SkillDefinition, VocabularyLookups) {
  EXPECT_EQ(FindInNameTable(kSkillEventTypeNames, "SKILL_EVENT_TYPE_MOVE_STOP"), 34);
  EXPECT_EQ(FindInNameTable(kSkillEventCommandNames, "SKILL_EVENT_COMMAND_IGONORE_BG_HIT"), 8);
  EXPECT_EQ(FindInNameTable(kSkillActorParamNames, "EaseAddRate"), 46);
  EXPECT_EQ(FindInNameTable(kSkillElementKindNames, "SpecifyCharAnimation"), 59);
  EXPECT_EQ(FindInNameTable(kSkillStateNames, "state_normal"), -1);
  EXPECT_EQ(FindInNameTable(kSkillStateNames, nullptr), -1);
  EXPECT_EQ(FindSkillPriorityValue("SKILL_PRIORITY_NORMAL_HIGHEST"), 600);
}

}  // namespace

namespace {

// Damage names and character codes resolve through the game's fighter tables.
TEST(SkillDefinitionTables, DamageNamesAndCharacterCodes) {
  testsupport::TgbinLoadSystem load;
  kxPlayerParam codes;
  ASSERT_TRUE(load.Write(kxPlayerParam::kCharaCodePath,
                         testsupport::TableContainer({{"characode", testsupport::CharaCodePayload(
                                                                        {{0, "dummy"}, {1, "1qel"}, {7, "7yek"}})}})));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
  kxGame::Get().owned.playerParam = &codes;
  codes.LoadCharaCode();
  testsupport::DamageGroupSpec group;
  for (const char* name : {"DAMAGE_ID_NONE", "DAMAGE_ID_SMASH"}) {
    testsupport::DamageRowSpec row;
    row.name = name;
    group.rows.push_back(row);
  }
  const testsupport::Bytes payload = testsupport::DamageParamPayload({group});
  kxDamageParam damage;
  damage.BuildFromPayload(payload.data(), payload.size());
  kxGame::Get().owned.damageParam = &damage;

  Parsed p(OneAction(SkillActionXml(0)
                         .Add(XmlElement("SkillAttack").Set("Index", "0").Set("dmgId", "DAMAGE_ID_SMASH"))
                         .Add(XmlElement("SkillAttack").Set("Index", "1").Set("dmgId", "DAMAGE_ID_OTHER"))
                         .Add(XmlElement("SpecifyCharAnimation")
                                  .Set("chunk", "c")
                                  .Add(XmlElement("Targets").Set("a", "7yek").Set("x", "nobody").Set("b", "1qel")))));
  const kxSkillActionDef& a = p.Action(0);
  EXPECT_EQ(a.damages.at(0).damageParamIndex, 1);
  EXPECT_EQ(a.damages.at(1).damageParamIndex, -1);
  // In attribute order; a code of no character gives 0.
  EXPECT_EQ(std::vector<int32_t>(a.charaSpecificIds.begin(), a.charaSpecificIds.end()),
            (std::vector<int32_t>{7, 0, 1}));

  kxGame::Get().owned.damageParam = nullptr;
  kxGame::Get().owned.playerParam = nullptr;
  zokxTgbinDocManager::Get().Release(kxPlayerParam::kCharaCodePath);
}

}  // namespace
