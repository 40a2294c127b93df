#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/zoscmath3d.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zosclistener.h"
#include "zoscenginefixture.h"

namespace {

TEST(ZoscMath3d, AngleBetweenVectors) {
  struct Case {
    const char* name;
    zoscVec3 a, b;
    float expected;
  };
  const Case cases[] = {
      {"opposite", {1, 0, 0}, {-1, 0, 0}, 3.1415927f},
      {"with itself", {1, 0, 0}, {1, 0, 0}, 0.0f},
      {"with itself, cosine rounded above 1", {0.7f, 0.7f, 0.3f}, {0.7f, 0.7f, 0.3f}, 0.0f},
      {"with a zero vector", {0, 0, 0}, {1, 0, 0}, 3.1415927f},
      {"right angle", {0, 0, -1}, {1, 0, 0}, 1.5707964f},
  };
  for (const Case& c : cases) EXPECT_NEAR(zoscVec3Angle(c.a, c.b), c.expected, 1e-4f) << c.name;
  EXPECT_EQ(zoscVec3Angle({0.7f, 0.7f, 0.3f}, {0.7f, 0.7f, 0.3f}), 0.0f);
}

TEST(ZoscMath3d, VectorAndMatrixOperations) {
  zoscVec3 v;
  zoscVec3Cross(v, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(v.z, 1.0f);
  zoscVec3Normalize(v, {3, 0, 4});
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  EXPECT_TRUE(zoscVec3IsNan({0, std::numeric_limits<float>::quiet_NaN(), 0}));
  EXPECT_FALSE(zoscVec3IsNan({0, 0, 0}));

  zoscMat44 a;
  for (int i = 0; i < 16; ++i) a.m[i] = static_cast<float>(i + 1);
  zoscMat44 t;
  zoscMat44Transpose(t, a);
  EXPECT_EQ(t.At(0, 1), a.At(1, 0));
  // The product may be written over one of its factors.
  zoscMat44 expected;
  zoscMat44Multiply(expected, a, t);
  zoscMat44Multiply(a, a, t);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], expected.m[i]) << i;
  EXPECT_EQ(expected.At(0, 0), 1.0f + 4 + 9 + 16);
  zoscVec4 out;
  zoscMat44 identity;
  zoscMat44Identity(identity);
  zoscMat44TransformVec4(out, identity, {1, 2, 3, 4});
  EXPECT_EQ(out.w, 4.0f);
}

TEST(ZoscMath3d, LookAtStraightAheadIsTheIdentity) {
  zoscMat44 m;
  zoscMat44LookAt(m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  zoscMat44 identity;
  zoscMat44Identity(identity);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], identity.m[i]) << i;
  zoscVec3 p;
  zoscMat44TransformPoint(p, m, {0, 0, -5});
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, -5.0f);
  // Row 3 keeps the eye; rows 0-2 carry the translation.
  zoscMat44LookAt(m, {1, 2, 3}, {1, 2, 0}, {0, 1, 0});
  EXPECT_EQ(m.At(3, 0), 1.0f);
  EXPECT_EQ(m.At(3, 2), 3.0f);
  zoscMat44TransformPoint(p, m, {1, 2, -2});
  EXPECT_NEAR(p.z, -5.0f, 1e-6f);
  // An up vector along the view has no answer.
  zoscMat44LookAt(m, {0, 0, 0}, {0, 0, -1}, {0, 0, 1});
  EXPECT_TRUE(std::isnan(m.At(0, 0)));
}

// A listener at the origin looking down -z with y up.
zoscSourceParams SourceAt(const zoscListener& listener, zoscVec3 position) {
  zoscSourceState source;
  source.position = position;
  zoscSourceParams params;
  params.valid = 7;
  EXPECT_EQ(listener.ComputeSource(source, &params), kZoscOk);
  return params;
}

TEST(ZoscListener, SourceGeometry) {
  struct Case {
    const char* name;
    zoscVec3 position;
    float distance, azimuth, elevation;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, -5}, 5, 0, 0},
      {"to the right", {5, 0, 0}, 5, 90, 0},
      {"to the left", {-5, 0, 0}, 5, 270, 0},
      {"behind", {0, 0, 5}, 5, 180, 0},
      {"ahead and above", {0, 5, -5}, 7.0710678f, 0, 45},
      {"ahead and below", {0, -5, -5}, 7.0710678f, 0, -45},
      {"straight above", {0, 5, 0}, 5, 180, 90},
      {"at the listener", {0, 0, 0}, 0, 0, 0},
  };
  zoscListener listener;
  listener.Update();
  for (const Case& c : cases) {
    const zoscSourceParams params = SourceAt(listener, c.position);
    EXPECT_EQ(params.valid, 1) << c.name;
    EXPECT_NEAR(params.distance, c.distance, 1e-5f) << c.name;
    EXPECT_NEAR(params.azimuth, c.azimuth, 1e-3f) << c.name;
    EXPECT_NEAR(params.elevation, c.elevation, 1e-3f) << c.name;
    EXPECT_EQ(params.radialSpeed, 0.0f) << c.name;
    EXPECT_EQ(params.coneAngle, 0.0f) << c.name;
    EXPECT_EQ(params.listenerPosition.y, 0.0f) << c.name;
    EXPECT_EQ(params.reserved, 0) << c.name;
  }
}

TEST(ZoscListener, RadialSpeedAndConeAngle) {
  zoscListener listener;
  listener.SetPosition(0, 0, 0);
  listener.SetTarget(0, 0, -1);
  listener.Update();
  struct Case {
    const char* name;
    zoscVec3 velocity;
    zoscVec3 direction;
    bool directionSet;
    float radialSpeed, coneAngle;
  };
  const Case cases[] = {
      {"moving away", {0, 0, -2}, {0, 0, 0}, false, 2, 0},
      {"coming closer", {0, 0, 3}, {0, 0, 0}, false, -3, 0},
      {"crossing", {4, 0, 0}, {0, 0, 0}, false, 0, 0},
      {"facing the listener", {0, 0, 0}, {0, 0, 1}, true, 0, 0},
      {"facing away", {0, 0, 0}, {0, 0, -1}, true, 0, 3.1415927f},
      {"a direction without length", {0, 0, 0}, {0, 0, 0}, true, 0, 0},
  };
  for (const Case& c : cases) {
    zoscSourceState source;
    source.position = {0, 0, -5};
    source.velocity = c.velocity;
    source.direction = c.direction;
    source.directionSet = c.directionSet;
    zoscSourceParams params;
    listener.ComputeSource(source, &params);
    EXPECT_NEAR(params.radialSpeed, c.radialSpeed, 1e-5f) << c.name;
    EXPECT_NEAR(params.coneAngle, c.coneAngle, 1e-5f) << c.name;
  }
}

TEST(ZoscListener, SettersAndTheViewMatrix) {
  ZoscEngineScope engine;
  zoscListener listener;
  listener.Update();
  EXPECT_TRUE(listener.HasChanged());  // dirty from the start
  listener.Update();
  EXPECT_FALSE(listener.HasChanged());

  // The same point twice with no velocity changes nothing.
  listener.SetPosition(0, 0, 0);
  EXPECT_FALSE(listener.ViewDirty());

  // Two positions without a velocity of their own: the velocity is the step.
  listener.SetPosition(1, 0, 0);
  listener.SetPosition(3, 0, 0);
  EXPECT_EQ(listener.Velocity().x, 2.0f);
  listener.SetPosition(3, 0, 0);  // the step is now 0
  EXPECT_EQ(listener.Velocity().x, 0.0f);

  // The target on the position keeps the previous view matrix.
  listener.SetPosition(0, 0, 0);
  listener.SetTarget(1, 0, 0);  // looking along +x
  listener.Update();
  const zoscMat44 lookingRight = *listener.GetViewMatrix();
  EXPECT_NEAR(SourceAt(listener, {5, 0, 0}).azimuth, 0.0f, 1e-3f);
  listener.SetTarget(0, 0, 0);
  listener.Update();
  EXPECT_TRUE(listener.IsChanged());
  EXPECT_EQ(std::memcmp(listener.GetViewMatrix()->m, lookingRight.m, sizeof(lookingRight.m)), 0);

  // A matrix set directly holds until a setter asks for the look-at again.
  zoscMat44 identity;
  zoscMat44Identity(identity);
  listener.SetMatrix(identity);
  listener.Update();
  EXPECT_TRUE(listener.MatrixSetDirectly());
  EXPECT_NEAR(SourceAt(listener, {5, 0, 0}).azimuth, 90.0f, 1e-3f);
  listener.SetTarget(1, 0, 0);
  EXPECT_FALSE(listener.MatrixSetDirectly());
  listener.Update();
  EXPECT_NEAR(SourceAt(listener, {5, 0, 0}).azimuth, 0.0f, 1e-3f);

  EXPECT_EQ(listener.SetUp(0, 0, 0), kZoscOutOfRange);
  zoscListenerInfo info;
  listener.GetInfo(&info);
  EXPECT_EQ(info.up.y, 1.0f);

  // In coordinate mode 1 the client's z is mirrored on the way in.
  zoscSetCoordinateSystem(1);
  listener.SetPosition(1, 2, 3);
  EXPECT_EQ(listener.GetPosition()->x, 1.0f);
  EXPECT_EQ(listener.GetPosition()->y, 2.0f);
  EXPECT_EQ(listener.GetPosition()->z, -3.0f);
  zoscSetCoordinateSystem(0);
}

TEST(ZoscListener, UpAlongTheViewGivesInvalidSourcesWithoutNaN) {
  zoscListener listener;
  ASSERT_EQ(listener.SetUp(0, 0, 1), kZoscOk);  // along the default view to (0, 0, -1)
  listener.Update();
  EXPECT_TRUE(std::isnan(listener.GetViewMatrix()->At(0, 0)));
  const zoscSourceParams params = SourceAt(listener, {0, 0, -5});
  EXPECT_EQ(params.valid, 0);
  const float fields[] = {params.distance,           params.azimuth,           params.elevation,
                          params.radialSpeed,        params.coneAngle,         params.listenerPosition.x,
                          params.listenerPosition.y, params.listenerPosition.z};
  for (float field : fields) EXPECT_EQ(field, 0.0f);
}

TEST(ZoscListener, MatrixAwayFromThePositionGivesNoNaNSpeed) {
  zoscListener listener;
  zoscMat44 moved;
  zoscMat44Identity(moved);
  moved.At(2, 3) = -5.0f;  // the listener stands 5 behind the origin
  listener.SetMatrix(moved);
  listener.Update();
  zoscSourceState source;
  source.velocity = {0, 0, -1};  // at the stored position (the origin), moving
  zoscSourceParams params;
  listener.ComputeSource(source, &params);
  EXPECT_EQ(params.valid, 1);
  EXPECT_NEAR(params.distance, 5.0f, 1e-6f);
  EXPECT_EQ(params.radialSpeed, 0.0f);
}

TEST(ZoscListener, CommandsReachTheSetters) {
  ZoscEngineScope engine;
  // The start made the one listener of the engine.
  auto* listener = dynamic_cast<zoscListener*>(zoscFindByName(kZoscListListener, "MasterListener"));
  ASSERT_NE(listener, nullptr);
  zoscHandle handle;
  ASSERT_EQ(zoscGetListener(&handle), kZoscOk);
  EXPECT_EQ(handle.SetPosition(0, 0, 2), kZoscOk);
  EXPECT_EQ(handle.SetTarget(0, 0, 0), kZoscOk);
  EXPECT_EQ(handle.SetUp(0, 1, 0), kZoscOk);
  EXPECT_EQ(handle.SetVelocity(0, 0, 1), kZoscOk);
  zoscUpdate();
  zoscEngineTick();
  EXPECT_EQ(listener->GetPosition()->z, 2.0f);
  EXPECT_EQ(listener->Velocity().z, 1.0f);
  // The tick updated the listener: a source at the origin is 2 ahead.
  const zoscSourceParams params = SourceAt(*listener, {0, 0, 0});
  EXPECT_NEAR(params.distance, 2.0f, 1e-6f);
  EXPECT_NEAR(params.azimuth, 0.0f, 1e-3f);
  // "mtx " carries the 16 floats.
  zoscMat44 matrix;
  zoscMat44Identity(matrix);
  matrix.At(0, 3) = 4.0f;
  ASSERT_EQ(zoscPostCommand(listener, zoscFourCC("mtx "), matrix.m, sizeof(matrix.m)), kZoscOk);
  zoscUpdate();
  zoscEngineTick();
  EXPECT_TRUE(listener->MatrixSetDirectly());
  EXPECT_EQ(listener->GetViewMatrix()->At(0, 3), 4.0f);
  handle.Reset();
}

}  // namespace
