#include "letteringcatalogbuilder.h"

#include <cctype>
#include <cstring>

#include "fightertablebuilder.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void PutF32(std::vector<uint8_t>& out, size_t at, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, at, bits);
}

void PutText(std::vector<uint8_t>& out, size_t at, size_t field, const std::string& text, bool fill) {
  const size_t n = text.size() < field ? text.size() : field;
  std::memcpy(out.data() + at, text.data(), n);
  if (fill)
    for (size_t i = n; i < field; ++i) out[at + i] = 'x';
}

}  // namespace

std::vector<uint8_t> BuildLetteringPayload(const std::vector<LetteringRowSpec>& rows, int32_t firstId,
                                           std::optional<int32_t> declaredCount) {
  std::vector<uint8_t> out(kLetteringHeaderSize + rows.size() * kLetteringRowSize, 0);
  PutU32(out, 0, static_cast<uint32_t>(declaredCount.value_or(static_cast<int32_t>(rows.size()))));
  PutU32(out, 4, static_cast<uint32_t>(firstId));
  for (size_t r = 0; r < rows.size(); ++r) {
    const LetteringRowSpec& row = rows[r];
    const size_t at = kLetteringHeaderSize + r * kLetteringRowSize;
    PutText(out, at, 64, row.name, row.fillFields);
    PutText(out, at + 64, 128, row.file, row.fillFields);
    PutText(out, at + 192, 64, row.node, row.fillFields);
    PutText(out, at + 256, 64, row.sound, row.fillFields);
    PutF32(out, at + 320, row.maxScale);
    PutF32(out, at + 324, row.speed);
    PutU32(out, at + 328, row.scaleByDistance);
    PutU32(out, at + 332, row.followTarget);
    PutU32(out, at + 336, row.keepOnScreen);
    PutU32(out, at + 340, row.noOverlapHide);
    for (size_t m = 0; m < row.members.size(); ++m)
      PutText(out, at + 344 + 64 * m, 64, row.members[m], row.fillFields && !row.members[m].empty());
  }
  return out;
}

std::string LetteringCataloguePath(const std::string& code) {
  return code.empty() ? kLetteringCataloguePath : "data/param/battle/gion/gion_" + code + ".bin.tgbin";
}

std::string LetteringChunkName(const std::string& code) { return code.empty() ? "gion" : "gion_" + code; }

std::vector<uint8_t> BuildLetteringContainer(const std::vector<uint8_t>& payload, const std::string& code) {
  TgbinWriter w;
  w.AddBinaryChunk(LetteringChunkName(code), payload);
  return w.Write();
}

std::vector<GameDataFile> BuildLetteringFiles() {
  UiFileBuilder layout(kLetteringLayoutPath);
  const UiFileBuilder::Box don{{-80, -30, 0}, {80, 30, 0}, 0xFFE060FFu};
  const UiFileBuilder::Box ban{{-60, -24, 0}, {60, 24, 0}, 0xE06020FFu};
  layout.AddAnm("gion_don", {layout.AddClump("gion_don", {{"root"}}, &don, 0)}, 3000, false);
  layout.AddAnm("gion_ban", {layout.AddClump("gion_ban", {{"root"}}, &ban, 0)}, 3000, false);
  // The rush clash lettering, above the clash gauge.
  const UiFileBuilder::Box clash{{540, 140, 0}, {740, 200, 0}, 0xFFB030FFu};
  layout.AddAnm("gion_kelzibu", {layout.AddClump("gion_kelzibu", {{"root"}}, &clash, 0)}, 3000, false);

  LetteringRowSpec donRow;
  donRow.name = "GION_DON";
  donRow.file = kLetteringLayoutPath;
  donRow.node = "gion_don";
  donRow.scaleByDistance = 1;
  donRow.keepOnScreen = 1;
  LetteringRowSpec banRow = donRow;
  banRow.name = "GION_BAN";
  banRow.node = "gion_ban";
  LetteringRowSpec group;
  group.name = "GION_HIT";
  group.members = {"GION_DON", "GION_BAN", "", "", ""};
  // Ids from 2: ids 0 and 1 never resolve.
  std::vector<LetteringRowSpec> rows = {donRow, banRow, group};
  // The sa04b stage's letters, ids 63 to 65 (the ids before them define
  // nothing).
  rows.resize(static_cast<size_t>(kStageLetteringFirstId - 2));
  for (const char* letter : {"dogu", "dohyuuu", "dojuu"}) {
    const std::string node = std::string("gion_") + letter;
    const UiFileBuilder::Box box{{-90, -36, 0}, {90, 36, 0}, 0xF0F0F0FFu};
    layout.AddAnm(node, {layout.AddClump(node, {{"root"}}, &box, 0)}, 3000, false);
    LetteringRowSpec row = donRow;
    row.name = "GION_" + std::string(letter);
    for (char& c : row.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    row.node = node;
    rows.push_back(row);
  }
  // The stage gimmicks' hit letterings: the big one (id 26), the run's
  // words 36 to 43 and the small hit mark 44, light bars of the layout.
  const auto stageRow = [&](int32_t id, const std::string& name, float halfW, float halfH, uint32_t colour) {
    const std::string node = "gion_" + name;
    const UiFileBuilder::Box box{{-halfW, -halfH, 0}, {halfW, halfH, 0}, colour};
    layout.AddAnm(node, {layout.AddClump(node, {{"root"}}, &box, 0)}, 3000, false);
    LetteringRowSpec row = donRow;
    row.name = "GION_" + name;
    for (char& c : row.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    row.node = node;
    rows[static_cast<size_t>(id - 2)] = row;
  };
  stageRow(26, "gimmick_big", 150, 50, 0xFFD040FFu);
  for (int32_t id = 36; id <= 43; ++id) stageRow(id, "gimmick_run" + std::to_string(id), 70, 28, 0xF0F0D0FFu);
  stageRow(44, "gimmick_hit", 50, 20, 0xFF8040FFu);
  // The customisation slots' default letterings: taunts 9, victory poses 59.
  stageRow(9, "taunt", 110, 40, 0xFF70C0FFu);
  stageRow(59, "win", 120, 44, 0x70D0FFFFu);
  // The seal fighter's seal hit (id 60), a pale bar at the sealed limb.
  stageRow(60, "6vuj_dmg_seal_01", 80, 30, 0xF0E8B0FFu);
  rows[60 - 2].name = "6VUJ_DMG_SEAL_01";
  // The style fighter's win letterings after the stage's letters (ids 66
  // to 69): pose 1 and pose 2, for the first and the second player, wide
  // bars at the screen's top (rows 80 to 150, columns 440 to 840) from the
  // screen's centre, where the win pose places its lettering.
  for (const char* pose : {"01", "02"}) {
    const std::string node = std::string("gion_5voz_win") + pose;
    const uint32_t colour = pose[1] == '1' ? 0x90E8FFFFu : 0xE0F4FFFFu;
    const UiFileBuilder::Box box{{-200, -280, 0}, {200, -210, 0}, colour};
    layout.AddAnm(node, {layout.AddClump(node, {{"root"}}, &box, 0)}, 3000, false);
    for (const char* player : {"1P", "2P"}) {
      LetteringRowSpec row;
      row.name = std::string(kVozWinLetteringCode) + "_FRAME_BTL_WIN" + pose + "_" + player;
      row.file = kLetteringLayoutPath;
      row.node = node;
      rows.push_back(row);
    }
  }
  const std::vector<uint8_t> payload = BuildLetteringPayload(rows, 2);
  // The synthetic fighter's own catalogue and layout: one lettering.
  UiFileBuilder own(kFighterLetteringLayoutPath);
  const UiFileBuilder::Box pan{{-70, -28, 0}, {70, 28, 0}, 0x60E0A0FFu};
  own.AddAnm("gion_1qel_pan", {own.AddClump("gion_1qel_pan", {{"root"}}, &pan, 0)}, 3000, false);
  LetteringRowSpec panRow = donRow;
  panRow.name = "GION_1QEL_PAN";
  panRow.file = kFighterLetteringLayoutPath;
  panRow.node = "gion_1qel_pan";
  const std::vector<uint8_t> ownPayload = BuildLetteringPayload({panRow}, kFighterLetteringFirstId);
  return {{kLetteringCataloguePath, BuildLetteringContainer(payload)},
          {kLetteringLayoutPath, layout.Write()},
          {LetteringCataloguePath(kSyntheticFighterCode), BuildLetteringContainer(ownPayload, kSyntheticFighterCode)},
          {kFighterLetteringLayoutPath, own.Write()}};
}

}  // namespace testsupport
