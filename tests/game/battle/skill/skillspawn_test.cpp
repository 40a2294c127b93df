#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/kxgame.h"
#include "cmn/xml/cmnxml.h"
#include "skilldefinitionbuilder.h"
#include "std/zokxreplacepathmanager.h"
#include "zokxsystem.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The game's skill tables with one registered skill whose first action is 2.
class SkillSpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxSystem::Create();
    zokxReplacePathManager::Create();
    kxGame::Initialize();
    testsupport::XmlElement skill = testsupport::SkillXml("SHOT");
    skill.Child("Actions").Set("num", "1").Set("FirstActionId", "2").Add(testsupport::SkillActionXml(2));
    cmnXmlElement* root = nullptr;
    cmnXml::InitRoot(&root);
    cmnXml::Parse(&root, skill.Text().c_str());
    skillIndex_ = GetGameSkillManager()->Register(root);
    cmnXml::Free(&root);
    ASSERT_GE(skillIndex_, 0);
  }
  void TearDown() override {
    kxGame::Terminate();
    zokxReplacePathManager::Destroy();
    zokxSystem::Destroy();
  }

  kxSkillObjectManager* Registry() const { return kxGame::Get().owned.skillObjectManager; }
  kxGameObjectSkill* Object(int32_t id) const { return Registry()->FindSkill(static_cast<uint32_t>(id)); }

  int32_t skillIndex_ = -1;
};

void ExpectNear(const zokxVector3& actual, const zokxVector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

zokxVector3 Heading(float degrees) {
  return zokxVector3(std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f), 0.0f);
}

// The direction an object was made with: it flies along its -Y axis.
zokxVector3 Heading(const kxGameObjectSkill& object) {
  const zokxVector3 y = object.orientation.GetAxisY();
  return zokxVector3(-y.x, -y.y, -y.z);
}

struct ShotCase {
  const char* name;
  int32_t shotType;
  int32_t param1;
  int32_t param2;
  int32_t planeDir;
  zokxVector3 direction;
  zokxVector3 upAxis;
  // One row per object: where it is made and how it is turned.
  std::vector<zokxVector3> positions;
  std::vector<zokxVector3> directions;
  std::vector<zokxVector3> upAxes;
};

TEST_F(SkillSpawnTest, ShotTypesPlaceAndTurnTheirObjects) {
  const zokxVector3 at(10.0f, 20.0f, 30.0f);
  const zokxVector3 z(0.0f, 0.0f, 1.0f);
  const zokxVector3 x(1.0f, 0.0f, 0.0f);
  const ShotCase cases[] = {
      {"n-way of 3 by 20 degrees", 1, 3, 20, 0, x, z, {at, at, at}, {Heading(-20), Heading(0), Heading(20)}, {z, z, z}},
      {"n-way of 4 by 10 degrees",
       1,
       4,
       10,
       0,
       x,
       z,
       {at, at, at, at},
       {Heading(-15), Heading(-5), Heading(5), Heading(15)},
       {z, z, z, z}},
      {"n-way of 1 keeps the direction", 1, 1, 30, 0, x, z, {at}, {x}, {z}},
      {"n-way of 0 makes nothing", 1, 0, 30, 0, x, z, {}, {}, {}},
      {"random creation with r 0 stays at the position", 2, 3, 0, 0, x, z, {at, at, at}, {x, x, x}, {z, z, z}},
      {"constant axis up lays a vertical direction along x", 6, 0, 0, 0, z, x, {at}, {x}, {z}},
      {"constant axis up drops the vertical part",
       6,
       0,
       0,
       0,
       zokxVector3(0.0f, 3.0f, 4.0f),
       x,
       {at},
       {zokxVector3(0.0f, 1.0f, 0.0f)},
       {z}},
      {"default in the plane of a zero up axis",
       0,
       0,
       0,
       1,
       x,
       zokxVector3(),
       {at},
       {zokxVector3(0.0f, 1.0f, 0.0f)},
       {z}},
      {"default in the plane of a long up axis",
       0,
       0,
       0,
       1,
       zokxVector3(1.0f, 0.0f, 1.0f),
       zokxVector3(0.0f, 0.0f, 2.0f),
       {at},
       {x},
       {z}},
      {"enemy foot is the default placement", 3, 0, 0, 0, x, z, {at}, {x}, {z}},
      {"enemy target makes at the enemy position", 4, 0, 0, 0, x, z, {zokxVector3(100.0f, 0.0f, 0.0f)}, {x}, {z}},
      {"hit makes at the hit position", 5, 0, 0, 0, x, z, {zokxVector3(0.0f, 200.0f, 0.0f)}, {x}, {z}},
      {"an unknown shot type makes nothing", 7, 1, 1, 0, x, z, {}, {}, {}},
      {"a negative shot type makes nothing", -1, 1, 1, 0, x, z, {}, {}, {}},
  };
  for (const ShotCase& c : cases) {
    kxSkillSpawnRequest request(skillIndex_, 1, at, c.direction, c.upAxis);
    request.enemyPosition = zokxVector3(100.0f, 0.0f, 0.0f);
    request.hitPosition = zokxVector3(0.0f, 200.0f, 0.0f);
    kxSkillEventEffect effect;
    effect.shotType = c.shotType;
    effect.shotParam1 = c.param1;
    effect.shotParam2 = c.param2;
    effect.planeDir = c.planeDir;
    std::vector<int32_t> ids;
    SpawnSkillsByShotType(request, effect, &ids);
    ASSERT_EQ(ids.size(), c.positions.size()) << c.name;
    for (size_t i = 0; i < ids.size(); ++i) {
      const kxGameObjectSkill* object = Object(ids[i]);
      ASSERT_NE(object, nullptr) << c.name;
      const std::string what = std::string(c.name) + " #" + std::to_string(i);
      ExpectNear(object->GetPositionRef(), c.positions[i], what);
      ExpectNear(Heading(*object), c.directions[i], what);
      ExpectNear(object->orientation.GetAxisZ(), c.upAxes[i], what);
      EXPECT_EQ(object->side, 1) << what;
    }
  }
}

// Data values whose products leave 32 bits: the fan's first angle and the
// random spread are computed in 64 bits.
TEST_F(SkillSpawnTest, LargeShotParametersStayInRange) {
  const zokxVector3 at(0.0f, 0.0f, 0.0f);
  kxSkillSpawnRequest request(skillIndex_, 0, at, zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f));
  kxSkillEventEffect fan;
  fan.shotType = 1;
  fan.shotParam1 = 4;
  fan.shotParam2 = 1 << 30;  // (1 - 4) x 2^30 does not fit 32 bits
  std::vector<int32_t> ids;
  SpawnSkillsByShotType(request, fan, &ids);
  EXPECT_EQ(ids.size(), 4u);

  kxSkillEventEffect spread;
  spread.shotType = 2;
  spread.shotParam1 = 8;
  spread.shotParam2 = INT32_MAX;  // 2r does not fit 32 bits
  ids.clear();
  SpawnSkillsByShotType(request, spread, &ids);
  ASSERT_EQ(ids.size(), 8u);
  for (int32_t id : ids) {
    const zokxVector3& p = Object(id)->GetPositionRef();
    EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), static_cast<float>(INT32_MAX) * 1.0001f);
  }
}

TEST_F(SkillSpawnTest, AimingTurnsTowardsTheTargetOrLeavesTheDirection) {
  kxSkillSpawnRequest targetRequest(skillIndex_, 0, zokxVector3(0.0f, 50.0f, 0.0f), zokxVector3(), zokxVector3());
  const int32_t skillTarget = targetRequest.Spawn();
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  ASSERT_NE(characters, nullptr);
  const uint32_t charaId = characters->Create<kxGameActor>();
  static_cast<kxGameActor*>(characters->Find(charaId))->SetPosition(zokxVector3(0.0f, 0.0f, -70.0f));
  const int32_t removed = kxSkillSpawnRequest(skillIndex_, 0, zokxVector3(), zokxVector3(), zokxVector3()).Spawn();
  Registry()->Remove(static_cast<uint32_t>(removed));

  struct Case {
    const char* name;
    int32_t targetId;
    zokxVector3 from;
    zokxVector3 expected;
  } const cases[] = {
      {"a skill object", skillTarget, zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(0.0f, 1.0f, 0.0f)},
      {"a character", static_cast<int32_t>(charaId), zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, -1.0f)},
      {"at the target's own position", skillTarget, zokxVector3(0.0f, 50.0f, 0.0f), zokxVector3(0.0f, 0.0f, 0.0f)},
      {"no target", -1, zokxVector3(), zokxVector3(3.0f, 0.0f, 0.0f)},
      {"a deleted object", removed, zokxVector3(), zokxVector3(3.0f, 0.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    zokxVector3 direction(3.0f, 0.0f, 0.0f);
    AimAtCharacter(&direction, c.from, c.targetId);
    ExpectNear(direction, c.expected, c.name);
  }

  // A shot with target aiming turns its object towards the target.
  kxSkillSpawnRequest request(skillIndex_, 0, zokxVector3(), zokxVector3(1.0f, 0.0f, 0.0f),
                              zokxVector3(0.0f, 0.0f, 1.0f));
  request.targetId = skillTarget;
  kxSkillEventEffect effect;
  effect.targetDir = 1;
  std::vector<int32_t> ids;
  SpawnSkillsByShotType(request, effect, &ids);
  ASSERT_EQ(ids.size(), 1u);
  ExpectNear(Heading(*Object(ids[0])), zokxVector3(0.0f, 1.0f, 0.0f), "aimed shot");
}

TEST_F(SkillSpawnTest, SpawnCarriesTheRequestOntoAStartedObject) {
  kxSkillSpawnRequest parentRequest(skillIndex_, 0, zokxVector3(), zokxVector3(), zokxVector3());
  kxGameObjectSkill* parent = Object(parentRequest.Spawn());
  parent->rootSkillIndex = 7;
  parent->rootObjectId = 70;
  parent->elapsedTime = 12.5f;

  kxSkillSpawnRequest request(skillIndex_, 1, zokxVector3(1.0f, 2.0f, 3.0f), zokxVector3(), zokxVector3(),
                              zokxVector3(2.0f, 2.0f, 2.0f));
  request.SetName("FIRE");
  request.SetName(std::string(32, 'x').c_str());  // too long: the name stays
  request.inherit = 1;
  request.damageRate = 0.5f;
  request.ownerCharacterId = 9;
  request.creatorActionId = 41;
  request.creationStamp = 300;
  request.valueA = 5;  // not supplied: flag clear
  request.hasValueD = 1;
  request.valueD = 6;
  request.contextB = 0x123456789ull;
  request.parentObject = parent;
  kxDamageSpec parentDamage;
  parentDamage.damageId = 12;
  std::strcpy(parentDamage.name, "PARENT");
  request.parentDamage = &parentDamage;
  const int32_t id = request.Spawn();
  const kxGameObjectSkill* object = Object(id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetId(), static_cast<uint32_t>(id));
  EXPECT_STREQ(object->name, "FIRE");
  EXPECT_EQ(object->inherited, 1);
  EXPECT_EQ(object->damageRate, 0.5f);
  EXPECT_EQ(object->ownerCharacterId, 9);
  EXPECT_EQ(object->creatorActionId, 41);
  EXPECT_EQ(object->creationStamp, 300);
  EXPECT_EQ(object->hasValueA, 0);
  EXPECT_EQ(object->contextA, 1);  // the default of an unsupplied value
  EXPECT_EQ(object->hasValueD, 1);
  EXPECT_EQ(object->contextD, 6);
  EXPECT_EQ(object->contextB, 0x123456789ull);
  EXPECT_EQ(object->rootSkillIndex, 7);
  EXPECT_EQ(object->rootObjectId, 70);
  EXPECT_EQ(object->elapsedTime, 12.5f);
  EXPECT_EQ(object->damageSpec.damageId, 12);
  EXPECT_STREQ(object->damageSpec.name, "PARENT");
  ExpectNear(object->scale, zokxVector3(2.0f, 2.0f, 2.0f), "scale");
  EXPECT_EQ(object->GetCurrentActionId(), 2);
  EXPECT_EQ(object->actionControl.pending, 0);
  EXPECT_EQ(object->removalRequested, 0);
  EXPECT_EQ(object->GetTasks().size(), 3u);
}

// A skill slot without a definition still makes and registers an object; it
// asks for no action and is marked for removal at once.
TEST_F(SkillSpawnTest, AnUndefinedSkillIsRegisteredAndMarkedForRemoval) {
  const int32_t id = kxSkillSpawnRequest(300, 0, zokxVector3(), zokxVector3(), zokxVector3()).Spawn();
  ASSERT_GE(id, 0);
  const kxGameObjectSkill* object = Object(id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->removalRequested, 1);
  EXPECT_EQ(object->removalDelay, 0.0f);
  EXPECT_EQ(object->actionControl.pending, 0);
  EXPECT_TRUE(object->GetTasks().empty());
}

}  // namespace
