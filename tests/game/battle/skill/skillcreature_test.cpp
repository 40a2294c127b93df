// The summoned creature: it drops onto the stage, lands, waits, runs along
// its facing, jumps at an enemy in range and leaves; a fighter's attack
// sends it to its hit action. Its states play the named animations of the
// skill's model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/actor/kxskillactorviq.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillcontact.h"
#include "cmn/kxgame.h"
#include "effectfixture.h"
#include "math/kxcollisioncontact.h"
#include "skillfixture.h"
#include "skillmodelbuilder.h"
#include "stagepolygonbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillModelBuilder;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::StagePolygonBuilder;
using testsupport::XmlElement;

constexpr float kRadius = 10.0f;

// One creature state per frame, with the frame's parity and motion.
struct Frame {
  std::string state;
  bool odd;
  zokxVector3 position, velocity;
};

class SkillCreature : public ::testing::Test {
 protected:
  void SetUp() override {
    // Landing and waiting last two duel steps, the dash four, the jump six
    // (at 60 frames a second).
    ASSERT_TRUE(sys_.Write(model_.Path(), model_.File({{"7viq01_bas_land", 200},
                                                       {"7viq01_bas_nut", 200},
                                                       {"7viq01_bas_dash_front", 400},
                                                       {"7viq01_spa_04", 600}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(model_.Path().c_str(), false), nullptr);
    Restart();
  }
  void TearDown() override {
    stage_.reset();
    f_.reset();
    zokxTgbinDocManager::Get().Release(model_.Path().c_str());
  }

  // A fresh game with the floor at height 0.
  void Restart() {
    stage_.reset();
    f_.reset();
    f_ = std::make_unique<SkillFixture>(60);
    stage_ = std::make_unique<StagePolygonBuilder>();
    // A far wall makes the stage's bounds tall enough for the jump.
    stage_->Floor(0.0f, 2000.0f)
        .Wall(zokxVector3(1900.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f), 100.0f, 1000.0f)
        .Install();
  }

  kxGameObjectSkill* Spawn(float height, float attackDistance) {
    XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_VIQ");
    action.Add(SkillValueXml("Velocity", "6"));
    action.Add(SkillValueXml("Gravity", "1"));
    action.Add(XmlElement("General1").Set("key", "startRun").Set("value", "0"));
    action.Add(XmlElement("General2").Set("key", "atkDistance").Set("value", std::to_string(attackDistance)));
    action.Add(XmlElement("General3").Set("key", "spdVertical").Set("value", "12"));
    XmlElement skill = SkillXml("VIQ");
    skill.Add(XmlElement("Files").Set("num", "1").Add(XmlElement("File").Set("path", model_.Path())));
    skill.Child("Actions").Set("num", "1").Add(action);
    kxGameObjectSkill* s = f_->Spawn(f_->Register(skill), 0, zokxVector3(0.0f, 0.0f, height));
    if (s != nullptr) {
      // The sphere rests on the object's feet.
      s->worldHitRadius = kRadius;
      s->collisionOffset = zokxVector3(0.0f, 0.0f, kRadius);
    }
    return s;
  }
  static const kxSkillActorViq* Actor(const kxGameObjectSkill* skill) {
    return dynamic_cast<const kxSkillActorViq*>(skill->GetActor());
  }
  // Steps until the object is gone or `frames` pass.
  std::vector<Frame> Run(int32_t id, int32_t frames) {
    std::vector<Frame> out;
    for (int32_t i = 0; i < frames; ++i) {
      const bool odd = kxGame::IsOddDuelFrame();
      f_->Step();
      const kxGameObjectSkill* s = f_->Find(id);
      if (s == nullptr || s->removalRequested != 0) {
        out.push_back({"removed", odd, {}, {}});
        break;
      }
      const kxSkillActorViq* actor = Actor(s);
      out.push_back({actor != nullptr ? actor->GetStates().GetCurrentStateName().c_str() : "?", odd,
                     s->GetPositionRef(), s->velocity});
    }
    return out;
  }
  static int32_t FirstOf(const std::vector<Frame>& frames, const std::string& state) {
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].state == state) return static_cast<int32_t>(i);
    return -1;
  }

  testsupport::TgbinLoadSystem sys_;
  testsupport::ScopedEffectManager effects_;
  std::unique_ptr<SkillFixture> f_;
  std::unique_ptr<StagePolygonBuilder> stage_;
  SkillModelBuilder model_{"7viq01"};
};

TEST_F(SkillCreature, DropsInLandsWaitsRunsJumpsAndLeaves) {
  struct Case {
    const char* name;
    float height;
    int32_t landsAt;  // the update that reaches "land"
  };
  const Case cases[] = {
      {"spawned on the ground it lands in its first update", 0.0f, 0},
      {"spawned in the air it falls first", 30.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f_->Fighter(1).SetPosition(zokxVector3(0.0f, -20.0f, 0.0f));
    kxGameObjectSkill* skill = Spawn(c.height, 50.0f);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->damageEnabled, 0);
    const int32_t id = skill->objectId;
    const std::vector<Frame> frames = Run(id, 120);
    const int32_t land = FirstOf(frames, "land");
    ASSERT_GE(land, 0);
    if (c.landsAt >= 0)
      EXPECT_EQ(land, c.landsAt);
    else
      EXPECT_GT(land, 0);
    const int32_t move = FirstOf(frames, "move");
    const int32_t attack = FirstOf(frames, "attack");
    const int32_t leave = FirstOf(frames, "leave");
    ASSERT_GT(move, land);
    ASSERT_GT(attack, move);
    ASSERT_GT(leave, attack);
    // The enemy is in range from the start: the attack begins on the first
    // odd duel frame that runs the move.
    EXPECT_TRUE(frames[static_cast<size_t>(attack)].odd);
    EXPECT_LE(attack - move, 2);
    for (int32_t i = move + 1; i < attack; ++i) EXPECT_FALSE(frames[static_cast<size_t>(i)].odd) << i;
    // The jump is not stopped by the ground: it leaves once falling.
    EXPECT_EQ(frames[static_cast<size_t>(leave) - 1].state, "attack");
    EXPECT_GT(frames[static_cast<size_t>(leave) - 1].velocity.z, 0.0f) << "still rising one frame before";
    EXPECT_LE(frames[static_cast<size_t>(leave)].velocity.z, 0.0f);
    EXPECT_LT(frames[static_cast<size_t>(leave)].position.z, frames[static_cast<size_t>(attack)].position.z + 200.0f);
    EXPECT_GT(frames[static_cast<size_t>(attack)].velocity.z, 0.0f);
    EXPECT_EQ(frames.back().state, "removed");
  }
}

TEST_F(SkillCreature, AFightersAttackSendsItToItsHitAction) {
  struct Case {
    const char* name;
    bool contactState;  // the other side's fighter answers the skill-contact test
    uint32_t ownPriority, otherPriority;
    std::vector<int32_t> groups;
    int32_t ownerKind;
    bool hit;
  };
  const Case cases[] = {
      {"the fighter's attack shape", false, 2, 1, {9}, 1, true},
      {"a fighter answering the skill-contact test", true, 2, 1, {9}, 1, false},
      {"an equal priority", false, 2, 2, {10}, 1, false},
      {"a damage shape only", false, 2, 1, {4}, 1, false},
      {"another skill", false, 2, 1, {9}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f_->Fighter(1).skillContactState = c.contactState;
    kxGameObjectSkill* skill = Spawn(0.0f, 0.0f);
    ASSERT_NE(skill, nullptr);
    kxSkillContact result;
    result.ownPriority = c.ownPriority;
    result.otherPriority = c.otherPriority;
    kxCollisionContact contact;
    for (int32_t g : c.groups) contact.otherGroups.Set(g);
    contact.otherOwnerKind = c.ownerKind;
    skill->actionControl.pending = 0;
    skill->GetActor()->OnContact(skill->GetServices(), &result, &contact);
    EXPECT_EQ(skill->actionControl.pending != 0 && skill->actionControl.requestedId == kxSkillActorViq::kActionHit,
              c.hit);
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillCreature, OneScriptTwiceGivesTheSameCreatureFrameByFrame) {
  auto run = [&] {
    f_->Fighter(1).SetPosition(zokxVector3(0.0f, -60.0f, 0.0f));
    kxGameObjectSkill* skill = Spawn(25.0f, 40.0f);
    return Run(skill->objectId, 90);
  };
  const std::vector<Frame> first = run();
  Restart();
  const std::vector<Frame> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i].state, second[i].state);
    EXPECT_EQ(first[i].position.x, second[i].position.x);
    EXPECT_EQ(first[i].position.y, second[i].position.y);
    EXPECT_EQ(first[i].position.z, second[i].position.z);
    EXPECT_EQ(first[i].velocity.z, second[i].velocity.z);
  }
}

}  // namespace
