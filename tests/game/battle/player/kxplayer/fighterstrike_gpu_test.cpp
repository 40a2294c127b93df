// The synthetic fighter drawn on the OpenGL device (llvmpipe) the way the
// battle draws it: its body, motions and motion rows as the generated data
// makes them, played by the duel's steps from a pad script, and drawn by
// the fighter's own draw step into the "OPAQUE" layer under a camera beside
// it. At the peak of the light attack the striking arm reaches out of the
// body's outline toward the opponent, where the stand shows nothing, in one
// piece: the body's boxes are skinned, their joints shared by both bones.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxgameobjdraw.h"
#include "clumpdrawgpufixture.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxcmncameraoperator.h"
#include "syntheticfighterbuilder.h"

namespace {

using namespace testsupport;

class FighterStrikeDrawGpu : public ClumpDrawGpuFixture {
 protected:
  // The projection laid out on the logical 1280 x 720 screen, drawn into
  // the 64 x 64 back buffer.
  void Look(const zokxVector3& eye, const zokxVector3& at) {
    kxCmnCamera camera;
    camera.fieldOfView = 45.0f;
    camera.SetLookAt(eye, at, zokxVector3(0, 0, 1));
    camera.UpdateMatrix();
    view_->SetViewport(0, 0, 1280, 720);
    view_->SetCamera(camera);
    view_->SetViewport(0, 0, 64, 64);
  }
  // Both fighters drawn by their draw steps.
  GpuImage DrawFighters(DuelHarness& h) {
    return DrawOpaque(
        [&] {
          for (int32_t side = 0; side < 2; ++side) h.Fighter(side).Draw();
        },
        -1);
  }
  static int CountDrawn(const GpuImage& image, uint32_t fromX, uint32_t toX) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = fromX; x < toX; ++x) {
        const std::array<uint8_t, 4> p = image.At(x, y);
        if (p[0] + p[1] + p[2] > 60) ++n;
      }
    return n;
  }
};

TEST_F(FighterStrikeDrawGpu, TheLightAttacksArmReachesTowardTheOpponentAtItsPeak) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    const DuelFighterData data = SyntheticDuelFighterData();
    DuelHarness h(60, &data);
    constexpr uint32_t kLight = 0x8000;
    h.Start(29, false, 0u);
    for (int32_t side = 0; side < 2; ++side) h.Fighter(side).ResetMoveState();
    h.Pads().SetFrames(0, MakePadFrames({{0, 0u, {}}, {20, kLight, {}}, {23, 0u, {}}}, 90));
    h.Pads().SetFrames(1, MakePadFrames({{0, 0u, {}}}, 90));
    kxPlayer& striker = h.Fighter(0);
    // Side 0 stands at x = -100 facing side 1 at +100 (+x); the camera looks
    // at it from -y, the opponent's way to the right of the screen.
    const zokxVector3 at = striker.GetPositionRef();
    Look(zokxVector3(at.x, at.y - 400.0f, 110.0f), zokxVector3(at.x, at.y, 110.0f));
    for (int32_t i = 0; i < 10; ++i) h.Step();
    zokxVector3 restHand;
    ASSERT_EQ(striker.GetModel()->GetCoordPosition(restHand, "r hand"), 1);
    const GpuImage rest = DrawFighters(h);
    ASSERT_EQ(rest.width, 64u);
    {
      // Side 1 stands in view from its own side too.
      const zokxVector3 other = h.Fighter(1).GetPositionRef();
      Look(zokxVector3(other.x, other.y - 400.0f, 110.0f), zokxVector3(other.x, other.y, 110.0f));
      EXPECT_GT(CountDrawn(DrawFighters(h), 20, 44), 100) << "side 1 is drawn";
      Look(zokxVector3(at.x, at.y - 400.0f, 110.0f), zokxVector3(at.x, at.y, 110.0f));
    }

    // On to the peak of the light attack's motion.
    int32_t frames = 0;
    for (; frames < 60; ++frames) {
      h.Step();
      const kxGameObjDraw* model = striker.GetModel();
      if (std::strstr(model->GetAnmName(), "_ATK_5L") != nullptr && model->GetTime() >= 400) break;
    }
    ASSERT_LT(frames, 60) << "the light attack plays";
    zokxVector3 peakHand;
    ASSERT_EQ(striker.GetModel()->GetCoordPosition(peakHand, "r hand"), 1);
    EXPECT_GT(peakHand.x - restHand.x, 20.0f) << "the hand's coordinate reaches toward the opponent";
    const GpuImage peak = DrawFighters(h);
    ASSERT_EQ(peak.width, 64u);

    // The body fills the middle of the screen; beyond its outline toward
    // the opponent the stand shows nothing and the strike shows the arm.
    int outlineEnd = 32;
    for (uint32_t x = 32; x < 64; ++x)
      if (CountDrawn(rest, x, x + 1) > 0) outlineEnd = static_cast<int>(x) + 1;
    EXPECT_GT(CountDrawn(rest, 20, 44), 100) << "the fighter is in view";
    ASSERT_LT(outlineEnd, 60);
    EXPECT_GE(CountDrawn(peak, static_cast<uint32_t>(outlineEnd), 64), 6) << "the arm beyond x = " << outlineEnd;
    // The skinned joints stretch between the limb's parts: the arm is one
    // piece from the body out to the hand, with no empty column between.
    uint32_t reach = 0;
    for (uint32_t x = static_cast<uint32_t>(outlineEnd); x < 64; ++x)
      if (CountDrawn(peak, x, x + 1) > 0) reach = x;
    EXPECT_GT(reach, static_cast<uint32_t>(outlineEnd) + 2);
    for (uint32_t x = static_cast<uint32_t>(outlineEnd); x < reach; ++x)
      EXPECT_GT(CountDrawn(peak, x, x + 1), 0) << "column " << x;
  }
  kxGame::Get().owned.damageParam = previous;
}

}  // namespace
