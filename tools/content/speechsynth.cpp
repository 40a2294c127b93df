#include "speechsynth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace testsupport {

namespace {

// The synthesizer keeps one global state: one text at a time.
std::mutex g_speechMutex;
std::vector<int16_t>* g_speechOut = nullptr;

int CollectSamples(short* wav, int count, espeak_EVENT* /*events*/) {
  if (wav != nullptr && count > 0 && g_speechOut != nullptr) g_speechOut->insert(g_speechOut->end(), wav, wav + count);
  return 0;
}

bool StartSynthesizer() {
  static const bool started = [] {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate != static_cast<int>(kSpeechRate)) return false;
    espeak_SetSynthCallback(CollectSamples);
    std::atexit([] { espeak_Terminate(); });
    return true;
  }();
  return started;
}

}  // namespace

std::vector<int16_t> SpeakText(const std::string& text, const SpeechVoice& voice, double peak) {
  std::vector<int16_t> samples;
  if (text.empty()) return samples;
  {
    std::lock_guard<std::mutex> lock(g_speechMutex);
    if (!StartSynthesizer() || espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) return samples;
    espeak_SetParameter(espeakRATE, voice.wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    g_speechOut = &samples;
    const espeak_ERROR said =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    g_speechOut = nullptr;
    if (said != EE_OK) samples.clear();
  }
  // Cut the quiet lead-in and tail (below -50 dB of full scale).
  constexpr int kQuiet = 100;
  const auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)) > kQuiet; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  if (first >= last) return {};
  std::vector<int16_t> spoken(first, last);
  int top = 1;
  for (int16_t s : spoken) top = std::max(top, std::abs(static_cast<int>(s)));
  const double gain = peak / top;
  for (int16_t& s : spoken)
    s = static_cast<int16_t>(std::clamp(std::lround(s * gain), static_cast<long>(-32768), static_cast<long>(32767)));
  return spoken;
}

}  // namespace testsupport
