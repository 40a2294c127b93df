#pragma once
// Test fixture for the game's windows, dialogs and key-help bars over the
// generated common files: the framework widget fixture (load system, test
// font, 1280 x 720 screen at 60 frames whose decide button is the right
// face button and cancel the bottom one, UI resource and UI managers) plus
// "data/ui/cmn/cmn.tgbin" with the window pieces, the key cap file with the
// key-help icon clump, the tutorial window's frame, the texts of the key-help presets, the game's default
// element list, a screen input manager on a scripted pointer and a sound
// system that records the ids played. Header-only.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "icontablebuilder.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "messagefilebuilder.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "tutoriallayoutbuilder.h"
#include "ui/kxuiobject.h"
#include "uiwidgetfixture.h"
#include "zokxhash.h"

namespace testsupport {

// Keeps the ids of the UI sounds played.
class UiSoundRecorder : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t soundId, int32_t) override {
    played.push_back(soundId);
    return -1;
  }
  // Voices: a start answers `voiceHandle` (-1: none starts) and plays until
  // it is stopped or `voicePlaying` is cleared.
  int32_t PlayBgm(int32_t bank, int32_t cue, int32_t, float) override {
    voices.emplace_back(bank, cue);
    voicePlaying = voiceHandle != -1;
    return voiceHandle;
  }
  bool IsPlaybackPlaying(int32_t handle) const override { return voicePlaying && handle == voiceHandle; }
  void StopPlayback(int32_t handle) override {
    stopped.push_back(handle);
    if (handle == voiceHandle) voicePlaying = false;
  }
  std::vector<int32_t> played;
  std::vector<std::pair<int32_t, int32_t>> voices;
  std::vector<int32_t> stopped;
  int32_t voiceHandle = -1;
  bool voicePlaying = false;
};

class UiWindowFixture : public UiWidgetFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWidgetFixture::SetUp());
    // The same files for every case, built once per process.
    struct Built {
      std::vector<GameDataFile> cmnUi;
      std::vector<GameDataFile> caps;
      GameDataFile tutorialFrame;
    };
    static const Built built = [] {
      Built b;
      for (GameDataFile& file : BuildCommonUiFiles())
        if (file.path == kCmnUiFile) b.cmnUi.push_back(std::move(file));
      b.caps = BuildKeyIconFiles();
      b.tutorialFrame = BuildTutorialFrameFile();
      return b;
    }();
    for (const GameDataFile& file : built.cmnUi) ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    // No path tokens are replaced in tests: the key caps under the name the
    // bar asks for.
    ASSERT_FALSE(built.caps.empty());
    ASSERT_TRUE(sys_.Write(kKeyIconFile, built.caps.front().bytes));
    // The tutorial window's frame, which every screen's tutorial opens on.
    ASSERT_TRUE(sys_.Write(built.tutorialFrame.path, built.tutorialFrame.bytes));
    for (const char* path : {kCmnUiFile, kKeyIconFile, kTutorialFramePath}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    std::vector<MessageRecordSpec> records;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{{"MSG_Confirm", "Confirm"},
                                                                                   {"MSG_Cancel", "Cancel"},
                                                                                   {"MSG_Back", "Back"},
                                                                                   {"MSG_Close", "Close"},
                                                                                   {"MSG_Skip", "Skip"},
                                                                                   {"MSG_AutoSaveWarn", "Saving"}}) {
      MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    extraPayload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageExtra"), "messageExtra", -1, extraPayload_.data(),
                              static_cast<uint32_t>(extraPayload_.size()));

    kxGame::Get().owned.uiObjectList = &defaultList_;
    savedMaker_ = kxUiObjectHelper::GetFontAppMaker();
    kxInstallFontAppMaker();
    kxScreenInputHooks hooks;
    hooks.getPointerRecord = [](int32_t, kxPointerRecord* record) {
      *record = Pointer();
      return true;
    };
    kxSetScreenInputHooks(&hooks);
    Pointer() = kxPointerRecord{};
    kxFramework::Get().screenInput = &screenInput_;
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    kxSndSys::SetInstance(nullptr);
    kxFramework::Get().screenInput = nullptr;
    kxSetScreenInputHooks(nullptr);
    defaultList_.Clear();
    kxGame::Get().owned.uiObjectList = nullptr;
    kxUiObjectHelper::SetFontAppMaker(savedMaker_);
    UiWidgetFixture::TearDown();
  }

  static kxPointerRecord& Pointer() {
    static kxPointerRecord record;
    return record;
  }
  // One frame of the pointer at (x, y) with these buttons going down.
  void PointerFrame(float x, float y, uint32_t triggered) {
    Pointer().x = x;
    Pointer().y = y;
    Pointer().triggered = triggered;
    Pointer().held = triggered;
    screenInput_.Ctrl();
  }

  std::vector<uint8_t> extraPayload_;
  kxUiObjectHelper::FontAppMaker savedMaker_ = nullptr;
  kxUiObjectList defaultList_;
  kxScreenInputManager screenInput_;
  UiSoundRecorder sound_;
};

}  // namespace testsupport
