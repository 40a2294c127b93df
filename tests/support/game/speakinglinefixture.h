#pragma once
// Test fixture for speaking lines: the game's window fixture (common files,
// font, 60 frames per second) with the speaking-line manager created, a few
// line records (text and voice cue) in the message tables, and a sound
// system whose three music players play until the test ends them and which
// records every music and lip-sync call. Header-only.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "messagefilebuilder.h"
#include "sound/kxsndsys.h"
#include "system/message/kxspeakingline.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/ui/cmn/kxuisubtitle.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace testsupport {

// Music players that play from PlayBgm until StopBgm or EndVoice; every
// call is logged ("play 1 7 3", "stop 1", "lipsync 0", ...).
class VoiceRecorder : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t p) const override {
    ++queries;
    return p >= 0 && p < 3 && playing[p];
  }
  void StopBgm(int32_t p) override {
    log.push_back("stop " + std::to_string(p));
    if (p >= 0 && p < 3) playing[p] = false;
  }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return cueLength; }
  int32_t PlayBgm(int32_t musicId, int32_t cue, int32_t player, float) override {
    log.push_back("play " + std::to_string(player) + " " + std::to_string(musicId) + " " + std::to_string(cue));
    if (player >= 0 && player < 3) playing[player] = true;
    return 40 + player;
  }
  void StartLipSync(int32_t side, int32_t, int32_t, int32_t) override {
    log.push_back("lipsync " + std::to_string(side));
  }
  void StartPreviewLipSync(int32_t side, int32_t, int32_t, int32_t) override {
    log.push_back("preview lipsync " + std::to_string(side));
  }
  void StopLipSync(int32_t side) override { log.push_back("end lipsync " + std::to_string(side)); }
  // The voice of a player ends by itself.
  void EndVoice(int32_t p) { playing[p] = false; }

  bool playing[3] = {false, false, false};
  mutable int32_t queries = 0;
  int32_t cueLength = 0;
  std::vector<std::string> log;
};

class SpeakingLineFixture : public UiWindowFixture {
 protected:
  static constexpr int16_t kVoiceId = 7, kVoiceCue = 3;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<MessageRecordSpec> records;
    MessageRecordSpec line;
    line.id = "LINE_A";
    line.text = "Alpha line";
    line.bgmId = kVoiceId;
    line.bgmCue = kVoiceCue;
    records.push_back(line);
    MessageRecordSpec voiceOnly;
    voiceOnly.id = "LINE_VOICE";
    voiceOnly.bgmId = kVoiceId;
    voiceOnly.bgmCue = kVoiceCue + 1;
    records.push_back(voiceOnly);
    linePayload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageLines"), "messageLines", -1, linePayload_.data(),
                              static_cast<uint32_t>(linePayload_.size()));
    kxSndSys::SetInstance(&voices_);
    kxSpeakingLineManager::Create();
  }
  void TearDown() override {
    kxSpeakingLineManager::Destroy();
    kxSndSys::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }
  static kxSpeakingLineManager& Lines() { return *kxSpeakingLineManager::Get(); }
  // The running line's window, or null.
  static kxUiSubtitle* Window() {
    const kxSpeakingLine* line = Lines().GetLine();
    return line != nullptr ? line->GetWindow() : nullptr;
  }
  // One frame: the window's update task, then the manager's.
  static void Frame() {
    if (kxUiSubtitle* window = Window()) window->Ctrl();
    Lines().Ctrl();
  }

  std::vector<uint8_t> linePayload_;
  VoiceRecorder voices_;
};

}  // namespace testsupport
