// The cutscene content of the fade plates, the 3D background and the screen
// filter: the background animation container, the background texture and
// the filter animation of "adv_test", and the script lines that use them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tgbinwriter.h"

namespace testsupport {

// "data/pt/pt_img_bg.tgbin": the animation "pt_img_bg" (looping, 3000
// units) raising the coordinate "dummy_img_bg" of its clump from
// kPtImgBgFrom to kPtImgBgTo over its first half and back, with a camera
// whose eye, angles and field of view are those of "adv_test_cam".
constexpr const char* kPtImgBgPath = "data/pt/pt_img_bg.tgbin";
constexpr float kPtImgBgFrom[3] = {0.0f, 300.0f, 80.0f};
constexpr float kPtImgBgTo[3] = {0.0f, 300.0f, 120.0f};
std::vector<uint8_t> BuildPtImgBgFile();

// Added to the "adv_test" data container: the background texture
// "adv_test_bg" (32 x 16, a dark brown to orange gradient) and, on a page of its
// own, the filter animation "adv_test_filter" (a clump of its own, with the
// emitting particle chunk "adv_test_filter_fx" as its page's particles).
constexpr const char* kAdvTestBackgroundTexture = "adv_test_bg";
constexpr const char* kAdvTestFilterAnm = "adv_test_filter";
void AddAdvTestPostEffectData(TgbinWriter& w, const std::string& path);

// Entry 1: on the first post-effect track a fade in from black over frames
// 0-kAdvTestFadeInEnd, then a cross-fade (mode 1) from kAdvTestCrossFadeStart
// to the end frame 90 whose captured picture the second entry's first
// post-effect track keeps showing: "RESET" at 0 (the capture of the last
// frame, opaque) fading out over frames 0-kAdvTestCrossFadeOutEnd.
// Entry 2: the third track's background from kAdvTestBackgroundStart (it
// lives to the entry's end; it resets the scene effects, so it comes after
// the body's tinted look); the screen filter made hidden at 0, shown from
// kAdvTestFilterShown to kAdvTestNoiseEnd, and with it the noise filter in
// kAdvTestNoiseColor (a grey at half strength), cleared to (0, 0, 0, 0) at
// kAdvTestNoiseEnd.
constexpr int32_t kAdvTestFadeInEnd = 10;
constexpr int32_t kAdvTestCrossFadeStart = 88;
constexpr int32_t kAdvTestCrossFadeOutEnd = 5;
constexpr int32_t kAdvTestFilterShown = 10;
constexpr int32_t kAdvTestBackgroundStart = 55;
constexpr uint32_t kAdvTestNoiseColor = 0x40404080u;
constexpr int32_t kAdvTestNoiseEnd = 40;
std::string AdvTestPostEffectTracks(int32_t entry);

}  // namespace testsupport
