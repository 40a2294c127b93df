#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "characterfixture.h"
#include "math/kxcollisioncontact.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterFixture;
using testsupport::RecordingCharacter;

TEST(CharacterBase, FreshCharacterStandsFacingXWithEveryEventArmed) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  const zokxVector3 x(1, 0, 0), z(0, 0, 1);
  for (const zokxVector3* v : {&c->GetFacingTarget(), &c->GetFacingShown(), &c->GetMoveDirection()}) {
    EXPECT_EQ(v->x, x.x);
    EXPECT_EQ(v->y, x.y);
    EXPECT_EQ(v->z, x.z);
  }
  EXPECT_EQ(c->GetUp().z, z.z);
  EXPECT_EQ(c->GetGravityAxis().z, 1.0f);
  EXPECT_EQ(c->GetGroundState(), kxCharacterBase::kStanding);
  EXPECT_EQ(c->GetSpeedRate(), 1.0f);
  EXPECT_EQ(c->GetTurnRate(), 45.0f);
  EXPECT_EQ(c->GetModelScale(), 1.0f);
  EXPECT_EQ(c->GetFrictionOverride(), -1.0f);
  EXPECT_EQ(c->GetSeededWord(), 1);
  EXPECT_EQ(c->GetLinkedObjectId(), -1);
  EXPECT_EQ(c->GetModel(), nullptr);
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(c->GetEventState(i), 1) << i;
  // The previous-frame copies start equal to the vectors they follow.
  EXPECT_EQ(c->GetPreviousVectors()[3].x, 1.0f);
  EXPECT_EQ(c->GetPreviousVectors()[1].z, 1.0f);
  // Registered under its own name below the game actor.
  EXPECT_STREQ(c->GetTypeInfo()->name, "kxCharacterBase");
  EXPECT_NE(IsKindOf<kxGameActor>(c), nullptr);
  EXPECT_EQ(fixture.Manager().Find(c->GetObjectId()), c);
}

TEST(CharacterBase, GeneratorFollowsItsRecurrence) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetRandomState(0);
  EXPECT_EQ(c->Rand(), 38u);
  EXPECT_EQ(c->GetRandomState(), 2531011u);
  // The state wraps over 64 bits and the draw is its bits 16 and up.
  c->SetRandomState(0xFFFFFFFFFFFFFFFFull);
  const uint64_t next = 0xFFFFFFFFFFFFFFFFull * 214013u + 2531011u;
  EXPECT_EQ(c->Rand(), static_cast<uint32_t>(next >> 16));

  c->SetRandomState(12345);
  for (int32_t i = 0; i < 5000; ++i) {
    const float s = c->RandSigned(0.5f);
    ASSERT_GE(s, -0.5f);
    ASSERT_LT(s, 0.5f);
    const float u = c->RandUnit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    ASSERT_LT(c->RandMod(7), 7u);
  }
  // A bound of 0 answers 0 and still takes its draw.
  c->SetRandomState(0);
  EXPECT_EQ(c->RandMod(0), 0u);
  EXPECT_EQ(c->GetRandomState(), 2531011u);
}

TEST(CharacterBase, SeedAllCharactersGivesEveryCharacterOneSequence) {
  CharacterFixture fixture;
  RecordingCharacter* a = fixture.Make();
  RecordingCharacter* b = fixture.Make();
  // Another kind of object in the manager is left alone.
  kxGameActor* actor = kxNew<kxGameActor>(fixture.Manager());
  fixture.Manager().AddCharacter(actor);
  a->SetRandomState(1);
  b->SetRandomState(99);
  a->Rand();

  kxCharacterBase::SeedAllCharacters(-2);
  // The signed seed is widened to 64 bits.
  EXPECT_EQ(a->GetRandomState(), 0xFFFFFFFFFFFFFFFEull);
  for (int32_t i = 0; i < 20; ++i) ASSERT_EQ(a->Rand(), b->Rand()) << i;
  EXPECT_EQ(a->GetSeededWord(), 1);
}

TEST(CharacterBase, CollisionContactCallsTheReactionsOfItsGroups) {
  struct Case {
    const char* name;
    std::vector<int32_t> groups;
    std::vector<int> reactions;
  };
  const Case cases[] = {
      {"bits 4 and 68: fourth, then first", {4, 68}, {3, 0}},
      {"bit 10: second", {10}, {1}},
      {"bit 66: third", {66}, {2}},
      {"one bit of every mask, each reaction once", {5, 9, 10, 69, 64, 65}, {3, 1, 0, 2}},
      {"fighter-only masks call nothing", {71, 72, 19, 20}, {}},
      {"no group", {}, {}},
  };
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  for (const Case& k : cases) {
    kxCollisionContact contact;
    for (int32_t g : k.groups) contact.otherGroups.Set(g);
    c->reactions.clear();
    c->OnCollision(&contact);
    EXPECT_EQ(c->reactions, k.reactions) << k.name;
  }
  // The mask table other code reads.
  const kxCollisionGroupSet* masks = kxCharacterBase::GetCollisionGroupMasks();
  EXPECT_TRUE(masks[3].Has(71) && masks[3].Has(72) && masks[5].Has(19) && masks[5].Has(20));
}

float AngleBetween(const zokxVector3& a, const zokxVector3& b) {
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, zokxVector3::Dot(a, b)))) * 180.0f / 3.14159265f;
}

TEST(CharacterBase, FacingTurnsTowardItsTarget) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetDirection(zokxVector3(1, 0, 0), true);
  c->SetDirection(zokxVector3(0, 1, 0), false);
  // 45 degrees, then 45 again at d = 0.707, and the two agree.
  c->UpdateTurn();
  EXPECT_NEAR(AngleBetween(c->GetFacingShown(), zokxVector3(1, 0, 0)), 45.0f, 0.01f);
  c->UpdateTurn();
  EXPECT_NEAR(c->GetFacingShown().y, 1.0f, 1e-5f);
  c->UpdateTurn();
  EXPECT_EQ(c->GetFacingShown().y, 1.0f);
  EXPECT_EQ(c->GetFacingShown().x, 0.0f);
}

TEST(CharacterBase, OppositeFacingsTurnTwiceTheRateInThePlane) {
  struct Case {
    const char* name;
    zokxVector3 from;
  };
  // The diagonal's dot product with its negation rounds to -0.99999994 and
  // its cross product is exactly zero.
  const Case cases[] = {
      {"along x", {1, 0, 0}},
      {"diagonal", {0.70710677f, 0.70710677f, 0}},
      {"along -y", {0, -1, 0}},
  };
  CharacterFixture fixture;
  for (const Case& k : cases) {
    RecordingCharacter* c = fixture.Make();
    c->SetDirection(k.from, true);
    c->SetDirection(k.from.Negate(), false);
    c->UpdateTurn();
    EXPECT_NEAR(AngleBetween(c->GetFacingShown(), k.from), 90.0f, 0.01f) << k.name;
    for (int32_t step = 0; step < 4; ++step) {
      EXPECT_NEAR(c->GetFacingShown().z, 0.0f, 1e-6f) << k.name;
      EXPECT_NEAR(c->GetFacingShown().Length(), 1.0f, 1e-5f) << k.name;
      c->UpdateTurn();
    }
    EXPECT_GT(zokxVector3::Dot(c->GetFacingShown(), c->GetFacingTarget()), 0.9998f) << k.name;
  }
}

TEST(CharacterBase, DirectionChangesNeedALengthAndAnActiveCharacter) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetDirection(zokxVector3(0, 0, 0), true);
  EXPECT_EQ(c->GetFacingTarget().x, 1.0f);
  c->SetDirection(zokxVector3(0, 3, 4), false);
  EXPECT_FLOAT_EQ(c->GetFacingTarget().y, 0.6f);
  EXPECT_EQ(c->GetFacingShown().x, 1.0f);
  c->SetActive(0);
  c->SetDirection(zokxVector3(0, -1, 0), true);
  c->SetSubDirection(zokxVector3(5, 5, 0));
  c->TurnAround();
  EXPECT_FLOAT_EQ(c->GetFacingTarget().y, 0.6f);
  EXPECT_EQ(c->GetMoveDirection().x, 1.0f);
  c->SetActive(1);
  c->TurnAround();
  EXPECT_FLOAT_EQ(c->GetFacingTarget().y, -0.6f);
  EXPECT_FLOAT_EQ(c->GetFacingShown().z, -0.8f);
  // The move direction is taken as given.
  c->SetSubDirection(zokxVector3(5, 5, 0));
  EXPECT_EQ(c->GetMoveDirection().x, 5.0f);
}

TEST(CharacterBase, YawOfADirection) {
  struct Case {
    zokxVector3 direction;
    int32_t yaw;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0}, {{0, 1, 0}, 16384}, {{-1, 0, 0}, 32768}, {{0, -1, 0}, -16384}, {{1, 1, 5}, 8192},
  };
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  for (const Case& k : cases) EXPECT_EQ(c->GetYaw(k.direction), k.yaw) << k.direction.x << "," << k.direction.y;
  // A reference frame turned a quarter turn reads every yaw a quarter later.
  zokxMatrix44 quarter;
  zokxMatrix44::RotationZ(quarter, 3.14159265f / 2.0f);
  c->SetYawReference(quarter);
  EXPECT_EQ(c->GetYaw(zokxVector3(1, 0, 0)), 16384);
}

TEST(CharacterBase, ModelMatrixStandsTheModelOnUpFacingItsDirection) {
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  c->SetPosition(zokxVector3(10, 20, 30));
  c->SetModelScale(2.0f);
  c->SetDirection(zokxVector3(0, 1, 0), true);
  zokxMatrix44 m;
  c->ComputeModelMatrix(&m);
  // Translation from the actor, axes scaled, and the model's -y axis along
  // the facing: the yaw carries a quarter turn.
  EXPECT_EQ(m.m[0][3], 10.0f);
  EXPECT_EQ(m.m[1][3], 20.0f);
  EXPECT_EQ(m.m[2][3], 30.0f);
  EXPECT_NEAR(-m.m[0][1], 0.0f, 1e-5f);
  EXPECT_NEAR(-m.m[1][1], 2.0f, 1e-5f);
  EXPECT_NEAR(m.m[2][2], 2.0f, 1e-5f);
  c->SetModelMatrix(m);
  zokxVector3 down;
  c->GetDownAxis(&down);
  EXPECT_NEAR(down.y, 1.0f, 1e-5f);

  // A tilted up vector becomes the model's z axis.
  const zokxVector3 up(0.0f, 0.6f, 0.8f);
  c->SetUp(up);
  c->SetModelScale(1.0f);
  c->ComputeModelMatrix(&m);
  EXPECT_NEAR(m.m[0][2], up.x, 1e-5f);
  EXPECT_NEAR(m.m[1][2], up.y, 1e-5f);
  EXPECT_NEAR(m.m[2][2], up.z, 1e-5f);
}

TEST(CharacterBase, ShakeLastsItsFramesAndStaysWithinItsRange) {
  zokxSystem::Create();
  zokxSystem::Get()->SetFrameRate(60);
  CharacterFixture fixture;
  RecordingCharacter* c = fixture.Make();
  EXPECT_FALSE(c->StartShake(0, 0, 1.0f));

  // Ten 30-per-second frames are twenty display frames.
  ASSERT_TRUE(c->StartShake(0, 10, 1.0f));
  EXPECT_EQ(c->GetShake().totalFrames, 20);
  int32_t shaking = 0;
  for (int32_t frame = 0; frame < 40; ++frame) {
    zokxVector3 o;
    c->ComputeShakeOffset(&o);
    if (o.LengthSquared() > 0.0f) ++shaking;
    // Centred on the low offset: x (mirrored) in (0, 10], y in [-10, 0).
    EXPECT_TRUE(o.x >= 0.0f && o.x <= 10.0f && o.y <= 0.0f && o.y >= -10.0f && o.z == 0.0f) << frame;
    c->CountShake();
  }
  EXPECT_EQ(shaking, 20);

  // An unknown kind shakes by nothing at all.
  c->StartShake(7, 10, 1.0f);
  for (int32_t frame = 0; frame < 20; ++frame) {
    zokxVector3 o(1, 1, 1);
    c->ComputeShakeOffset(&o);
    EXPECT_EQ(o.LengthSquared(), 0.0f) << frame;
    c->CountShake();
  }
  c->StartShake(2, 10, 1.0f);
  EXPECT_TRUE(c->StopShake());
  zokxVector3 o(1, 1, 1);
  c->ComputeShakeOffset(&o);
  EXPECT_EQ(o.LengthSquared(), 0.0f);
  EXPECT_EQ(c->GetShake().exponent, 1.2f);
  zokxSystem::Destroy();
}

}  // namespace
