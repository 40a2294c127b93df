#include "onlinemissionscreenbuilder.h"

#include <cstdio>
#include <vector>

#include "onlinerankingbuilder.h"
#include "rewardiconpictures.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using OmBox = UiFileBuilder::Box;
using OmCoord = UiFileBuilder::Coord;

OmBox OmRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return OmBox{{x0, y0, z}, {x1, y1, z}, colour};
}

void OmPlate(UiFileBuilder& b, const std::string& name, const std::vector<OmCoord>& coords, const OmBox* box,
             uint32_t endTime, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, endTime, loop);
}

float OmCardX(int32_t card) { return kOnlineMissionCardLeft + kOnlineMissionCardPitch * static_cast<float>(card); }

std::string OmNamed(const char* format, int32_t n) {
  char name[48];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

void OmAddCards(UiFileBuilder& screen) {
  const float w = kOnlineMissionCardHalfWidth, h = kOnlineMissionCardHalfHeight;
  const std::vector<OmCoord> marks = {{"root"},
                                      {"dmy_icon_reward", 0, {0, -20, -1}},
                                      {"dmy_icon_get", 0, {0, 60, -2}},
                                      {"dmy_icon_new", 0, {w - 20, -h + 16, -2}}};
  for (int32_t card = 0; card < 6; ++card) {
    const std::string base =
        card == 0 ? "online_mission_reward_flm_comp" : OmNamed("online_mission_reward_flm%02d", card);
    const OmBox normal = OmRect(-w, -h, w, h, 0, OnlineMissionCardColour(card, false));
    OmPlate(screen, base, marks, &normal, 300, false);
    // The selected card stands out by a frame around it.
    const OmBox selected = OmRect(-w - 8, -h - 8, w + 8, h + 8, 0, OnlineMissionCardColour(card, true));
    OmPlate(screen, base + "_select", marks, &selected, 300, false);
  }
  const OmBox glow = OmRect(-40, -40, 40, 40, -0.5f, 0xFFFFFFFFu);
  const RulePicture light = RewardGlowPicture(80, 80, 0xFFF0A0E0u);
  screen.AddTexture("online_mission_reward_flm_eff_pic", light.width, light.height, light.texels);
  screen.AddAnm(
      "online_mission_reward_flm_eff",
      {screen.AddPictureClump("online_mission_reward_flm_eff", {{"root"}}, glow, "online_mission_reward_flm_eff_pic")},
      1500, true);
  const OmBox missionShade = OmRect(-w, -h + 20, w, h + 20, -3, 0x00000090u);
  OmPlate(screen, "online_mission_reward_flm_black01", {{"root"}}, &missionShade, 100, false);
  const OmBox campaignShade = OmRect(-w, -h + 20, w, h + 20, -3, 0x000000A0u);
  OmPlate(screen, "online_mission_reward_flm_black02", {{"root"}}, &campaignShade, 100, false);
}

void OmAddFrame(UiFileBuilder& screen) {
  // The whole screen with the carriers of its parts.
  const OmBox backdrop = OmRect(0, 0, 1280, 720, 90, kOnlineMissionBackdropColour);
  OmPlate(screen, "dmy_online_mission_all",
          {{"root"},
           {"dmy_online_mission_window", 0, {0, 0, 0}},
           {"dmy_online_mission_page", 0, {640, 90, 0}},
           {"dmy_online_mission_title_base", 0, {640, 150, 0}},
           {"dmy_online_mission_period", 0, {1080, 120, 0}},
           {"dmy_guide_btn_l", 0, {kRankingKeyLeftX, kRankingKeyY, -2}},
           {"dmy_guide_btn_r", 0, {kRankingKeyRightX, kRankingKeyY, -2}},
           {"dmy_arrow_l", 0, {70, kOnlineMissionCardY, -2}, {0, 0, 180}},
           {"dmy_arrow_r", 0, {1210, kOnlineMissionCardY, -2}}},
          &backdrop, 600, false);
  // The detail window: frame 0 the campaign card's, frame 1 a mission's.
  std::vector<OmCoord> window = {{"root"}, {"dmy_reward_comp", 0, {OmCardX(0), kOnlineMissionCardY, 0}}};
  for (int32_t k = 1; k <= 5; ++k)
    window.push_back({OmNamed("dmy_reward%02d", k), 0, {OmCardX(k), kOnlineMissionCardY, 0}});
  window.push_back({"dmy_txt_mission", 0, {170, 470, -1}});
  window.push_back({"dmy_txt_reward", 0, {170, 530, -1}});
  window.push_back({"dmy_txt_get_gold", 0, {170, 580, -1}});
  window.push_back({"dmy_num_get_gold", 0, {1110, 580, -1}});
  window.push_back({"dmy_thumb", 0, {820, 520, -1}});
  window.push_back({"dmy_difficulty_plt", 0, {1010, 460, -1}});
  AddUiFrameAnm(screen, "online_mission_window", window,
                {OmRect(140, 430, 1140, 620, 10, 0xE8E0C8F0u), OmRect(140, 430, 1140, 620, 10, 0xE0E8F0F0u)});
  const OmBox page = OmRect(-120, -20, 120, 20, 5, 0x305090F0u);
  OmPlate(screen, "online_mission_page_base", {{"root"}, {"dmy_page_txt", 0, {0, 0, -1}}}, &page, 300, false);
  const OmBox title = OmRect(-300, -24, 300, 24, 5, 0x284070F0u);
  OmPlate(screen, "online_mission_title_base", {{"root"}, {"dmy_txt", 0, {0, 0, -1}}}, &title, 300, false);
  const OmBox period = OmRect(-150, -56, 150, 56, 5, 0x203050F0u);
  OmPlate(screen, "online_mission_period_bg", {{"root"}, {"dmy_txt_period", 0, {0, 0, -1}}}, &period, 300, false);
  // The page arrows point right; the left one's node is turned half round.
  const OmBox arrow = OmRect(-16, -30, 16, 30, 0, 0xFFFFFFFFu);
  const RulePicture arrowPicture = ArrowPicture(32, 60, 0x80C0FFFFu);
  screen.AddTexture("online_mission_page_arrow_pic", arrowPicture.width, arrowPicture.height, arrowPicture.texels);
  screen.AddAnm(
      "online_mission_page_arrow",
      {screen.AddPictureClump("online_mission_page_arrow", {{"root"}}, arrow, "online_mission_page_arrow_pic", 0)},
      1500, true);
  // The difficulty plate: frames 0-4 one to five stars, frame 5 the
  // campaign's.
  std::vector<OmBox> plates;
  for (int32_t f = 0; f < 6; ++f)
    plates.push_back(OmRect(-110, -20, 110, 20, 0, f == 5 ? 0xC89A30FFu : 0x3C5078FFu + 0x10000000u * f));
  AddUiFrameAnm(screen, "online_mission_difficulty_bg",
                {{"root"}, {"dmy_txt_difficulty01", 0, {-60, 0, -1}}, {"dmy_txt_difficulty02", 0, {40, 0, -1}}},
                plates);
}

void OmAddLettering(UiFileBuilder& text) {
  const OmBox clear = OmRect(-60, -14, 60, 14, 0, 0xF04040FFu);
  OmPlate(text, "online_mission_txt_clear", {{"root"}}, &clear, 300, false);
  const OmBox label = OmRect(-40, -10, 40, 10, 0, 0xF0F0F0FFu);
  OmPlate(text, "online_mission_txt_difficlty01", {{"root"}}, &label, 100, false);
  const OmBox complete = OmRect(-50, -10, 50, 10, 0, 0xFFE080FFu);
  OmPlate(text, "online_mission_txt_comlete", {{"root"}}, &complete, 100, false);
  // Stars by frame: one to five.
  std::vector<OmBox> stars, rows;
  for (int32_t f = 0; f < 5; ++f) {
    const float half = 10.0f * static_cast<float>(f + 1);
    stars.push_back(OmRect(-half, -8, half, 8, 0, 0xFFD040FFu));
    rows.push_back(OmRect(-half, 50, half, 66, 0, 0xFFD040FFu));
  }
  AddUiFrameAnm(text, "online_mission_txt_difficlty02", {{"root"}}, stars);
  AddUiFrameAnm(text, "online_mission_txt_difficlty03", {{"root"}}, rows);
}

}  // namespace

uint32_t OnlineMissionCardColour(int32_t card, bool selected) {
  static const uint32_t kColours[6] = {0xC89A30FFu, 0x4C8CC8FFu, 0x4CB478FFu, 0xC8B44CFFu, 0xC8783CFFu, 0xB43C50FFu};
  const uint32_t c = kColours[card < 0 || card > 5 ? 0 : card];
  return selected ? (c | 0x20202000u) : c;
}

void AddOnlineMissionScreenLayouts(UiFileBuilder& screen, UiFileBuilder& text) {
  OmAddFrame(screen);
  OmAddCards(screen);
  OmAddLettering(text);
}

std::string OnlineMissionPointerAreasXml() {
  std::string xml;
  const int32_t w = static_cast<int32_t>(2 * kOnlineMissionCardHalfWidth);
  const int32_t h = static_cast<int32_t>(2 * kOnlineMissionCardHalfHeight);
  for (int32_t card = 0; card < 6; ++card) {
    const int32_t x = static_cast<int32_t>(OmCardX(card) - kOnlineMissionCardHalfWidth);
    const int32_t y = static_cast<int32_t>(kOnlineMissionCardY - kOnlineMissionCardHalfHeight);
    xml += "<collision><name>Mission</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><w>" +
           std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
  }
  return xml;
}

}  // namespace testsupport
