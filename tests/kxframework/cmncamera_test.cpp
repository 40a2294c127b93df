#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "zokxrandom.h"

namespace {

// An operator whose own computation places the camera where the test says
// and records the hooks the table calls.
class TestOperator : public kxCmnCameraOperator {
 public:
  explicit TestOperator(std::vector<std::string>* log = nullptr, const char* tag = "") : log_(log), tag_(tag) {}
  void UpdateCamera() override {
    if (placed) camera.SetLookAt(eye, target, zokxVector3(0.0f, 0.0f, 1.0f));
    Log("update");
  }
  void OnChangeEnd() override { Log("change-end"); }
  void OnLeave() override { Log("leave"); }
  void OnRemove(uint32_t) override { Log("remove"); }
  void OnSwitchedTo(uint32_t, kxCmnCameraOperator*) override { Log("switched-to"); }

  bool placed = false;
  zokxVector3 eye{0.0f, 0.0f, 0.0f};
  zokxVector3 target{0.0f, 1.0f, 0.0f};

 private:
  void Log(const char* what) {
    if (log_ != nullptr) log_->push_back(std::string(tag_) + ":" + what);
  }
  std::vector<std::string>* log_;
  const char* tag_;
};

class TestChanger : public kxCmnCameraChanger {
 public:
  TestChanger(std::vector<std::string>* log, int framesToRun) : log_(log), left_(framesToRun) {}
  void Setup() override {}
  void Update() override {
    --left_;
    log_->push_back("changer:update");
  }
  bool IsFinished() override { return left_ <= 0; }
  void OnRemove(uint32_t) override { log_->push_back("changer:remove"); }
  void OnBegin() override { log_->push_back("changer:begin"); }
  void OnEnd() override { log_->push_back("changer:end"); }

 private:
  std::vector<std::string>* log_;
  int left_;
};

TEST(CmnCamera, ConstructionAndLookAt) {
  kxCmnCamera camera;
  EXPECT_EQ(camera.fieldOfView, 45.0f);
  EXPECT_EQ(camera.target.y, 1.0f);
  EXPECT_EQ(camera.up.z, 1.0f);
  EXPECT_EQ(camera.side.x, 1.0f);

  // Looking along +x with up +z: side = dir x up = (0, -1, 0).
  camera.SetLookAt(zokxVector3(0, 0, 0), zokxVector3(10, 0, 0), zokxVector3(0, 0, 1));
  EXPECT_NEAR(camera.side.y, -1.0f, 1e-6f);
  EXPECT_NEAR(camera.up.z, 1.0f, 1e-6f);
  EXPECT_EQ(camera.target.x, 10.0f);

  // Coincident eye and target keep the current eye, target and direction.
  camera.SetLookAt(zokxVector3(5, 5, 5), zokxVector3(5, 5, 5), zokxVector3(0, 0, 1));
  EXPECT_EQ(camera.eye.x, 0.0f);
  EXPECT_EQ(camera.target.x, 10.0f);
  // Up parallel to the direction: side falls back to +x, up' = side x dir.
  camera.SetLookAt(zokxVector3(0, 0, 0), zokxVector3(0, 0, 10), zokxVector3(0, 0, 1));
  EXPECT_EQ(camera.side.x, 1.0f);
  EXPECT_NEAR(camera.up.y, -1.0f, 1e-6f);

  // The view matrix takes the eye to the origin and the target onto -z.
  camera.SetLookAt(zokxVector3(1, 2, 3), zokxVector3(1, 12, 3), zokxVector3(0, 0, 1));
  camera.UpdateMatrix();
  zokxVector3 e, t;
  zokxMatrix44::TransformPoint(camera.viewMatrix, e, camera.eye);
  zokxMatrix44::TransformPoint(camera.viewMatrix, t, camera.target);
  EXPECT_NEAR(e.Length(), 0.0f, 1e-5f);
  EXPECT_NEAR(t.z, -10.0f, 1e-5f);
  EXPECT_NEAR(t.x, 0.0f, 1e-5f);
}

TEST(CmnCameraOperator, TransitionApproachesAndSettles) {
  TestOperator op;
  op.placed = true;
  op.eye.Set(0, 0, 0);
  op.target.Set(0, 10, 0);
  op.UpdateCamera();
  op.UpdateTransition();  // no transition: just records the previous camera
  EXPECT_FALSE(op.SetTransitionTime(0.0f));
  EXPECT_FALSE(op.SetTransitionTime(-1.0f));

  // Move the subject: with rate 0.5 the camera goes half way, the rate grows.
  ASSERT_TRUE(op.SetTransitionTime(0.5f));
  op.eye.Set(10, 0, 0);
  op.target.Set(10, 10, 0);
  op.UpdateCamera();
  op.UpdateTransition();
  EXPECT_NEAR(op.camera.eye.x, 5.0f, 1e-5f);
  EXPECT_NEAR(op.transitionRate, 0.502f, 1e-6f);
  EXPECT_EQ(op.previousEye.x, op.camera.eye.x);

  int frames = 0;
  while (op.transitionActive != 0 && frames < 100) {
    op.UpdateCamera();
    op.UpdateTransition();
    ++frames;
  }
  EXPECT_EQ(op.transitionActive, 0);
  EXPECT_EQ(op.camera.eye.x, 10.0f);  // the end leaves the camera as placed

  // A transition toward an unchanged camera ends in its first update.
  ASSERT_TRUE(op.SetTransitionTime(0.1f));
  op.UpdateCamera();
  op.UpdateTransition();
  EXPECT_EQ(op.transitionActive, 0);
  EXPECT_EQ(op.camera.eye.x, 10.0f);
}

TEST(CmnCameraOperator, SetParametersSuppressesTransition) {
  TestOperator op;
  kxCmnCamera source;
  source.projectionKind = 1;
  source.fieldOfView = 30.0f;
  source.SetLookAt(zokxVector3(3, 0, 0), zokxVector3(3, 5, 0), zokxVector3(0, 0, 1));
  op.SetParameters(source);
  EXPECT_EQ(op.camera.projectionKind, 1);
  EXPECT_EQ(op.camera.fieldOfView, 30.0f);
  EXPECT_EQ(op.previousEye.x, 3.0f);
  EXPECT_EQ(op.previousFov, 30.0f);
  op.SetTransitionTime(0.2f);
  op.UpdateTransition();
  EXPECT_EQ(op.transitionActive, 0);
}

TEST(CmnCameraOperator, ShakePlacement) {
  TestOperator op;
  const zokxVector3 a(1, 1, 1);
  // Without multi-shake every shake replaces the main one.
  op.AddShake(a, 100, 1.0f, 0);
  op.AddShake(zokxVector3(2, 2, 2), 200, 1.0f, 0);
  EXPECT_EQ(op.mainShake.duration, 200u);
  EXPECT_EQ(op.extraShakes[0].duration, 0u);

  // With it, the next three fill the extra slots and a fourth is dropped.
  op.multiShake = 1;
  for (uint32_t d : {301u, 302u, 303u, 304u}) op.AddShake(a, d, 1.0f, 0);
  EXPECT_EQ(op.mainShake.duration, 200u);
  EXPECT_EQ(op.extraShakes[0].duration, 301u);
  EXPECT_EQ(op.extraShakes[1].duration, 302u);
  EXPECT_EQ(op.extraShakes[2].duration, 303u);

  // TakeShake keeps this operator's keepTarget.
  op.ResetShake();
  op.mainShake.keepTarget = 1;
  kxCmnShake other;
  other.duration = 50;
  other.elapsed = 10;
  other.current.Set(3, 3, 3);
  other.keepTarget = 0;
  op.TakeShake(other);
  EXPECT_EQ(op.mainShake.duration, 50u);
  EXPECT_EQ(op.mainShake.elapsed, 10u);
  EXPECT_EQ(op.mainShake.keepTarget, 1);
}

TEST(CmnCameraOperator, ShakeRunsDecaysAndEnds) {
  zokxRandomResetForTest();
  struct Case {
    const char* name;
    uint32_t duration;
    float decay;
    int32_t keepTarget;
  };
  const Case cases[] = {
      {"idle", 0, 1.0f, 0}, {"constant", 200, 1.0f, 0}, {"keep-target", 200, 1.0f, 1}, {"stops", 200, 0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOperator op;
    op.AddShake(zokxVector3(2, 2, 2), c.duration, c.decay, c.keepTarget);
    op.UpdateShake();
    const zokxVector3 eye1 = op.camera.eye, target1 = op.camera.target;
    if (c.duration == 0) {
      EXPECT_EQ(eye1.LengthSquared(), 0.0f);
      continue;
    }
    EXPECT_GT(eye1.LengthSquared(), 0.0f);
    if (c.keepTarget != 0) {
      EXPECT_EQ(target1.y, 1.0f);
      EXPECT_EQ(target1.x, 0.0f);
    }
    // No system object: 60 frames a second, 50 units a frame.
    EXPECT_EQ(op.mainShake.elapsed, 50u);
    EXPECT_EQ(op.mainShake.current.x, c.decay == 1.0f ? 2.0f : 0.0f);
    // A zero amplitude no longer moves the camera.
    if (c.decay == 0.0f) {
      op.UpdateShake();
      EXPECT_EQ(op.camera.eye.x, eye1.x);
    }
  }
  // Suspended shakes do nothing; the shake ends when elapsed reaches duration.
  TestOperator op;
  op.AddShake(zokxVector3(1, 1, 1), 100, 1.0f, 0);
  op.shakeSuspended = 1;
  op.UpdateShake();
  EXPECT_EQ(op.mainShake.elapsed, 0u);
  op.shakeSuspended = 0;
  op.UpdateShake();
  op.UpdateShake();
  EXPECT_FALSE(op.mainShake.IsRunning());
  const zokxVector3 eye = op.camera.eye;
  op.UpdateShake();
  EXPECT_EQ(op.camera.eye.x, eye.x);
}

TEST(CmnInterpolation, NamesAndCurves) {
  const char* names[] = {"DIRECT", "LINER_CONST", "LINER_UP", "LINER_DOWN", "LINER_UPDOWN", "SPLINE"};
  for (int32_t k = 0; k < 6; ++k) EXPECT_STREQ(kxCmnInterpolationName(k), names[k]);
  EXPECT_EQ(kxCmnInterpolationName(6), nullptr);

  for (int32_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    // Duration 0: 0 before start, 1 from start on.
    EXPECT_EQ(kxCmnInterpolationRate(9.0f, 10.0f, 0.0f, k), 0.0f);
    EXPECT_EQ(kxCmnInterpolationRate(10.0f, 10.0f, 0.0f, k), 1.0f);
    EXPECT_EQ(kxCmnInterpolationRate(30.0f, 10.0f, 20.0f, k), 1.0f);
  }
  // The kinds without a curve jump as soon as t reaches start.
  EXPECT_EQ(kxCmnInterpolationRate(10.0f, 10.0f, 20.0f, 0), 1.0f);
  EXPECT_EQ(kxCmnInterpolationRate(15.0f, 10.0f, 20.0f, 5), 1.0f);
  EXPECT_FLOAT_EQ(kxCmnInterpolationRate(15.0f, 10.0f, 20.0f, 1), 0.25f);
  EXPECT_NEAR(kxCmnInterpolationRate(20.0f, 10.0f, 20.0f, 4), 0.5f, 1e-6f);
  for (float p : {0.1f, 0.3f, 0.5f, 0.8f}) {
    const float up = kxCmnInterpolationRate(p * 20.0f, 0.0f, 20.0f, 2);
    const float down = kxCmnInterpolationRate((1.0f - p) * 20.0f, 0.0f, 20.0f, 3);
    EXPECT_NEAR(up, 1.0f - down, 1e-5f);
    EXPECT_NEAR(up, 1.0f - std::sqrt(1.0f - p * p), 1e-5f);
  }
  // LINER_UPDOWN rises to 0.5 at the middle and on to 1.
  EXPECT_LT(kxCmnInterpolationRate(4.0f, 0.0f, 20.0f, 4), kxCmnInterpolationRate(8.0f, 0.0f, 20.0f, 4));
  EXPECT_LT(kxCmnInterpolationRate(12.0f, 0.0f, 20.0f, 4), kxCmnInterpolationRate(16.0f, 0.0f, 20.0f, 4));
  EXPECT_GT(kxCmnInterpolationRate(12.0f, 0.0f, 20.0f, 4), 0.5f);
}

TEST(CmnCameraTable, SwitchThroughChanger) {
  std::vector<std::string> log;
  kxCmnCameraTable table;
  auto* a = kxNew<TestOperator>(&log, "a");
  auto* b = kxNew<TestOperator>(&log, "b");
  table.Set(0, a);
  table.Set(3, b);
  table.SetChanger(1, kxNew<TestChanger>(&log, 1));
  EXPECT_EQ(table.GetCurrent(), &a->camera);
  EXPECT_EQ(table.GetCameraAt(7), nullptr);

  table.Switch(1, 3);
  EXPECT_EQ(table.current, 0u);
  EXPECT_EQ(table.next, 3u);
  table.Update();
  EXPECT_EQ(table.current, 3u);
  EXPECT_EQ(table.GetActiveChanger(), table.GetChanger(1));
  table.Update();
  EXPECT_EQ(table.GetActiveChanger(), nullptr);
  const std::vector<std::string> expected = {"b:switched-to", "a:leave",     "changer:begin", "changer:update",
                                             "b:update",      "changer:end", "b:change-end",  "b:update"};
  EXPECT_EQ(log, expected);

  // A changer finished at once ends in the frame of the switch.
  log.clear();
  table.SetChanger(2, kxNew<TestChanger>(&log, 0));
  table.Switch(2, 0);
  table.Update();
  const std::vector<std::string> immediate = {"a:switched-to", "b:leave",      "changer:begin",
                                              "changer:end",   "a:change-end", "a:update"};
  EXPECT_EQ(log, immediate);

  // Disabled tables do nothing.
  log.clear();
  table.enabled = 0;
  table.Update();
  EXPECT_TRUE(log.empty());
  table.Reset();
  EXPECT_EQ(table.enabled, 1);

  // Deleting the active changer cancels the pending switch.
  table.Switch(1, 3);
  table.DeleteChanger(1);
  EXPECT_EQ(table.next, table.current);
  EXPECT_EQ(table.activeChanger, -1);

  // Deleting the current slot resets current; an empty slot changes nothing.
  table.current = table.next = 3;
  table.Delete(5);
  EXPECT_EQ(table.current, 3u);
  table.Delete(3);
  EXPECT_EQ(table.current, 0u);
  EXPECT_EQ(table.Get(3), nullptr);
  table.DeleteAll();
  table.DeleteAllChangers();
  EXPECT_EQ(table.Get(0), nullptr);
}

TEST(CmnCameraTable, ShakesReachOperators) {
  kxCmnCameraTable table;
  table.Shake(zokxVector3(1, 1, 1), 100, 1.0f, 0);  // empty current slot: nothing
  auto* a = kxNew<TestOperator>();
  auto* b = kxNew<TestOperator>();
  table.Set(0, a);
  table.Set(1, b);
  table.Shake(zokxVector3(1, 1, 1), 100, 1.0f, 0);
  EXPECT_EQ(a->mainShake.duration, 100u);
  EXPECT_EQ(b->mainShake.duration, 0u);
  table.ClearShake();
  EXPECT_FALSE(a->mainShake.IsRunning());
  table.SetMultiShake(1);
  table.SuspendShakes();
  EXPECT_EQ(b->multiShake, 1);
  EXPECT_EQ(b->shakeSuspended, 1);
  table.ResumeShakes();
  EXPECT_EQ(a->shakeSuspended, 0);
  table.DeleteAll();
}

}  // namespace
