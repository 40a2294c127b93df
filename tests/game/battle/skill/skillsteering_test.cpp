// Coordinate steering: the chain of the skill's own model turns toward the
// target and springs back; the steering time comes from the action's
// frame-elapsed event and the return frame count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/actor/kxskillactorinductivecoord.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldraw.h"
#include "cmn/kxgame.h"
#include "effectfixture.h"
#include "model/zokxtransformnode.h"
#include "skillfixture.h"
#include "skillmodelbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillModelBuilder;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

struct Steering {
  std::string elapsed;  // the frame-elapsed event's argument; empty: no event
  std::string returnFrames;
  std::string root = "root", tip = "tip";
};

class SkillSteering : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sys_.Write(model_.Path(), model_.File({{"7skl02_stretch", 3000}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(model_.Path().c_str(), false), nullptr);
    f_->Fighter(1).SetPosition(zokxVector3(0.0f, -200.0f, 0.0f));
  }
  void TearDown() override {
    f_.reset();
    zokxTgbinDocManager::Get().Release(model_.Path().c_str());
  }

  kxGameObjectSkill* Spawn(const Steering& s) {
    XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_INDUCTIVE_COORD");
    action.Add(XmlElement("Animation").Set("chunk", "7skl02_stretch"));
    action.Add(SkillValueXml("InductiveCoordName", s.tip == "-" ? "" : model_.CoordName(s.tip)));
    action.Add(SkillValueXml("InductiveCoordRootName", s.root == "-" ? "" : model_.CoordName(s.root)));
    action.Add(SkillValueXml("Inductivity", "2"));
    if (!s.returnFrames.empty()) action.Add(SkillValueXml("ReturnFrameCount", s.returnFrames));
    if (!s.elapsed.empty())
      action.Add(XmlElement("Event").Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED").Set("arg", s.elapsed));
    XmlElement skill = SkillXml("STEER");
    skill.Add(XmlElement("Files").Set("num", "1").Add(XmlElement("File").Set("path", model_.Path())));
    skill.Child("Actions").Set("num", "1").Add(action);
    return f_->Spawn(f_->Register(skill), 0, zokxVector3(30.0f, 100.0f, 20.0f));
  }
  static kxSkillActorInductiveCoord* Actor(kxGameObjectSkill* skill) {
    return dynamic_cast<kxSkillActorInductiveCoord*>(skill->GetActor());
  }
  zokxMatrix44 Local(kxGameObjectSkill* skill, const std::string& part) const {
    const zokxTransformNode* node = skill->visuals.FindCoord(model_.CoordName(part).c_str());
    return node != nullptr ? node->local : zokxMatrix44();
  }

  testsupport::TgbinLoadSystem sys_;
  testsupport::ScopedEffectManager effects_;
  std::unique_ptr<SkillFixture> f_ = std::make_unique<SkillFixture>(30);
  SkillModelBuilder model_{"7skl02"};
};

TEST_F(SkillSteering, TheStatesFollowTheSteeringTime) {
  struct Case {
    const char* name;
    Steering steering;
    int32_t framesInductive;  // updates still steering before "return"
    bool bends;               // the root coordinate turns while steering
  };
  const Case cases[] = {
      {"no frame-elapsed event returns on the first update", {"", "0"}, 0, false},
      // E 6, R 2: the update whose state frame count reaches 4 returns.
      {"steering lasts the event's frames less the return frames", {"6", "2"}, 3, true},
      {"without root the chain never bends but the time runs", {"6", "2", "-", "tip"}, 3, false},
      {"without tip the chain never bends but the time runs", {"6", "2", "root", "-"}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxGameObjectSkill* skill = Spawn(c.steering);
    ASSERT_NE(skill, nullptr);
    kxSkillActorInductiveCoord* actor = Actor(skill);
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->GetStates().IsState(kxSkillActorInductiveCoord::kStateInductive));
    const zokxMatrix44 rest = Local(skill, "root");
    int32_t steered = 0;
    bool bent = false;
    for (int32_t i = 0; i < 10; ++i) {
      f_->Step();
      if (actor->GetStates().IsState(kxSkillActorInductiveCoord::kStateInductive)) ++steered;
      if (steered > 0 && !zokxMatrix44::NearlyEquals(Local(skill, "root"), rest)) bent = true;
    }
    EXPECT_EQ(steered, c.framesInductive);
    EXPECT_TRUE(actor->GetStates().IsState(kxSkillActorInductiveCoord::kStateReturn));
    EXPECT_EQ(bent, c.bends);
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillSteering, TheLastContinuousHitReturnsAtTheSteeringFrame) {
  struct Case {
    const char* name;
    Steering steering;
    uint64_t frame;  // E - R
  };
  const Case cases[] = {
      {"E 10, R 4", {"10", "4"}, 6},
      {"E 10, R 0", {"10", "0"}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxGameObjectSkill* skill = Spawn(c.steering);
    ASSERT_NE(skill, nullptr);
    kxSkillActorInductiveCoord* actor = Actor(skill);
    ASSERT_NE(actor, nullptr);
    f_->Step();
    ASSERT_TRUE(actor->GetStates().IsState(kxSkillActorInductiveCoord::kStateInductive));
    actor->OnLastContinuousHit(skill->GetServices());
    EXPECT_TRUE(actor->GetStates().IsState(kxSkillActorInductiveCoord::kStateReturn));
    EXPECT_EQ(skill->actionFrameCount, c.frame);
    // The spring starts stretched out and the animation runs back.
    EXPECT_FLOAT_EQ(actor->GetSpringPosition(), 1.0f);
    EXPECT_LE(skill->visuals.GetModel()->speed, 0.0f);
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillSteering, TheSpringStepStaysFiniteWhateverTheReturnCount) {
  // A return count below one frame divides the spring step by 1 (the
  // spring then swings without settling); longer counts settle.
  struct Case {
    const char* frames;
    bool settles;
  };
  for (const Case& c : {Case{"0", false}, Case{"0.5", false}, Case{"8", true}}) {
    const char* frames = c.frames;
    SCOPED_TRACE(frames);
    kxGameObjectSkill* skill = Spawn({"", frames});
    ASSERT_NE(skill, nullptr);
    kxSkillActorInductiveCoord* actor = Actor(skill);
    for (int32_t i = 0; i < 40; ++i) {
      f_->Step();
      ASSERT_TRUE(std::isfinite(actor->GetSpringPosition()));
    }
    if (c.settles) {
      EXPECT_LT(std::fabs(actor->GetSpringPosition()), 1.0f);
    }
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillSteering, OneScriptTwiceGivesTheSameChainFrameByFrame) {
  auto run = [&] {
    std::vector<float> trace;
    kxGameObjectSkill* skill = Spawn({"12", "4"});
    kxSkillActorInductiveCoord* actor = Actor(skill);
    for (int32_t i = 0; i < 24; ++i) {
      f_->Fighter(1).SetPosition(zokxVector3(static_cast<float>(i) * 5.0f, -200.0f, 40.0f));
      f_->Step();
      const zokxMatrix44 m = Local(skill, "root");
      for (const auto& row : m.m) trace.insert(trace.end(), row, row + 4);
      trace.push_back(actor->GetSpringPosition());
      trace.push_back(actor->GetTrackedPoint().x);
    }
    skill->RequestRemoval(0.0f);
    f_->Step();
    return trace;
  };
  const std::vector<float> first = run();
  f_.reset();
  f_ = std::make_unique<SkillFixture>(30);
  f_->Fighter(1).SetPosition(zokxVector3(0.0f, -200.0f, 0.0f));
  const std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
