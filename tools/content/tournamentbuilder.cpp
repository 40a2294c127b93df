#include "tournamentbuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "charaselectbuilder.h"
#include "fighterportraitbuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kTourKeyEnd = 0xFFFFFFFFu;
using TourBox = UiFileBuilder::Box;
using TourCoord = UiFileBuilder::Coord;

TourBox TourRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

float TourRowY(int32_t row) { return kTournamentRowTop + kTournamentRowPitch * static_cast<float>(row); }

// The nodes a bar form of one half carries: the cursor, the colour strip,
// the lose mark, the face, the player tag, the name and the win plate and
// effect. The right half's nodes mirror the left's.
std::vector<TourCoord> TourBarCoords(bool left) {
  const float s = left ? 1.0f : -1.0f;
  const float w = kTournamentBarWidth;
  return {{"root"},
          {left ? "dmy_csr_l" : "dmy_csr_r", 0, {left ? 0.0f : -w, 0, 0}},
          {left ? "dmy_bar_l" : "dmy_bar_r", 0, {left ? 0.0f : -12.0f, 0, 0}},
          {left ? "dmy_lose_l" : "dmy_lose_r", 0, {s * (w - 30), 0, 0}},
          {left ? "dmy_face_l" : "dmy_face_r", 0, {s * 36, 0, 0}},
          {left ? "dmy_bar_txt_l" : "dmy_bar_txt_r", 0, {s * 36, -32, 0}},
          // The name ends at its node in the left half and starts there in
          // the right: the node stands short of the lose mark, so the name
          // runs toward the face, not over it.
          {left ? "dmy_txt_charname_l" : "dmy_txt_charname_r", 0, {s * (w - 56), 0, 0}},
          {"dmy_win_txt", 0, {s * (w - 70), -34, 0}},
          {"dmy_win_eff", 0, {s * (w / 2), 0, 0}}};
}

TourBox TourBarBox(bool left, float z, uint32_t colour) {
  const float h = kTournamentBarHalfHeight;
  return left ? TourRect(0, -h, kTournamentBarWidth, h, z, colour)
              : TourRect(-kTournamentBarWidth, -h, 0, h, z, colour);
}

// A round purple light, brightest at its middle, clear at its rim.
std::vector<uint32_t> TourGlowTexels(uint16_t n) {
  std::vector<uint32_t> texels(size_t(n) * n);
  const float mid = (static_cast<float>(n) - 1.0f) / 2.0f;
  for (uint16_t y = 0; y < n; ++y)
    for (uint16_t x = 0; x < n; ++x) {
      const float d = std::hypot(static_cast<float>(x) - mid, static_cast<float>(y) - mid) / mid;
      const float light = std::clamp(1.0f - d, 0.0f, 1.0f);
      const auto alpha = static_cast<uint32_t>(light * light * 255.0f);
      const auto lift = static_cast<uint32_t>(light * 96.0f);
      texels[size_t(y) * n + x] = (0x3C + lift) << 24 | (0x24 + lift / 2) << 16 | (0x58 + lift) << 8 | alpha;
    }
  return texels;
}

void AddTourAnm(UiFileBuilder& b, const std::string& name, const std::vector<TourCoord>& coords, const TourBox* box,
                uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

// The champion's carrier: a backdrop with the plate, effect and portrait
// nodes.
void AddTourChampionCarrier(UiFileBuilder& b, const std::string& name, uint32_t end, bool loop) {
  const TourBox backdrop = TourRect(330, 120, 950, 640, 40, 0x10081CE0u);
  AddTourAnm(b, name,
             {{"root"},
              {"dmy_txt_win", 0, {640, 590, 0}},
              {"dmy_win_eff", 0, {640, 380, 0}},
              {"dmy_win_bu", 0, {640, 340, 0}}},
             &backdrop, end, loop);
}

}  // namespace

// The offset the bracket screen gives the win line of each row of a half.
constexpr float kTourLineOffsets[4] = {465.12f, 308.85f, 152.89f, -3.02f};

void AddTournamentBracketLayout(UiFileBuilder& b) {
  // The carrier. A win line grows from its node along the model's x: a
  // left line to the right from its bar's end. A right line grows from
  // its own bar's end to the left, towards the middle, so its node is
  // turned half round about the screen's normal (turned, not mirrored: a
  // mirrored model is culled). The turn also turns the row the line's
  // model holds over its node, and the screen's offset of the row is added
  // after the turn: the node stands at twice the row less its offset, so
  // that the line comes out on its own row.
  const float lineLength = 1280.0f / 2 - kTournamentLeftBarX - kTournamentBarWidth;
  std::vector<TourCoord> carrier = {
      {"root"}, {"dmy_title", 0, {640, 72, 0}}, {"dmy_obj00", 0, {640, 390, 0}}, {"dmy_line_l", 0}, {"dmy_line_r", 0}};
  for (int32_t p = 1; p <= 8; ++p) {
    const bool left = p <= 4;
    const int32_t row = (p - 1) % 4;
    const float y = TourRowY(row);
    carrier.push_back(
        {"dmy_bar_player" + std::to_string(p), 0, {left ? kTournamentLeftBarX : 1280.0f - kTournamentLeftBarX, y, 0}});
    const float lineStart = kTournamentLeftBarX + kTournamentBarWidth;
    TourCoord line{"dmy_winline_player" + std::to_string(p), 0, {lineStart, 0, 0}};
    if (!left) {
      line.translation[0] = 1280.0f - lineStart;
      line.translation[1] = 2.0f * (y - kTourLineOffsets[row]);
      line.rotation[2] = 180.0f;
    }
    carrier.push_back(line);
  }
  // The carrier's last coord is not followed by any line: a trailing node
  // keeps every line node inside the animated set.
  carrier.push_back({"dmy_offline_tournament_end", 0});
  const uint32_t carrierClump = b.AddClump("dmy_offline_tournament_in", carrier, nullptr, 0);
  b.AddAnm("dmy_offline_tournament_in", {carrierClump}, 1500, false);

  const TourBox titleBar = TourRect(-300, -26, 300, 26, 60, 0x302050F0u);
  b.AddClump("offline_tournament_title_bar", {{"root"}, {"dmy_txt_title", 0}}, &titleBar, 0);
  // The glow behind the bracket's middle: a soft round light fading out to
  // its edge (a flat square stood for it).
  constexpr uint16_t kGlowTexels = 64;
  b.AddTexture("offline_tournament_obj00_pic", kGlowTexels, kGlowTexels, TourGlowTexels(kGlowTexels));
  const TourBox glow = TourRect(-60, -60, 60, 60, 90, 0xFFFFFFFFu);
  b.AddAnm("offline_tournament_obj00_loop",
           {b.AddPictureClump("offline_tournament_obj00_loop", {{"root"}}, glow, "offline_tournament_obj00_pic", 0)},
           3000, true);

  // The bracket's joints of both halves (the line clump stands at either
  // line node): each pair of rows and each pair of pairs.
  const float x0 = kTournamentLeftBarX + kTournamentBarWidth;
  std::vector<TourCoord> lineCoords = {{"root"}};
  std::vector<UiFileBuilder::Part> joints;
  const auto joint = [&](const std::string& name, float x, float y0, float y1) {
    lineCoords.push_back({name, 0});
    joints.push_back(
        {name, static_cast<uint32_t>(lineCoords.size() - 1), TourRect(x - 2, y0, x + 2, y1, 80, 0x8090C0C0u)});
  };
  joint("offline_tournament_line_a", x0 + 90, TourRowY(0), TourRowY(1));
  joint("offline_tournament_line_b", x0 + 90, TourRowY(2), TourRowY(3));
  joint("offline_tournament_line_c", x0 + 180, (TourRowY(0) + TourRowY(1)) / 2, (TourRowY(2) + TourRowY(3)) / 2);
  joint("offline_tournament_line_d", 1280.0f - x0 - 90, TourRowY(0), TourRowY(1));
  joint("offline_tournament_line_e", 1280.0f - x0 - 90, TourRowY(2), TourRowY(3));
  joint("offline_tournament_line_f", 1280.0f - x0 - 180, (TourRowY(0) + TourRowY(1)) / 2,
        (TourRowY(2) + TourRowY(3)) / 2);
  // The runs that join them: from each bar's end to its pair's joint, from
  // the middle of each pair's joint to the joint of the half, and from the
  // middle of that to the middle of the screen, where the final meets.
  const auto run = [&](const std::string& name, float xa, float xb, float y) {
    lineCoords.push_back({name, 0});
    joints.push_back({name, static_cast<uint32_t>(lineCoords.size() - 1),
                      TourRect(std::min(xa, xb) - 2, y - 2, std::max(xa, xb) + 2, y + 2, 80, 0x8090C0C0u)});
  };
  const float pairY[2] = {(TourRowY(0) + TourRowY(1)) / 2, (TourRowY(2) + TourRowY(3)) / 2};
  const float halfY = (pairY[0] + pairY[1]) / 2;
  for (const bool left : {true, false}) {
    const std::string side = left ? "_l" : "_r";
    const auto x = [&](float fromBar) { return left ? x0 + fromBar : 1280.0f - x0 - fromBar; };
    for (int32_t row = 0; row < 4; ++row)
      run("offline_tournament_line_bar" + std::to_string(row + 1) + side, x(0), x(90), TourRowY(row));
    for (int32_t pair = 0; pair < 2; ++pair)
      run("offline_tournament_line_pair" + std::to_string(pair + 1) + side, x(90), x(180), pairY[pair]);
    run("offline_tournament_line_final" + side, x(180), 640.0f, halfY);
  }
  b.AddClumpWithModels("offline_tournament_line", lineCoords, joints);

  for (const bool left : {true, false}) {
    const std::string side = left ? "l" : "r";
    const std::vector<TourCoord> coords = TourBarCoords(left);
    const TourBox plain = TourBarBox(left, 62, kTournamentBarColour);
    b.AddClump("dmy_tournament_bar_" + side, coords, &plain, 0);
    const std::pair<const char*, uint32_t> forms[3] = {{"offline_tournament_bar_vs_", kTournamentVsColour},
                                                       {"offline_tournament_bar_win_", 0xE0C040F0u},
                                                       {"offline_tournament_bar_lose_", 0x484850F0u}};
    for (const auto& [prefix, colour] : forms) {
      const TourBox box = TourBarBox(left, 62, colour);
      AddTourAnm(b, prefix + side, coords, &box, 500, false);
    }
  }
  const TourBox cursor = TourRect(-5, -kTournamentBarHalfHeight - 5, kTournamentBarWidth + 5,
                                  kTournamentBarHalfHeight + 5, 64, 0xFFFFFF90u);
  b.AddClump("offline_tournament_csr", {{"root"}}, &cursor, 0);
  const TourBox strip = TourRect(0, -kTournamentBarHalfHeight, 12, kTournamentBarHalfHeight, 58, 0xF0F0F0FFu);
  AddTourAnm(b, "offline_tournament_bar00", {{"root"}}, &strip, 800, false);
  const TourBox lose = TourRect(-16, -16, 16, 16, 56, 0xE02020FFu);
  b.AddClump("offline_tournament_lose", {{"root"}}, &lose, 0);
  const TourBox effect = TourRect(-50, -30, 50, 30, 66, 0xFFF0A040u);
  AddTourAnm(b, "offline_tournament_win_eff", {{"root"}}, &effect, 1000, false);

  // The four win lines, one per row of a half: the line through the
  // bracket grows from the bar to the first joint (to frame 35), the
  // second (to 54) and the final (to 60). A line's own row is its row less
  // the offset the bracket screen gives its position.
  for (int32_t k = 1; k <= 4; ++k) {
    const std::string name = "offline_tournament_winline_player" + std::to_string(k);
    const float y = TourRowY(k - 1) - kTourLineOffsets[k - 1];
    // The scale curve sets the coord's whole transform: the row is in the
    // model.
    const TourBox line = TourRect(0, y - 3, lineLength, y + 3, 70, 0xF0D040FFu);
    const uint32_t clump = b.AddClump(name, {{"root"}, {"dmy_line", 0}}, &line, 1);
    const std::vector<std::pair<uint32_t, std::vector<float>>> keys = {{0, {0.0f, 1.0f, 1.0f}},
                                                                       {3500, {0.3f, 1.0f, 1.0f}},
                                                                       {5400, {0.6f, 1.0f, 1.0f}},
                                                                       {6000, {1.0f, 1.0f, 1.0f}},
                                                                       {kTourKeyEnd, {1.0f, 1.0f, 1.0f}}};
    b.AddAnm(name, {clump}, 6100, false, {{0, 1, {AnmFrameCurve(2, 6, keys)}}});
  }

  AddTourChampionCarrier(b, "offline_tournament_win_in", 1500, false);
  AddTourChampionCarrier(b, "offline_tournament_win_loop", 3000, true);
  AddTourChampionCarrier(b, "offline_tournament_win_out", 1500, false);
}

std::vector<GameDataFile> BuildTournamentFiles(const std::vector<std::string>& codes) {
  std::vector<GameDataFile> files;
  UiFileBuilder text(kTournamentTextFile);
  const TourBox winPlate = TourRect(-34, -11, 34, 11, 52, 0xF0D040FFu);
  text.AddClump("offline_tournament_txt_win00", {{"root"}}, &winPlate, 0);
  const TourBox tag = TourRect(-22, -11, 22, 11, 52, 0xFFE060FFu);
  AddTourAnm(text, "offline_tournament_txt_csr", {{"root"}}, &tag, 800, false);
  const TourBox championPlate = TourRect(-180, -28, 180, 28, 36, 0xF0C040FFu);
  text.AddClump("offline_tournament_txt_win02", {{"root"}}, &championPlate, 0);
  text.WriteInto(&files);

  UiFileBuilder icons(kTournamentIconFile);
  // Each entrant's face: the picture of its generated body that the
  // character select shows (the bracket showed flat colour squares).
  for (const std::string& code : codes) {
    const FighterPicture& picture = FighterPortraitsOf(code).face;
    const std::string texture = "tournament_icon_" + code + "_pic";
    icons.AddTexture(texture, picture.width, picture.height, picture.texels);
    icons.AddPictureClump("tournament_icon_" + code, {{"root"}}, TourRect(-18, -18, 18, 18, 54, 0xFFFFFFFFu), texture,
                          0);
  }
  files.push_back({kTournamentIconFile, icons.Write()});
  return files;
}

}  // namespace testsupport
