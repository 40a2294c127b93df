// The battle HUD's side extras over the generated layouts: the support
// character's gauge and mark, the side arrow of skill objects and the
// online name plate, the mission bar and the rush clash display, each in a
// battle whose HUD the battle scene holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/ui/kxuibattlemissionbar.h"
#include "battle/ui/kxuibattlerushcompare.h"
#include "battle/ui/kxuistagegimmickdisplay.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battle/ui/player/kxuibattlearrow.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattleonlinename.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "battlehudbuilder.h"
#include "battlehudextrasbuilder.h"
#include "battlehudsidebuilder.h"
#include "battleoverlaybuilder.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmntypeinfo.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "hudbattlescene.h"
#include "icontablebuilder.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "messagefilebuilder.h"
#include "mainmodeparambuilder.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "model/zokxtransformnode.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "onlinemissions.h"
#include "practiceoverlaybuilder.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "practiceoverlaybuilder.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "stagegimmickbuilder.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testfighter.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "savedata/kxsaveachievement.h"

namespace {

using namespace testsupport;

constexpr const char* kCode = "1qel";
constexpr const char* kSupportCode = "2sup";
using G = kxUiBattleSupportGauge;

// A fighter with a code of the test's choosing.
class CodedFighter : public TestFighter {
 public:
  const char* GetCharaCode() const override { return code.empty() ? TestFighter::GetCharaCode() : code.c_str(); }
  std::string code;
};

// The online side of this machine.
// A manager in a session of two whose peer answers with a set latency.
class LocalSideNet : public kxNetManager {
 public:
  LocalSideNet() {
    session = new kxNetSession();
    session->GetMemberTable().memberCount = 2;
  }
  ~LocalSideNet() override {
    delete session;
    session = nullptr;
  }
  int32_t GetLocalSide() const override { return side; }
  void SetPeerLatency(int32_t milliseconds) {
    ResetLatency();
    for (kxNetSessionMember& member : session->GetMemberTable().members) member.latency = milliseconds;
  }
  int32_t side = 0;
};

int32_t g_duelMode = 0;

class BattleHudExtrasTest : public UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    InstallKernelManagers(false);
    std::vector<GameDataFile> files = BuildBattleHudFiles();
    for (GameDataFile& f : BuildBattleHudFighterFiles(kCode)) files.push_back(std::move(f));
    files.push_back(BuildBattleHudSupportGaugeFaceFile(kSupportCode));
    for (const GameDataFile& f : files) ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    chars_ = std::make_unique<CharacterDataBuilder>(sys_);
    chars_->Add({1, kCode, {}, {}, {}});
    ASSERT_TRUE(chars_->Install());
    for (const char* path :
         {kxUiBattleObject::kCommonFile, kxUiBattleObject::kCommonTextFile, "data/ui/duel/btl_cmn_130.tgbin",
          "data/ui/duel/LANG/btl_cmn_txt_170.tgbin", kOnlineCmnFile, "data/ui/duel/char/btl_sp_2sup.tgbin"})
      Load(path);
    kxGame::Get().owned.duelManager = &duel_;
    SeatFighters(duel_, &fighters_[0], &fighters_[1]);
    for (int32_t side = 0; side < 2; ++side) duel_.GetDuelParam().GetPlayerParam(side)->SetCharaId(1);
    g_duelMode = 0;
    kxNetworkWrapper::SetDuelModeQuery([] { return g_duelMode; });
    duel_.SetupJudge();
    duel_.GetJudge().BeginRound();
    duel_.GetJudge().SetActive();
  }
  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).SetSupport(nullptr);
    UnseatFighters(duel_, &fighters_[0], &fighters_[1]);
    kxBattleDirectionManager::Destroy();
    kxNetworkWrapper::SetDuelModeQuery(nullptr);
    kxNetManager::SetInstance(nullptr);
    SetGameScreenManager(nullptr);
    kxGame::Get().owned.duelManager = nullptr;
    chars_.reset();
    RemoveKernelManagers();
    UiWindowFixture::TearDown();
  }
  void Load(const char* path) {
    resources_.RequestLoad(path, nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
  }
  kxUiBattleManager* StartHud() { return StartBattleHud(); }
  kxUiBattleHud* Hud(int32_t side) { return kxUiBattleManager::GetSideHud(side); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) kxUiBattleManager::Get()->Ctrl();
  }
  // A support character with the given id and code on the side.
  void GiveSupport(int32_t side, int32_t charaId) {
    supportBodies_[side].code = kSupportCode;
    supportBodies_[side].SetCharaId(charaId);
    supports_[side] = std::make_unique<PenaltyShownSupport>(&supportBodies_[side]);
    duel_.GetSideSlot(side).SetSupport(supports_[side].get());
  }
  void DecideRound() {
    fighters_[1].dead = true;
    duel_.GetJudge().Update();
    fighters_[1].dead = false;
    ASSERT_NE(duel_.GetJudge().GetRecord(-1).result, kxDuelJudge::kUndecided);
  }
  // Screen 0 projects (x, y, z) to ui (640 + 640 x / z, 360 - 360 y / z).
  void InstallScreens() {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_ = std::make_unique<kxCmnScreenManager>();
    screens_->Create(2);
    for (uint32_t i = 0; i < 2; ++i) {
      kxCmnScreen* screen = screens_->GetScreen(i);
      screen->SetViewport(0, 0, 1280, 720, 1, 1000);
      zokxView* view = screen->GetView();
      view->view = zokxMatrix44();
      view->projection = zokxMatrix44();
      view->projection.m[3][2] = 1.0f;
      view->projection.m[3][3] = 0.0f;
    }
    SetGameScreenManager(screens_.get());
  }
  void RemoveScreens() {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    SetGameScreenManager(nullptr);
    screens_->Destroy();
    screens_.reset();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  static zokxVector3 WorldAt(float uiX, float uiY) {
    return zokxVector3((uiX - 640.0f) / 640.0f * 5.0f, (360.0f - uiY) / 360.0f * 5.0f, 5.0f);
  }
  static int32_t Time(kxUiObject* part) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
    return anm != nullptr ? anm->GetTime() : -1;
  }
  static int32_t Visible(kxUiObject* element) { return element != nullptr ? element->visible : -1; }
  static bool Playing(kxUiObject* part) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
    return anm != nullptr && anm->playState == kxUiAnm::kRunning;
  }
  bool RectOn(int32_t index) const {
    const kxUiManager::ScreenRect& r = manager_.screenRects[index];
    return r.a != 0.0f || r.b != 0.0f;
  }

  std::unique_ptr<CharacterDataBuilder> chars_;
  kxDuelManager duel_;
  CodedFighter fighters_[2];
  CodedFighter supportBodies_[2];
  // A support character that reports the penalty a case sets; it has no
  // parameter row, so it is never callable.
  class PenaltyShownSupport : public kxSupportChara {
   public:
    using kxSupportChara::kxSupportChara;
    void SetPenaltyState(float ratio, int32_t type) {
      ratio_ = ratio;
      type_ = type;
    }
    float GetPenaltyRatio() const override { return ratio_; }
    int32_t GetPenaltyType() const override { return type_; }

   private:
    float ratio_ = 1.0f;
    int32_t type_ = 0;
  };
  std::unique_ptr<PenaltyShownSupport> supports_[2];
  std::unique_ptr<kxCmnScreenManager> screens_;
};

// ---- support gauge and mark

TEST_F(BattleHudExtrasTest, SupportStockRowsShowTheCountsAndItsCallsPlayTheEmptiedSlots) {
  GiveSupport(0, 1);
  ASSERT_NE(StartHud(), nullptr);
  G* gauge = Hud(0)->GetSupportGauge();
  ASSERT_NE(gauge, nullptr);
  ASSERT_EQ(gauge->IsValid(), 1);
  for (int32_t part = 0; part < G::kPartCount; ++part) ASSERT_NE(gauge->GetPart(part), nullptr) << part;
  ASSERT_EQ(kxUiBattleManager::GetSideSupportGauge(0), gauge);

  // Stock 0 hides the bom row and keeps its frame; rev 2 shows frame 1.
  gauge->SetStocks(0, 2);
  EXPECT_EQ(Visible(gauge->GetPart(G::kBomOn)), 0);
  EXPECT_EQ(Time(gauge->GetPart(G::kBomOn)), 0);
  EXPECT_EQ(Visible(gauge->GetPart(G::kRevOn)), 1);
  EXPECT_EQ(Time(gauge->GetPart(G::kRevOn)), 100);
  gauge->SetStocks(-3, -1);
  EXPECT_EQ(gauge->GetBomStock(), 0);
  EXPECT_EQ(gauge->GetRevStock(), 0);

  auto effectsShown = [&] {
    std::vector<int32_t> shown;
    for (int32_t part = G::kBomEffect; part < G::kPartCount; ++part)
      if (Visible(gauge->GetPart(part)) == 1) shown.push_back(part);
    return shown;
  };
  struct Case {
    const char* name;
    int32_t bom, rev;     // before
    bool refund, useRev;  // the call
    int32_t n;
    int32_t bomAfter, revAfter;
    std::vector<int32_t> effects;  // the effect parts shown after it
  } const cases[] = {
      {"one of three plays the third slot", 3, 2, false, false, 1, 2, 2, {9}},
      {"no stock: nothing", 0, 2, false, false, 1, 0, 2, {}},
      {"five of three: only the three slots", 3, 2, false, false, 5, 0, 2, {7, 8, 9}},
      {"rev: one of two plays the second rev slot", 3, 2, false, true, 1, 3, 1, {11}},
      {"rev: three of two stays within the rev slots", 3, 2, false, true, 3, 3, 0, {10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t part = G::kBomEffect; part < G::kPartCount; ++part) gauge->GetPart(part)->SetVisible(0);
    gauge->SetStocks(c.bom, c.rev);
    if (c.useRev)
      gauge->UseRevStock(c.n);
    else
      gauge->UseBomStock(c.n);
    EXPECT_EQ(gauge->GetBomStock(), c.bomAfter);
    EXPECT_EQ(gauge->GetRevStock(), c.revAfter);
    EXPECT_EQ(effectsShown(), c.effects);
    for (int32_t part : c.effects) {
      EXPECT_TRUE(Playing(gauge->GetPart(part))) << part;
      EXPECT_LT(Time(gauge->GetPart(part)), 100) << part;
    }
  }

  // A refund after one of three: the slot's effect goes and 3 show again.
  for (int32_t part = G::kBomEffect; part < G::kPartCount; ++part) gauge->GetPart(part)->SetVisible(0);
  gauge->SetStocks(3, 2);
  gauge->UseBomStock(1);
  ASSERT_EQ(Visible(gauge->GetPart(9)), 1);
  gauge->RefundBomStock(1);
  EXPECT_EQ(Visible(gauge->GetPart(9)), 0);
  EXPECT_EQ(gauge->GetBomStock(), 3);
  EXPECT_EQ(Visible(gauge->GetPart(G::kBomOn)), 1);
  EXPECT_EQ(Time(gauge->GetPart(G::kBomOn)), 200);
}

TEST_F(BattleHudExtrasTest, SupportOverlayCoversTheFaceByStateAndItsChargeRectangleCutsItFromTheTop) {
  GiveSupport(0, 1);  // face top 44
  GiveSupport(1, 1);
  ASSERT_NE(StartHud(), nullptr);
  G* gauge = Hud(0)->GetSupportGauge();
  ASSERT_NE(gauge, nullptr);
  kxUiClump* overlay = IsKindOf<kxUiClump>(gauge->GetPart(G::kFaceOverlay));
  ASSERT_NE(overlay, nullptr);
  kxUiClump* face = IsKindOf<kxUiClump>(gauge->GetPart(G::kFace));
  ASSERT_NE(face, nullptr);
  // The face and its overlay never share a depth; side 1's lie further
  // apart.
  EXPECT_NEAR(face->GetOffset().z - overlay->GetOffset().z, 0.2f, 1e-5f);
  G* other = Hud(1)->GetSupportGauge();
  ASSERT_NE(other, nullptr);
  EXPECT_NEAR(IsKindOf<kxUiClump>(other->GetPart(G::kFace))->GetOffset().z -
                  IsKindOf<kxUiClump>(other->GetPart(G::kFaceOverlay))->GetOffset().z,
              1.2f, 1e-5f);

  struct Case {
    const char* name;
    float charge;
    int32_t state;
    int32_t practiceGauge;  // -1 not practice
    bool overlayShown;
    float red, blue;
    bool rect;
    int32_t height;
  } const cases[] = {
      {"penalty over, no row: black overlay, no rectangle", 1.0f, 0, -1, true, 0, 0, false, 0},
      {"half charged, state 1: magenta", 0.5f, 1, -1, true, 1, 1, true, 34},
      {"empty, state 2: red", 0.0f, 2, -1, true, 1, 0, true, 67},
      {"another state: black", 0.25f, 3, -1, true, 0, 0, true, 51},
      {"practice with the gauge switch 0: full and black", 0.5f, 1, 0, true, 0, 0, false, 0},
      {"practice with the gauge switch 1: as usual", 0.5f, 2, 1, true, 1, 0, true, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duel_.GetDuelParam().SetMode(c.practiceGauge < 0 ? 0 : 3);
    duel_.GetDuelParam().practice.supportGauge = c.practiceGauge < 0 ? 1 : c.practiceGauge;
    supports_[0]->SetPenaltyState(c.charge, c.state);
    // The fighter's control step passes the callable state every frame.
    fighters_[0].Ctrl();
    Frames(1);
    EXPECT_EQ(Visible(overlay), c.overlayShown ? 1 : 0);
    const kxUiTint* tint = overlay->GetColor();
    ASSERT_NE(tint, nullptr);
    EXPECT_FLOAT_EQ(tint->r, c.red);
    EXPECT_FLOAT_EQ(tint->g, 0.0f);
    EXPECT_FLOAT_EQ(tint->b, c.blue);
    EXPECT_FLOAT_EQ(tint->a, 0.5f);
    EXPECT_EQ(RectOn(G::GetChargeRect(0)), c.rect);
    if (c.rect) {
      // The overlay's place once the frame has laid it out.
      const zokxMatrix44& local = overlay->GetMatrix();
      const zokxVector3& extra = overlay->GetOffset();
      const float px = local.m[0][3] + extra.x, py = local.m[1][3] + extra.y;
      const kxUiManager::ScreenRect& r = manager_.screenRects[3];
      EXPECT_EQ(r.values[0], static_cast<int32_t>(px - 56.0f));
      EXPECT_EQ(r.values[1], static_cast<int32_t>(29.0f + py - 56.0f));
      EXPECT_EQ(r.values[2], 112);
      EXPECT_EQ(r.values[3], c.height);
    }
  }
  duel_.GetDuelParam().SetMode(0);
  supports_[0]->SetPenaltyState(1.0f, 0);

  // Deleting the HUD switches both sides' rectangles off.
  supports_[0]->SetPenaltyState(0.5f, 1);
  supports_[1]->SetPenaltyState(0.5f, 1);
  Frames(1);
  ASSERT_TRUE(RectOn(3));
  ASSERT_TRUE(RectOn(2));
  kxFramework::Get().sceneManager->ScenePopAll();
  kxFramework::Get().sceneManager->Update();
  EXPECT_FALSE(RectOn(3));
  EXPECT_FALSE(RectOn(2));
}

TEST_F(BattleHudExtrasTest, SupportIdsWithoutAFaceTopSetNoRectangle) {
  EXPECT_EQ(G::GetFaceTop(1), 44);
  EXPECT_EQ(G::GetFaceTop(14), -1);
  EXPECT_EQ(G::GetFaceTop(109), 41);
  // Online the id comes from the peer: anything outside 0-110 has none.
  for (int32_t id : {111, 200, -1, 0x7fff}) EXPECT_EQ(G::GetFaceTop(id), -1) << id;
  for (int32_t id : {14, 200}) {
    SCOPED_TRACE(id);
    GiveSupport(0, id);
    ASSERT_NE(StartHud(), nullptr);
    supports_[0]->SetPenaltyState(0.5f, 1);
    fighters_[0].Ctrl();
    Frames(1);
    EXPECT_EQ(Visible(Hud(0)->GetSupportGauge()->GetPart(G::kFaceOverlay)), 1);
    EXPECT_FALSE(RectOn(3));
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
  }
}

TEST_F(BattleHudExtrasTest, SideWithoutSupportBuildsNothingAndIgnoresEveryCall) {
  GiveSupport(1, 1);
  ASSERT_NE(StartHud(), nullptr);
  G* gauge = Hud(0)->GetSupportGauge();
  kxUiBattleSupportMark* mark = Hud(0)->GetSupportMark();
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(gauge->IsValid(), 0);
  EXPECT_EQ(gauge->GetPartCount(), 0);
  EXPECT_EQ(mark->IsValid(), 0);
  gauge->SetStocks(2, 2);
  gauge->UseBomStock(1);
  gauge->RefundRevStock(2);
  gauge->SetCallable(0);
  gauge->AddDepthOffset(5.0f);
  mark->SetShown(0);
  Frames(2);
  EXPECT_EQ(gauge->GetPartCount(), 0);
  EXPECT_EQ(mark->GetPartCount(), 0);
  // Side 1's gauge is unaffected by side 0's.
  EXPECT_EQ(Hud(1)->GetSupportGauge()->IsValid(), 1);
}

TEST_F(BattleHudExtrasTest, SupportMarkNamesItsSideAndStandsOverTheSupportCharacter) {
  GiveSupport(0, 1);
  GiveSupport(1, 1);
  InstallScreens();
  ASSERT_NE(StartHud(), nullptr);
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    kxUiBattleSupportMark* mark = kxUiBattleManager::GetSideSupportMark(side);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->IsValid(), 1);
    kxUiClump* clump = IsKindOf<kxUiClump>(mark->GetPart(0));
    ASSERT_NE(clump, nullptr);
    // Side 1's mark prints the digit 2.
    EXPECT_EQ(std::string(clump->nodeName.c_str()), side == 0 ? "btl_support_mark_1p" : "btl_support_mark_2p");
    EXPECT_EQ(Visible(clump), 0);
    mark->SetShown(0);
    EXPECT_EQ(Visible(clump), 1);
    mark->SetShown(2);
    EXPECT_EQ(Visible(clump), 1);
    mark->SetShown(1);
    EXPECT_EQ(Visible(clump), 0);

    // Drawn at the projection of the support's position raised by 205.
    supportBodies_[side].SetPosition(zokxVector3(1.0f, 2.0f, 3.0f));
    mark->Draw();
    zokxVector3 expected;
    const zokxVector3 world(1.0f, 2.0f, 208.0f);
    WorldToUiScreen(&expected, &world);
    EXPECT_NEAR(clump->GetOffset().x, expected.x, 1e-3f);
    EXPECT_NEAR(clump->GetOffset().y, expected.y, 1e-3f);
  }
  RemoveScreens();
}

TEST_F(BattleHudExtrasTest, DepthOffsetsThereAndBackRestoreTheSupportGauge) {
  GiveSupport(0, 1);
  ASSERT_NE(StartHud(), nullptr);
  G* gauge = Hud(0)->GetSupportGauge();
  ASSERT_NE(gauge, nullptr);
  auto depths = [&] {
    std::vector<float> z;
    for (int32_t part : {G::kFrame, G::kBomOn, G::kBomOff, G::kRevOn, G::kRevOff})
      z.push_back(IsKindOf<kxUiAnm>(gauge->GetPart(part))->GetOffset().z);
    return z;
  };
  const std::vector<float> before = depths();
  kxUiBattleManager::SetHudDepthOffset(7.5f);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(depths()[i], before[i] + 7.5f) << i;
  kxUiBattleManager::SetHudDepthOffset(-7.5f);
  EXPECT_EQ(depths(), before);
}

// ---- side arrow

TEST_F(BattleHudExtrasTest, SideArrowStandsAtItsPointAndFollowsIt) {
  InstallScreens();
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleArrow* arrow = Hud(0)->GetArrow();
  ASSERT_NE(arrow, nullptr);
  kxUiAnm* part = IsKindOf<kxUiAnm>(arrow->GetPart(kxUiBattleArrow::kArrow1p));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(Visible(part), 0);
  auto at = [&] { return std::make_pair(part->GetMatrix().m[0][3], part->GetMatrix().m[1][3]); };

  const zokxVector3 p = WorldAt(300.0f, 400.0f);
  EXPECT_EQ(ShowSideArrow(0, kxUiBattleArrow::kShow, &p), part);
  EXPECT_EQ(Visible(part), 1);
  EXPECT_EQ(Visible(arrow->GetPart(kxUiBattleArrow::kText1p)), 1);
  EXPECT_TRUE(Playing(part));
  EXPECT_NEAR(at().first, 300.0f, 0.01f);
  EXPECT_NEAR(at().second, 400.0f, 0.01f);
  // Side 1's arrow of side 0's object never shows.
  EXPECT_EQ(Visible(arrow->GetPart(kxUiBattleArrow::kArrow2p)), 0);

  // The skill object moves: the arrow goes with it.
  const zokxVector3 q = WorldAt(700.0f, 250.0f);
  ShowSideArrow(0, kxUiBattleArrow::kShow, &q);
  EXPECT_NEAR(at().first, 700.0f, 0.01f);
  EXPECT_NEAR(at().second, 250.0f, 0.01f);
  // The camera moves: every frame the arrow follows its point.
  screens_->GetScreen(0)->GetView()->view.m[0][3] = 1.0f;  // one unit right in view space
  Frames(1);
  EXPECT_NEAR(at().first, 700.0f + 640.0f / 5.0f, 0.01f);

  EXPECT_EQ(ShowSideArrow(0, kxUiBattleArrow::kHide, nullptr), part);
  EXPECT_EQ(Visible(part), 0);
  EXPECT_EQ(Visible(arrow->GetPart(kxUiBattleArrow::kText1p)), 0);
  // Another op only answers the part.
  EXPECT_EQ(ShowSideArrow(0, 7, &p), part);
  EXPECT_EQ(Visible(part), 0);
  RemoveScreens();
}

TEST_F(BattleHudExtrasTest, SideArrowWaitsForAnUndecidedRoundAndAHud) {
  InstallScreens();
  const zokxVector3 p = WorldAt(300.0f, 400.0f);
  // No HUD yet.
  EXPECT_EQ(ShowSideArrow(0, kxUiBattleArrow::kShow, &p), nullptr);
  ASSERT_NE(StartHud(), nullptr);
  kxUiObject* part = Hud(1)->GetArrow()->GetPart(kxUiBattleArrow::kArrow2p);
  ASSERT_EQ(ShowSideArrow(1, kxUiBattleArrow::kShow, &p), part);
  ASSERT_EQ(Visible(part), 1);
  // Decided: neither hides nor shows.
  DecideRound();
  EXPECT_EQ(ShowSideArrow(1, kxUiBattleArrow::kHide, nullptr), nullptr);
  EXPECT_EQ(Visible(part), 1);
  const zokxVector3 q = WorldAt(100.0f, 100.0f);
  EXPECT_EQ(ShowSideArrow(1, kxUiBattleArrow::kShow, &q), nullptr);
  EXPECT_FLOAT_EQ(Hud(1)->GetArrow()->GetPoint(1).x, p.x);
  // Before the judge runs a round: nothing either.
  duel_.GetJudge().BeginRound();
  duel_.GetJudge().SetInactive();
  EXPECT_EQ(ShowSideArrow(1, kxUiBattleArrow::kHide, nullptr), nullptr);
  EXPECT_EQ(ShowSideArrow(2, kxUiBattleArrow::kShow, &q), nullptr);
  RemoveScreens();
}

TEST_F(BattleHudExtrasTest, SideArrowOfASideWithoutFighterStaysWhereItWasPlaced) {
  InstallScreens();
  ASSERT_NE(StartHud(), nullptr);
  kxUiAnm* part = IsKindOf<kxUiAnm>(Hud(0)->GetArrow()->GetPart(kxUiBattleArrow::kArrow1p));
  ASSERT_NE(part, nullptr);
  const zokxVector3 p = WorldAt(300.0f, 400.0f);
  ShowSideArrow(0, kxUiBattleArrow::kShow, &p);
  duel_.GetSideSlot(0).RemovePlayer(&fighters_[0]);
  screens_->GetScreen(0)->GetView()->view.m[0][3] = 1.0f;
  Frames(1);
  EXPECT_NEAR(part->GetMatrix().m[0][3], 300.0f, 0.01f);
  duel_.GetSideSlot(0).AddPlayer(&fighters_[0]);
  Frames(1);
  EXPECT_NEAR(part->GetMatrix().m[0][3], 300.0f + 640.0f / 5.0f, 0.01f);
  RemoveScreens();
}

// ---- online name plate

TEST_F(BattleHudExtrasTest, OnlinePlatesExistOnlyOnlineAndOnlyTheLocalSideHasTheIcon) {
  ASSERT_NE(StartHud(), nullptr);
  EXPECT_EQ(Hud(0)->GetOnlineName(), nullptr);
  EXPECT_EQ(Hud(1)->GetOnlineName(), nullptr);
  kxFramework::Get().sceneManager->ScenePopAll();
  kxFramework::Get().sceneManager->Update();

  for (int32_t local : {0, 1}) {
    SCOPED_TRACE(local);
    LocalSideNet net;
    net.side = local;
    kxNetManager::SetInstance(&net);
    g_duelMode = 6;
    duel_.GetDuelParam().SetMode(6);
    net.SetPeerLatency(150);  // level 2
    ASSERT_NE(StartHud(), nullptr);
    for (int32_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      kxUiBattleOnlineName* plate = Hud(side)->GetOnlineName();
      ASSERT_NE(plate, nullptr);
      kxUiNetBattleInfo* info = plate->GetInfo();
      ASSERT_NE(info, nullptr);
      ASSERT_NE(info->GetPlate(), nullptr);
      ASSERT_NE(info->GetNameText(), nullptr);
      EXPECT_EQ(info->GetIcon() != nullptr, side == local);
      // The name stands 30 toward the screen's middle, in front of the
      // plate.
      EXPECT_FLOAT_EQ(info->GetNameText()->GetOffset().x, side == 0 ? 30.0f : -30.0f);
      Frames(1);
      info->Ctrl();
      const zokxTransformNode* base = info->GetPlate()->FindNode(zokxChunkKey::Make(kxUiNetBattleInfo::kIconBase));
      ASSERT_NE(base, nullptr);
      EXPECT_FLOAT_EQ(base->value, side == local ? 1.0f : 0.0f);
      if (side == local) {
        EXPECT_EQ(Time(info->GetIcon()), 200);
      }
    }
    // The icon takes the connection's level every three seconds (180
    // frames at 60; one has run).
    kxUiNetBattleInfo* info = Hud(local)->GetOnlineName()->GetInfo();
    net.SetPeerLatency(0);
    for (int i = 0; i < 178; ++i) info->Ctrl();
    EXPECT_EQ(Time(info->GetIcon()), 200);
    info->Ctrl();
    EXPECT_EQ(Time(info->GetIcon()), 0);
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    kxNetManager::SetInstance(nullptr);
  }
}

TEST_F(BattleHudExtrasTest, OnlinePlatesStandAsideDuringDirectionsAndTheRoundEndPose) {
  g_duelMode = 7;
  duel_.GetDuelParam().SetMode(7);
  kxBattleDirectionManager::Create();
  ASSERT_NE(StartHud(), nullptr);
  auto drawn = [&](int32_t side) { return Hud(side)->GetOnlineName()->GetInfo()->IsDrawEnabled() != 0; };
  Frames(1);
  ASSERT_TRUE(drawn(0));
  ASSERT_TRUE(drawn(1));
  for (int32_t kind : {4, 5, 6, 19, 9, 13, 14}) {
    SCOPED_TRACE(kind);
    kxBattleDirectionManager::BeginDirection(0, kind);
    Frames(1);
    EXPECT_FALSE(drawn(0));
    EXPECT_FALSE(drawn(1));
    kxBattleDirectionManager::EndDirection(kind);
    Frames(1);
    EXPECT_TRUE(drawn(0));
    EXPECT_TRUE(drawn(1));
  }
  // Other directions leave them.
  kxBattleDirectionManager::BeginDirection(0, 7);
  Frames(1);
  EXPECT_TRUE(drawn(0));
  kxBattleDirectionManager::EndDirection(7);
  // The round-end pose.
  kxBattleDirectionManager::SetOnlineInfoOff(1);
  Frames(1);
  EXPECT_FALSE(drawn(0));
  EXPECT_FALSE(drawn(1));
  kxBattleDirectionManager::SetOnlineInfoOff(0);
  Frames(1);
  EXPECT_TRUE(drawn(0));
  EXPECT_TRUE(drawn(1));
}

TEST_F(BattleHudExtrasTest, PlateDepthOffsetsThereAndBackRestoreIconAndName) {
  g_duelMode = 6;
  duel_.GetDuelParam().SetMode(6);
  ASSERT_NE(StartHud(), nullptr);
  kxUiNetBattleInfo* info = Hud(0)->GetOnlineName()->GetInfo();
  ASSERT_NE(info->GetIcon(), nullptr);
  const float icon = info->GetIcon()->GetOffset().z;
  const float name = info->GetNameText()->GetOffset().z;
  kxUiBattleManager::SetPlateDepthOffset(4.0f);
  EXPECT_FLOAT_EQ(info->GetIcon()->GetOffset().z, icon + 4.0f);
  EXPECT_FLOAT_EQ(info->GetNameText()->GetOffset().z, name + 4.0f);
  kxUiBattleManager::SetPlateDepthOffset(-4.0f);
  EXPECT_NEAR(info->GetIcon()->GetOffset().z, icon, 1e-5f);
  EXPECT_NEAR(info->GetNameText()->GetOffset().z, name, 1e-5f);
}

// ---- mission bars

class BattleMissionBarTest : public BattleHudExtrasTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BattleHudExtrasTest::SetUp());
    std::vector<MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<std::string, std::string>>{{"mission_a", "Win a round"},
                                                          {"mission_b", "Land a throw"},
                                                          {"mission_long", std::string(220, 'W')},
                                                          {"online_mission_sys_019", "Mission cleared <string />"}}) {
      MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    payload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageMission"), "messageMission", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    // The mission table the main mode publishes as "missionParam".
    testsupport::DuelSettingParamBuilder missions;
    for (const auto& [id, text] :
         std::vector<std::pair<int32_t, const char*>>{{11, "mission_a"}, {12, "mission_b"}, {13, "mission_long"}}) {
      testsupport::DuelSettingRow row;
      row.kind = 1;
      row.id = id;
      row.texts[0] = text;
      missions.Add(row);
    }
    const std::vector<uint8_t> table = missions.Build();
    missionTable_.LoadPayload(table.data(), table.size());
    kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(shared->AttachOwner(missionOwnerFlags_, missionOwner_));
    shared->Set(missionOwner_, kxDuelSettingParam::kSharedName, &missionTable_);
    createdPanels_ = kxMainModeParam::Get() == nullptr;
    kxMainModeParam::Create()->Clear();
    savedHooks_ = &kxSaveData::GetMainModeHooks();
    kxMainModeFlags::InstallSaveHooks();
  }
  void TearDown() override {
    kxOnlineMissionManager::SetInstance(nullptr);
    kxSaveData::SetMainModeHooks(savedHooks_);
    kxMainModeParam::Get()->Clear();
    if (createdPanels_) kxMainModeParam::Destroy();
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
      shared->Remove(missionOwner_, kxDuelSettingParam::kSharedName);
      shared->DetachOwner(missionOwnerFlags_, missionOwner_);
    }
    BattleHudExtrasTest::TearDown();
  }
  kxDuelSettingParam missionTable_;
  kxSharedOwnerFlags missionOwnerFlags_;
  kxSharedOwnerRecord missionOwner_;
  const kxSaveData::MainModeHooks* savedHooks_ = nullptr;
  // A main-mode battle on panel (1, 2) whose missions are the ids given,
  // tracked by the judge as goals "G0", "G1"...; `cleared` are the slots
  // the save had cleared before.
  void MainModeBattle(const std::vector<int32_t>& ids, const std::vector<int32_t>& cleared) {
    g_duelMode = 2;
    duel_.GetDuelParam().SetMode(2);
    duel_.GetDuelParam().SetBoardPosition(1, 2, 0);
    // Board index 1 (board 2), panel index 2.
    testsupport::MainModeParamBuilder panels;
    testsupport::MainModePanelRow row;
    row.board = 2;
    for (const char* id : {"PANEL_T0", "PANEL_T1"}) {
      row.panelId = id;
      panels.Add(row);
    }
    row.panelId = "PANEL_T2";
    for (size_t i = 0; i < ids.size(); ++i) {
      row.missionIds[i] = ids[i];
      kxDuelJudge::ScmWait goal;
      goal.name.assign(("G" + std::to_string(i)).c_str());
      duel_.GetJudge().AddGoal(goal);
    }
    panels.Add(row);
    const std::vector<uint8_t> payload = panels.Build();
    kxMainModeParam::Get()->LoadPayload(payload.data(), payload.size());
    kxSaveMissionRecord* progress = save_->GetMainModePanelRecord(1, 2);
    progress->Reset();
    for (int32_t slot : cleared) kxMainModeFlags::SetMissionState(progress, slot, 4);
  }
  bool createdPanels_ = false;
  kxUiBattleMissionBar* Bar() { return kxUiBattleManager::GetMissionBar(); }
  std::string Text() { return Bar()->GetText()->string.c_str(); }
  // Frames until the bar is idle again (at most `limit`); the count.
  int RunUntilIdle(int limit = 2000) {
    int n = 0;
    while (Bar()->GetBarState() != kxUiBattleMissionBar::kBarIdle && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  int32_t Plays(int32_t id) const {
    int32_t n = 0;
    for (int32_t played : sound_.played) n += played == id ? 1 : 0;
    return n;
  }

  std::vector<uint8_t> payload_;
  ScopedSaveRecord save_;
};

TEST_F(BattleMissionBarTest, OnlyMainModeAndOnlineBattlesHaveABar) {
  struct Case {
    int32_t mode;
    bool bar;
    bool online;
  } const cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, false},
                     {5, false, false}, {6, true, true},   {7, true, true},  {8, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    g_duelMode = c.mode;
    duel_.GetDuelParam().SetMode(c.mode);
    ASSERT_NE(StartHud(), nullptr);
    kxUiBattleMissionBar* bar = Bar();
    EXPECT_EQ(bar != nullptr, c.bar);
    if (bar != nullptr) {
      EXPECT_EQ(dynamic_cast<kxUiBattleOnlineMissionBar*>(bar) != nullptr, c.online);
    }
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
  }
}

// The shown bar's two end effects stand at its ends, beside the mission's
// words, never over them.
TEST_F(BattleMissionBarTest, TheEndEffectsStandBesideTheWords) {
  MainModeBattle({11, 12, 13}, {});
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleMissionBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  duel_.GetJudge().NotifyScm("G0", false);
  Frames(12);
  ASSERT_EQ(bar->GetBarState(), kxUiBattleMissionBar::kBarShowing);
  const kxUiScrollFontApp* text = bar->GetText();
  ASSERT_NE(text, nullptr);
  const float left = text->position.x, right = left + text->areaWidth;
  for (const int32_t part : {kxUiBattleMissionBar::kEffectRight, kxUiBattleMissionBar::kEffectLeft}) {
    SCOPED_TRACE(part == kxUiBattleMissionBar::kEffectRight ? "right" : "left");
    kxUiAnm* effect = IsKindOf<kxUiAnm>(bar->GetPart(part));
    ASSERT_NE(effect, nullptr);
    const float x = effect->GetMatrix().m[0][3];
    if (part == kxUiBattleMissionBar::kEffectRight)
      EXPECT_GE(x, right) << "over the words " << left << " to " << right;
    else
      EXPECT_LE(x, left) << "over the words " << left << " to " << right;
  }
}

TEST_F(BattleMissionBarTest, MissionsOfOneFrameAreAnnouncedInTurnAndCountedInTheSave) {
  // Slot 0 was cleared in an earlier battle.
  MainModeBattle({11, 12, 13}, {0});
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleMissionBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->GetCentreWidth(), kBattleHudMissionCentreWidth);
  EXPECT_FLOAT_EQ(bar->GetEndWidth(), kBattleHudMissionEndWidth);
  Frames(3);
  EXPECT_EQ(bar->GetBarState(), kxUiBattleMissionBar::kBarIdle);
  EXPECT_EQ(bar->IsShown(), 0);

  duel_.GetJudge().NotifyScm("G0,G1", false);
  Frames(1);
  ASSERT_EQ(bar->GetBarState(), kxUiBattleMissionBar::kBarOpening);
  EXPECT_EQ(bar->GetAchieved(), (std::vector<std::pair<int32_t, int32_t>>{{11, 1}, {12, 2}}));
  EXPECT_EQ(bar->GetAnnounced(), std::vector<int32_t>{11});
  // The mission cleared before is announced but is not newly cleared.
  EXPECT_EQ(bar->GetNewlyCleared(), std::vector<int32_t>{12});
  EXPECT_EQ(Text(), "1. Win a round");
  EXPECT_EQ(Plays(kxUiBattleMissionBar::kOpenSound), 1);
  EXPECT_EQ(save_->GetAchievementCounter(30), 1);
  // Far fewer than 30 missions cleared: the thresholds stay.
  EXPECT_EQ(save_->GetAchievementCounter(31), 0);
  EXPECT_EQ(save_->GetAchievementCounter(32), 0);

  // It opens over five frames at 30 (ten at 60), then shows.
  Frames(9);
  EXPECT_EQ(bar->GetBarState(), kxUiBattleMissionBar::kBarOpening);
  EXPECT_LT(bar->GetWidth(), bar->GetTargetWidth());
  Frames(1);
  EXPECT_EQ(bar->GetBarState(), kxUiBattleMissionBar::kBarShowing);
  EXPECT_FLOAT_EQ(bar->GetWidth(), bar->GetTargetWidth());
  EXPECT_EQ(Plays(kxUiBattleMissionBar::kShownSound), 1);
  EXPECT_EQ(Visible(bar->GetPart(kxUiBattleMissionBar::kOkSignal)), 1);

  // The second waits until the first has closed.
  EXPECT_GT(RunUntilIdle(), 2 * 60);
  EXPECT_EQ(bar->IsShown(), 0);
  EXPECT_EQ(bar->GetAnnounced(), std::vector<int32_t>{11});
  Frames(1);
  EXPECT_EQ(bar->GetAnnounced(), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(Text(), "2. Land a throw");
  EXPECT_EQ(bar->IsShown(), 1);
  // The bar that opens again is drawn at full opacity.
  EXPECT_FLOAT_EQ(IsKindOf<kxUiClump>(bar->GetPart(kxUiBattleMissionBar::kBar))->GetAlpha(), 1.0f);
  EXPECT_EQ(save_->GetAchievementCounter(30), 2);
  EXPECT_EQ(bar->GetNewlyCleared(), std::vector<int32_t>{12});
  RunUntilIdle();
  Frames(5);
  EXPECT_EQ(bar->GetAnnounced().size(), 2u);
  EXPECT_EQ(Plays(kxUiBattleMissionBar::kOpenSound), 2);
}

TEST_F(BattleMissionBarTest, MissionStatisticsCountTheSavesClearedMissionsTowardTheThresholds) {
  // Ten panels of four missions on board 1; the save has `cleared` of them
  // achieved.
  testsupport::MainModeParamBuilder panels;
  for (int32_t p = 0; p < 10; ++p) {
    testsupport::MainModePanelRow row;
    row.panelId = "PANEL_S" + std::to_string(p);
    for (int32_t i = 0; i < 4; ++i) row.missionIds[i] = 100 + p * 10 + i;
    panels.Add(row);
  }
  const std::vector<uint8_t> payload = panels.Build();
  kxMainModeParam::Get()->LoadPayload(payload.data(), payload.size());
  struct Case {
    const char* name;
    int32_t cleared, newly;
    int32_t c31, c32;
  } const cases[] = {{"28 and 1", 28, 1, 0, 0}, {"29 and 1", 29, 1, 1, 0}, {"40 and 0", 40, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_.Reset();
    int32_t left = c.cleared;
    for (int32_t p = 0; p < 10; ++p)
      for (int32_t i = 0; i < 4 && left > 0; ++i, --left) kxMainModeFlags::SetMissionState(GetSaveData(), 0, p, i, 4);
    int32_t listed = 0;
    EXPECT_EQ(kxMainModeFlags::CountMissions(GetSaveData(), &listed), c.cleared);
    EXPECT_EQ(listed, 40);
    ReportMainModeProgress(c.newly);
    EXPECT_EQ(save_->GetAchievementCounter(30), 1);
    EXPECT_EQ(save_->GetAchievementCounter(31), c.c31);
    EXPECT_EQ(save_->GetAchievementCounter(32), c.c32);
  }
  // 50 reached; the counters stop at their maximum.
  save_->SetAchievementCounter(30, kxSaveData::kAchievementMax);
  ReportMainModeProgress(10);
  EXPECT_EQ(save_->GetAchievementCounter(30), kxSaveData::kAchievementMax);
  EXPECT_EQ(save_->GetAchievementCounter(32), 1);
}

TEST_F(BattleMissionBarTest, ATooWideTextIsScaledToFitAndScrollsOnceBeforeTheHold) {
  MainModeBattle({11, 13}, {});
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleMissionBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  kxUiScrollFontApp* text = bar->GetText();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->GetText(), nullptr);
  const float m = bar->GetMaxTextWidth();

  // A short one is shown at its size and never scrolls.
  duel_.GetJudge().NotifyScm("G0", false);
  Frames(1);
  const float unscaled = text->GetText()->GetCharWidth();
  EXPECT_LT(text->textWidth, m);
  EXPECT_FLOAT_EQ(bar->GetTargetWidth(), text->textWidth);
  const int shortFrames = RunUntilIdle();

  duel_.GetJudge().NotifyScm("G1", false);
  Frames(1);
  ASSERT_EQ(Text().substr(0, 6), "2. WWW");
  ASSERT_GT(text->textWidth, m);
  EXPECT_FLOAT_EQ(bar->GetTargetWidth(), m);
  EXPECT_FLOAT_EQ(text->areaWidth, m + kxUiBattleMissionBar::kScrollMargin);
  EXPECT_NEAR(text->GetText()->GetCharWidth(), unscaled * m / text->textWidth, 1e-4f);
  // It scrolls through once; then it stops and the two seconds begin.
  int scrolling = 0;
  while (text->speed != 0.0f && scrolling < 5000) {
    Frames(1);
    ++scrolling;
    ASSERT_NE(bar->GetBarState(), kxUiBattleMissionBar::kBarClosing);
  }
  ASSERT_EQ(text->speed, 0.0f);
  EXPECT_GE(text->GetScrollRatio(), 1.0f);
  int hold = 0;
  while (bar->GetBarState() == kxUiBattleMissionBar::kBarShowing && hold < 1000) {
    Frames(1);
    ++hold;
  }
  EXPECT_EQ(bar->GetBarState(), kxUiBattleMissionBar::kBarClosing);
  EXPECT_GT(scrolling, 0);
  EXPECT_GE(hold, 2 * 60 - 12);
  EXPECT_LE(hold, 2 * 60 + 2);
  // The whole took longer than the short text's.
  EXPECT_GT(scrolling + hold, shortFrames);
}

TEST_F(BattleMissionBarTest, OnlineMissionsShowTheirDifficultyAsStars) {
  testsupport::ScopedOnlineMissions missions;
  testsupport::OnlineMissionRow a;
  a.id = 4;
  a.slot = 2;
  a.target = 3;
  a.eventText = "HIT";
  testsupport::OnlineMissionRow b = a;
  b.id = 5;
  b.slot = 4;
  b.condition = 1;  // cleared only when the match is won
  missions.Load(testsupport::OnlineMissionParamBuilder().Add(a).Add(b));
  const auto setCount = [](int32_t id, uint8_t count) { kxOnlineMissionManager::Progress(id)->value0 = count; };
  g_duelMode = 6;
  duel_.GetDuelParam().SetMode(6);
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleMissionBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  setCount(4, 2);
  setCount(5, 3);
  Frames(2);
  EXPECT_EQ(bar->IsShown(), 0);
  setCount(4, 3);
  Frames(1);
  EXPECT_EQ(bar->GetAnnounced(), std::vector<int32_t>{4});
  EXPECT_EQ(Text(), "Mission cleared \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86\xE2\x98\x86");
  // No save statistics online.
  EXPECT_EQ(save_->GetAchievementCounter(30), 0);
  // The online bar gives no OK signal.
  RunUntilIdle();
  EXPECT_EQ(Visible(bar->GetPart(kxUiBattleMissionBar::kOkSignal)), 0);
  for (int32_t d = 0; d < 5; ++d) EXPECT_EQ(std::string(kxUiBattleMissionBar::StarsOf(d)).size(), 15u);
  EXPECT_STREQ(kxUiBattleMissionBar::StarsOf(9), kxUiBattleMissionBar::StarsOf(4));
}

}  // namespace

// ---- rush clash display

class BattleRushClashTest : public BattleHudExtrasTest {
 protected:
  using R = kxUiBattleRushCompare;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BattleHudExtrasTest::SetUp());
    for (const GameDataFile& f : BuildKeyIconFiles()) ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    for (const char* path : {R::kButtonFile, R::kLetteringFile, R::kKeyFile, "data/ui/duel/cutin/cutin_1qel.tgbin"})
      Load(path);
    kxGame::Get().owned.rushSpeedCompare = &contest_;
  }
  void TearDown() override {
    kxGame::Get().owned.rushSpeedCompare = nullptr;
    for (CodedFighter& f : fighters_) f.cpuControlled = 0;
    BattleHudExtrasTest::TearDown();
  }
  R* Display() { return kxUiBattleManager::GetRushDisplay(); }
  float OffsetX(int32_t part) {
    kxUiObject* p = Display()->GetPart(part);
    if (const kxUiAnm* anm = IsKindOf<kxUiAnm>(p)) return anm->GetOffset().x;
    if (const kxUiClump* clump = IsKindOf<kxUiClump>(p)) return clump->GetOffset().x;
    return NAN;
  }
  int32_t Shown(int32_t part) { return Visible(Display()->GetPart(part)); }
  // Opens the clash and runs until the prompts have come in.
  void OpenClash() {
    Display()->SetActive(1);
    for (int i = 0; i < 60 && (Display()->GetState() & R::kRunning) == 0; ++i) Frames(1);
    ASSERT_EQ(Display()->GetState(), R::kRunning);
  }
  std::string FollowedNode(int32_t part) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(Display()->GetPart(part));
    return anm != nullptr && anm->attachment != nullptr ? anm->attachment->nodeName.c_str() : "";
  }

  kxRushSpeedCompare contest_;
};

TEST_F(BattleRushClashTest, AgainstTheComputerOnePromptStandsInTheCentreWithTheHumansKey) {
  struct Case {
    const char* name;
    int32_t computerSide;
  } const cases[] = {{"side 1 computer", 1}, {"side 0 computer", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighters_[c.computerSide].cpuControlled = 1;
    ASSERT_NE(StartHud(), nullptr);
    ASSERT_NE(Display(), nullptr);
    const int32_t human = 1 - c.computerSide;
    OpenClash();
    EXPECT_EQ(Display()->IsBothHuman(), 0);
    EXPECT_EQ(Display()->GetShownSide(), human);
    EXPECT_EQ(Display()->GetPadIndex(c.computerSide), -1);
    EXPECT_EQ(Display()->GetPadIndex(human), human);
    for (int32_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      EXPECT_FLOAT_EQ(OffsetX(R::PromptPart(side, R::kPadPush)), 0.0f);
      EXPECT_FLOAT_EQ(OffsetX(R::kKeyGlyph0 + side), 0.0f);
      // Only the human's prompt is up, pushed in the pad look (no
      // keyboard here); the computer's effect is not drawn.
      const int32_t shown = side == human ? 1 : 0;
      EXPECT_EQ(Shown(R::PromptPart(side, R::kPadPush)), shown);
      EXPECT_EQ(Shown(R::PromptPart(side, R::kKeyPush)), 0);
      EXPECT_EQ(Shown(R::PromptPart(side, R::kPadIn)), 0);
      EXPECT_EQ(Shown(R::PromptPart(side, R::kPressEffect)), shown);
      EXPECT_EQ(Shown(R::kKeyGlyph0 + side), shown);
    }
    // The human's key cap shows the rush button of the human's pad.
    EXPECT_EQ(Display()->GetKeyPattern(human),
              manager_.padInput->GetKeyIconNumber(R::kRushButton, 0, 0, human, -1, 1, 1, nullptr));
    fighters_[c.computerSide].cpuControlled = 0;
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
  }
}

TEST_F(BattleRushClashTest, TwoHumansGetAPromptEach100FromTheCentreAndTheLayoutFlagSwapsTheBars) {
  struct Case {
    const char* name;
    int32_t facing;  // side 0's screen side
    float side0X;
    const char* bar0Node;
    int32_t mirrored;
  } const cases[] = {{"side 0 on the left", 1, -100.0f, "dmy_kelkel_1p_bar", 0},
                     {"side 0 on the right", 0, 100.0f, "dmy_kelkel_2p_bar", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(StartHud(), nullptr);
    // Side 0 turns away from side 1 (which faces side 1's default way) for
    // the right-hand layout.
    if (c.facing == 0) fighters_[0].FaceAwayFromPartner();
    ASSERT_EQ(fighters_[0].GetFacing(), c.facing);
    OpenClash();
    EXPECT_EQ(Display()->IsBothHuman(), 1);
    EXPECT_EQ(Display()->GetLayoutFlag(), c.facing);
    EXPECT_FLOAT_EQ(Display()->GetDirection(), c.facing == 1 ? 1.0f : -1.0f);
    for (int32_t side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      const float x = side == 0 ? c.side0X : -c.side0X;
      for (int32_t part : {R::kPadIn, R::kPadPush, R::kKeyIn, R::kKeyPush, R::kPressEffect})
        EXPECT_FLOAT_EQ(OffsetX(R::PromptPart(side, part)), x) << part;
      EXPECT_FLOAT_EQ(OffsetX(R::kKeyGlyph0 + side), x);
      // Both prompts are up, each in its side's device look.
      const bool keyboard = Display()->GetDeviceKind(side) == 1;
      EXPECT_EQ(Shown(R::PromptPart(side, R::kPadPush)), keyboard ? 0 : 1);
      EXPECT_EQ(Shown(R::PromptPart(side, R::kKeyPush)), keyboard ? 1 : 0);
      EXPECT_EQ(Shown(R::PromptPart(side, R::kPressEffect)), 1);
      EXPECT_EQ(Shown(R::kKeyGlyph0 + side), 1);
      EXPECT_EQ(Display()->GetPadIndex(side), side);
    }
    // The bars trade their ends; the fire and the spark mirror.
    EXPECT_EQ(FollowedNode(R::kBar0), c.bar0Node);
    EXPECT_EQ(FollowedNode(R::kBar1), c.facing == 1 ? "dmy_kelkel_2p_bar" : "dmy_kelkel_1p_bar");
    for (int32_t part : {R::kFire0, R::kFire1, R::kSpark})
      EXPECT_EQ(IsKindOf<kxUiAnm>(Display()->GetPart(part))->mirrorActive, c.mirrored) << part;

    // The shown balance follows the contest's by 0.8 of the way a frame,
    // and the fires meet there.
    const float before = Display()->GetBalance();
    contest_.balance = 0.75f;
    Frames(1);
    EXPECT_NEAR(Display()->GetBalance(), before + (0.75f - before) * 0.8f, 1e-5f);
    EXPECT_GT(Display()->GetBalance(), 0.69f);
    const float x = Display()->GetBalance(), d = Display()->GetDirection();
    const float fire0 = IsKindOf<kxUiAnm>(Display()->GetPart(R::kFire0))->GetMatrix().m[0][0];
    const float fire1 = IsKindOf<kxUiAnm>(Display()->GetPart(R::kFire1))->GetMatrix().m[0][0];
    EXPECT_NEAR(fire0, c.facing == 1 ? d * x : -d * (x - 1.0f), 1e-5f);
    EXPECT_NEAR(fire1, c.facing == 1 ? d * (x - 1.0f) : -d * x, 1e-5f);
    contest_.balance = 0.5f;
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
  }
}

TEST_F(BattleRushClashTest, PressesFlashTheSidesBarAndTheDecisionPlaysTheCutin) {
  ASSERT_NE(StartHud(), nullptr);
  // Before the clash runs a press flashes nothing.
  Display()->FlashPress(0);
  EXPECT_FALSE(Playing(Display()->GetPart(R::kBar0)));
  OpenClash();
  Display()->FlashPress(1);
  EXPECT_FALSE(Playing(Display()->GetPart(R::kBar0)));
  EXPECT_TRUE(Playing(Display()->GetPart(R::kBar1)));
  Frames(2);
  const int32_t t = Time(Display()->GetPart(R::kBar1));
  ASSERT_GT(t, 0);
  // A press while the flash runs does not restart it.
  Display()->FlashPress(1);
  EXPECT_EQ(Time(Display()->GetPart(R::kBar1)), t);

  // Both fighters have cut-in files: the decision shows both faces.
  ASSERT_NE(Display()->GetPart(R::kCutinFace0), nullptr);
  ASSERT_NE(Display()->GetPart(R::kCutinFace1), nullptr);
  Display()->ShowCutin(1);
  EXPECT_TRUE(Playing(Display()->GetPart(R::kCutin)));
  for (int32_t part : {R::kCutin, R::kCutinFace0, R::kCutinFace1}) EXPECT_EQ(Shown(part), 1) << part;
  Display()->ShowCutin(0);
  for (int32_t part : {R::kCutin, R::kCutinFace0, R::kCutinFace1}) EXPECT_EQ(Shown(part), 0) << part;
  EXPECT_EQ(Time(Display()->GetPart(R::kCutin)), 0);
}

TEST_F(BattleRushClashTest, AClashEndingBeforeTheGaugeOpenedPlaysItBackAndHidesEverything) {
  ASSERT_NE(StartHud(), nullptr);
  Display()->SetActive(1);
  Frames(3);
  kxUiAnm* gauge = IsKindOf<kxUiAnm>(Display()->GetPart(R::kGauge));
  ASSERT_NE(gauge, nullptr);
  const int32_t opened = gauge->GetTime();
  ASSERT_GT(opened, 0);
  ASSERT_LT(opened, R::kGaugeOpenTime);
  ASSERT_EQ(Display()->GetState(), R::kOpening);
  Display()->SetActive(0);
  EXPECT_EQ(Display()->GetState(), R::kClosing);
  // The gauge plays back to its start, then every part hides.
  Frames(1);
  EXPECT_LT(gauge->GetTime(), opened);
  int n = 0;
  while (Display()->GetState() != 0 && n < 30) {
    Frames(1);
    ++n;
  }
  EXPECT_EQ(Display()->GetState(), 0u);
  EXPECT_EQ(gauge->GetTime(), 0);
  for (int32_t i = 0; i < R::kPartCount; ++i) EXPECT_NE(Shown(i), 1) << i;
}

TEST_F(BattleRushClashTest, TheHudBuildsTheDisplayWithNothingOfItShownBeforeAClash) {
  // The display is the manager's child 3, where the contest finds it.
  ASSERT_NE(StartHud(), nullptr);
  EXPECT_EQ(kxUiBattleManager::Get()->GetChild(kxUiBattleManager::kRushDisplay), Display());
  EXPECT_EQ(Display()->GetPartCount(), R::kPartCount);
  // Nothing of it shows before a clash.
  for (int32_t part : {R::kKeyGlyph0, R::kKeyGlyph1, R::kFire0, R::kBar0, R::kLettering})
    EXPECT_EQ(Shown(part), 0) << part;
}

// A stage gimmick's banners show while the round plays, so beside the
// round's calls (a knock-out can come while "Get clear!" stands) and the
// mission's bar and its "OK": no banner of any stage's display covers one
// of them, nor another banner (one still plays when the next starts).
TEST(StageGimmickBannerPlaces, NoBannerCoversACallTheMissionBarOrTheOkSignal) {
  struct Box {
    std::string what;
    float x0, y0, x1, y1;
  };
  std::vector<Box> others;
  for (const BattleSignalRect& r : kBattleSignalRects) others.push_back({r.node, r.x0, r.y0, r.x1, r.y1});
  others.push_back({"mission OK", kPracticeOkX - kPracticeOkHalfWidth, kPracticeOkY - kPracticeOkHalfHeight,
                    kPracticeOkX + kPracticeOkHalfWidth, kPracticeOkY + kPracticeOkHalfHeight});
  // The mission bar with its end effects' height.
  others.push_back({"mission bar", kBattleHudMissionBarX - 300, kBattleHudMissionBarY - 20, kBattleHudMissionBarX + 300,
                    kBattleHudMissionBarY + 20});
  // The HUD's caption under the fighters.
  const float captionY = kBattleHudUnderY - kBattleHudCaptionLift;
  others.push_back({"HUD caption", kBattleHudUnderX - 120, captionY - 8, kBattleHudUnderX + 120, captionY + 8});
  for (int32_t n = 0; n < 4; ++n)
    others.push_back({"banner " + std::to_string(n + 1), kGimmickBannerRects[n].x0, kGimmickBannerRects[n].y0,
                      kGimmickBannerRects[n].x1, kGimmickBannerRects[n].y1});
  const auto overlap = [](const GimmickBannerRect& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  };
  for (int32_t row = 0; row < kxUiStageGimmickDisplay::kRowCount; ++row) {
    const kxUiStageGimmickDisplay::Row& r = kxUiStageGimmickDisplay::GetRowRecord(row);
    for (int32_t k = 0; k < r.partCount; ++k) {
      const std::string suffix = r.suffixes[k];
      SCOPED_TRACE(std::string(r.layout) + suffix);
      ASSERT_GE(suffix.size(), 5u);
      const int32_t place = suffix[4] - '1';
      ASSERT_TRUE(place >= 0 && place <= 3);
      const GimmickBannerRect& banner = kGimmickBannerRects[place];
      for (const Box& other : others) {
        if (other.what == "banner " + std::to_string(place + 1)) continue;
        EXPECT_FALSE(overlap(banner, other)) << "covers " << other.what;
      }
    }
  }
}
