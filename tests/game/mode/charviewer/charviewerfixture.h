// The character viewer over the generated files: the fighter tables (with
// character 110 added to the code table), the synthetic fighter's bodies,
// the viewer's colour and animation files and its table, the gallery
// layouts and pointer areas, screen 0's camera table, and a stand-in scene
// under the viewer scene's class name, whose layout the pointer areas name.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "charviewerbuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "galleryparambuilder.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "kxscene.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "kxtgbinaccess.h"
#include "messagefilebuilder.h"
#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxgallerycharviewer.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "soundtestbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"

namespace testsupport {

constexpr int32_t kViewerSceneId = 40;
// Character 92's model-pair clump and character 110's code.
constexpr const char* kAllColoursCode = "9all";
// Characters 20 and 26, whose costume windows have orders of their own.
constexpr const char *kOrderedFilesCode = "2ord", *kOrderedCostumesCode = "6ord";

class CharViewerFixture : public UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::string error;
    std::vector<GameDataFile> files = BuildFighterTableFiles();
    for (GameDataFile& f : BuildSyntheticBodyFiles(&error)) files.push_back(std::move(f));
    for (GameDataFile& f : BuildCharViewerFiles()) files.push_back(std::move(f));
    for (GameDataFile& f : BuildGalleryParamFiles()) files.push_back(std::move(f));
    for (const GameDataFile& f : files) ASSERT_TRUE(sys_.Write(f.path, f.bytes)) << f.path;
    ASSERT_TRUE(sys_.Write(kxPlayerParam::kCharaCodePath,
                           TableContainer({{"characode", CharaCodePayload({{kSyntheticFighterId, kSyntheticFighterCode},
                                                                           {110, kAllColoursCode},
                                                                           {20, kOrderedFilesCode},
                                                                           {26, kOrderedCostumesCode}})}})));
    for (const GameDataFile& file : BuildSoundTestFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      if (file.path == "data/ui/gallery/gallery.tgbin") {
        resources_.RequestLoad(file.path.c_str(), nullptr);
        ASSERT_EQ(TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
      }
    }
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    roster_.LoadCharaCode();
    ASSERT_TRUE(roster_.RequestDuelPlayerParam());
    for (int i = 0; i < 200 && !roster_.IsDuelPlayerParamLoaded(); ++i) TgbinLoadSystem::WaitIdle();
    ASSERT_TRUE(roster_.IsDuelPlayerParamLoaded());
    roster_.LoadDuelPlayerParam();
    // Character 92's text names the clump that takes only two colours.
    kxTgbinAccess access = kxGetTgbinAccess();
    SavedAccess() = access;
    access.findBinaryChunk = [](const char* path, const char* name, const uint8_t** data, int32_t* size) {
      if (std::strcmp(path, kxPlayerParam::kStringTablePath) != 0 || std::strcmp(name, "stringTable") != 0)
        return SavedAccess().findBinaryChunk != nullptr && SavedAccess().findBinaryChunk(path, name, data, size);
      const std::string& xml = StringTableXml();
      *data = reinterpret_cast<const uint8_t*>(xml.data());
      *size = static_cast<int32_t>(xml.size());
      return true;
    };
    kxSetTgbinAccess(&access);
    roster_.LoadStringTable();
    previousRoster_ = kxGame::Get().owned.playerParam;
    kxGame::Get().owned.playerParam = &roster_;

    madeTable_ = GetCharViewerParam() == nullptr;
    CreateCharViewerParam()->Clear();
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxCharViewerParam::kPath, false), nullptr);
    GetCharViewerParam()->Load();
    ASSERT_GE(GetCharViewerParam()->GetGroupCount(), 1);

    screens_.Create(1);
    SetGameScreenManager(&screens_);
    InstallKernelManagers(false);
    RegisterTestScene(kViewerSceneId, &MakeStandIn, "kxSceneGalleryCharViewer");
    kxFramework::Get().sceneManager->SceneChange(kViewerSceneId);
    kxFramework::Get().sceneManager->Update();
    const std::string areas = PointerAreasXml();
    ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
    system_->moveModifierMask = 0x100;
  }
  void TearDown() override {
    Close();
    // A set-up that failed early left no kernel managers to take down.
    if (kxFramework::Get().sceneManager != nullptr) {
      kxFramework::Get().sceneManager->ScenePopAll();
      kxFramework::Get().sceneManager->Update();
      RemoveKernelManagers();
    }
    SetGameScreenManager(nullptr);
    screens_.Destroy();
    if (GetCharViewerParam() != nullptr) GetCharViewerParam()->Clear();
    if (madeTable_) DestroyCharViewerParam();
    kxGame::Get().owned.playerParam = previousRoster_;
    kxSetTgbinAccess(&SavedAccess());
    UiWindowFixture::TearDown();
  }

  // Built again on every read, from the current paired clump.
  static const std::string& StringTableXml() {
    static std::string xml;
    xml = "<root><data id=\"92\" kind=\"BICMP\" value=\"" + PairedClump() + "\"/></root>";
    return xml;
  }
  static std::string& PairedClump() {
    static std::string name = "1qel00bod1";
    return name;
  }
  static kxTgbinAccess& SavedAccess() {
    static kxTgbinAccess access;
    return access;
  }
  // The viewer scene's place: it only gives the pointer areas their layout.
  class StandInScene : public kxScene {
   public:
    void Begin(const char*) override {}
    void Update() override {}
    void End() override {}
  };
  // A test that runs the real scene names its maker here.
  static kxSceneRegistration::Factory& SceneMaker() {
    static kxSceneRegistration::Factory maker = nullptr;
    return maker;
  }
  static kxScene* MakeStandIn(const char* className, int32_t id) {
    if (SceneMaker() != nullptr) return SceneMaker()(className, id);
    kxScene* scene = kxNew<StandInScene>();
    if (scene != nullptr) scene->SetName(className);
    return scene;
  }

  // Selects variant `variant` of group 0 (the synthetic fighter).
  void Select(int32_t variant) { GetCharViewerParam()->SetSelection(0, variant); }
  // Replaces the table by rows of its own.
  void UseRows(const std::vector<CharViewerRow>& rows) {
    CharViewerParamBuilder b;
    for (const CharViewerRow& r : rows) b.Add(r);
    payload_ = b.Build();
    GetCharViewerParam()->Clear();
    GetCharViewerParam()->LoadPayload(payload_.data(), payload_.size());
    Select(0);
  }
  // The generated table's first row, as a base for rows of a test.
  static CharViewerRow SyntheticRow() {
    CharViewerRow row;
    row.name = "VIEW_TEST";
    row.groupKey = 1;
    row.costumeIndex = 0;
    row.viewerFileName = kCharViewerFileName;
    for (int32_t m = 0; m < 6; ++m) row.motionNames[m] = kCharViewerMotions[m];
    row.modelCodeString = kSyntheticFighterCode;
    row.info.code = kSyntheticFighterCode;
    row.info.kind = 2;
    SetCharViewerDefaultView(&row);
    return row;
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  kxCmnCameraTable* CameraTable() { return screens_.GetCameraTable(0); }
  kxCharViewerAnmController* Controller() { return GetCharViewerAnmController(); }

  // One frame: the pad's bits, the pointer (held buttons, buttons going
  // down), then the frame tasks.
  void Frame(uint32_t triggered = 0, uint32_t held = 0) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(held | triggered, 0, triggered, 0, triggered);
    screenInput_.Ctrl();
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  void Mouse(float x, float y, uint32_t held, uint32_t down = 0) {
    Pointer().x = x;
    Pointer().y = y;
    Pointer().held = held;
    Pointer().triggered = down;
  }
  template <class Done>
  bool RunUntil(Done done, int32_t limit = 300) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
      TgbinLoadSystem::WaitIdle();
    }
    return done();
  }
  // Begin, the files, "INIT" once they are in, and "VIEW".
  void Open(int32_t variant = 0) {
    Select(variant);
    viewer_ = std::make_unique<kxGalleryCharViewer>();
    ASSERT_EQ(viewer_->Begin(), 1);
    ASSERT_TRUE(RunUntil([&] { return viewer_->IsLoaded() != 0; }));
    viewer_->RequestState(kxGalleryCharViewer::kInit);
    ASSERT_TRUE(RunUntil([&] { return viewer_->GetState() == kxGalleryCharViewer::kView; }));
  }
  void Close() {
    if (viewer_ != nullptr) viewer_->End();
    viewer_.reset();
  }
  int32_t CountSound(int32_t id) const {
    int32_t n = 0;
    for (int32_t s : sound_.played) n += s == id ? 1 : 0;
    return n;
  }

  std::unique_ptr<kxGalleryCharViewer> viewer_;
  kxPlayerParam roster_;
  kxPlayerParam* previousRoster_ = nullptr;
  kxCmnScreenManager screens_;
  bool madeTable_ = false;
  std::vector<uint8_t> payload_;
};

}  // namespace testsupport
