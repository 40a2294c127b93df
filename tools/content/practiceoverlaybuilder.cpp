#include "practiceoverlaybuilder.h"

#include "battleselectbuilder.h"

#include <string>
#include <utility>

#include "battlehudsidebuilder.h"
#include "onlinerankingbuilder.h"
#include "playercardbuilder.h"
#include "rewardiconpictures.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

constexpr uint32_t kEnd = 0xFFFFFFFFu;

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour) {
  return Box{{x0, y0, 0.0f}, {x1, y1, 0.0f}, colour};
}

// An animation of one clump with coords and a model on its root.
void AddLayoutAnm(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box& box,
                  uint32_t endTime) {
  const uint32_t clump = b.AddClump(name, coords, &box, 0);
  b.AddAnm(name, {clump}, endTime, false);
}

// A bar whose x scale grows from nothing to full by `fullTime` and stays.
void AddFillingBar(UiFileBuilder& b, const std::string& name, const Box& box, uint32_t fullTime, uint32_t endTime) {
  const uint32_t clump = b.AddClump(name, {{"root"}}, &box, 0);
  b.AddAnm(name, {clump}, endTime, false,
           {{0, 0, {AnmFrameCurve(2, 6, {{0, {0, 1, 1}}, {fullTime, {1, 1, 1}}, {kEnd, {1, 1, 1}}})}}});
}

// Numpad direction d (1-9 without 5) as a unit step on the screen (y down).
void DirectionStep(int32_t d, float* dx, float* dy) {
  *dx = static_cast<float>((d - 1) % 3 - 1);
  *dy = static_cast<float>(1 - (d - 1) / 3);
}

std::vector<uint8_t> BuildCmnButtons() {
  UiFileBuilder b(kInputIconFile);
  const float s = kDirectionIconSize, h = s / 2;
  for (int32_t d : {1, 2, 3, 4, 6, 7, 8, 9}) {
    float dx = 0, dy = 0;
    DirectionStep(d, &dx, &dy);
    const float cx = h + dx * 9.0f, cy = dy * 9.0f;
    const std::string name = "cmn_button02_" + std::to_string(d);
    b.AddClumpWithModels(name, {{"root"}, {"pointer", 0}},
                         {{name + "_plate", 0, Rect(0, -h, s, h, kDirectionPlateColour)},
                          {name + "_pointer", 1, Rect(cx - 5, cy - 5, cx + 5, cy + 5, kDirectionPointerColour)}});
  }
  return b.Write();
}

std::vector<uint8_t> BuildOnlineCommon() {
  UiFileBuilder b(kOnlineCmnFile);
  // The connection icon stands on the plate's left end, over its base: a
  // rounded plate, dark under the connection icon, pale for the voice
  // icon's (which a battle never shows).
  for (const auto& [texture, colour] : {std::pair{"online_cmn00_iconbase_pic", 0x80C0F0FFu},
                                        std::pair{"online_cmn00_iconbase_tusin_pic", 0x404850FFu}}) {
    const RulePicture base = IconBasePicture(48, 48, colour);
    b.AddTexture(texture, base.width, base.height, base.texels);
  }
  // The plate the name stands on: dark and see-through.
  {
    const RulePicture ground = NamePlatePicture(220, 28, 0x202830E0u);
    b.AddTexture("online_cmn00_plate_pic", ground.width, ground.height, ground.texels);
  }
  const uint32_t plate = b.AddClumpWithModels(
      "online_cmn00_battlelayout",
      {{"root"},
       {"dmy_txt_online_cmn00_battlelayout_id", 0, {0, 0, 0}},
       {"online_cmnj00_iconbase01", 0, {-90, 0, 0}},
       {"online_cmnj00_iconbase", 0, {-90, 0, 0}},
       {"dmy_online_cmn00_battlelayout_icon_tusin", 0, {-90, 0, -0.5f}}},
      {{"online_cmn00_plate", 0, Rect(-110, -14, 110, 14, 0xFFFFFFFFu), "online_cmn00_plate_pic"},
       {"online_cmn00_iconbase", 2, Rect(-12, -12, 12, 12, 0xFFFFFFFFu), "online_cmn00_iconbase_pic"},
       {"online_cmn00_iconbase_tusin", 3, Rect(-12, -12, 12, 12, 0xFFFFFFFFu), "online_cmn00_iconbase_tusin_pic"}});
  b.AddAnm("online_cmn00_battlelayout", {plate}, 300, false);
  // The awaiting screen's headset mark beside a member's card.
  {
    const RulePicture headset = HeadsetPicture(48, 48);
    b.AddTexture("online_cmn00_icon_headset_pic", headset.width, headset.height, headset.texels);
    const Box icon{{-12, -12, 25}, {12, 12, 25}, 0xFFFFFFFFu};
    b.AddAnm("online_cmn00_icon_headset",
             {b.AddPictureClump("online_cmn00_icon_headset", {{"root"}}, icon, "online_cmn00_icon_headset_pic")}, 300,
             false);
  }
  AddBattleSelectOnlinePlates(b);
  // Connection levels 0-3 by frame: the meter's bars.
  {
    std::vector<Box> frames;
    std::vector<std::string> pictures;
    for (int level = 0; level < 4; ++level) {
      frames.push_back(Rect(-8, -8, 8, 8, 0xFFFFFFFFu));
      pictures.push_back("online_cmn00_icon_tusin_pic" + std::to_string(level));
      const RulePicture p = ConnectionMeterPicture(32, 32, level);
      b.AddTexture(pictures.back(), p.width, p.height, p.texels);
    }
    AddUiPictureFrameAnm(b, "online_cmn00_icon_tusin", {{"root"}}, frames, pictures);
  }
  AddPlayerCardRegionMark(b);
  AddRankingLoadingMark(b);
  return b.Write();
}

}  // namespace

std::vector<Coord> PracticeOverlayRootNodes() {
  return {{"dmy_practice_ok", 0, {kPracticeOkX, kPracticeOkY, 0}},
          {"dmy_practice_txt_title", 0, {640, 100, 0}},
          {"dmy_practice_txt_command", 0, {640, 136, 0}}};
}

std::vector<Coord> PracticeOverlayLifeFrameNodes(float barX, float barTop) {
  return {{"dmy_online_name", 0, {barX + 260, barTop + 40, 0}}};
}

void AddPracticeOverlayShapes(UiFileBuilder& b) {
  // The move-name captions under each side's heart-heat gauge; the text
  // node at the inner end, the caption growing outwards.
  const Box left = Rect(0, -12, 260, 12, 0x101010C0u);
  const Box right = Rect(-260, -12, 0, 12, 0x101010C0u);
  b.AddClump("btl_hhg_caption_1p", {{"root"}, {"dmy_txt", 0, {10, 0, 0}}}, &left, 0);
  b.AddClump("btl_hhg_caption_2p", {{"root"}, {"dmy_txt", 0, {-10, 0, 0}}}, &right, 0);

  const float midY = (kRecordingTop + kRecordingBottom) / 2;
  const Box frame = Rect(kRecordingLeft, kRecordingTop, kRecordingRight, kRecordingBottom, 0x181820E0u);
  b.AddClump("btl_recording_bg",
             {{"root"},
              {"dmy_txt", 0, {kRecordingLeft + 235, kRecordingTop + 22, 0}},
              {"dmy_num", 0, {kRecordingLeft + 235, kRecordingBottom - 22, 0}},
              {"dmy_icon", 0, {kRecordingLeft + 24, midY, 0}}},
             &frame, 0);
  // The recorder's marks on the window's icon node: play, record, stop.
  const char* const recorderMarks[3] = {"btl_recording_icon_play", "btl_recording_icon_rec", "btl_recording_icon_stop"};
  for (int kind = 0; kind < 3; ++kind) {
    const std::string name = recorderMarks[kind];
    const RulePicture mark = RecorderMarkPicture(40, 40, kind);
    b.AddTexture(name + "_pic", mark.width, mark.height, mark.texels);
    b.AddPictureClump(name, {{"root"}}, Rect(-10, -10, 10, 10, 0xFFFFFFFFu), name + "_pic");
  }

  // The confirm window around its text node; the gauges fill under it
  // over one second and end a third of a second later.
  AddLayoutAnm(b, "btl_confirm_win_base", {{"root"}, {"txt_confirm", 0, {0, 0, 0}}},
               Rect(-300, -90, 300, 90, 0x202840F0u), 1000);
  AddFillingBar(b, "btl_confirm_eff_01", Rect(-280, 70, 280, 84, 0x40D0F0FFu), 3000, 4500);
  AddFillingBar(b, "btl_confirm_eff_02", Rect(-280, 70, 280, 84, 0xF06040FFu), 3000, 4500);
}

void AddPracticeOverlayTextShapes(UiFileBuilder& b) {
  AddLayoutAnm(
      b, "signal_practice_ok", {{"root"}},
      Rect(-kPracticeOkHalfWidth, -kPracticeOkHalfHeight, kPracticeOkHalfWidth, kPracticeOkHalfHeight, 0x30F070FFu),
      1500);
  const uint32_t colours[5] = {0xF04040FFu, 0xF0C040FFu, 0x40A0F0FFu, 0xC060F0FFu, 0xF0F0F0FFu};
  const char* const marks[5] = {"btl_hitmark_h", "btl_hitmark_m", "btl_hitmark_l", "btl_hitmark_t", "btl_hitmark_g"};
  const float w = kHitMarkWidth / 2, h = kHitMarkHeight / 2;
  for (int32_t i = 0; i < 5; ++i) AddLayoutAnm(b, marks[i], {{"root"}}, Rect(-w, -h, w, h, colours[i]), 900);
}

std::vector<GameDataFile> BuildPracticeOverlayFiles() {
  return {{kInputIconFile, BuildCmnButtons()}, {kOnlineCmnFile, BuildOnlineCommon()}};
}

const std::vector<PracticeOverlayText>& PracticeOverlayTexts() {
  static const std::vector<PracticeOverlayText> texts = {
      {"practice_t021", "Damage", "ダメージ"},
      {"practice_t022", "Combo damage", "コンボダメージ"},
      {"practice_t023", "Max combo damage", "最大コンボダメージ"},
      {"practice_t024", "Max hits", "最大ヒット数"},
      {"practice_t042", "Slot 1", "スロット1"},
      {"practice_t043", "Slot 2", "スロット2"},
      {"practice_t044", "Slot 3", "スロット3"},
      {"practice_t045", "Slot 4", "スロット4"},
      {"practice_t046", "Slot 5", "スロット5"},
      {"practice_r000", "Recording soon", "録画待機"},
      {"practice_r001", "Recording", "録画中"},
      {"practice_r002", "Playback soon", "再生待機"},
      {"practice_r003", "Playing back", "再生中"},
      {"practice_m006", "Searching for an opponent", "対戦相手を検索中"},
      {"practice_m007", "An opponent was found", "対戦相手が見つかりました"},
      {"ranking_008", "Player", "プレイヤー"},
      {"playercard_t001", "Number", "番号"},
      {"networkmode_172", "ID", "ID"},
  };
  return texts;
}

}  // namespace testsupport
