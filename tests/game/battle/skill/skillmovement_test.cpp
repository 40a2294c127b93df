// The movement actors: the factory's creators and the lockstep of one
// script of spawns and steps run twice from one seed.
#include <gtest/gtest.h>

#include <typeinfo>

#include <cstring>
#include <string>
#include <vector>

#include "battle/skill/actor/kxskillactorattach.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactorground.h"
#include "battle/skill/actor/kxskillactorqekball.h"
#include "battle/skill/actor/kxskillactorreturn.h"
#include "battle/skill/kxgameobjectskill.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "skillfixture.h"
#include "stagepolygonbuilder.h"
#include "zokxrandom.h"

namespace {

using testsupport::RegisterSkillActions;
using testsupport::SkillActorActionXml;
using testsupport::SkillFixture;
using testsupport::SkillValueXml;
using testsupport::StagePolygonBuilder;
using testsupport::XmlElement;

void Mix(uint64_t* h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) *h = (*h ^ p[i]) * 1099511628211ull;
}

uint64_t Checksum(const std::vector<int32_t>& ids, SkillFixture& f) {
  uint64_t h = 14695981039346656037ull;
  for (int32_t id : ids) {
    const kxGameObjectSkill* s = f.Find(id);
    const int32_t alive = s != nullptr ? 1 : 0;
    Mix(&h, &alive, sizeof alive);
    if (s == nullptr) continue;
    Mix(&h, &s->GetPositionRef(), sizeof(zokxVector3));
    Mix(&h, &s->velocity, sizeof s->velocity);
    Mix(&h, &s->orientation, sizeof s->orientation);
    Mix(&h, &s->boxHalfExtents, sizeof s->boxHalfExtents);
    const int32_t action = s->GetCurrentActionId();
    Mix(&h, &action, sizeof action);
  }
  return h;
}

std::vector<uint64_t> RunScript(uint32_t seed) {
  std::vector<uint64_t> sums;
  SkillFixture f(60);
  StagePolygonBuilder stage;
  stage.Floor(0.0f, 999.0f, 0.0f, 0.0f, 0x20000003u).Floor(300.0f, 999.0f);
  stage.Wall(zokxVector3(120.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f), 300.0f, 200.0f, 0x00010000u);
  if (stage.Install() <= 0) return sums;
  zokxTransformNode spine;
  spine.world[spine.worldIndex].SetTranslation(-300.0f, 0.0f, 80.0f);
  f.Fighter(0).coords["spine1"] = &spine;
  f.Fighter(0).SetRandomState(seed);
  f.Fighter(1).SetRandomState(seed ^ 0x5555u);
  zokxRandomSeed(seed);
  const XmlElement hit = XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "5").Set("hitRadiusWorld", "5");
  auto kind = [&](const char* id, const char* type, std::vector<XmlElement> values) {
    values.push_back(hit);
    values.push_back(SkillValueXml("RandomDirection", "10"));
    values.push_back(SkillValueXml("VelocityRandomize", "2"));
    return RegisterSkillActions(f, id, {SkillActorActionXml(0, type, values)});
  };
  const int32_t skills[] = {
      kind("B", "SKILL_ACTION_TYPE_RETURN_BEZIER", {SkillValueXml("ReturnFrameCount", "20")}),
      kind("L", "SKILL_ACTION_TYPE_LASER", {SkillValueXml("Velocity", "1"), SkillValueXml("LaserLength", "9")}),
      kind("S", "SKILL_ACTION_TYPE_SINCURVE",
           {SkillValueXml("Velocity", "4"), SkillValueXml("Amplitude_y", "8"), SkillValueXml("Frequency_y", "2")}),
      kind("O", "SKILL_ACTION_TYPE_BOUNDBALL",
           {SkillValueXml("Velocity", "6"), SkillValueXml("Gravity", "0.5"), SkillValueXml("Restitution", "0.7")}),
      kind("Q", "SKILL_ACTION_TYPE_QEK_BALL",
           {SkillValueXml("Velocity", "8"), SkillValueXml("Gravity", "0.5"), SkillValueXml("Restitution", "0.5")}),
      kind("C", "SKILL_ACTION_TYPE_CRAWLER", {SkillValueXml("Velocity", "5")}),
      kind("I", "SKILL_ACTION_TYPE_RETURN_INTERP_DIRC",
           {SkillValueXml("Velocity", "6"), SkillValueXml("EaseCountOver", "10"), SkillValueXml("EaseType", "2")}),
  };
  std::vector<int32_t> ids;
  for (int32_t frame = 0; frame < 90; ++frame) {
    // A new object every 10 frames, alternating sides.
    if (frame % 10 == 0) {
      const int32_t k = (frame / 10) % static_cast<int32_t>(std::size(skills));
      if (kxGameObjectSkill* s = f.Spawn(skills[k], k & 1, zokxVector3(0.0f, 0.0f, 40.0f))) ids.push_back(s->objectId);
    }
    f.Step();
    sums.push_back(Checksum(ids, f));
  }
  return sums;
}

TEST(SkillMovementActors, TheFactoryMakesEachKind) {
  struct Case {
    int32_t type;
    const std::type_info& made;
  } const cases[] = {
      {2, typeid(kxSkillActorElevator)},
      {3, typeid(kxSkillActorCrawler)},
      {4, typeid(kxSkillActorSinCurve)},
      {5, typeid(kxSkillActorBoundBall)},
      {6, typeid(kxSkillActorLaser)},
      {7, typeid(kxSkillActorReturn)},
      {8, typeid(kxSkillActorReturnBezier)},
      {9, typeid(kxSkillActorReturnInterpDirc)},
      {11, typeid(kxSkillActorAdhereInductive)},
      {13, typeid(kxSkillActorQekBall)},
      {14, typeid(kxSkillActorTrombaVelkoSpirnS)},
      {16, typeid(kxSkillActorAttach)},
      {20, typeid(kxSkillActorFollowOther)},
  };
  SkillFixture f;
  for (const Case& c : cases) {
    kxSkillActor* actor = kxSkillActorFactory::GetInstance()->Create(c.type);
    ASSERT_NE(actor, nullptr) << "type " << c.type;
    EXPECT_EQ(typeid(*actor), c.made) << "type " << c.type;
    kxDelete(actor);
  }
}

TEST(SkillMovementLockstep, OneSeedGivesTheSameStateEveryFrame) {
  const std::vector<uint64_t> a = RunScript(1234u);
  const std::vector<uint64_t> b = RunScript(1234u);
  ASSERT_EQ(a.size(), 90u);
  ASSERT_EQ(b.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
  // The draws matter: another seed moves the objects elsewhere.
  const std::vector<uint64_t> c = RunScript(99u);
  EXPECT_NE(c.back(), a.back());
}

}  // namespace
