// Two roster fighters drawn on the OpenGL device (llvmpipe) through the
// game's own screens: the game draw environment built as the running game
// builds it, so that the duel's frame goes into the game screen's layer
// table (its refraction layers included) and the interface into the UI
// screen's. A frame runs the battle's step between the game screen's begin
// and end, as the frame tasks do, so the duel's draw tasks queue what they
// draw; then the letterings and the UI manager draw into the UI screen.
// The time-skip fighter's skip puts the time-skip plate of its look before
// the camera, a plain time stop one of the common plates; the style
// fighter's win pose throws its win lettering over the picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopbehavior_default.h"
#include "battle/duelmanager/kxdueltimestopbehavior_timeskip.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battlewin.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battleeffects.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "duelharness.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "fighterdrawgpufixture.h"
#include "kxcmncameraoperator.h"
#include "kxframework.h"
#include "kxstagebaseclump.h"
#include "letteringcatalogbuilder.h"
#include "letteringscreen.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "rosterduel.h"
#include "tgbinloadsystem.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuimanager.h"
#include "vozfighterbuilder.h"
#include "zajfighterbuilder.h"
#include "zokxsystem.h"

namespace zajvozscreendraw {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// The game screen: 16:9 over the back buffer's width, its top rows.
constexpr uint32_t kScreenWidth = 64, kScreenRows = 36;

// The camera operator of the game screen's first slot: it holds the camera
// the case places.
class HeldCamera : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override {}
  void OnChangeEnd() override {}
  void OnLeave() override {}
};

// The game's draw environment built over the harness's system object with
// a 16:9 screen as wide as the back buffer (its top 36 rows), the held
// camera current on the game screen; destroyed again before the harness
// goes.
class GameScreens {
 public:
  GameScreens() {
    zokxSystem* system = zokxSystem::Get();
    system->SetScreenSize(kScreenWidth, kScreenRows);
    system->ApplyScreenSize();
    kxGame::GetDrawEnv().Build();
    Cameras()->Set(0, &camera);
  }
  ~GameScreens() {
    Cameras()->Set(0, nullptr);
    if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->ClearLayerRefs();
    kxGame::GetDrawEnv().Destroy();
  }
  GameScreens(const GameScreens&) = delete;
  GameScreens& operator=(const GameScreens&) = delete;

  static kxCmnScreen* Screen(int32_t index) {
    return kxGame::GetDrawEnv().GetScreenManager()->GetScreen(static_cast<uint32_t>(index));
  }
  static zokxLayerSet* Layers(int32_t index) { return Screen(index)->GetLayerSetRef()->GetLayerSet(); }
  static kxCmnCameraTable* Cameras() { return Screen(kxGameDrawEnv::kGameScreen)->GetCameraTable(); }

  // The camera at `eye` looking at `at`, z up.
  void Look(const zokxVector3& eye, const zokxVector3& at) {
    camera.GetCamera().fieldOfView = 45.0f;
    camera.GetCamera().SetLookAt(eye, at, zokxVector3(0, 0, 1));
    camera.GetCamera().UpdateMatrix();
  }

  HeldCamera camera;
};

class GameScreenDrawGpu : public FighterDrawGpuFixture {
 protected:
  // One frame: the game screen begun, the duel's step (its draw tasks
  // queue what they draw), the screen ended (its layers drawn), then the
  // UI screen with `ui` (when given) before the UI manager draws.
  GpuImage Frame(DuelHarness& h, const std::function<void()>& ui = {}) {
    kxGameDrawEnv& draw = kxGame::GetDrawEnv();
    GpuImage image = DrawOpaque(
        [&] {
          draw.BeginScreen(kxGameDrawEnv::kGameScreen);
          h.Step();
          zokxEffectManager::GetInstance()->Ctrl();
          if (drawEffects_) zokxEffectManager::GetInstance()->Draw();
          refraction_ = GameLayer("REFR_TIMESTOP")->GetNodeCount();
          draw.EndScreen(kxGameDrawEnv::kGameScreen);
          if (ui) {
            draw.BeginScreen(kxGameDrawEnv::kUiScreen);
            ui();
            if (kxUiManager* manager = kxFramework::Get().uiManager) manager->DrawLayerOrtho();
            draw.EndScreen(kxGameDrawEnv::kUiScreen);
          }
        },
        -1);
    GameScreens::Layers(kxGameDrawEnv::kGameScreen)->Clear();
    GameScreens::Layers(kxGameDrawEnv::kUiScreen)->Clear();
    return image;
  }
  static zokxLayer* GameLayer(const char* name) {
    return GameScreens::Layers(kxGameDrawEnv::kGameScreen)->GetList().FindLayer(name);
  }

  // Of the texels where `plain` shows the fighters, those that in `image`
  // still stand apart from the empty background around them (the mean of
  // the game screen's texels `plain` leaves black): a plate that hides the
  // fighters leaves none.
  static int FightersSeen(const GpuImage& plain, const GpuImage& image) {
    const auto sum = [](const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; };
    int background[3] = {0, 0, 0}, empty = 0;
    for (uint32_t y = 0; y < kScreenRows; ++y)
      for (uint32_t x = 0; x < plain.width; ++x)
        if (sum(plain.At(x, y)) <= 30) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          for (int c = 0; c < 3; ++c) background[c] += p[c];
          ++empty;
        }
    if (empty == 0) return 0;
    int seen = 0;
    for (uint32_t y = 0; y < kScreenRows; ++y)
      for (uint32_t x = 0; x < plain.width; ++x) {
        if (sum(plain.At(x, y)) <= 60) continue;
        const std::array<uint8_t, 4> p = image.At(x, y);
        int apart = 0;
        for (int c = 0; c < 3; ++c) apart += std::abs(p[c] - background[c] / empty);
        if (apart > 24) ++seen;
      }
    return seen;
  }

  // The draw nodes the last frame queued on the time-skip plate's layer.
  uint32_t refraction_ = 0;
  // The frames draw the effects too, as the effect draw task does.
  bool drawEffects_ = false;
};

// A duel of the time-skip fighter and the stand-in facing each other, the
// camera 700 before the middle between them.
void StartFacingDuel(DuelHarness& h, GameScreens& screens, uint32_t seed) {
  rosterduel::StartNumberedDuel(h, kZajFighterId, kStandIn, seed, false);
  rosterduel::FaceEachOther(h);
  const zokxVector3 a = h.Fighter(0).GetPositionRef(), b = h.Fighter(1).GetPositionRef();
  const zokxVector3 mid((a.x + b.x) / 2, (a.y + b.y) / 2, 100.0f);
  screens.Look(zokxVector3(mid.x, mid.y - 700.0f, 120.0f), mid);
}

// ---- The time-skip fighter

// Its skip move (TIME_SKIP_ON at its fifth frame) puts the time-skip look's
// plate before the camera, drawn by the duel's plate task into the game
// screen's "REFR_TIMESTOP" refraction layer: the picture before the camera
// takes its pale blue, the fighters behind it too; before the skip and
// after its end the layer is empty and the picture is the plain duel.
TEST_F(GameScreenDrawGpu, TheTimeSkipPutsItsPlateOverTheDuelThroughTheRefractionLayer) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZajFighterId};
  data.standInId = kStandIn;
  kxBattleDirectionManager::Create();
  {
    DuelHarness h(60, &data);
    GameScreens screens;
    ASSERT_NE(GameLayer("REFR_TIMESTOP"), nullptr);
    StartFacingDuel(h, screens, 31);
    auto& zaj = static_cast<kxPlayer_5_ZAJ&>(h.Fighter(0));
    // The plate's pale blue: blue over red by a margin, on black or on the
    // fighters.
    const auto plate = [](const GpuImage& image) {
      return CountWhere(image, [](const std::array<uint8_t, 4>& p) { return p[2] > 40 && p[2] > p[0] + 20; });
    };
    Frame(h);
    const GpuImage before = Frame(h);
    ASSERT_EQ(before.width, 64u);
    EXPECT_EQ(refraction_, 0u) << "nothing on the plate's layer before the skip";
    const int drawn = CountDrawn(before, 0, 64);
    EXPECT_GT(drawn, 60) << "the fighters in view";
    const int plainBlue = plate(before);

    kxPlayerActionManager& actions = zaj.GetActionManager();
    actions.RequestAction(67, 0);
    actions.ApplyRequest();
    for (int32_t i = 0; i < 30 && !zaj.IsTimeSkipActive(); ++i) Frame(h);
    ASSERT_TRUE(zaj.IsTimeSkipActive()) << "the skip move's command";
    auto* look = static_cast<kxDuelTimeStopBehaviorTimeSkip*>(
        h.Duel().GetTimeStopManager().GetBehavior(kxDuelTimeStopManager::kTimeSkip));
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->plane, nullptr);
    ASSERT_NE(look->plane->player, nullptr) << "the plate's animation from the generated look";
    Frame(h);
    const GpuImage skipping = Frame(h);
    EXPECT_GT(refraction_, 0u) << "the plate on the refraction layer";
    EXPECT_GT(plate(skipping), plainBlue + 2000) << "the plate over the picture";
    // It tints the picture, it does not blank it: the fighters show
    // through.
    EXPECT_GT(FightersSeen(before, skipping), drawn / 2) << "the fighters seen through the plate";
    // Through that layer only: switched off (as a movie switches the game
    // screen's layers off), the picture is the plain duel again.
    uint8_t* flags = kxGame::GetDrawEnv().GetGameLayerFlags(kxDuelTimeStopBehaviorDefault::kPlateDrawKind);
    ASSERT_NE(flags, nullptr);
    *flags |= zokxLayerBase::kSwitchedOff;
    EXPECT_LT(plate(Frame(h)), plainBlue + 200) << "the refraction layer switched off";
    *flags &= static_cast<uint8_t>(~zokxLayerBase::kSwitchedOff);
    EXPECT_GT(plate(Frame(h)), plainBlue + 2000);

    zaj.EndTimeSkip();
    ASSERT_FALSE(zaj.IsTimeSkipActive());
    Frame(h);
    const GpuImage after = Frame(h);
    EXPECT_EQ(refraction_, 0u) << "the plate gone with the skip";
    EXPECT_LT(plate(after), plainBlue + 200);
  }
  kxBattleDirectionManager::Destroy();
}

// A plain time stop puts one of the common look's plates before the camera
// on the same refraction layer: the dark plate of the first look and the
// warm one of the second tint the picture (its texels change by many
// steps), the fighters still show through, an effect drawn after the
// plate's layer is not hidden behind it, and the plate goes with the
// stop's end.
TEST_F(GameScreenDrawGpu, TheTimeStopPlatesTintTheDuelAndLeaveTheFightersSeen) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZajFighterId};
  data.standInId = kStandIn;
  struct Case {
    const char* name;
    int32_t behavior;
  } const cases[] = {
      {"plate 00", kxDuelTimeStopManager::kPlane00},
      {"plate 01", kxDuelTimeStopManager::kPlane01},
  };
  const auto changed = [](const GpuImage& a, const GpuImage& b) {
    int n = 0;
    for (uint32_t y = 0; y < a.height; ++y)
      for (uint32_t x = 0; x < a.width; ++x) {
        const std::array<uint8_t, 4> p = a.At(x, y), q = b.At(x, y);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12) ++n;
      }
    return n;
  };
  // The heavy hit's spark of the effect table.
  constexpr int32_t kHeavyHitSpark = 2;
  kxBattleDirectionManager::Create();
  {
    DuelHarness h(60, &data);
    // The common effect file the battle's loading brings in, with the
    // plates.
    BattleEffects effects(h);
    GameScreens screens;
    uint32_t seed = 41;
    drawEffects_ = true;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      StartFacingDuel(h, screens, seed++);
      Frame(h);
      const GpuImage before = Frame(h);
      ASSERT_EQ(before.width, 64u);
      EXPECT_EQ(refraction_, 0u);
      const int drawn = CountDrawn(before, 0, 64);
      EXPECT_GT(drawn, 60) << "the fighters in view";

      kxDuelTimeStopManager& stops = h.Duel().GetTimeStopManager();
      auto* look = static_cast<kxDuelTimeStopBehaviorDefault*>(stops.GetBehavior(c.behavior));
      ASSERT_NE(look, nullptr);
      ASSERT_NE(look->plate, nullptr);
      ASSERT_NE(look->plate->clump, nullptr) << "the plate from the common effect file";
      stops.BeginTimeStop(0, 1, c.behavior);
      Frame(h);
      const GpuImage stopped = Frame(h);
      EXPECT_GT(refraction_, 0u) << "the plate on the refraction layer";
      EXPECT_GT(changed(before, stopped), 1000) << "the plate over the picture";
      EXPECT_GT(FightersSeen(before, stopped), drawn / 2) << "the fighters seen through the plate";
      // The layers after the plate's still draw where it stands: a heavy
      // hit's spark between the camera and the fighters shows.
      const zokxVector3 a = h.Fighter(0).GetPositionRef(), b = h.Fighter(1).GetPositionRef();
      const zokxVector3 at((a.x + b.x) / 2, (a.y + b.y) / 2 - 300.0f, 110.0f), scale(4, 4, 4);
      zokxEffectRequest spark;
      spark.effectId = kHeavyHitSpark;
      spark.flags = zokxEffectRequest::kPosition | zokxEffectRequest::kScale;
      spark.position = &at;
      spark.scale = &scale;
      spark.updateAtOnce = 1;
      ASSERT_GE(zokxEffectManager::GetInstance()->Play(spark), 0);
      Frame(h);
      EXPECT_GT(changed(stopped, Frame(h)), 100) << "the spark over the plate";

      stops.EndTimeStop(0, 1, c.behavior);
      for (int32_t i = 0; i < 2 * kxDuelTimeStopManager::GetTintFrames() + 2; ++i) Frame(h);
      EXPECT_EQ(refraction_, 0u) << "the plate gone with the stop";
    }
  }
  kxBattleDirectionManager::Destroy();
}

// ---- The style fighter

// The lettering screen of the case: the generated lettering catalogue and
// layout under the game's managers, removed again at the end.
class Letterings {
 public:
  explicit Letterings(DuelHarness& h) { screen.Install(h); }
  ~Letterings() { screen.Remove(); }
  Letterings(const Letterings&) = delete;
  Letterings& operator=(const Letterings&) = delete;
  rosterduel::LetteringScreen screen;
};

// The win after a round: the chosen pose is held in its body and its win
// lettering, spawned by the win action through the game's lettering
// manager, shows as its bar over the picture's top, drawn by the manager's
// draw step into the UI screen. Pose 1 (an even draw of the generator)
// stands in the fighter's own teal body under the pale cyan bar of
// "..._WIN01_1P", pose 2 (an odd draw) in the grey-blue style body under
// the near-white bar of "..._WIN02_1P"; before the win and after the pose
// no lettering shows.
TEST_F(GameScreenDrawGpu, TheWinPoseShowsItsBodyAndThrowsItsLetteringOverThePicture) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVozFighterId};
  data.standInId = kStandIn;
  // No speaking line plays: the lettering comes with the pose.
  const kxPlayerCaptionHooks previousHooks = kxGetPlayerCaptionHooks();
  kxPlayerCaptionHooks hooks;
  hooks.idle = [] { return int32_t{1}; };
  kxSetPlayerCaptionHooks(&hooks);
  using Pick = bool (*)(const std::array<uint8_t, 4>&);
  const Pick own = [](const std::array<uint8_t, 4>& c) {
    return c[0] < 0x30 && c[1] > 0x60 && c[2] > 0x80 && c[2] > c[1];
  };
  const Pick style = [](const std::array<uint8_t, 4>& c) {
    return c[0] > 0x48 && c[0] < 0x90 && c[2] > c[0] + 16 && c[1] > c[0] + 8;
  };
  const Pick cyanBar = [](const std::array<uint8_t, 4>& c) {
    return c[0] > 110 && c[0] < 180 && c[1] > 200 && c[2] > 230;
  };
  const Pick whiteBar = [](const std::array<uint8_t, 4>& c) { return c[0] > 200 && c[1] > 220 && c[2] > 230; };
  const Pick anyBar = [](const std::array<uint8_t, 4>& c) { return c[0] > 110 && c[1] > 200 && c[2] > 230; };
  struct Case {
    const char* name;
    bool oddDraw;
    Pick body, otherBody;
    Pick bar, otherBar;
    const char* lettering;
  } const cases[] = {
      {"pose 1", false, own, style, cyanBar, whiteBar, "5VOZ_FRAME_BTL_WIN01_1P"},
      {"pose 2", true, style, own, whiteBar, cyanBar, "5VOZ_FRAME_BTL_WIN02_1P"},
  };
  {
    DuelHarness h(60, &data);
    GameScreens screens;
    Letterings letterings(h);
    ASSERT_FALSE(HasFatalFailure());
    kxUiSoundEffectManager& manager = letterings.screen.letterings;
    // The frame tasks' lettering steps: the update, then the draw into the
    // UI screen.
    const auto ui = [&] {
      manager.Ctrl();
      manager.Draw();
    };
    uint32_t seed = 61;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      rosterduel::StartNumberedDuel(h, kVozFighterId, kStandIn, seed++, false);
      rosterduel::FaceEachOther(h);
      manager.RemoveAllInstances();
      auto& voz = static_cast<kxPlayer_5_VOZ&>(h.Fighter(0));
      // The win pose stands at the stage's centre.
      screens.Look(zokxVector3(0.0f, -420.0f, 100.0f), zokxVector3(0.0f, 0.0f, 100.0f));
      Frame(h, ui);
      const GpuImage before = Frame(h, ui);
      ASSERT_EQ(before.width, 64u);
      EXPECT_EQ(CountWhere(before, anyBar), 0) << "no lettering before the win";

      // A generator state whose next draw has the wanted parity.
      uint64_t state = 1;
      for (;; ++state) {
        voz.SetRandomState(state);
        if (((voz.Rand() & 1u) != 0) == c.oddDraw) break;
      }
      voz.SetRandomState(state);
      kxPlayerActionManager& actions = voz.GetActionManager();
      actions.RequestAction(145, 0);
      actions.ApplyRequest();
      auto* win = dynamic_cast<kxPlAct_5_VOZ_BattleWin*>(actions.GetCurrentAction());
      ASSERT_NE(win, nullptr);
      ASSERT_NE(win->lettering, nullptr);
      EXPECT_STREQ(win->lettering->GetEntry().name, c.lettering);
      for (int32_t i = 0; i < 4; ++i) Frame(h, ui);
      const GpuImage pose = Frame(h, ui);
      EXPECT_GT(CountWhere(pose, c.body), 60) << "the pose's body";
      EXPECT_LT(CountWhere(pose, c.otherBody), 10) << "and not the other";
      EXPECT_GT(CountWhere(pose, c.bar), 40) << "the pose's lettering";
      EXPECT_EQ(CountWhere(pose, c.otherBar), 0) << "and not the other's";
      // The bar lies over the picture's top: the layout's columns 440 to
      // 840 and rows 80 to 150 of the 1280 x 720 UI space, on the 16:9
      // screen that takes the buffer's top 36 rows.
      int outside = 0;
      for (uint32_t y = 0; y < pose.height; ++y)
        for (uint32_t x = 0; x < pose.width; ++x) {
          const bool bar = x >= 20 && x <= 43 && y >= 3 && y <= 9;
          if (!bar && anyBar(pose.At(x, y))) ++outside;
        }
      EXPECT_EQ(outside, 0) << "nothing of it outside the bar";

      // The pose's end takes its lettering away.
      actions.RequestAction(kPlActNut, 0);
      actions.ApplyRequest();
      Frame(h, ui);
      EXPECT_EQ(CountWhere(Frame(h, ui), anyBar), 0) << "no lettering after the pose";
    }
  }
  kxSetPlayerCaptionHooks(&previousHooks);
  TgbinLoadSystem::WaitIdle();
}

}  // namespace zajvozscreendraw
