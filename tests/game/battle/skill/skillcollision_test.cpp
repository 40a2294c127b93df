#include <gtest/gtest.h>

#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillcollision.h"
#include "math/kxboundingvolume.h"
#include "skillfixture.h"

namespace {

std::vector<int32_t> Bits(const kxCollisionGroupSet& set) {
  std::vector<int32_t> bits;
  for (int32_t b = 0; b < 128; ++b)
    if (set.Has(b)) bits.push_back(b);
  return bits;
}

// A registered skill object for the collision objects to belong to.
class SkillCollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::XmlElement skill = testsupport::SkillXml("BALL");
    skill.Child("Actions").Set("num", "1").Add(testsupport::SkillActionXml(0));
    skill_ = fixture_.Spawn(fixture_.Register(skill), 0, zokxVector3());
    ASSERT_NE(skill_, nullptr);
  }
  testsupport::SkillFixture fixture_;
  kxGameObjectSkill* skill_ = nullptr;
};

TEST_F(SkillCollisionTest, GroupsAndMasksFollowKindSideAndOwnSideFlag) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t side;
    bool hitMySide;
    int32_t newSide;  // after SetSide
    std::vector<int32_t> group, mask;
  } const cases[] = {
      {"character, side 0", 0, 0, false, 0, {64}, {5, 10, 65, 69, 70}},
      {"character reflected to side 1", 0, 0, false, 1, {65}, {4, 9, 64, 68, 70}},
      {"character reflected to side 1, own side", 0, 0, true, 1, {65}, {4, 5, 9, 64, 68, 70}},
      {"character, side 0, own side", 0, 0, true, 0, {64}, {4, 5, 10, 65, 69, 70}},
      {"quiet character kind, side 1", 1, 1, false, 1, {65}, {4, 9, 64, 68, 70}},
      {"world never takes the extra mask", 2, 0, true, 1, {65}, {8, 70}},
      {"skill, either side", 3, 1, true, 0, {66}, {66, 70}},
  };
  for (const Case& c : cases) {
    kxSkillCollision collision;
    EXPECT_TRUE(collision.Setup(kxSkillCollision::kSphere, c.kind, skill_, c.side, c.hitMySide)) << c.name;
    collision.SetSide(c.newSide, c.hitMySide);
    const Component* component = collision.GetComponent();
    ASSERT_NE(component, nullptr) << c.name;
    EXPECT_EQ(Bits(component->GetGroup()), c.group) << c.name;
    EXPECT_EQ(Bits(component->GetMask()), c.mask) << c.name;
    EXPECT_EQ(component->ownerKind, Component::kOwnerProjectile) << c.name;
    EXPECT_EQ(component->priority, 6) << c.name;
    EXPECT_EQ(component->passBits, 2u) << c.name;
  }
}

TEST_F(SkillCollisionTest, SetupMakesOneComponentOrNone) {
  struct Case {
    const char* name;
    int32_t shapeKind, collisionKind;
    bool result, sphere, box;
  } const cases[] = {
      {"sphere", 0, 0, true, true, false},
      {"box", 1, 3, true, false, true},
      {"another shape kind", 2, 0, false, false, false},
      {"a collision kind above the table", 0, 4, false, false, false},
      {"a negative collision kind", 1, -1, false, false, false},
  };
  for (const Case& c : cases) {
    kxSkillCollision collision;
    collision.Setup(kxSkillCollision::kBox, 0, skill_, 0, false);  // replaced by the next set-up
    EXPECT_EQ(collision.Setup(c.shapeKind, c.collisionKind, skill_, 0, false), c.result) << c.name;
    EXPECT_EQ(collision.GetSphere() != nullptr, c.sphere) << c.name;
    EXPECT_EQ(collision.GetBox() != nullptr, c.box) << c.name;
  }
  // An object without id keeps its component but reports false.
  const int32_t id = skill_->objectId;
  skill_->objectId = -1;
  kxSkillCollision collision;
  EXPECT_FALSE(collision.Setup(kxSkillCollision::kSphere, 0, skill_, 0, false));
  EXPECT_NE(collision.GetSphere(), nullptr);
  skill_->objectId = id;
}

TEST_F(SkillCollisionTest, ShapeUpdatesMoveTheShapeAndEmptyTheHitList) {
  kxSkillCollision sphere;
  sphere.Setup(kxSkillCollision::kSphere, 0, skill_, 0, false);
  sphere.UpdateShape(zokxVector3(1.0f, 0.0f, 0.0f), 5.0f, nullptr, nullptr, nullptr, nullptr, nullptr);
  sphere.AddHit(7);
  sphere.AddHit(7);
  EXPECT_TRUE(sphere.HasHit(7));
  sphere.UpdateShape(zokxVector3(4.0f, 0.0f, 0.0f), 6.0f, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(sphere.HasHit(7));
  // Without a sweep vector the sphere sweeps from the last centre.
  EXPECT_EQ(sphere.GetSphere()->GetMove().x, 3.0f);
  EXPECT_EQ(sphere.GetSphere()->GetRadius(), 6.0f);

  kxSkillCollision box;
  box.Setup(kxSkillCollision::kBox, 0, skill_, 0, false);
  const zokxVector3 x(0.0f, 1.0f, 0.0f), y(-1.0f, 0.0f, 0.0f), z(0.0f, 0.0f, 1.0f), half(2.0f, 3.0f, 4.0f);
  box.UpdateShape(zokxVector3(), 0.0f, nullptr, &x, &y, &z, &half);
  // Only the centre follows when the axes or the extents are missing.
  box.UpdateShape(zokxVector3(10.0f, 0.0f, 0.0f), 0.0f, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(box.GetBox()->GetCenter().x, 10.0f);
  EXPECT_EQ(box.GetBox()->GetAxisX().y, 1.0f);
  EXPECT_EQ(box.GetBox()->GetHalfExtentZ(), 4.0f);
}

// The second collision object never gets a component: switching it does
// nothing.
TEST_F(SkillCollisionTest, TheSecondCollisionObjectStaysEmpty) {
  kxSkillCollision& second = skill_->collisions[kxGameObjectSkill::kCollisionSecond];
  skill_->EnableCollisions();
  skill_->DisableCollisions();
  skill_->ResetCollisions();
  EXPECT_EQ(second.GetComponent(), nullptr);
}

}  // namespace
