#pragma once
// Test fixture for the framework's widgets over the generated common
// widget files: the load system with "xcmn00", the still button file and
// the common font written under the names the elements ask for (no path
// tokens are replaced in tests), a few message texts, a 1280 x 720 screen
// whose decide button is the right face button and cancel the bottom one,
// the UI resource manager and UI manager, all loaded before the test runs.
// Header-only, like the other fixtures of this folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "asciifontbuilder.h"
#include "cmnwidgetbuilder.h"
#include "faketextureservices.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "messagefilebuilder.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuibutton.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace testsupport {

class UiWidgetFixture : public ::testing::Test {
 protected:
  static constexpr const char* kFontPath = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr uint32_t kDecide = 0x2000, kCancel = 0x4000, kDown = 64, kUp = 16;

  void SetUp() override {
    std::vector<std::string> still, animated;
    for (int32_t kind = 0; kind < kxUiButton::kKindCount; ++kind) {
      still.push_back(kxUiButton::GetStillName(kind));
      const char* name = kxUiButton::GetAnimatedName(kind);
      animated.push_back(name != nullptr ? name : "");
    }
    for (const GameDataFile& file : BuildCommonWidgetFiles(still, animated)) {
      const bool stillButtons = file.path.find("/cmn_button00.tgbin") != std::string::npos;
      ASSERT_TRUE(sys_.Write(stillButtons ? kxUiButton::kStillFile : file.path, file.bytes));
    }
    TgbinWriter font;
    font.AddChunk("zokxChunkFont", kCommonFontChunk, BuildAsciiFontChunkPayload(AsciiFontOptions{}), 0, kFontPath);
    ASSERT_TRUE(sys_.Write(kFontPath, font.Write()));

    zokxTextureIdManager::Create(16);
    zokxTextInitialize();
    system_ = zokxSystem::Create();
    system_->SetScreenSize(1280, 720);
    system_->ApplyScreenSize();
    system_->SetFrameRate(60);
    system_->confirmMask = kDecide;
    system_->cancelMask = kCancel;
    savedSource_ = kxUiSprite::GetScreenSizeSource();
    kxUiSprite::SetScreenSizeSource(nullptr);

    std::vector<MessageRecordSpec> records;
    for (const auto& [id, text] : Texts()) {
      MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    payload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    kxFramework& fw = kxFramework::Get();
    savedMessages_ = fw.messages;
    fw.messages = &messages_;
    resources_.Init();
    fw.uiResources = &resources_;
    fw.uiManager = &manager_;
    manager_.Init();
    for (const char* path : {kCmnWidgetFile, kxUiButton::kStillFile, kFontPath}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    manager_.Terminate();
    fw.uiManager = nullptr;
    fw.uiResources = nullptr;
    fw.messages = savedMessages_;
    kxUiSprite::SetScreenSizeSource(savedSource_);
    zokxSystem::Destroy();
    testsupport::TgbinLoadSystem::ReleaseDocuments();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
  }
  // The message texts the widgets look up.
  static std::vector<std::pair<const char*, const char*>> Texts() {
    return {{"MSG_OK", "OK"},   {"MSG_Yes", "Yes"},           {"MSG_No", "No"},        {"MSG_A", "Alpha"},
            {"MSG_B", "Bravo"}, {"MSG_HelpA", "About alpha"}, {"MSG_Title", "Choose"}, {"MSG_C", "Charlie"}};
  }
  // One frame of the UI manager's pad reader: these buttons held, newly
  // pressed and repeating.
  void Press(uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
  }

  FakeTextureServices gpu_;  // the font's glyph page
  TgbinLoadSystem sys_;
  zokxSystem* system_ = nullptr;
  kxUiSprite::ScreenSizeSource savedSource_ = nullptr;
  std::vector<uint8_t> payload_;
  kxMessageManager messages_;
  kxMessageManager* savedMessages_ = nullptr;
  kxUiResourceManager resources_;
  kxUiManager manager_;
};

}  // namespace testsupport
