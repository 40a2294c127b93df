// Two roster fighters drawn on the OpenGL device (llvmpipe) the way the
// battle draws them, from their generated files on the duel harness: the
// disc fighter's illusion veil in front of the camera during its super
// attack, for either facing; the seal fighter's seal parts and extra limbs
// following its seals.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>

#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "duelharness.h"
#include "effects/zokxlayer.h"
#include "effects/zokxview.h"
#include "fighterdrawgpufixture.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "model/zokxcamera.h"
#include "rosterduel.h"
#include "vujfighterbuilder.h"
#include "wekqjfighterbuilder.h"

namespace wekqjvujdraw {

using namespace testsupport;

constexpr int32_t kStandIn = 2;

class DiscAndSealDrawGpu : public FighterDrawGpuFixture {
 protected:
  static void StartDuel(DuelHarness& h, int32_t fighter, uint32_t seed) {
    rosterduel::StartFacingDuel(h, fighter, kStandIn, seed, false);
  }
  // What `queue` puts into the layers, the translucent layers drawn after
  // the opaque one.
  GpuImage DrawScene(const std::function<void()>& queue) {
    return DrawOpaque(queue, -1, [&] {
      for (const char* name : {"TRANSPARENT", "TRANS_EFF", "TRANS_EFF_NEAR"})
        if (zokxLayer* layer = set_->GetList().FindLayer(name)) layer->Draw();
    });
  }
};

kxMotionEventRecord Command(const char* name) {
  kxMotionEventRecord record{};
  std::snprintf(record.text, sizeof record.text, "%s", name);
  return record;
}

// ---- The disc fighter

// Its super attack's illusion: a pale violet veil ten camera lengths ahead
// of the camera, as wide as the view; none before it is switched on.
TEST_F(DiscAndSealDrawGpu, TheSuperAttacksIllusionVeilsTheViewInFrontOfTheCamera) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWekQjFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  DuelHarness h(60, &data);
  StartDuel(h, kWekQjFighterId, 7);
  auto& qj = static_cast<kxPlayer_6_WEK_QJ&>(h.Fighter(0));
  ASSERT_NE(qj.ghaEffect.GetPlayer(), nullptr);
  const zokxVector3& p = qj.GetPositionRef();
  zokxCamera camera;
  camera.eye = zokxVector3(p.x, p.y - 420.0f, 100.0f);
  camera.target = zokxVector3(p.x, p.y, 100.0f);
  camera.up = zokxVector3(0.0f, 0.0f, 1.0f);
  camera.fieldOfView = 45.0f;
  Look(camera.eye, camera.target);
  zokxView view;
  view.viewportWidth = 1280.0f;
  view.viewportHeight = 720.0f;
  auto veil = [](const GpuImage& image) {
    return CountWhere(image, [](const std::array<uint8_t, 4>& c) { return c[2] > c[1] + 20 && c[0] > c[1] + 10; });
  };
  for (int32_t i = 0; i < 2; ++i) h.Step();
  EXPECT_LT(veil(DrawScene([&] { qj.Draw(); })), 40) << "no veil before the illusion";
  const kxMotionEventRecord on = Command("GHA_EFF_ON");
  qj.ExecMotionCommand(&on, nullptr);
  ASSERT_EQ(qj.ghaEffectOn, 1);
  // Placed for either facing (the other one mirrored) as the camera step
  // places it.
  for (int32_t facing : {1, 0}) {
    SCOPED_TRACE(facing);
    qj.ghaEffect.matrix = kxPlayer_6_WEK_QJ::ComputeGhaEffectMatrix(&camera, &view, facing);
    qj.ghaEffect.useMatrix = 1;
    qj.ghaEffect.Update();
    EXPECT_GT(veil(DrawScene([&] { qj.Draw(); })), 2000) << "the veil across the view";
  }
  const kxMotionEventRecord off = Command("GHA_EFF_OFF");
  qj.ExecMotionCommand(&off, nullptr);
  EXPECT_LT(veil(DrawScene([&] { qj.Draw(); })), 40) << "gone once switched off";
}

// ---- The seal fighter

// Its seals show the seal parts and the extra limbs on the fighter; once
// the seals go, both go with them.
TEST_F(DiscAndSealDrawGpu, TheSealsShowTheirPartsOnTheFighter) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVujFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kVujFighterId, kStandIn, 11, false);
  auto& vuj = static_cast<kxPlayer_6_VUJ&>(h.Fighter(0));
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const zokxVector3& p = vuj.GetPositionRef();
  Look(zokxVector3(p.x, p.y - 520.0f, 100.0f), zokxVector3(p.x, p.y, 100.0f));
  auto near = [](const std::array<uint8_t, 4>& c, int r, int g, int b) {
    return std::abs(c[0] - r) <= 16 && std::abs(c[1] - g) <= 16 && std::abs(c[2] - b) <= 16;
  };
  auto seal = [&](const GpuImage& image) {
    return CountWhere(image, [&](const std::array<uint8_t, 4>& c) { return near(c, 0xE0, 0x28, 0x28); });
  };
  auto limbs = [&](const GpuImage& image) {
    return CountWhere(image, [&](const std::array<uint8_t, 4>& c) { return near(c, 0x40, 0x20, 0x18); });
  };
  auto command = [&](const char* text) {
    kxMotionEventRecord r = Command(text);
    r.kind = 193;
    vuj.ExecMotionCommand(&r, nullptr);
    h.Step();
  };
  auto frame = [&] { return DrawScene([&] { vuj.Draw(); }); };
  command("REMOVE_SEAL_ARMS");
  command("REMOVE_SEAL_LEGS");
  const GpuImage plain = frame();
  EXPECT_LT(seal(plain), 4) << "no seal parts without seals";
  EXPECT_LT(limbs(plain), 4) << "no extra limbs without seals";
  command("ADD_SEAL_ARMS");
  command("ADD_SEAL_LEGS");
  const GpuImage sealed = frame();
  EXPECT_GT(seal(sealed), 10) << "the seal parts";
  EXPECT_GT(limbs(sealed), 10) << "the extra limbs";
  command("REMOVE_SEAL_ARMS");
  command("REMOVE_SEAL_LEGS");
  const GpuImage unsealed = frame();
  EXPECT_LT(seal(unsealed), 4) << "the seals gone";
  EXPECT_LT(limbs(unsealed), 4) << "the extra limbs gone with them";
}

}  // namespace wekqjvujdraw
