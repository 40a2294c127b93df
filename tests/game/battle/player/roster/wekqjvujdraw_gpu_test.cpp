// Three roster fighters drawn on the OpenGL device (llvmpipe) the way the
// battle draws them, from their generated files on the duel harness: the
// disc fighter's illusion veil in front of the camera during its super
// attack, for either facing; the three-Stand fighter's JEV Stand on the JEV
// stage; the seal fighter's seal parts and extra limbs following its seals,
// and the head clone it asks of its opponent.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>

#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_jev.h"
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
#include "cmn/kxgame.h"
#include "stagebuilder.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "wekfighterbuilder.h"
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

// ---- The three-Stand fighter

// In JEV mode, once its stage command ran: the JEV Stand's sand floor under
// the fighter, and the Stand out beside it on that floor. Before the
// command the battle's own stage (empty on the harness) shows no sand.
TEST_F(DiscAndSealDrawGpu, InJevModeTheJevStandStandsOnItsOwnStage) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWekFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  DuelHarness h(60, &data);
  // The JEV stage's container loaded and its record in the stage table, as
  // the battle's loading leaves them.
  const GameDataFile stageFile = WekJevStageFile();
  ASSERT_TRUE(h.Load().Write(stageFile.path, stageFile.bytes));
  zokxTgbinDocManager::Get().RequestLoad(stageFile.path.c_str());
  ASSERT_EQ(TgbinLoadSystem::WaitDone(stageFile.path.c_str()), zokxTgbinLoadRecord::kLoaded);
  const std::vector<uint8_t> payload = BuildStageInfoPayload({WekJevStageRecord()});
  kxStageInfoManager infos;
  infos.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  StartDuel(h, kWekFighterId, 43);
  auto& wek = static_cast<kxPlayer_6_WEK&>(h.Fighter(0));
  kxStageInfoManager* saved = kxGame::Get().owned.stageInfoManager;
  kxGame::Get().owned.stageInfoManager = &infos;
  wek.OnStageSet(0);  // as the battle scene, once its stage is placed
  kxGame::Get().owned.stageInfoManager = saved;
  ASSERT_GE(wek.GetJevStageSet(), 1);
  kxStageObjectManager* stages = kxStageObjectManager::Get();
  ASSERT_NE(stages, nullptr);
  wek.SetJevMode();
  wek.StandOnAtOnce(1);
  ASSERT_TRUE(wek.IsStandOut());
  ASSERT_EQ(wek.GetStandCharacter(), wek.GetJevStand());
  for (int32_t i = 0; i < 30; ++i) h.Step();
  // From in front, a little above the floor, the Stand beside the fighter.
  const zokxVector3 at = wek.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 600.0f, 160.0f), zokxVector3(at.x, at.y, 70.0f));
  auto frame = [&] {
    return DrawOpaque(
        [&] {
          stages->Draw();
          wek.Draw();
        },
        -1);
  };
  // The floor's sand (0xB89868): red over green over blue, all lit.
  auto sand = [](const std::array<uint8_t, 4>& c) {
    return c[0] > c[1] + 8 && c[1] > c[2] + 8 && c[2] > 30 && c[0] > 90;
  };
  // The JEV Stand's yellow-green (0x84FC00): green far over blue.
  auto jev = [](const std::array<uint8_t, 4>& c) { return c[1] > c[0] + 30 && c[1] > c[2] + 80; };
  const GpuImage before = frame();
  ASSERT_EQ(before.width, 64u);
  // (A few of the fighter's own texels are of a sandy hue.)
  EXPECT_LT(CountWhere(before, sand), 150) << "no JEV stage before its command";
  EXPECT_GT(CountWhere(before, jev), 20) << "the JEV Stand out";

  const kxMotionEventRecord change = Command("CHANGE_STAGE_JEV");
  wek.ExecMotionCommand(&change, nullptr);
  ASSERT_EQ(stages->GetCurrentSlot(), wek.GetJevStageSet());
  h.Step();
  const GpuImage on = frame();
  EXPECT_GT(CountWhere(on, sand), 1500) << "the JEV stage's floor";
  EXPECT_GT(CountWhere(on, jev), 20) << "the JEV Stand on it";
  // The floor fills the foot of the frame.
  int sandBelow = 0;
  for (uint32_t y = 48; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) sandBelow += sand(on.At(x, y)) ? 1 : 0;
  EXPECT_GT(sandBelow, 700) << "under the fighter";
  wek.OnBattleEndScene();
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

// "SPA_ENEMY_HEAD_ADD" shows the head clone on the opponent's model (drawn
// by the opponent's own draw step); "SPA_ENEMY_HEAD_DELETE" takes it away.
TEST_F(DiscAndSealDrawGpu, TheOpponentShowsTheHeadCloneTheSealFighterAsksFor) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVujFighterId};
  data.standInId = kStandIn;
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kVujFighterId, kStandIn, 11, false);
  auto& vuj = static_cast<kxPlayer_6_VUJ&>(h.Fighter(0));
  kxPlayer& opponent = h.Fighter(1);
  kxGameObjDraw* model = opponent.GetModel();
  ASSERT_NE(model, nullptr);
  // The sides' pairing, as the battle's start runs it.
  vuj.GetModel()->SetupSubObjects(kVujFighterId, kStandIn);
  model->SetupSubObjects(kStandIn, kVujFighterId);
  kxGameObjAttachDraw* clone = model->GetAttach(0);
  ASSERT_NE(clone, nullptr);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const zokxVector3& p = opponent.GetPositionRef();
  Look(zokxVector3(p.x, p.y - 700.0f, 150.0f), zokxVector3(p.x, p.y, 150.0f));
  auto command = [&](const char* text) {
    kxMotionEventRecord r = Command(text);
    r.kind = 193;
    vuj.ExecMotionCommand(&r, nullptr);
    for (int32_t i = 0; i < 3 && vuj.enemyHeadRequest != 0; ++i) h.Step();
    ASSERT_EQ(vuj.enemyHeadRequest, 0);
  };
  auto cloneFrame = [&] { return DrawScene([&] { clone->Draw(); }); };
  auto opponentFrame = [&] { return DrawScene([&] { opponent.Draw(); }); };
  ASSERT_GT(CountDrawn(opponentFrame(), 0, 64), 20) << "the opponent is in view";
  EXPECT_LT(CountDrawn(cloneFrame(), 0, 64), 4) << "no clone before the request";
  const int before = CountDrawn(opponentFrame(), 0, 64);
  command("SPA_ENEMY_HEAD_ADD");
  ASSERT_NE(clone->visible, 0);
  EXPECT_GT(CountDrawn(cloneFrame(), 0, 64), 10) << "the head clone";
  const int withClone = CountDrawn(opponentFrame(), 0, 64);
  EXPECT_GT(withClone, before) << "the opponent's draw step draws its clone too";
  command("SPA_ENEMY_HEAD_DELETE");
  EXPECT_LT(CountDrawn(cloneFrame(), 0, 64), 4) << "the clone taken away";
  EXPECT_LT(CountDrawn(opponentFrame(), 0, 64), withClone);
}

}  // namespace wekqjvujdraw
