// The gallery scene and its top menu over the generated gallery layouts,
// run as scenes inside the common menu frame: the cursor's wrap and edge
// hold with five or six bars, the pointer rows, the staff-roll mark turning
// from new to seen, the tips button over the guide's line, the way back
// through the automatic save.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "customizemenubuilder.h"
#include "gamedatafolder.h"
#include "testtempdir.h"
#include "gameservice/gameservice.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveutil.h"
#include <cstring>
#include "fightertablebuilder.h"
#include "gallerylayoutbuilder.h"
#include "cmnuibuilder.h"
#include "supportmenubuilder.h"
#include "galleryparambuilder.h"
#include "gateduifactory.h"
#include "menupadqueue.h"
#include "faketextureservices.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxtaskmanager.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/dictionary/kxscenegallerydictionary.h"
#include "mode/gallery/dictionary/kxuigallerydictionary.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/imageviewer/kxscenegalleryimageviewer.h"
#include "mode/gallery/imageviewer/kxuigalleryimageviewer.h"
#include "mode/gallery/kxscenegallery.h"
#include "mode/gallery/kxuigallery.h"
#include "mode/gallery/shop/kxgalleryshopselectbase.h"
#include "mode/customcard/kxuicardlist.h"
#include "mode/gallery/shop/kxscenegalleryshop.h"
#include "mode/gallery/shop/kxuigalleryshop.h"
#include "mode/gallery/shop/kxuigalleryshopcategoryselect.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "database/kxplayerparam.h"
#include "savedata/kxsavecollection.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiscrolltext.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuisprite.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuitransition.h"
#include <algorithm>
#include "mode/kxcmnmenumanager.h"
#include "middleware/mwfs.h"
#include "mode/tutorial/kxuitutorial.h"
#include "recordingpassops.h"
#include "movie/zokxcrisofdec2manager.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "soundtestbuilder.h"
#include "staffroll/kxscenestaffroll.h"
#include "staffroll/kxuistaffroll.h"
#include "staffrollbuilder.h"
#include "sys/kxmovie.h"
#include "app/scene/kxscenefactory.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/kxuiclassfactories.h"
#include "texture/zokxtextureidmanager.h"
#include "ui/kxuianm.h"
#include "animation/zokxanmbase.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "ui/kxuimanager.h"
#include "guidecharparambuilder.h"
#include "messagefilebuilder.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "tgbinloadsystem.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "wordtable.h"

namespace {

namespace gs = platform::gameservice;

constexpr uint32_t kGalleryOwnedNew = 0x20 | kItemUntouched;
constexpr uint32_t kGalleryTips = kxUiGallery::kTipsBit;

class GalleryScenes : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildSoundTestFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    const std::string areas = testsupport::PointerAreasXml();
    ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    save_ = std::make_unique<ScopedSaveRecord>();
    menus_ = new kxCmnMenuManager();
    kxGame::Get().owned.cmnMenuManager = menus_;
    // The mode select made the common menu the gallery runs in.
    menus_->ApplySceneAction(49);
    ASSERT_NE(kxCmnMenuManager::CurrentMenu(), nullptr);
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxGame::Get().owned.cmnMenuManager = nullptr;
    delete menus_;
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    save_.reset();
    UiWindowFixture::TearDown();
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  void Frame(uint32_t triggered = 0, uint32_t repeat = 0) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(repeat | triggered, 0, triggered, 0, repeat | triggered);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  template <class Done>
  bool RunUntil(Done done, int32_t limit = 300) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  kxSceneGallery* Gallery() {
    const int level = Scenes().FindSceneLevel(39);
    return level < 0 ? nullptr : dynamic_cast<kxSceneGallery*>(Scenes().GetSceneAt(level));
  }
  kxUiGallery* Menu() { return Gallery() != nullptr ? Gallery()->GetMenu() : nullptr; }
  int32_t Current() const { return kxFramework::Get().sceneManager->GetCurrentSceneId(); }
  // The guide's line has ended (it is sent away at once).
  static void SilenceGuide() {
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
      if (menu->GetGuide() != nullptr) menu->GetGuide()->Hide();
  }
  kxSaveItemEntry* StaffRoll() { return save_->Get().collection.GetPrologueEntry(0); }

  // Scene 39 entered, its menu taking input; the tutorial was seen.
  void OpenGallery() {
    SetTutorialShown(save_->Get().tutorial.shown, kxSceneGallery::kTutorialEntry, 1);
    Scenes().SceneChange(39);
    ASSERT_TRUE(RunUntil([&] {
      return Menu() != nullptr && Gallery()->GetState() == kxSceneGallery::kMenu && Menu()->IsInputEnabled();
    }));
  }
  // Where bar i of the pointer layout is.
  void HoverBar(int32_t i) {
    PointerFrame(testsupport::kGalleryBarX + 20.0f,
                 testsupport::kGalleryBarTop + testsupport::kGalleryBarPitch * static_cast<float>(i), 0);
  }

  std::unique_ptr<ScopedSaveRecord> save_;
  kxCmnMenuManager* menus_ = nullptr;
};

TEST_F(GalleryScenes, CursorWrapsOnAFreshPressOnlyOverFiveOrSixBars) {
  struct Case {
    const char* name;
    bool staffRoll;
    // Frames of (triggered, repeat).
    std::vector<std::pair<uint32_t, uint32_t>> frames;
    int32_t wantCursor;
  };
  constexpr uint32_t kUp = 0x10, kDown = 0x40;
  const Case cases[] = {
      {"a fresh up at item 0 goes to the last of five", false, {{kUp, kUp}}, 4},
      {"a fresh up at item 0 goes to the staff roll", true, {{kUp, kUp}}, 5},
      {"holding up at item 0 stays", false, {{0, kUp}, {0, kUp}}, 0},
      {"held down stops at the last of five",
       false,
       {{kDown, kDown}, {0, kDown}, {0, kDown}, {0, kDown}, {0, kDown}, {0, kDown}, {0, kDown}},
       4},
      {"a fresh down at the last goes to item 0", false, {{kUp, kUp}, {kDown, kDown}}, 0},
      {"held down with six reaches the staff roll",
       true,
       {{kDown, kDown}, {0, kDown}, {0, kDown}, {0, kDown}, {0, kDown}, {0, kDown}},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaffRoll()->state = c.staffRoll ? (0x40 | kItemUntouched) : kItemUntouched;
    ASSERT_NO_FATAL_FAILURE(OpenGallery());
    kxUiGallery* menu = Menu();
    EXPECT_EQ(menu->GetItemCount(), c.staffRoll ? 6 : 5);
    EXPECT_EQ(menu->GetPart(kxUiGallery::kBar0 + 5) != nullptr, c.staffRoll) << "the staff-roll bar";
    EXPECT_EQ(menu->GetPart(kxUiGallery::kLabel0 + 5) != nullptr, c.staffRoll);
    EXPECT_EQ(menu->GetPart(kxUiGallery::kNew0 + 5) != nullptr, c.staffRoll);
    for (const auto& [triggered, repeat] : c.frames) Frame(triggered, repeat);
    EXPECT_EQ(menu->GetCursor(), c.wantCursor);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

// Moves made while the gallery loads its menu's files (on a machine whose
// reads take frames, at ten frames a second) and while the menu comes in
// move its cursor once it takes input, in their order.
TEST_F(GalleryScenes, TheMovesMadeWhileTheMenuLoadsAndComesInMoveItsCursor) {
  SetTutorialShown(save_->Get().tutorial.shown, kxSceneGallery::kTutorialEntry, 1);
  system_->SetFrameRate(10);
  constexpr uint32_t kDown = 0x40;
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},     {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}}, {"a move while the menu comes in", {kLoadFrames + 2}},
      {"three moves three frames apart", {1, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxUiGallery::kClassName);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(39);
    padStep.Frame();
    ASSERT_EQ(Current(), 39);
    const auto takesInput = [&] {
      return Menu() != nullptr && Gallery()->GetState() == kxSceneGallery::kMenu && Menu()->IsInputEnabled();
    };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, takesInput, [&] { SilenceGuide(); });
    ASSERT_TRUE(takesInput());
    EXPECT_EQ(Menu()->GetCursor(), static_cast<int32_t>(c.downAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(GalleryScenes, PointerRowsBelowTheCountMoveTheCursorAndTheSixthNeedsTheStaffRoll) {
  for (const bool staffRoll : {false, true}) {
    SCOPED_TRACE(staffRoll ? "six bars" : "five bars");
    StaffRoll()->state = staffRoll ? (0x40 | kItemUntouched) : kItemUntouched;
    ASSERT_NO_FATAL_FAILURE(OpenGallery());
    HoverBar(3);
    Frame();
    EXPECT_EQ(Menu()->GetCursor(), 3);
    sound_.played.clear();
    HoverBar(5);
    Frame();
    EXPECT_EQ(Menu()->GetCursor(), staffRoll ? 5 : 3);
    EXPECT_EQ(sound_.played.empty(), !staffRoll) << "the cursor tone only for a move";
    PointerFrame(5.0f, 5.0f, 0);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(GalleryScenes, TheStaffRollMarkTurnsSeenWhenTheCursorLeavesOrTheMenuClosesOnIt) {
  for (const bool byClosing : {false, true}) {
    SCOPED_TRACE(byClosing ? "closing on the bar" : "leaving the bar");
    StaffRoll()->state = kGalleryOwnedNew;
    ASSERT_NO_FATAL_FAILURE(OpenGallery());
    EXPECT_TRUE(Menu()->IsNewIconShown(5));
    Frame(0x10, 0x10);
    ASSERT_EQ(Menu()->GetCursor(), 5);
    EXPECT_TRUE(Menu()->IsNewIconShown(5)) << "landing on the bar keeps the mark";
    EXPECT_EQ(StaffRoll()->state, kGalleryOwnedNew);
    if (byClosing) {
      Frame(kCancel);
      ASSERT_TRUE(RunUntil([&] {
        SilenceGuide();
        return Menu() == nullptr || Menu()->IsClosed();
      }));
    } else {
      Frame(0x40, 0x40);
      EXPECT_EQ(Menu()->GetCursor(), 0);
    }
    EXPECT_EQ(StaffRoll()->state, 0x40 | kItemUntouched) << "owned and seen";
    if (Menu() != nullptr) {
      EXPECT_FALSE(Menu()->IsNewIconShown(5));
    }
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

// A scene opened above the gallery that stays until the test pops it.
class GalleryAboveScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

TEST_F(GalleryScenes, TheStaffRollFadesOutHidesTheFrameAndGetsItBackOnReturn) {
  testsupport::RegisterTestScene(81, &CreateScene<GalleryAboveScene>, "kxSceneStaffRoll");
  kxUiFade fade;
  fade.Init();
  kxFramework::Get().fade = &fade;
  StaffRoll()->state = 0x40 | kItemUntouched;
  ASSERT_NO_FATAL_FAILURE(OpenGallery());
  Frame(0x10, 0x10);
  ASSERT_EQ(Menu()->GetCursor(), 5);
  Frame(kDecide);
  int32_t frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    fade.Update();
    ++frames;
    return Current() == 81;
  }));
  // 750 units (a quarter second) at 60 frames a second, after the bar's
  // decision flash and the menu's closing.
  EXPECT_TRUE(fade.IsCovered());
  EXPECT_GE(frames, 15);
  kxUiCmnMenu* frame = kxCmnMenuManager::CurrentMenu();
  EXPECT_EQ(frame->shown, 0) << "the menu frame is hidden for the roll";
  EXPECT_TRUE(kxSceneGallery::IsFrameHiddenForStaffRoll());
  Scenes().ScenePop();
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return Gallery()->GetState() == kxSceneGallery::kMenu && Menu()->IsInputEnabled();
  }));
  EXPECT_EQ(frame->shown, 1);
  EXPECT_FALSE(kxSceneGallery::IsFrameHiddenForStaffRoll());
  EXPECT_TRUE(fade.IsClear()) << "the menu clears the fade";
  EXPECT_EQ(Menu()->GetCursor(), 5) << "the menu reopens on the staff roll";
  kxFramework::Get().fade = nullptr;
}

// Each bar's label names the screen the bar opens (the label and the
// description come from one row of the menu's item table).
TEST(GalleryMenuLabels, EachBarNamesTheScreenItOpens) {
  const std::pair<int32_t, const char*> screens[] = {{43, "Shop"},       {40, "Character Viewer"}, {42, "Image Viewer"},
                                                     {44, "Sound Test"}, {41, "Dictionary"},       {81, "Staff Roll"}};
  for (const kxUiGallery::Item& item : kxUiGallery::kItems) {
    SCOPED_TRACE(item.label);
    const testsupport::UiWords* words = testsupport::FindUiWords(item.label);
    ASSERT_NE(words, nullptr);
    const char* want = nullptr;
    for (const auto& [scene, name] : screens)
      if (scene == item.scene) want = name;
    EXPECT_EQ(words->english, want != nullptr ? want : "?");
  }
}

// The screen a bar opens stands over a closed menu: closing plays the bars'
// carrier back to where the bars are off the screen's left edge and sends
// the mascot off its right edge, and reopening brings both back.
TEST_F(GalleryScenes, AScreenItOpensStandsOverNoneOfItsBarsOrItsMascot) {
  testsupport::RegisterTestScene(44, &CreateScene<GalleryAboveScene>, "kxSceneGallerySoundTest");
  ASSERT_NO_FATAL_FAILURE(OpenGallery());
  // Where a part's node stands: the bars hang on the carrier's nodes.
  auto nodeX = [&](int32_t part, const std::string& node) {
    zokxMatrix44 world;
    kxUiAnm* anm = IsKindOf<kxUiAnm>(Menu()->GetPart(part));
    return anm != nullptr && anm->GetNodeWorldMatrix(&world, zokxChunkKey::Make(node.c_str())) != 0 ? world.m[0][3]
                                                                                                    : 0.0f;
  };
  auto x = [&](int32_t bar) {
    return nodeX(kxUiGallery::kTopIn, "dmy_gallery_top_bar0" + std::to_string(bar - kxUiGallery::kBar0));
  };
  auto mascotX = [&](int32_t part) { return nodeX(part, "root"); };
  for (int32_t bar = 0; bar < Menu()->GetItemCount(); ++bar)
    EXPECT_NEAR(x(kxUiGallery::kBar0 + bar), testsupport::kGalleryBarX, 1.0f) << "open, bar " << bar;
  for (int32_t frame = 0; frame < 3; ++frame) Frame(0x40, 0x40);
  ASSERT_EQ(Menu()->GetCursor(), 3);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return Current() == 44;
  }));
  EXPECT_EQ(Menu()->GetState(), kxUiCmnBase::kCmnClosed);
  for (int32_t bar = 0; bar < Menu()->GetItemCount(); ++bar)
    EXPECT_LT(x(kxUiGallery::kBar0 + bar), -500.0f) << "closed, bar " << bar;
  EXPECT_GT(mascotX(kxUiGallery::kCharOut), 1280.0f) << "the mascot's exit ends off the screen";
  Scenes().ScenePop();
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return Gallery()->GetState() == kxSceneGallery::kMenu && Menu()->IsInputEnabled();
  }));
  for (int32_t bar = 0; bar < Menu()->GetItemCount(); ++bar)
    EXPECT_NEAR(x(kxUiGallery::kBar0 + bar), testsupport::kGalleryBarX, 1.0f) << "reopened, bar " << bar;
}

TEST_F(GalleryScenes, BackRunsTheAutomaticSaveBeforeTheGalleryIsPopped) {
  ASSERT_NO_FATAL_FAILURE(OpenGallery());
  Frame(kCancel);
  bool saved = false;
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    if (Current() == 2) {
      saved = true;
      EXPECT_GE(Scenes().FindSceneLevel(39), 0) << "the gallery waits below the save";
    }
    return Scenes().FindSceneLevel(39) < 0;
  }));
  EXPECT_TRUE(saved);
}

TEST_F(GalleryScenes, TipsDuringTheGuidesLineShowTheTutorialOverTheOpenMenuWithoutAGreeting) {
  ASSERT_NO_FATAL_FAILURE(OpenGallery());
  kxUiGuide* guide = kxCmnMenuManager::CurrentMenu()->GetGuide();
  ASSERT_NE(guide, nullptr);
  // Another line asked for, so a greeting after the tips would show.
  guide->SetLine(0x1234u, 0);
  Frame(kGalleryTips);
  ASSERT_TRUE(RunUntil([&] { return Gallery()->GetTutorial() != nullptr; }, 5));
  EXPECT_EQ(Gallery()->GetState(), kxSceneGallery::kTutorial);
  EXPECT_EQ(Menu()->GetState(), kxUiCmnBase::kCmnOpen) << "the menu stays open under the window";
  kxUiTutorial* tutorial = Gallery()->GetTutorial();
  ASSERT_TRUE(RunUntil([&] { return tutorial->GetState() == kxUiCmnBase::kCmnOpen; }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Gallery()->GetState() == kxSceneGallery::kMenu; }));
  EXPECT_EQ(Gallery()->GetTutorial(), nullptr);
  EXPECT_NE(guide->GetLastKey(), kxSceneGallery::kGuideGreeting) << "no greeting after tips";
  EXPECT_TRUE(Menu()->IsInputEnabled());
  EXPECT_FALSE(Menu()->IsTipsRequested());
}

TEST_F(GalleryScenes, FirstVisitShowsTheTutorialOnceThenGreets) {
  Scenes().SceneChange(39);
  ASSERT_TRUE(RunUntil([&] {
    return Gallery() != nullptr && Gallery()->GetTutorial() != nullptr &&
           Gallery()->GetTutorial()->GetState() == kxUiCmnBase::kCmnOpen;
  }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Gallery()->GetState() == kxSceneGallery::kMenu && Menu()->IsInputEnabled(); }));
  EXPECT_TRUE(IsTutorialShown(save_->Get().tutorial.shown, kxSceneGallery::kTutorialEntry));
  EXPECT_EQ(kxCmnMenuManager::CurrentMenu()->GetGuide()->GetLastKey(), kxSceneGallery::kGuideGreeting);
}

// ---- the staff roll

// The gallery with the real staff roll over the generated credits and
// movie: the movie manager reads the test's folder and makes its frame
// textures through recorded texture services; its draws go to recorded
// layer passes.
class GalleryStaffRoll : public GalleryScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GalleryScenes::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildStaffRollFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    ASSERT_EQ(mwfs::CreateBinder(&binder_), mwfs::kOk);
    int32_t size = 0;
    const char* folder = sys_.Dir().path().c_str();
    ASSERT_EQ(mwfs::GetDirectoryBindWorkSize(binder_, folder, &size), mwfs::kOk);
    bindWork_.resize(static_cast<size_t>(size));
    ASSERT_EQ(mwfs::BindDirectory(binder_, folder, bindWork_.data(), size, &bindId_), mwfs::kOk);
    if (zokxTextureIdManager::Get() == nullptr) {
      zokxTextureIdManager::Create(8);
      ownsTextureIds_ = true;
    }
    zokxCriSofdec2Manager::Create();
    zokxCriSofdec2Manager::Get()->SetBinder(binder_);
    kxGame::InstallStaffRollMovieCalls();
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxGame::RemoveStaffRollMovieCalls();
    kxGetMovieState() = kxMovieState{};
    zokxCriSofdec2Manager::Destroy();
    if (ownsTextureIds_) zokxTextureIdManager::Destroy();
    mwfs::Unbind(bindId_);
    mwfs::DestroyBinder(binder_);
    GalleryScenes::TearDown();
  }
  kxStateStaffRoll* Roll() {
    const int level = Scenes().FindSceneLevel(kxSceneStaffRoll::kSceneId);
    auto* scene = level < 0 ? nullptr : dynamic_cast<kxSceneStaffRoll*>(Scenes().GetSceneAt(level));
    return scene != nullptr ? scene->GetState() : nullptr;
  }
  // Where the first credit line is drawn this frame.
  float FirstLineY() { return Roll()->ui->GetLines().front()->y + Roll()->ui->GetScrollY(); }

  std::vector<uint8_t> bindWork_;
  mwfs::Binder* binder_ = nullptr;
  mwfs::BindId bindId_ = 0;
  testsupport::FakeTextureServices textures_;
  bool ownsTextureIds_ = false;
};

TEST_F(GalleryStaffRoll, ItsRowEntersTheRollWhoseCreditsRiseWhileTheMovieIsDrawn) {
  StaffRoll()->state = 0x40 | kItemUntouched;
  ASSERT_NO_FATAL_FAILURE(OpenGallery());
  Frame(0x10, 0x10);
  ASSERT_EQ(Menu()->GetCursor(), 5);
  Frame(kDecide);
  // The credits load on the load threads: each frame waits for them.
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    EXPECT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    return Roll() != nullptr && Roll()->GetState() == kxStateStaffRoll::kExec;
  }));
  EXPECT_GE(Scenes().FindSceneLevel(39), 0) << "the gallery stays under the roll";
  ASSERT_NE(Roll()->ui, nullptr);
  ASSERT_FALSE(Roll()->ui->GetLines().empty());
  Frame();
  ASSERT_NE(zokxCriSofdec2Manager::Get()->GetPlayer(), nullptr) << "the staff-roll movie plays";
  const float before = FirstLineY();
  // The movie draws over the frame's target through the layer passes.
  testsupport::RecordingPassOps passes;
  const uint32_t drawn = zokxCriSofdec2Manager::Get()->GetDrawCount();
  for (int32_t i = 0; i < 60; ++i) Frame();
  // A second of the 300-second roll over the credits and a screen.
  const float rise = (Roll()->ui->GetTotalHeight() + kxUiStaffRoll::kScreenHeight) / 300.0f;
  EXPECT_GT(rise, 0.0f);
  EXPECT_NEAR(before - FirstLineY(), rise, 0.5f) << "the credits move up";
  bool anyShown = false;
  for (const kxStaffRollLine* line : Roll()->ui->GetLines()) anyShown = anyShown || line->visible != 0;
  EXPECT_TRUE(anyShown);
  EXPECT_GE(zokxCriSofdec2Manager::Get()->GetDrawCount(), drawn + 30) << "the movie is drawn frame after frame";
}

// ---- the dictionary

// The patterns of every model of a key-cap animation; empty without models.
std::vector<uint32_t> GalleryKeyPatterns(const kxUiAnm* anm) {
  std::vector<uint32_t> patterns;
  if (anm == nullptr || anm->GetPlayer() == nullptr) return patterns;
  for (const zokxAnmEntry& entry : anm->GetPlayer()->entries)
    if (entry.clump != nullptr) entry.clump->ForEachModel([&](const zokxModel* m) { patterns.push_back(m->pattern); });
  return patterns;
}

// The caps of logical buttons 5 and 4 for the controller in use (two
// different caps).
std::pair<uint32_t, uint32_t> GalleryShoulderCaps() {
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui == nullptr) return {0, 0};
  return {static_cast<uint32_t>(ui->GetKeyIconNumber(5, 0, 1, -1, -1, 1, 0, nullptr)),
          static_cast<uint32_t>(ui->GetKeyIconNumber(4, 0, 1, -1, -1, 1, 0, nullptr))};
}

// A dictionary entry of the test's table: its categories and save word.
struct GalleryDicEntry {
  const char* name;
  std::vector<int32_t> categories;
  uint32_t state;
};

constexpr uint32_t kGalleryOwnedSeen = 0x40 | kItemUntouched;

class GalleryDictionary : public GalleryScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GalleryScenes::SetUp());
    kxDictionaryParam::Create();
  }
  void TearDown() override {
    GalleryScenes::TearDown();
    kxDictionaryParam::Destroy();
  }
  // The table (save item i for the i-th entry) and the words.
  void Install(const std::vector<GalleryDicEntry>& entries) {
    testsupport::DictionaryParamBuilder table;
    for (size_t i = 0; i < entries.size(); ++i) {
      testsupport::DictionaryRow row;
      row.name = entries[i].name;
      row.titleTextId = std::string("title_") + entries[i].name;
      row.bodyTextId = std::string("body_") + entries[i].name;
      for (int32_t k : entries[i].categories) row.categories[k] = 1;
      row.info.id = static_cast<int32_t>(i);
      table.Add(row);
    }
    payload_ = table.Build();
    GetDictionaryParam()->LoadPayload(payload_.data(), payload_.size());
    for (size_t i = 0; i < entries.size(); ++i)
      save_->Get().collection.GetDictionaryEntry(static_cast<int32_t>(i))->state = entries[i].state;
  }
  uint32_t Word(int32_t i) { return save_->Get().collection.GetDictionaryEntry(i)->state; }
  kxUiGalleryDictionary* Screen() {
    const int level = Scenes().FindSceneLevel(41);
    auto* scene = level < 0 ? nullptr : dynamic_cast<kxSceneGalleryDictionary*>(Scenes().GetSceneAt(level));
    return scene != nullptr ? scene->GetScreen() : nullptr;
  }
  void OpenDictionary() {
    Scenes().SceneChange(41);
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->GetState() == kxUiCmnBase::kCmnOpen; }));
  }

  std::vector<uint8_t> payload_;
  std::vector<uint8_t> titlePayload_;
};

TEST_F(GalleryDictionary, AnEntryInTwoCategoriesKeepsBothTabMarksUntilItIsLeftInEither) {
  // Category 0 lists {b, a}, category 2 {a, c}.
  for (const bool leftInSecond : {false, true}) {
    SCOPED_TRACE(leftInSecond ? "left in category 2" : "left in category 0");
    Install({{"b", {0}, kGalleryOwnedSeen}, {"a", {0, 2}, kGalleryOwnedNew}, {"c", {2}, kGalleryOwnedSeen}});
    ASSERT_NO_FATAL_FAILURE(OpenDictionary());
    kxUiGalleryDictionary* screen = Screen();
    EXPECT_EQ(screen->GetNonEmptyCount(), 2);
    Frame();
    EXPECT_TRUE(screen->IsTabNewShown(0));
    EXPECT_TRUE(screen->IsTabNewShown(2));
    EXPECT_FALSE(screen->IsTabNewShown(1));
    EXPECT_FALSE(screen->IsRowNewShown(0)) << "b is not new";
    EXPECT_TRUE(screen->IsRowNewShown(1));
    if (leftInSecond) {
      Frame(kxUiGalleryDictionary::kNextCategoryBit);
      ASSERT_EQ(screen->GetCategory(), 2) << "the empty category 1 is skipped";
      EXPECT_EQ(Word(0), kGalleryOwnedSeen) << "leaving b changes nothing";
    } else {
      Frame(kDown, kDown);
    }
    ASSERT_EQ(screen->GetCurrentEntry()->name, "a");
    Frame();
    EXPECT_EQ(Word(1), kGalleryOwnedNew) << "landing on it keeps the mark";
    EXPECT_TRUE(screen->IsTabNewShown(0));
    Frame(kDown, kDown);
    EXPECT_EQ(Word(1), kGalleryOwnedSeen);
    Frame();
    EXPECT_FALSE(screen->IsTabNewShown(0));
    EXPECT_FALSE(screen->IsTabNewShown(2));
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(GalleryDictionary, StepsSkipEmptyCategoriesAndReturnEvenWhenAllAreEmpty) {
  struct Case {
    const char* name;
    std::vector<GalleryDicEntry> entries;
    std::vector<uint32_t> presses;
    int32_t wantCategory;
  };
  const Case cases[] = {
      {"one category: next reaches it", {{"a", {4}, kGalleryOwnedSeen}}, {0x800}, 4},
      {"one category: next again stays", {{"a", {4}, kGalleryOwnedSeen}}, {0x800, 0x800}, 4},
      {"one category: previous stays", {{"a", {4}, kGalleryOwnedSeen}}, {0x800, 0x400}, 4},
      {"previous from 0 wraps to the last listed",
       {{"a", {0}, kGalleryOwnedSeen}, {"b", {7}, kGalleryOwnedSeen}},
       {0x400},
       7},
      {"nothing unlocked: the category stays", {{"a", {3}, kItemUntouched}}, {0x800, 0x400}, 0},
      {"an empty table: the category stays", {}, {0x800}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.entries);
    ASSERT_NO_FATAL_FAILURE(OpenDictionary());
    kxUiGalleryDictionary* screen = Screen();
    for (uint32_t press : c.presses) Frame(press);
    EXPECT_EQ(screen->GetCategory(), c.wantCategory);
    if (screen->GetNonEmptyCount() == 0) {
      EXPECT_EQ(screen->GetCurrentEntry(), nullptr);
      EXPECT_EQ(screen->GetTitleString(), "");
      EXPECT_EQ(screen->GetBodyString(), "");
    }
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(GalleryDictionary, CancelClearsTheMarkUnderTheCursorAndPopsBack) {
  Install({{"a", {1}, kGalleryOwnedNew}, {"b", {1}, kGalleryOwnedNew}});
  ASSERT_NO_FATAL_FAILURE(OpenDictionary());
  Frame(kxUiGalleryDictionary::kNextCategoryBit);
  ASSERT_EQ(Screen()->GetCategory(), 1);
  EXPECT_EQ(Word(0), kGalleryOwnedNew);
  Frame(kCancel);
  EXPECT_EQ(Word(0), kGalleryOwnedSeen);
  EXPECT_EQ(Word(1), kGalleryOwnedNew) << "only the entry under the cursor";
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return Scenes().FindSceneLevel(41) < 0;
  }));
}

TEST_F(GalleryDictionary, OnlyTheCursorsRowScrollsAWideTitleAndARowItLeavesStartsAgain) {
  std::string wide;
  while (wide.size() < 160) wide += "a dictionary title far wider than its row ";
  std::vector<testsupport::MessageRecordSpec> records;
  for (const auto& [id, text] :
       std::vector<std::pair<const char*, std::string>>{{"title_a", wide}, {"title_b", wide}, {"title_c", "Short"}}) {
    testsupport::MessageRecordSpec r;
    r.id = id;
    r.text = text;
    records.push_back(r);
  }
  titlePayload_ = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("dicTitles"), "dicTitles", -1, titlePayload_.data(),
                            static_cast<uint32_t>(titlePayload_.size()));
  Install({{"a", {0}, kGalleryOwnedSeen}, {"b", {0}, kGalleryOwnedSeen}, {"c", {0}, kGalleryOwnedSeen}});
  ASSERT_NO_FATAL_FAILURE(OpenDictionary());
  kxUiGalleryDictionary* screen = Screen();
  kxUiScrollFontApp* rows[3] = {screen->GetRowText(0), screen->GetRowText(1), screen->GetRowText(2)};
  for (kxUiScrollFontApp* row : rows) ASSERT_NE(row, nullptr);
  // Past the start delay: 3,500 units at 100 a frame.
  for (int32_t i = 0; i < 80; ++i) Frame();
  EXPECT_STREQ(rows[0]->string.c_str(), wide.c_str());
  ASSERT_GT(rows[0]->textWidth, rows[0]->areaWidth);
  EXPECT_GT(rows[0]->firstGlyph, 0) << "the cursor's row scrolls";
  EXPECT_EQ(rows[1]->firstGlyph, 0) << "a row off the cursor stands still";
  EXPECT_FLOAT_EQ(rows[1]->offset, 0.0f);
  EXPECT_EQ(rows[2]->firstGlyph, 0) << "a title that fits stands still";
  EXPECT_EQ(rows[0]->shown, 1);
  EXPECT_EQ(screen->GetRowText(3)->shown, 0) << "no fourth entry";
  Frame(kDown, kDown);
  ASSERT_EQ(screen->GetCursor().cursor, 1);
  Frame();
  EXPECT_EQ(rows[0]->firstGlyph, 0) << "the row left goes back to its start";
  EXPECT_FLOAT_EQ(rows[0]->offset, 0.0f);
  for (int32_t i = 0; i < 80; ++i) Frame();
  EXPECT_EQ(rows[0]->firstGlyph, 0);
  EXPECT_GT(rows[1]->firstGlyph, 0) << "the new cursor row scrolls";
}

// Moves made while the dictionary loads and opens its screen, at ten frames
// a second, move its cursor once it takes input, in their order.
TEST_F(GalleryDictionary, TheMovesMadeWhileTheScreenLoadsAndComesInMoveItsCursor) {
  Install({{"a", {0}, kGalleryOwnedSeen},
           {"b", {0}, kGalleryOwnedSeen},
           {"c", {0}, kGalleryOwnedSeen},
           {"d", {0}, kGalleryOwnedSeen},
           {"e", {0}, kGalleryOwnedSeen}});
  system_->SetFrameRate(10);
  constexpr uint32_t kDown = 0x40;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},
      {"a move as the screen is made", {1}},
      {"a move as it is asked to open", {2}},
      {"three moves a frame apart", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(41);
    padStep.Frame();
    ASSERT_EQ(Current(), 41);
    const auto takesInput = [&] { return Screen() != nullptr && Screen()->IsInputEnabled(); };
    int32_t open = 0;
    for (int32_t t = 0; t < 300 && (t <= c.downAt.back() || open < 10); ++t) {
      SilenceGuide();
      const bool down = std::find(c.downAt.begin(), c.downAt.end(), t) != c.downAt.end();
      if (down) {
        ASSERT_FALSE(takesInput()) << "the move comes before the screen takes input";
      }
      padStep.Frame(down ? kDown : 0);
      if (takesInput()) ++open;
    }
    ASSERT_TRUE(takesInput());
    EXPECT_EQ(Screen()->GetCursor().cursor, static_cast<int32_t>(c.downAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(GalleryDictionary, ThePointerOverARowMovesTheCursorAndTheBarFollowsTheWindow) {
  std::vector<GalleryDicEntry> entries;
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
    entries.push_back({name, {0}, kGalleryOwnedSeen});
  Install(entries);
  ASSERT_NO_FATAL_FAILURE(OpenDictionary());
  kxUiGalleryDictionary* screen = Screen();
  const kxUiScrollBarApp* bar = screen->GetControls().GetScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(screen->GetControls().IsScrollBarShown());
  EXPECT_FLOAT_EQ(bar->total, 9.0f);
  ASSERT_TRUE(screen->GetControls().HasPointerRows());
  // Row r's centre: the list's top, half a pitch down, then r pitches.
  const float pitch = 26.0f + kxUiGalleryDictionary::kRowGap;
  const auto rowY = [&](int32_t r) { return kxUiGalleryDictionary::kListY + pitch * (static_cast<float>(r) + 0.5f); };
  sound_.played.clear();
  PointerFrame(kxUiGalleryDictionary::kListX + 20.0f, rowY(3), 0);
  Frame();
  EXPECT_EQ(screen->GetCursor().cursor, 3);
  EXPECT_FALSE(sound_.played.empty()) << "the cursor tone for the pointer's move";
  ASSERT_EQ(screen->GetCurrentEntry()->name, "d");
  // The pad takes the cursor below the window: the bar shows its first row.
  PointerFrame(5.0f, 5.0f, 0);
  for (int32_t n = 0; n < 5; ++n) Frame(kDown, kDown);
  ASSERT_EQ(screen->GetCursor().cursor, 8);
  Frame();
  EXPECT_FLOAT_EQ(bar->position, static_cast<float>(screen->GetCursor().FirstVisible()));
  EXPECT_GT(bar->position, 0.0f);
  Scenes().ScenePopAll();
  Scenes().Update();
}

TEST_F(GalleryDictionary, ABodyDeeperThanItsBoxShrinksToTheSmallGlyphs) {
  std::string deep;
  for (int32_t line = 0; line < 14; ++line) deep += "A line of the entry's body\n";
  std::vector<testsupport::MessageRecordSpec> records;
  for (const auto& [id, text] :
       std::vector<std::pair<const char*, std::string>>{{"body_a", "Short"}, {"body_b", deep}}) {
    testsupport::MessageRecordSpec r;
    r.id = id;
    r.text = text;
    records.push_back(r);
  }
  titlePayload_ = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("dicBodies"), "dicBodies", -1, titlePayload_.data(),
                            static_cast<uint32_t>(titlePayload_.size()));
  Install({{"a", {0}, kGalleryOwnedSeen}, {"b", {0}, kGalleryOwnedSeen}});
  ASSERT_NO_FATAL_FAILURE(OpenDictionary());
  kxUiGalleryDictionary* screen = Screen();
  kxUiFontApp* body = screen->GetBodyText();
  ASSERT_NE(body, nullptr);
  // The glyph height as drawn, of the short body and then of the deep one.
  float drawn[2] = {};
  for (int32_t i = 0; i < 2; ++i) {
    Frame();
    ASSERT_EQ(screen->GetCurrentEntry()->name, i == 0 ? "a" : "b");
    drawn[i] = body->GetCharHeight();
    if (i == 0) Frame(kDown, kDown);
  }
  EXPECT_FLOAT_EQ(drawn[1] / drawn[0], kxUiGalleryDictionary::kBodySmallGlyph / kxUiGalleryDictionary::kBodyGlyph);
  // Back on the short body: the large glyphs again.
  Frame(kUp, kUp);
  Frame();
  ASSERT_EQ(screen->GetCurrentEntry()->name, "a");
  EXPECT_FLOAT_EQ(body->GetCharHeight(), drawn[0]);
}

TEST_F(GalleryDictionary, TheCategoryKeysShowTheControllersButtonsFiveAndFour) {
  Install({{"a", {0}, kGalleryOwnedSeen}});
  ASSERT_NO_FATAL_FAILURE(OpenDictionary());
  Frame();
  const auto [lb, rb] = GalleryShoulderCaps();
  ASSERT_NE(lb, rb);
  for (const auto& [part, cap] : {std::pair{15, lb}, std::pair{17, lb}, std::pair{16, rb}, std::pair{18, rb}}) {
    SCOPED_TRACE(part);
    const std::vector<uint32_t> patterns = GalleryKeyPatterns(Screen()->Part(part));
    ASSERT_FALSE(patterns.empty());
    for (uint32_t p : patterns) EXPECT_EQ(p, cap);
  }
}

// ---- the image viewer

constexpr uint32_t kGalleryArtInShop = 0x2 | kItemUntouched;

class GalleryImages : public GalleryScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GalleryScenes::SetUp());
    kxGalleryParam::Create();
  }
  void TearDown() override {
    GalleryScenes::TearDown();
    kxGalleryParam::Destroy();
  }
  static constexpr const char* kImageFile = "data/ui/gallery/art/gallery_art_image.tgbin";
  // Arts "A0", "A1", ... (save item i) with these words, their pictures
  // written.
  void Install(const std::vector<uint32_t>& words) {
    std::vector<std::string> names;
    testsupport::GalleryArtParamBuilder table;
    for (size_t i = 0; i < words.size(); ++i) {
      names.push_back("A" + std::to_string(i));
      testsupport::GalleryArtRow row;
      row.name = names.back();
      row.thumbnailFile = "data/ui/gallery/art/gallery_art_thumb.tgbin";
      row.thumbnailSprite = "thumb_" + names.back();
      row.imageFile = kImageFile;
      row.imageSprite = "image_" + names.back();
      row.info.id = static_cast<int32_t>(i);
      table.Add(row);
    }
    for (const testsupport::GameDataFile& file : testsupport::BuildGalleryArtFiles(names))
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    payload_ = table.Build();
    GetGalleryParam()->LoadPayload(payload_.data(), payload_.size());
    for (size_t i = 0; i < words.size(); ++i)
      save_->Get().collection.GetGalleryArtEntry(static_cast<int32_t>(i))->state = words[i];
  }
  uint32_t Word(int32_t i) { return save_->Get().collection.GetGalleryArtEntry(i)->state; }
  kxUiGalleryImageViewer* Screen() {
    const int level = Scenes().FindSceneLevel(42);
    auto* scene = level < 0 ? nullptr : dynamic_cast<kxSceneGalleryImageViewer*>(Scenes().GetSceneAt(level));
    return scene != nullptr ? scene->GetScreen() : nullptr;
  }
  void OpenViewer() {
    Scenes().SceneChange(42);
    Frame();
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->GetState() == kxUiCmnBase::kCmnOpen; }));
  }
  // The requested full image has loaded and shows.
  bool ImageShown(kxUiGalleryImageViewer* screen) {
    if (testsupport::TgbinLoadSystem::WaitDone(kImageFile) != 2u) return false;
    return RunUntil([&] { return screen->GetImageState() == kxUiGalleryImageViewer::kImageIdle; });
  }
  void Leave() {
    Scenes().ScenePopAll();
    Scenes().Update();
  }

  std::vector<uint8_t> payload_, textPayload_;
};

TEST_F(GalleryImages, PagesOfFifteenAndTheLastPagesUsableGrid) {
  constexpr uint32_t kRight = 0x20, kDown = 0x40;
  struct Case {
    const char* name;
    int32_t arts;
    std::vector<uint32_t> presses;  // fresh presses, one a frame
    int32_t wantPageCount, wantPage, wantRow, wantColumn, wantColumns, wantRows;
  };
  const Case cases[] = {
      {"15 arts are one page", 15, {}, 1, 0, 0, 0, 5, 3},
      {"16 arts: the second page has one column and one row", 16, {0x800}, 2, 1, 0, 0, 1, 1},
      {"page 0 slot 14 to a last page of 7 lands on the 7th",
       22,
       {kRight, kRight, kRight, kRight, kDown, kDown, 0x800},
       2,
       1,
       1,
       1,
       2,
       2},
      {"right from the last art of a short row wraps to its first column",
       22,
       {0x800, kDown, kRight, kRight},
       2,
       1,
       1,
       0,
       2,
       2},
      {"previous from page 0 wraps to the last page", 16, {0x400}, 2, 1, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(std::vector<uint32_t>(static_cast<size_t>(c.arts), kGalleryOwnedSeen));
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    kxUiGalleryImageViewer* screen = Screen();
    for (uint32_t press : c.presses) Frame(press, press & 0xF0u);
    EXPECT_EQ(screen->GetPageCount(), c.wantPageCount);
    EXPECT_EQ(screen->GetPage(), c.wantPage);
    EXPECT_EQ(screen->GetRow(), c.wantRow);
    EXPECT_EQ(screen->GetColumn(), c.wantColumn);
    EXPECT_EQ(screen->GetUsableColumns(), c.wantColumns);
    EXPECT_EQ(screen->GetUsableRows(), c.wantRows);
    EXPECT_GE(screen->GetCurrentArt(), 0) << "the cursor stands on an art";
    Leave();
  }
}

// Moves made while the art viewer loads its files (on a machine whose reads
// take frames, at ten frames a second) and while its grid comes in move the
// grid's cursor once it takes input, in their order.
TEST_F(GalleryImages, TheMovesMadeWhileTheGridLoadsAndComesInMoveItsCursor) {
  Install(std::vector<uint32_t>(15, kGalleryOwnedSeen));
  system_->SetFrameRate(10);
  constexpr uint32_t kRight = 0x20;
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> rightAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},
      {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}},
      {"a move as the grid is asked to open", {kLoadFrames + 1}},
      {"a move while the grid comes in", {kLoadFrames + 2}},
      {"three moves three frames apart", {1, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxUiGalleryImageViewer::kClassName);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(42);
    padStep.Frame();
    ASSERT_EQ(Current(), 42);
    const auto takesInput = [&] { return Screen() != nullptr && Screen()->IsInputEnabled(); };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.rightAt, kRight, takesInput, [&] { SilenceGuide(); });
    ASSERT_TRUE(takesInput());
    EXPECT_EQ(Screen()->GetColumn(), static_cast<int32_t>(c.rightAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Leave();
  }
}

TEST_F(GalleryImages, AnArtNotOwnedIsGreyAndRefusesTheFullView) {
  Install({kGalleryArtInShop, kGalleryOwnedSeen});
  ASSERT_NO_FATAL_FAILURE(OpenViewer());
  kxUiGalleryImageViewer* screen = Screen();
  EXPECT_EQ(screen->GetListedCount(), 2);
  EXPECT_FLOAT_EQ(screen->GetThumbnailGrey(0), 0.3f);
  EXPECT_FLOAT_EQ(screen->GetThumbnailGrey(1), 1.0f);
  sound_.played.clear();
  Frame(kDecide);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{5});
  EXPECT_FALSE(screen->IsFullView());
  EXPECT_TRUE(screen->GetQueue().empty()) << "nothing requested";
  Leave();
}

TEST_F(GalleryImages, ANewMarkClearsOnTheFullViewOrOnLeavingNotOnLanding) {
  constexpr uint32_t kRight = 0x20;
  for (const bool byFullView : {false, true}) {
    SCOPED_TRACE(byFullView ? "the full view" : "leaving the art");
    Install({kGalleryOwnedSeen, kGalleryOwnedNew, kGalleryOwnedSeen});
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    kxUiGalleryImageViewer* screen = Screen();
    EXPECT_TRUE(screen->IsSlotNewShown(1));
    Frame(kRight, kRight);
    ASSERT_EQ(screen->GetColumn(), 1);
    EXPECT_EQ(Word(1), kGalleryOwnedNew) << "landing keeps the mark";
    EXPECT_TRUE(screen->IsSlotNewShown(1));
    if (byFullView) {
      Frame(kDecide);
      EXPECT_TRUE(screen->IsFullView());
      ASSERT_TRUE(ImageShown(screen));
      EXPECT_EQ(screen->GetQueue().size(), 1u);
    } else {
      Frame(kRight, kRight);
      EXPECT_EQ(screen->GetColumn(), 2);
    }
    EXPECT_EQ(Word(1), kGalleryOwnedSeen);
    EXPECT_FALSE(screen->IsSlotNewShown(1));
    Leave();
  }
}

TEST_F(GalleryImages, TheFullViewStepsOverOwnedArtsOnly) {
  // The game's guide lines, so that the full view's line is said (a key
  // without a line brings no guide in).
  DestroyGuideCharParam();
  struct GuideLines {
    ~GuideLines() { DestroyGuideCharParam(); }
  } guideLinesGone;
  const std::vector<uint8_t> guideLines = testsupport::GameGuideTable().Build();
  CreateGuideCharParam()->LoadPayload(guideLines.data(), guideLines.size());
  Install({kGalleryOwnedSeen, kGalleryArtInShop, kGalleryOwnedSeen, kGalleryArtInShop});
  ASSERT_NO_FATAL_FAILURE(OpenViewer());
  kxUiGalleryImageViewer* screen = Screen();
  Frame(kDecide);
  ASSERT_TRUE(screen->IsFullView());
  ASSERT_TRUE(ImageShown(screen));
  Frame(kxUiGalleryImageViewer::kNextBit);
  EXPECT_EQ(screen->GetCurrentArt(), 2) << "the art in the shop is skipped";
  ASSERT_TRUE(ImageShown(screen));
  Frame(kxUiGalleryImageViewer::kNextBit);
  EXPECT_EQ(screen->GetCurrentArt(), 0) << "wrapping past the end";
  ASSERT_TRUE(ImageShown(screen));
  Frame(kCancel);
  EXPECT_TRUE(screen->IsFullView()) << "a cancel during the guide's line only stops its voice";
  // A silent line ends on its own after its wait; then cancel leaves.
  kxUiGuide* guide = kxCmnMenuManager::CurrentMenu() != nullptr ? kxCmnMenuManager::CurrentMenu()->GetGuide() : nullptr;
  ASSERT_TRUE(RunUntil([&] { return !kxCmnMenuManager::IsGuideTalking(guide); }, 240));
  Frame(kCancel);
  EXPECT_FALSE(screen->IsFullView());
  Leave();
}

// The full view's guide key takes the key bar away and brings it back; a
// back to the grid while it is away brings it back too, as the grid has no
// key of its own to show it.
TEST_F(GalleryImages, TheHiddenKeyBarComesBackOnTheGuideKeyOrOnBackToTheGrid) {
  struct Case {
    const char* name;
    uint32_t bringBack;
    bool wantFullView;
  };
  const Case cases[] = {
      {"the guide key again", kxUiGalleryImageViewer::kToggleHelpBit, true},
      {"back to the grid", kCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install({kGalleryOwnedSeen, kGalleryOwnedSeen});
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    kxUiGalleryImageViewer* screen = Screen();
    kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
    ASSERT_NE(menu, nullptr);
    kxUiTransition* bar = menu->GetKeyHelpTransition();
    ASSERT_NE(bar, nullptr);
    Frame(kDecide);
    ASSERT_TRUE(screen->IsFullView());
    ASSERT_TRUE(ImageShown(screen));
    ASSERT_TRUE(RunUntil([&] { return bar->GetPhase() == kxUiTransition::kOpened; }));
    Frame(kxUiGalleryImageViewer::kToggleHelpBit);
    ASSERT_TRUE(RunUntil([&] { return bar->GetPhase() == kxUiTransition::kClosed; }));
    EXPECT_TRUE(screen->IsFullView());
    Frame(c.bringBack);
    EXPECT_EQ(screen->IsFullView(), c.wantFullView);
    EXPECT_TRUE(RunUntil([&] { return bar->GetPhase() == kxUiTransition::kOpened; }))
        << "the key bar stays away (phase " << bar->GetPhase() << ")";
    if (!c.wantFullView) {
      // The grid's bar holds the grid's keys alone, not the full view's.
      std::vector<std::string> texts;
      for (const kxUiKeyHelpEntry* entry : menu->GetKeyHelp()->GetEntries())
        texts.push_back(entry->string != nullptr ? entry->string : "");
      std::sort(texts.begin(), texts.end());
      EXPECT_EQ(texts, (std::vector<std::string>{kxGetText("MSG_Back"), kxGetText("MSG_Confirm")}));
      // The next full view opens with its bar shown.
      Frame(kDecide);
      ASSERT_TRUE(screen->IsFullView());
      ASSERT_TRUE(ImageShown(screen));
      for (int i = 0; i < 30; ++i) Frame();
      EXPECT_EQ(bar->GetPhase(), kxUiTransition::kOpened);
    }
    Leave();
  }
}

// The full view's bar draws the left shoulder's key with no words of its
// own right before the right one's: the pair's words name both, the left
// stepping back, the right on.
TEST_F(GalleryImages, TheFullViewsShoulderKeysAreNamedForWhatEachDoes) {
  std::vector<testsupport::MessageRecordSpec> records;
  for (const testsupport::CustomizeText& text : testsupport::GalleryTexts()) {
    testsupport::MessageRecordSpec r;
    r.id = text.id;
    r.text = text.english;
    records.push_back(r);
  }
  textPayload_ = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("galleryTexts"), "galleryTexts", -1, textPayload_.data(),
                            static_cast<uint32_t>(textPayload_.size()));
  Install({kGalleryOwnedSeen, kGalleryOwnedSeen, kGalleryOwnedSeen});
  ASSERT_NO_FATAL_FAILURE(OpenViewer());
  kxUiGalleryImageViewer* screen = Screen();
  Frame(kDecide);
  ASSERT_TRUE(screen->IsFullView());
  ASSERT_TRUE(ImageShown(screen));
  Frame(kxUiGalleryImageViewer::kPrevBit);
  EXPECT_EQ(screen->GetCurrentArt(), 2) << "the left shoulder steps back (wrapping)";
  ASSERT_TRUE(ImageShown(screen));
  Frame(kxUiGalleryImageViewer::kNextBit);
  EXPECT_EQ(screen->GetCurrentArt(), 0) << "the right shoulder steps on";
  std::string left = "-", right = "-";
  for (const kxUiKeyHelpEntry* entry : kxCmnMenuManager::CurrentMenu()->GetKeyHelp()->GetEntries()) {
    if (entry->icon == nullptr) continue;
    const std::string words = entry->string != nullptr ? entry->string : "";
    if (entry->icon->button == 5) left = words;
    if (entry->icon->button == 4) right = words;
  }
  EXPECT_EQ(left, "") << "the left shoulder shares the right one's words";
  std::string lower = right;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_NE(lower.find("previous"), std::string::npos) << "\"" << right << "\" names the left shoulder's step";
  EXPECT_NE(lower.find("next"), std::string::npos) << "\"" << right << "\" names the right shoulder's step";
  Leave();
}

TEST_F(GalleryImages, ThePageKeysShowTheControllersButtonsFiveAndFour) {
  Install({kGalleryOwnedSeen});
  ASSERT_NO_FATAL_FAILURE(OpenViewer());
  Frame();
  const auto [lb, rb] = GalleryShoulderCaps();
  ASSERT_NE(lb, rb);
  for (const auto& [part, cap] :
       {std::pair{kxUiGalleryImageViewer::kKeyL, lb}, std::pair{kxUiGalleryImageViewer::kKeyR, rb}}) {
    SCOPED_TRACE(part);
    const std::vector<uint32_t> patterns = GalleryKeyPatterns(Screen()->Part(part));
    ASSERT_FALSE(patterns.empty());
    for (uint32_t p : patterns) EXPECT_EQ(p, cap);
  }
  Leave();
}

// The page arrows either side of the grid point outward: the left one
// left, the right one right.
TEST_F(GalleryImages, ThePageArrowsPointOutward) {
  Install({kGalleryOwnedSeen});
  ASSERT_NO_FATAL_FAILURE(OpenViewer());
  Frame();
  const auto drawn = [&](int32_t part) -> const zokxMatrix44& {
    return static_cast<kxUiAnm*>(Screen()->Part(part))->GetPlayer()->rootTransform;
  };
  const zokxMatrix44& left = drawn(kxUiGalleryImageViewer::kArrowL);
  const zokxMatrix44& right = drawn(kxUiGalleryImageViewer::kArrowR);
  EXPECT_LT(left.GetTranslation().x, right.GetTranslation().x);
  EXPECT_FLOAT_EQ(left.GetTranslation().y, right.GetTranslation().y);
  EXPECT_LT(left.m[0][0], 0.0f) << "the left arrow points left";
  EXPECT_GT(right.m[0][0], 0.0f) << "the right arrow points right";
  Leave();
}

TEST_F(GalleryImages, NoListedArtOpensTheWarningAndClosesTheViewer) {
  Install({kItemUntouched});
  Scenes().SceneChange(42);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->GetWarning() != nullptr; }));
  EXPECT_EQ(Screen()->GetListedCount(), 0);
  EXPECT_EQ(Screen()->GetState(), kxUiCmnBase::kCmnClosing);
  Leave();
}

// ---- the shop

class GalleryShop : public GalleryScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GalleryScenes::SetUp());
    madeArt_ = GetGalleryParam() == nullptr;
    kxGalleryParam::Create()->Clear();
    madeSound_ = GetSoundTestParam() == nullptr;
    kxSoundTestParam::Create()->Clear();
    // The card list's files: the shop waits for both screen classes.
    for (const testsupport::GameDataFile& file : testsupport::BuildCustomizeMenuFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    // The shop's own layouts, and the common texts with the purchased label
    // under the name the screen asks for (no path tokens are replaced here).
    for (const testsupport::GameDataFile& file : testsupport::BuildSupportMenuFiles())
      if (file.path.rfind("data/ui/", 0) == 0) ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles())
      if (file.path.rfind("data/ui/cmn/", 0) == 0 && file.path.find("cmn_txt.tgbin") != std::string::npos) {
        ASSERT_TRUE(sys_.Write(testsupport::kCmnTextFile, file.bytes));
        break;
      }
    resources_.RequestLoad(testsupport::kCmnTextFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kCmnTextFile), 2u);
    for (const char* path :
         {"data/ui/cmn/PLAT/cmn_button00.tgbin", "data/ui/customize/img_medal/medal_img_gion.tgbin",
          "data/ui/customize/img_medal/medal_img_word.tgbin", "data/param/battle/PlayerColorParam.bin.tgbin"})
      ASSERT_TRUE(sys_.Write(path, testsupport::BuildPlaceholderContainer("x", {0, 0, 0, 0})));
  }
  void TearDown() override {
    GalleryScenes::TearDown();
    GetGalleryParam()->Clear();
    GetSoundTestParam()->Clear();
    if (madeArt_) kxGalleryParam::Destroy();
    if (madeSound_) kxSoundTestParam::Destroy();
  }
  // Arts on sale at these prices on part 1, each new in the shop.
  void InstallArts(const std::vector<int32_t>& prices) {
    testsupport::GalleryArtParamBuilder table;
    for (size_t i = 0; i < prices.size(); ++i) {
      testsupport::GalleryArtRow row;
      row.name = "SHOP" + std::to_string(i);
      row.tableValue = 1;
      row.info.id = static_cast<int32_t>(i);
      row.info.kind = 1;
      row.info.shopValueB = prices[i];
      table.Add(row);
    }
    artPayload_ = table.Build();
    GetGalleryParam()->LoadPayload(artPayload_.data(), artPayload_.size());
    for (size_t i = 0; i < prices.size(); ++i) ArtWord(static_cast<int32_t>(i)) = 0x20001u;
  }
  uint32_t& ArtWord(int32_t i) { return save_->Get().collection.GetGalleryArtEntry(i)->state; }
  void SetGold(uint32_t gold) { save_->Get().collection.gold = gold; }
  uint32_t Gold() { return save_->Get().collection.gold; }
  kxSceneGalleryShop* Shop() {
    const int level = Scenes().FindSceneLevel(43);
    return level < 0 ? nullptr : dynamic_cast<kxSceneGalleryShop*>(Scenes().GetSceneAt(level));
  }
  kxUiGalleryShop* Screen() { return Shop() != nullptr ? Shop()->GetShop() : nullptr; }
  bool WindowOpen() {
    kxUiGalleryShopCategorySelect* w = Shop() != nullptr ? Shop()->GetCategoryWindow() : nullptr;
    return w != nullptr && w->GetPhase() == kxUiTransition::kOpened;
  }
  // The category window's cursor moved to `row` and decided; the screen in
  // its main state.
  void EnterCategory(int32_t row) {
    ASSERT_TRUE(RunUntil([&] { return WindowOpen(); }));
    for (int32_t i = Shop()->GetCategoryWindow()->GetCursor(); i < row; ++i) Frame(kDown, kDown);
    ASSERT_EQ(Shop()->GetCategoryWindow()->GetCursor(), row);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] {
      EXPECT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
      return Screen() != nullptr && Screen()->GetState() == kxUiGalleryShop::kMainSelect;
    })) << "card list files "
        << kxUiLoader::IsLoaded(kxUiCardList::kLoaderName) << " shop state " << Shop()->GetState();
  }
  void OpenShop(int32_t row = 0) {
    Scenes().SceneChange(43);
    ASSERT_NO_FATAL_FAILURE(EnterCategory(row));
  }
  // Answers the open yes/no window with its first (yes) or second row.
  void Answer(bool yes) {
    ASSERT_TRUE(RunUntil([&] {
      kxUiSelectWindowApp* w = Screen()->GetConfirm();
      return w != nullptr && w->GetPhase() == kxUiTransition::kOpened;
    }));
    if (!yes) Frame(kDown, kDown);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Screen()->GetState() == kxUiGalleryShop::kMainSelect; }));
  }
  void Leave() {
    Scenes().ScenePopAll();
    Scenes().Update();
  }

  std::vector<uint8_t> artPayload_, soundPayload_, textPayload_;
  bool madeArt_ = false, madeSound_ = false;
};

// Moves made after a category is chosen, while the shop loads its screens'
// files (on a machine whose reads take frames, at ten frames a second) and
// while the screen comes in, move the shop's cursor once it takes input.
TEST_F(GalleryShop, TheMovesMadeWhileTheShopLoadsAndComesInMoveItsCursor) {
  InstallArts({100, 100, 100, 100, 100});
  SetGold(1000);
  system_->SetFrameRate(10);
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the category's decide
  };
  const Case cases[] = {
      {"a move the frame after the decide", {0}},
      {"a move while the window closes", {1}},
      {"a move while the files load", {kLoadFrames - 1}},
      {"a move as the files arrive", {kLoadFrames}},
      {"a move while the screen comes in", {kLoadFrames + 1}},
      {"three moves three frames apart", {1, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxUiGalleryShop::kClassName);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(43);
    for (int32_t i = 0; i < 300 && !WindowOpen(); ++i) padStep.Frame();
    ASSERT_TRUE(WindowOpen());
    ASSERT_EQ(Shop()->GetCategoryWindow()->GetCursor(), 0);
    padStep.Frame(kDecide);
    const auto takesInput = [&] { return Screen() != nullptr && Screen()->GetState() == kxUiGalleryShop::kMainSelect; };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, takesInput, [&] { SilenceGuide(); });
    ASSERT_TRUE(takesInput());
    EXPECT_EQ(Screen()->GetCursor(), static_cast<int32_t>(c.downAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Leave();
  }
}

TEST_F(GalleryShop, ExactlyThePriceBuysTheArtAndOneGoldLessGreysAndRefusesIt) {
  const struct {
    const char* name;
    uint32_t gold;
    bool bought;
    uint32_t goldAfter;
  } cases[] = {{"exactly the price", 500, true, 0}, {"one gold less", 499, false, 499}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallArts({500});
    SetGold(c.gold);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    kxUiGalleryShop* screen = Screen();
    ASSERT_EQ(screen->GetRows()[0].white, c.bought);
    Frame(kDecide);
    if (c.bought) {
      ASSERT_NO_FATAL_FAILURE(Answer(true));
      EXPECT_EQ(ArtWord(0), 0x20020u);
      EXPECT_TRUE(screen->GetRows()[0].purchased);
      EXPECT_EQ(screen->GetCollectionReports(), 1);
    } else {
      // Refused, and the refusal says the gold falls short; its OK returns
      // to the list with nothing bought.
      Frame();
      EXPECT_EQ(screen->GetConfirm(), nullptr);
      ASSERT_TRUE(RunUntil([&] { return screen->GetErrorDialog() != nullptr; })) << "refused without a word";
      EXPECT_EQ(screen->GetState(), kxUiGalleryShop::kTogetherError);
      EXPECT_STREQ(screen->GetErrorTextId(), kxUiGalleryShop::kShortOfGoldText);
      ASSERT_TRUE(RunUntil([&] { return screen->GetErrorDialog()->GetPhase() == kxUiTransition::kOpened; }));
      Frame(kDecide);
      ASSERT_TRUE(RunUntil([&] { return screen->GetState() == kxUiGalleryShop::kMainSelect; }));
      EXPECT_EQ(ArtWord(0), 0x20001u);
      EXPECT_EQ(screen->GetCollectionReports(), 0);
    }
    EXPECT_EQ(Gold(), c.goldAfter);
    Leave();
  }
}

TEST_F(GalleryShop, TheRowsShowTheirNewMarksAndABoughtRowItsPurchasedLabel) {
  const struct {
    const char* name;
    int32_t categoryRow;
    int32_t rows;
  } cases[] = {{"art, the wide window", 0, 10}, {"music", 2, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallArts({500, 300});
    testsupport::SoundTestParamBuilder sound;
    for (int32_t i = 0; i < 2; ++i) {
      testsupport::SoundTestRow row;
      row.name = "TRACK" + std::to_string(i);
      row.tableValue = 1;
      row.info.id = i;
      row.info.kind = 1;
      row.info.shopValueB = i == 0 ? 500 : 300;
      sound.Add(row);
    }
    soundPayload_ = sound.Build();
    GetSoundTestParam()->LoadPayload(soundPayload_.data(), soundPayload_.size());
    for (int32_t i = 0; i < 2; ++i) save_->Get().collection.GetMusicEntry(i)->state = 0x20001u;
    SetGold(1000);
    ASSERT_NO_FATAL_FAILURE(OpenShop(c.categoryRow));
    kxUiGalleryShop* screen = Screen();
    ASSERT_EQ(screen->GetVisibleRows(), c.rows);
    for (int32_t r = 0; r < c.rows; ++r) {
      ASSERT_NE(screen->GetPurchasedLabel(r), nullptr) << "row " << r;
      ASSERT_NE(screen->GetNewMark(r), nullptr) << "row " << r;
      ASSERT_NE(screen->GetCheckMark(r), nullptr) << "row " << r;
      EXPECT_EQ(screen->GetPurchasedLabel(r)->visible, 0) << "row " << r;
      EXPECT_EQ(screen->GetNewMark(r)->visible, r < 2 ? 1 : 0) << "row " << r << ": only the two items are new";
    }
    Frame(kDecide);
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    ASSERT_TRUE(screen->GetRows()[0].purchased);
    EXPECT_EQ(screen->GetPurchasedLabel(0)->visible, 1);
    EXPECT_EQ(screen->GetPurchasedLabel(1)->visible, 0) << "the row not bought";
    Leave();
  }
}

TEST_F(GalleryShop, AClickOnAPageKeysAreaStepsThePage) {
  // Art of parts 1 and 3: the pages all, 1 and 3.
  testsupport::GalleryArtParamBuilder table;
  for (int32_t i = 0; i < 2; ++i) {
    testsupport::GalleryArtRow row;
    row.name = "PAGED" + std::to_string(i);
    row.tableValue = i == 0 ? 1 : 3;
    row.info.id = i;
    row.info.kind = 1;
    row.info.shopValueB = 100;
    table.Add(row);
  }
  artPayload_ = table.Build();
  GetGalleryParam()->LoadPayload(artPayload_.data(), artPayload_.size());
  for (int32_t i = 0; i < 2; ++i) ArtWord(i) = 0x20001u;
  SetGold(1000);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiGalleryShop* screen = Screen();
  ASSERT_EQ(screen->GetPageCount(), 3);
  const struct {
    const char* name;
    float x;
    int32_t page;
  } clicks[] = {{"the right key", testsupport::kShopKeyRX, 1},
                {"the left key", testsupport::kShopKeyLX, 0},
                {"the left key wraps", testsupport::kShopKeyLX, 2},
                {"between the keys", (testsupport::kShopKeyLX + testsupport::kShopKeyRX) / 2, 2}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.name);
    PointerFrame(c.x, 80, kxScreenInputManager::kLeftButton);
    Frame();
    PointerFrame(c.x, 80, 0);
    Frame();
    EXPECT_EQ(screen->GetPage(), c.page);
  }
  Leave();
}

TEST_F(GalleryShop, TheRowsPrintNamesAndPricesGreyWhereTheGoldFallsShortAndOnlyTheCursorRowScrolls) {
  InstallArts({500, 300, 400});
  SetGold(400);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiGalleryShop* screen = Screen();
  const struct {
    const char* name;
    int32_t row;
    bool filled;
    uint32_t colour;
  } cases[] = {{"500 over 400 gold: grey", 0, true, kxUiGalleryShop::kGreyText},
               {"300: white", 1, true, kxUiGalleryShop::kWhiteText},
               {"exactly the gold: white", 2, true, kxUiGalleryShop::kWhiteText},
               {"the first empty row", 3, false, 0},
               {"the last row", 9, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kxUiGalleryShop::Row& row = screen->GetRows()[c.row];
    kxUiScrollFontApp* name = screen->GetNameText(c.row);
    kxUiFontApp* price = screen->GetPriceText(c.row);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->GetText(), nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(name->GetText()->visible, c.filled ? 1 : 0);
    EXPECT_EQ(price->visible, c.filled ? 1 : 0);
    if (!c.filled) continue;
    EXPECT_EQ(std::string(name->string.c_str()), row.name);
    EXPECT_EQ(std::string(price->GetText().c_str()), row.price);
    EXPECT_EQ(price->GetColor(), c.colour);
    EXPECT_EQ(name->GetText()->GetColor() >> 8, c.colour >> 8);
    EXPECT_EQ(name->scrollEnabled, c.row == 0 ? 1 : 0) << "only the cursor's row scrolls";
  }
  Frame(kDown, kDown);
  ASSERT_EQ(screen->GetCursor(), 1);
  EXPECT_EQ(screen->GetNameText(0)->scrollEnabled, 0);
  EXPECT_EQ(screen->GetNameText(1)->scrollEnabled, 1);
  // Three items fit the ten rows: the whole range is visible.
  kxUiScrollBarApp* bar = screen->GetScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->total, 3.0f);
  EXPECT_FLOAT_EQ(bar->visible, 3.0f);
  EXPECT_FLOAT_EQ(bar->position, 0.0f);
  ASSERT_NE(screen->GetPageTitleText(), nullptr);
  EXPECT_EQ(std::string(screen->GetPageTitleText()->GetText().c_str()), screen->GetPageTitle());
  // A yes/no window stops the cursor row's scrolling.
  Frame(kDecide);
  Frame();
  ASSERT_EQ(screen->GetState(), kxUiGalleryShop::kMainConfirm);
  EXPECT_EQ(screen->GetNameText(1)->scrollEnabled, 0);
  Leave();
}

TEST_F(GalleryShop, TheScrollBarFollowsTheWindowOverAPageLongerThanTheRows) {
  InstallArts(std::vector<int32_t>(11, 100));
  SetGold(1000);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiGalleryShop* screen = Screen();
  kxUiScrollBarApp* bar = screen->GetScrollBar();
  ASSERT_NE(bar, nullptr);
  const struct {
    const char* name;
    int32_t downs;
    int32_t windowRow;
    float position;
  } cases[] = {{"at the top", 0, 0, 0.0f}, {"the last row", 9, 9, 0.0f}, {"one past: the window moves", 1, 9, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 0; i < c.downs; ++i) Frame(kDown, kDown);
    EXPECT_EQ(screen->GetWindowRow(), c.windowRow);
    EXPECT_FLOAT_EQ(bar->total, 11.0f);
    EXPECT_FLOAT_EQ(bar->visible, 10.0f);
    EXPECT_FLOAT_EQ(bar->position, c.position);
  }
  EXPECT_EQ(screen->GetRows()[9].item, 10) << "the last row shows the eleventh item";
  Leave();
}

TEST_F(GalleryShop, ThePointerMovesTheCursorToTheRowUnderItAndAClickBuysThatRow) {
  InstallArts({500, 300, 400});
  SetGold(1000);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiGalleryShop* screen = Screen();
  ASSERT_NE(screen->GetRowPointer(), nullptr) << "made when the opening ends";
  const auto rowY = [](int32_t r) {
    return testsupport::kShopWideRowY0 + testsupport::kShopWideRowStep * static_cast<float>(r);
  };
  const struct {
    const char* name;
    float x, y;
    int32_t cursor;
  } moves[] = {{"row 2", 400, rowY(2), 2},
               {"row 1, near the check marks", 110, rowY(1), 1},
               {"below the last item: stays", 400, rowY(5), 1},
               {"right of the scroll bar: stays", 790, rowY(0), 1}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.name);
    PointerFrame(m.x, m.y, 0);
    Frame();
    EXPECT_EQ(screen->GetCursor(), m.cursor);
    EXPECT_EQ(screen->GetState(), kxUiGalleryShop::kMainSelect);
  }
  PointerFrame(400, rowY(2), kxScreenInputManager::kLeftButton);
  Frame();
  EXPECT_EQ(screen->GetCursor(), 2);
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_EQ(Gold(), 600u) << "the clicked row's 400";
  EXPECT_EQ(ArtWord(2), 0x20020u);
  Leave();
}

TEST_F(GalleryShop, TheCursorArtsThumbnailShowsOnceLoadedAndTheDescriptionFillsTheSideBox) {
  for (const testsupport::GameDataFile& file : testsupport::BuildGalleryParamFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  for (const testsupport::GameDataFile& file : testsupport::BuildGalleryArtFiles(
           {std::begin(testsupport::kGalleryArtNames), std::end(testsupport::kGalleryArtNames)}))
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
  GetGalleryParam()->Load();
  // The gallery's texts, the art's description among them.
  std::vector<testsupport::MessageRecordSpec> records;
  for (const testsupport::CustomizeText& text : testsupport::GalleryTexts()) {
    testsupport::MessageRecordSpec r;
    r.id = text.id;
    r.text = text.english;
    records.push_back(r);
  }
  textPayload_ = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("galleryTexts"), "galleryTexts", -1, textPayload_.data(),
                            static_cast<uint32_t>(textPayload_.size()));
  const int32_t art = testsupport::kGalleryArtIds[2];
  ArtWord(art) = 0x20001u;
  SetGold(1000);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiGalleryShop* screen = Screen();
  EXPECT_EQ(screen->GetRows()[0].name, "Concept art");
  EXPECT_STREQ(screen->GetNameText(0)->string.c_str(), "Concept art");
  ASSERT_TRUE(RunUntil([&] {
    EXPECT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    return screen->GetThumbnail() != nullptr;
  }));
  const kxUiSprite* thumb = screen->GetThumbnail();
  EXPECT_EQ(screen->GetShownThumbnail(), GetGalleryArt(art)->thumbnailSprite);
  EXPECT_FLOAT_EQ(thumb->size.x, testsupport::kGalleryThumbWidth * 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(thumb->size.y, testsupport::kGalleryThumbHeight * 2.0f / 3.0f);
  EXPECT_NE(thumb->attachment, nullptr) << "on the side window";
  kxUiScrollText* box = screen->GetDescriptionText();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(screen->GetDescription(), "The fighter's first design.");
  ASSERT_NE(box->lines, nullptr);
  ASSERT_EQ(box->lineCount, 1);
  EXPECT_STREQ((*box->lines)[0].c_str(), "The fighter's first design.");
  EXPECT_EQ(box->anchorNode, zokxString("dmy_txt"));
  Leave();
}

TEST_F(GalleryShop, TheCategoryWindowMarksTheRowsOfCategoriesWithNewItemsOnceOpen) {
  InstallArts({500});
  Scenes().SceneChange(43);
  ASSERT_TRUE(RunUntil([&] { return Shop() != nullptr && Shop()->GetCategoryWindow() != nullptr; }));
  kxUiGalleryShopCategorySelect* window = Shop()->GetCategoryWindow();
  ASSERT_NE(window->GetMark(0), nullptr);
  EXPECT_EQ(window->GetMark(0)->visible, 0) << "hidden while opening";
  ASSERT_TRUE(RunUntil([&] { return WindowOpen(); }));
  Frame();
  const kxUiSelectListApp* list = window->GetList();
  zokxVector<zokxVector2> rows;
  list->CollectPlainRowPositions(&rows);
  ASSERT_EQ(rows.size(), 5u);
  const struct {
    const char* name;
    int32_t row;
    bool shown;
  } cases[] = {{"art, one new", 0, true},
               {"models", 1, false},
               {"music", 2, false},
               {"voices", 3, false},
               {"custom cards", 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiAnm* mark = window->GetMark(c.row);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->visible, c.shown ? 1 : 0);
    if (!c.shown) continue;
    const zokxVector3 at = mark->GetMatrix().GetTranslation();
    const float textWidth =
        list->GetTextElement()->MeasureString(kxGetText(kxUiGalleryShopCategorySelect::kRows[c.row].textId)).x;
    // The mark's box (32 wide) ends clear of the row's words, on their left.
    const float textBegins = rows[c.row].x - textWidth / 2.0f;
    EXPECT_LE(at.x + 16.0f, textBegins - 8.0f) << "left of the row's text, not over its first letters";
    EXPECT_GE(at.x + 16.0f, textBegins - 16.0f) << "beside the row's text";
    EXPECT_GT(at.y, rows[c.row].y) << "below the top of its row";
    EXPECT_LT(at.y, rows[c.row].y + list->GetRowPitch()) << "above the next row";
  }
  // Seen in the shop, the art row's mark goes.
  ArtWord(0) = 0x20002u;
  Frame();
  EXPECT_EQ(window->GetMark(0)->visible, 0);
  Leave();
}

// The category window's bar names its keys: confirm and back.
TEST_F(GalleryShop, TheCategoryWindowsBarNamesItsKeys) {
  Scenes().SceneChange(43);
  ASSERT_TRUE(RunUntil([&] { return WindowOpen(); }));
  const kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> texts;
  for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
    texts.emplace_back(entry->string != nullptr ? entry->string : "");
  EXPECT_EQ(texts, (std::vector<std::string>{"Confirm", "Back"}));
  Leave();
}

// A window open over the list has the bar of its own keys: the list's
// "Buy together" and page keys do nothing while it stands.
TEST_F(GalleryShop, AWindowOverTheListHasTheBarOfItsOwnKeys) {
  const struct {
    const char* name;
    uint32_t gold;
    uint32_t press;
    int32_t state;
    std::vector<int32_t> buttons;
  } cases[] = {
      {"buy together with nothing affordable",
       100,
       kxUiGalleryShop::kTogetherBit,
       kxUiGalleryShop::kTogetherError,
       {0}},
      {"buy together", 800, kxUiGalleryShop::kTogetherBit, kxUiGalleryShop::kTogetherList, {0, 1}},
      {"an affordable item decided", 800, kDecide, kxUiGalleryShop::kMainConfirm, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallArts({500, 300});
    SetGold(c.gold);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    kxUiGalleryShop* screen = Screen();
    Frame(c.press);
    ASSERT_TRUE(RunUntil([&] { return screen->GetState() == c.state; }));
    Frame();
    const kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
    ASSERT_NE(bar, nullptr);
    std::vector<int32_t> buttons;
    for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
      if (entry->icon != nullptr) buttons.push_back(entry->icon->button);
    EXPECT_EQ(buttons, c.buttons);
    Leave();
  }
}

TEST_F(GalleryShop, BuyTogetherWalksThePageWithinTheGold) {
  const struct {
    uint32_t gold;
    std::vector<int32_t> taken;
    uint32_t goldAfter;
  } cases[] = {{800, {0, 1}, 0}, {600, {0}, 100}, {200, {}, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    InstallArts({500, 300, 400});
    SetGold(c.gold);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    kxUiGalleryShop* screen = Screen();
    Frame(kxUiGalleryShop::kTogetherBit);
    EXPECT_EQ(screen->GetSelection(), c.taken);
    if (c.taken.empty()) {
      ASSERT_TRUE(RunUntil([&] { return screen->GetErrorDialog() != nullptr; }));
      EXPECT_EQ(screen->GetState(), kxUiGalleryShop::kTogetherError);
    } else {
      ASSERT_TRUE(RunUntil([&] {
        return screen->GetListWindow() != nullptr && screen->GetListWindow()->GetPhase() == kxUiTransition::kOpened;
      }));
      Frame(kDecide);
      ASSERT_NO_FATAL_FAILURE(Answer(true));
      for (int32_t i = 0; i < 3; ++i) {
        const bool taken = std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end();
        EXPECT_EQ(ArtWord(i) & 0x60u, taken ? 0x20u : 0u) << i;
      }
      EXPECT_EQ(screen->GetCollectionReports(), 1) << "once for the whole purchase";
    }
    EXPECT_EQ(Gold(), c.goldAfter);
    Leave();
  }
}

TEST_F(GalleryShop, LeavingANewItemClearsItsMarkAndALockedItemIsUnknown) {
  InstallArts({500, 300});
  SetGold(1000);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiGalleryShop* screen = Screen();
  EXPECT_TRUE(screen->GetRows()[0].newShown);
  Frame(kDown, kDown);
  EXPECT_EQ(screen->GetCursor(), 1);
  EXPECT_EQ(ArtWord(0), 0x20002u) << "seen once left";
  EXPECT_EQ(ArtWord(1), 0x20001u) << "landing keeps the mark";
  Leave();

  // A music track of display rule 2 not yet revealed: listed, locked.
  testsupport::SoundTestParamBuilder sound;
  testsupport::SoundTestRow row;
  row.name = "LOCKED";
  row.tableValue = 1;
  row.info.kind = 1;
  row.info.shopValueA = 2;
  row.info.shopValueB = 100;
  sound.Add(row);
  soundPayload_ = sound.Build();
  GetSoundTestParam()->LoadPayload(soundPayload_.data(), soundPayload_.size());
  save_->Get().collection.GetMusicEntry(0)->state = 0x20000u;
  ASSERT_NO_FATAL_FAILURE(OpenShop(2));
  screen = Screen();
  ASSERT_EQ(screen->GetCategory(), 1);
  const kxUiGalleryShop::Row& locked = screen->GetRows()[0];
  ASSERT_TRUE(locked.filled);
  EXPECT_EQ(locked.name, kxGetText("cmn_unknown"));
  EXPECT_EQ(locked.price, kxGetText("cmn_unknown"));
  EXPECT_FALSE(locked.white);
  Frame(kDecide);
  Frame();
  EXPECT_EQ(screen->GetState(), kxUiGalleryShop::kMainSelect) << "never bought";
  EXPECT_EQ(Gold(), 1000u);
  Leave();
}

// The synthetic fighter alone, on collection slot 0.
class ShopVoiceRoster : public kxPlayerParam {
 public:
  ShopVoiceRoster() {
    MakeDefaultRow(&row_);
    row_.availability = 1;
    row_.listIndexB = 0;
  }
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    return id == testsupport::kSyntheticFighterId ? &row_ : nullptr;
  }
  const char* GetCodeById(int32_t id) const override {
    return id == testsupport::kSyntheticFighterId ? testsupport::kSyntheticFighterCode : nullptr;
  }
  int32_t GetIdByCode(const char* code) const override {
    return code != nullptr && std::string(code) == testsupport::kSyntheticFighterCode ? testsupport::kSyntheticFighterId
                                                                                      : 0;
  }

 private:
  kxPlayerParamRow row_;
};

TEST_F(GalleryShop, AOnePageCategoryHidesThePageKeysAndAOneItemPageIgnoresUpAndDown) {
  // One voice set of the synthetic fighter: the voices are one page.
  ShopVoiceRoster roster;
  kxPlayerParam* previous = kxGame::Get().owned.playerParam;
  kxGame::Get().owned.playerParam = &roster;
  struct Restore {
    kxPlayerParam* previous;
    ~Restore() { kxGame::Get().owned.playerParam = previous; }
  } restore{previous};
  testsupport::SoundTestParamBuilder sound;
  testsupport::SoundTestRow row;
  row.name = "VOICE";
  row.list = 1;
  row.info.code = testsupport::kSyntheticFighterCode;
  row.info.kind = 1;
  row.info.shopValueB = 100;
  sound.Add(row);
  soundPayload_ = sound.Build();
  GetSoundTestParam()->LoadPayload(soundPayload_.data(), soundPayload_.size());
  const int32_t slot = GetCharaSlot(GetCharaIdByCode(testsupport::kSyntheticFighterCode));
  ASSERT_GE(slot, 0);
  save_->Get().collection.charas[slot].state = 0x20040u;
  ASSERT_NO_FATAL_FAILURE(OpenShop(3));
  kxUiGalleryShop* screen = Screen();
  ASSERT_EQ(screen->GetCategory(), 3);
  ASSERT_EQ(screen->GetPageCount(), 1);
  ASSERT_EQ(screen->GetItemCount(), 1);
  EXPECT_FALSE(screen->ArePageKeysShown());
  for (uint32_t key : {kDown, kUp, kxUiGalleryShop::kNextPageBit, kxUiGalleryShop::kPageWindowBit}) {
    Frame(key, key);
    Frame();
    EXPECT_EQ(screen->GetCursor(), 0);
    EXPECT_EQ(screen->GetPage(), 0);
    EXPECT_EQ(screen->GetState(), kxUiGalleryShop::kMainSelect) << key;
  }
  Leave();
}

TEST_F(GalleryShop, TheWindowStartsOnArtComesBackOnTheModelRowAndCancelPops) {
  Scenes().SceneChange(43);
  ASSERT_TRUE(RunUntil([&] { return WindowOpen(); }));
  EXPECT_EQ(Shop()->GetCategoryWindow()->GetCursor(), 0) << "the art row";
  ASSERT_NO_FATAL_FAILURE(EnterCategory(1));
  EXPECT_EQ(Screen()->GetCategory(), 2) << "models";
  EXPECT_EQ(Screen()->GetItemCount(), 0) << "nothing to sell still opens";
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return WindowOpen();
  }));
  EXPECT_EQ(Shop()->GetCategoryWindow()->GetCursor(), 1);
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Shop() == nullptr; })) << "cancel pops the shop";

  // The custom-card row opens the card list, never the shop screen.
  Scenes().SceneChange(43);
  ASSERT_TRUE(RunUntil([&] { return WindowOpen(); }));
  for (int32_t i = 0; i < 4; ++i) Frame(kDown, kDown);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    EXPECT_EQ(Screen(), nullptr);
    return Shop()->GetCardList() != nullptr;
  }));
  EXPECT_EQ(Shop()->GetCategory(), 4);
  EXPECT_EQ(Shop()->GetState(), kxSceneGalleryShop::kCardList);
  Leave();
}

// Back from a category's shop the window lists all five categories again,
// whichever row the cursor comes back on.
TEST_F(GalleryShop, TheWindowComesBackWithAllItsRowsWhateverRowWasEntered) {
  const struct {
    const char* name;
    int32_t row;
  } cases[] = {{"art", 0}, {"models", 1}, {"music", 2}, {"voices", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallArts({500});
    ASSERT_NO_FATAL_FAILURE(OpenShop(c.row));
    Frame(kCancel);
    ASSERT_TRUE(RunUntil([&] {
      SilenceGuide();
      return WindowOpen();
    }));
    Frame();
    const kxUiSelectListApp* list = Shop()->GetCategoryWindow()->GetList();
    EXPECT_EQ(list->cursor, c.row);
    zokxVector<zokxVector2> rows;
    list->CollectPlainRowPositions(&rows);
    EXPECT_EQ(rows.size(), 5u) << "rows shown from " << list->cursor - list->windowRow;
    EXPECT_EQ(list->cursor - list->windowRow, 0) << "the first row shown is the first category";
    Leave();
  }
}

TEST_F(GalleryShop, TheGeneratedArtBoughtForFiveHundredIsInTheSaveFileAfterTheGalleryIsLeft) {
  // The generated gallery tables, loaded as the start-up does.
  for (const testsupport::GameDataFile& file : testsupport::BuildGalleryParamFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  GetGalleryParam()->Load();
  save_->Reset();
  const int32_t art = testsupport::kGalleryArtIds[2];
  ASSERT_EQ(GetGalleryArt(art)->unlock.shopValueB, testsupport::kGalleryShopArtPrice);
  // The prepared save: 1,000 gold, the art offered in the shop.
  ArtWord(art) = 0x20001u;
  ASSERT_TRUE(IsArtListed(art));
  SetGold(1000);
  // The save file goes to a temporary folder through the save manager.
  testsupport::TestTempDir dir;
  gs::SetStorageFolder((dir / "save").c_str());
  kxSaveManager saveManager;
  ASSERT_TRUE(saveManager.Startup());
  kxFramework::Get().saveManager = &saveManager;
  auto util = std::make_unique<kxSaveUtil>();
  kxGame::Get().owned.saveUtil = util.get();
  kxSaveUtil::SetSaveDataReady(1);
  struct Restore {
    kxSaveManager* manager;
    ~Restore() {
      kxGame::Get().owned.saveUtil = nullptr;
      kxFramework::Get().saveManager = nullptr;
      manager->Shutdown();
      gs::SetStorageFolder(nullptr);
    }
  } restore{&saveManager};

  // The gallery's shop row, the art row, the one art on sale, yes.
  ASSERT_NO_FATAL_FAILURE(OpenGallery());
  ASSERT_EQ(Menu()->GetCursor(), 0);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return Shop() != nullptr;
  }));
  EXPECT_GE(Scenes().FindSceneLevel(39), 0) << "the shop opens above the gallery";
  ASSERT_NO_FATAL_FAILURE(EnterCategory(0));
  ASSERT_EQ(Screen()->GetItemCount(), 1);
  EXPECT_EQ(Screen()->GetList()->GetItem(0, 0)->b, art);
  Frame(kDecide);
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_EQ(Gold(), 500u);
  EXPECT_TRUE(Screen()->GetRows()[0].purchased);

  // Out of the screen, the shop and the gallery, through the automatic save.
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] {
    SilenceGuide();
    return WindowOpen();
  }));
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Shop() == nullptr && Menu() != nullptr && Menu()->IsInputEnabled(); }));
  // Back on the gallery's menu, pressed until it takes the key.
  for (int32_t i = 0; i < 300 && Scenes().FindSceneLevel(39) >= 0; ++i) {
    SilenceGuide();
    saveManager.WaitUntilIdle();
    Frame(Current() == 39 && i % 2 == 0 ? kCancel : 0);
  }
  saveManager.WaitUntilIdle();
  ASSERT_LT(Scenes().FindSceneLevel(39), 0) << "scene " << Current();
  std::vector<uint8_t> stored;
  ASSERT_EQ(gs::StorageRead(kxSaveUtil::kFileName, kxSaveData::kImageSize, stored), gs::kStorageOk);
  ASSERT_EQ(stored.size(), static_cast<size_t>(kxSaveData::kImageSize));
  ScrambleSaveBuffer(stored.data(), stored.size());
  auto file = std::make_unique<kxSaveData>();
  std::memcpy(static_cast<void*>(file.get()), stored.data(), stored.size());
  EXPECT_EQ(file->collection.gold, 500u);
  EXPECT_EQ(file->collection.GetGalleryArtEntry(art)->state, 0x20020u);
}

}  // namespace
