// Spoken words for the generated banks, rendered by the eSpeak NG speech
// synthesizer when the data folder is written (the game itself never links
// it): the announcer's calls and the fighters' names. Mono 16-bit samples
// at kSpeechRate; the synthesizer draws nothing at random, so a folder is
// written alike every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr uint32_t kSpeechRate = 22050;

struct SpeechVoice {
  // An eSpeak NG voice name with its variant ("en-us+m3").
  std::string name = "en-us+m3";
  int wordsPerMinute = 150;
  int pitch = 40;  // 0-100
  int range = 50;  // 0-100: how far the pitch moves
};

// `text` spoken by `voice`, the silence before and after it cut, its peak
// brought to `peak`. Empty when the synthesizer cannot start (no voice
// data) or says nothing.
std::vector<int16_t> SpeakText(const std::string& text, const SpeechVoice& voice, double peak);

}  // namespace testsupport
