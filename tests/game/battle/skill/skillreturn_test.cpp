#include "battle/skill/actor/kxskillactorreturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "model/zokxtransformnode.h"
#include "skillfixture.h"

namespace {

using testsupport::RegisterSkillActions;
using testsupport::SkillActorActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::XmlElement;

// A "spine1" coordinate of the side-0 stand-in at `at`.
struct Spine {
  Spine(SkillFixture& f, const zokxVector3& at) {
    node.world[node.worldIndex].SetTranslation(at);
    f.Fighter(0).coords["spine1"] = &node;
  }
  zokxTransformNode node;
};

zokxVector3 Bezier(const kxSkillActorReturnBezier& a, const zokxVector3& t, float u) {
  const float v = 1.0f - u;
  auto term = [](const zokxVector3& p, float w) { return zokxVector3(p.x * w, p.y * w, p.z * w); };
  const zokxVector3 p[] = {term(a.start, v * v * v), term(a.control1, 3 * v * v * u), term(a.control2, 3 * v * u * u),
                           term(t, u * u * u)};
  return zokxVector3(p[0].x + p[1].x + p[2].x + p[3].x, p[0].y + p[1].y + p[2].y + p[3].y,
                     p[0].z + p[1].z + p[2].z + p[3].z);
}

TEST(SkillReturn, ReturnReversesAndAimsAtTheOwnersSpine) {
  SkillFixture f(30);
  const int32_t index = RegisterSkillActions(
      f, "RET", {SkillActorActionXml(0, "SKILL_ACTION_TYPE_RETURN", {SkillValueXml("Velocity", "10")})});
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(100.0f, 0.0f, 0.0f));
  ASSERT_NE(dynamic_cast<kxSkillActorReturn*>(s->GetActor()), nullptr);
  EXPECT_NEAR(s->velocity.x, -10.0f, 1e-4f);
  EXPECT_EQ(s->targetId, static_cast<int32_t>(f.Fighter(0).GetObjectId()));
  EXPECT_EQ(std::string(s->targetCoordName.c_str()), "spine1");
}

// The Bézier return: its duration, the vanish near the owner's "spine1" and
// the extrapolation past the curve's end.
TEST(SkillReturn, BezierDurationVanishAndExtrapolation) {
  struct Case {
    const char* name;
    uint32_t frameRate;
    float ownerRate;
    const char* frames;  // ReturnFrameCount
    float startX;        // the spine stands at the origin
    bool vanishes;       // after the first step
    int32_t duration;    // after the first step
  } const cases[] = {
      {"within 50 at the first step: gone at once", 30, 1.0f, "10", 30.0f, true, 10},
      {"ReturnFrameCount 0 at 30: one duel step, ends on the spine", 30, 1.0f, "0", 500.0f, false, 1},
      {"ReturnFrameCount 0, double speed: extrapolated past the spine", 30, 2.0f, "0", 500.0f, false, 1},
      {"ReturnFrameCount 0 at 60: two frames", 60, 1.0f, "0", 500.0f, false, 2},
      {"ReturnFrameCount 10 at 60: twenty frames", 60, 1.0f, "10", 500.0f, false, 20},
  };
  for (const Case& c : cases) {
    SkillFixture f(c.frameRate);
    Spine spine(f, zokxVector3());
    f.Fighter(0).rate = c.ownerRate;
    const int32_t index = RegisterSkillActions(
        f, "BEZ",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_RETURN_BEZIER",
                             {SkillValueXml("ReturnFrameCount", c.frames), SkillValueXml("ReturnHeight", "20")})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(c.startX, 0.0f, 0.0f));
    const int32_t id = s->objectId;
    auto* bezier = dynamic_cast<kxSkillActorReturnBezier*>(s->GetActor());
    ASSERT_NE(bezier, nullptr) << c.name;
    EXPECT_NEAR(bezier->start.x, c.startX, 1e-4f) << c.name;
    EXPECT_NEAR(bezier->control2.x, c.startX * 0.5f, 1e-4f) << c.name;
    f.Step();
    if (c.vanishes) {
      EXPECT_EQ(f.Find(id), nullptr) << c.name;
      continue;
    }
    ASSERT_NE(f.Find(id), nullptr) << c.name;
    EXPECT_EQ(bezier->duration, c.duration) << c.name;
    const float u = bezier->elapsed / static_cast<float>(bezier->duration);
    const zokxVector3 expected = Bezier(*bezier, zokxVector3(), u);
    EXPECT_NEAR(s->GetPositionRef().x, expected.x, 1e-2f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().z, expected.z, 1e-2f) << c.name;
    if (c.ownerRate > 1.0f) {
      EXPECT_GT(u, 1.0f) << c.name;
      EXPECT_GT(s->GetPositionRef().Length(), 50.0f) << c.name;
    }
  }
}

TEST(SkillReturn, InterpolatedReturnCountsAndEases) {
  struct CountCase {
    const char* name;
    uint32_t frameRate;
    const char* countOver;
    float count;
  } const counts[] = {
      {"EaseCountOver 0 at 30: one duel step", 30, "0", 1.0f},
      {"EaseCountOver 0 at 60: one duel step of two frames", 60, "0", 2.0f},
      {"EaseCountOver 6 at 60: twelve frames", 60, "6", 12.0f},
  };
  for (const CountCase& c : counts) {
    SkillFixture f(c.frameRate);
    const int32_t index = RegisterSkillActions(
        f, "INT",
        {SkillActorActionXml(0, "SKILL_ACTION_TYPE_RETURN_INTERP_DIRC",
                             {SkillValueXml("Velocity", "10"), SkillValueXml("EaseCountOver", c.countOver)})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(500.0f, 0.0f, 0.0f));
    auto* a = dynamic_cast<kxSkillActorReturnInterpDirc*>(s->GetActor());
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->count, c.count) << c.name;
  }
  struct EaseCase {
    const char* name;
    int32_t type;
    float x, expected;
  } const eases[] = {
      {"type 2 at 0.5", 2, 0.5f, 0.5f},
      {"type 2 just below 0.5", 2, std::nextafter(0.5f, 0.0f), 0.5f},
      {"type 2 at 0.25", 2, 0.25f, 16.0f / 1024.0f},
      {"type 1 at 0.5", 1, 0.5f, 0.5f},
      {"type 1 just below 0.5", 1, std::nextafter(0.5f, 0.0f), 0.5f},
      {"type 1 at 0.75", 1, 0.75f, 1.0f - 0.0625f},
      {"type 0 is linear", 0, 0.3f, 0.3f},
      {"type 1 ends at 1", 1, 1.0f, 1.0f},
  };
  for (const EaseCase& c : eases)
    EXPECT_NEAR(kxSkillActorReturnInterpDirc::Ease(c.type, c.x), c.expected, 1e-5f) << c.name;
}

TEST(SkillReturn, InterpolatedReturnHeadsHomeAndVanishes) {
  SkillFixture f(30);
  Spine spine(f, zokxVector3());
  const int32_t index = RegisterSkillActions(
      f, "INT",
      {SkillActorActionXml(
          0, "SKILL_ACTION_TYPE_RETURN_INTERP_DIRC",
          {SkillValueXml("Velocity", "20"), SkillValueXml("EaseCountOver", "5"), SkillValueXml("EaseType", "1")})});
  // Launched sideways along +Y: the heading starts swung away from the
  // owner and eases onto it.
  kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3(400.0f, 0.0f, 0.0f), zokxVector3(0.0f, 1.0f, 0.0f));
  const int32_t id = s->objectId;
  float lastDistance = s->GetPositionRef().Length();
  int32_t steps = 0;
  while (f.Find(id) != nullptr && steps < 100) {
    f.Step();
    ++steps;
    if (f.Find(id) == nullptr) break;
    const float d = s->GetPositionRef().Length();
    EXPECT_LT(d, lastDistance) << "step " << steps;
    lastDistance = d;
  }
  EXPECT_EQ(f.Find(id), nullptr);
  EXPECT_LT(lastDistance, 50.0f + 20.0f);
}

// The sine curve with the z amplitude only: its wobble against its carrier.
TEST(SkillSinCurve, WobbleStraightensAndZeroAmplitudeFollowsTheCarrier) {
  struct Case {
    const char* name;
    const char* timeToStraight;
    bool drifts;
  } const cases[] = {
      {"timeToStraight 0 wobbles for ever", "0", false},
      {"timeToStraight 10 drifts on by its last step", "10", true},
  };
  for (const Case& c : cases) {
    SkillFixture f(30);
    const int32_t index = RegisterSkillActions(
        f, "SIN",
        {SkillActorActionXml(
            0, "SKILL_ACTION_TYPE_SINCURVE",
            {SkillValueXml("Velocity", "0"), SkillValueXml("HomingType", "2"), SkillValueXml("Amplitude_z", "10"),
             SkillValueXml("Frequency_z", "1"), SkillValueXml("timeToStraight", c.timeToStraight)})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
    ASSERT_NE(dynamic_cast<kxSkillActorSinCurve*>(s->GetActor()), nullptr) << c.name;
    std::vector<float> z;
    for (int32_t i = 0; i < 90; ++i) {
      f.Step();
      z.push_back(s->GetPositionRef().z);
    }
    if (!c.drifts) {
      // One cycle a second: the curve repeats every 30 steps and stays
      // within its amplitude.
      for (size_t i = 0; i + 30 < z.size(); ++i) EXPECT_NEAR(z[i], z[i + 30], 1e-3f) << c.name << " step " << i;
      for (float v : z) EXPECT_LE(std::fabs(v), 10.0f + 1e-4f) << c.name;
      continue;
    }
    const float drift = z[20] - z[19];
    EXPECT_GT(std::fabs(drift), 0.1f) << c.name;
    for (size_t i = 20; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], drift, 1e-3f) << c.name << " step " << i;
    EXPECT_GT(std::fabs(z.back()), 10.0f) << c.name;
  }
  struct CarrierCase {
    const char* name;
    uint32_t frameRate;
    int32_t frames;
    float x;
  } const carriers[] = {
      {"30 frames a second", 30, 3, 30.0f},
      {"60 frames a second: a duel step every two frames", 60, 4, 20.0f},
  };
  for (const CarrierCase& c : carriers) {
    SkillFixture f(c.frameRate);
    const int32_t index =
        RegisterSkillActions(f, "SIN0",
                             {SkillActorActionXml(0, "SKILL_ACTION_TYPE_SINCURVE",
                                                  {SkillValueXml("Velocity", "10"), SkillValueXml("HomingType", "2"),
                                                   SkillValueXml("Frequency_x", "3"), SkillValueXml("Frequency_y", "3"),
                                                   SkillValueXml("Frequency_z", "3")})});
    kxGameObjectSkill* s = f.Spawn(index, 0, zokxVector3());
    for (int32_t i = 0; i < c.frames; ++i) f.Step();
    EXPECT_NEAR(s->GetPositionRef().x, c.x, 1e-3f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().y, 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(s->GetPositionRef().z, 0.0f, 1e-4f) << c.name;
  }
}

TEST(SkillSinCurve, TrailDelayIsKeptWithinTheTrail) {
  struct Case {
    const char* delay;
    uint8_t used;
  } const cases[] = {{"40", 29}, {"0", 1}, {"7", 7}, {"29", 29}};
  for (const Case& c : cases) {
    SkillFixture f(30);
    XmlElement action = SkillActorActionXml(0, "SKILL_ACTION_TYPE_SINCURVE", {SkillValueXml("Velocity", "5")});
    action.Add(XmlElement("General1").Set("key", "delay").Set("value", c.delay));
    kxGameObjectSkill* s = f.Spawn(RegisterSkillActions(f, "TRAIL", {action}), 0, zokxVector3());
    auto* a = dynamic_cast<kxSkillActorSinCurve*>(s->GetActor());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->trailDelay, c.used) << "delay " << c.delay;
  }
}

}  // namespace
