#include "battlemeterbuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "battle/ui/char/kxuibattlechar.h"
#include "battlehudsidebuilder.h"
#include "system/ui/kxuiobjectbase.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Coord = UiFileBuilder::Coord;
constexpr uint32_t kFrame = 100;  // UI time of one data frame

std::string Replace(const char* text, const std::string& code) {
  std::string out = text != nullptr ? text : "";
  const std::string word = kxUiBattleChar::kCodeWord;
  for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + code.size()))
    out.replace(at, word.size(), code);
  return out;
}

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

enum class Look { kDummy, kPlate, kBar, kEffect, kFrames, kLamps };

Look LookOf(const std::string& name, bool text) {
  if (name.rfind("dmy_", 0) == 0) return Look::kDummy;
  if (Has(name, "_eff")) return Look::kEffect;
  const bool gauge = name.size() >= 6 && name.compare(name.size() - 6, 6, "_gauge") == 0;
  if (Has(name, "_charge03")) return Look::kFrames;  // the level read-out
  if (Has(name, "_bar") || Has(name, "gauge0") || gauge || Has(name, "_charge0")) return Look::kBar;
  if (text || Has(name, "icon") || Has(name, "capsule") || Has(name, "bullet") || Has(name, "seal") ||
      Has(name, "word") || Has(name, "_down"))
    return Look::kFrames;
  return Look::kPlate;
}

// Where the k-th child node of a part lies: the bar node of the root at the
// bar's place, every other node in a row right of the bar.
Coord ChildCoord(const std::string& node, int32_t k) {
  if (node.size() > 3 && node.compare(node.size() - 3, 3, "_1p") == 0)
    return {node, 0, {kBattleMeterBarX, kBattleMeterBarY, 0.0f}};
  return {node, 0, {kBattleMeterBarWidth + 16.0f + 20.0f * static_cast<float>(k), kBattleMeterBarHeight / 2, 0.0f}};
}

// A row of lamps: frame n < count lit, frame n + count the same lamp dark.
uint32_t LampColour(int32_t n, int32_t count) {
  return n >= 0 && n < count ? kBattleMeterLampLit : kBattleMeterLampDark;
}

void AddNode(UiFileBuilder& b, const std::string& name, Look look, const std::vector<std::string>& children,
             int32_t lamps) {
  std::vector<Coord> coords = {{"root"}};
  for (size_t k = 0; k < children.size(); ++k) coords.push_back(ChildCoord(children[k], static_cast<int32_t>(k)));
  const float w = kBattleMeterBarWidth, h = kBattleMeterBarHeight;
  switch (look) {
    case Look::kDummy: {
      const uint32_t clump = b.AddClump(name, coords);
      b.AddAnm(name, {clump}, 10 * kFrame, false);
      return;
    }
    case Look::kPlate: {
      const UiFileBuilder::Box plate{{-4.0f, h + 2.0f, 0.0f}, {w + 4.0f, h + 4.0f, 0.0f}, 0x202030FFu};
      const uint32_t clump = b.AddClump(name, coords, &plate, 0);
      b.AddAnm(name, {clump}, 10 * kFrame, false);
      return;
    }
    case Look::kBar: {
      const uint32_t end = Has(name, "_charge0") ? kBattleMeterChargeEndTime : kBattleMeterBarEndTime;
      AddBattleHudScaledShape(b, name, 0.0f, 0.0f, w, h, kBattleMeterBarColour, end, {{0, 0.0f}, {end, 1.0f}}, true);
      return;
    }
    case Look::kEffect: AddBattleHudShape(b, name, -8.0f, -8.0f, 8.0f, 8.0f, 0xFFFFA0FFu, 10 * kFrame); return;
    case Look::kFrames: AddBattleHudFramedSquares(b, name, kBattleMeterFrames, 12.0f); return;
    case Look::kLamps:
      AddBattleHudFramedSquares(b, name, kBattleMeterFrames, 12.0f,
                                [lamps](int32_t n) { return LampColour(n, lamps); });
      return;
  }
}

}  // namespace

bool BattleMeterUsesTextFile(const kxUiPartDesc* table, int32_t count) {
  for (int32_t i = 0; table != nullptr && i < count; ++i)
    if (kxUiBattleChar::IsFileFormat(table[i].file, kxUiBattleChar::kCharTextFile)) return true;
  return false;
}

void AddBattleMeterNodes(UiFileBuilder& charFile, UiFileBuilder& textFile, const kxUiPartDesc* table, int32_t count,
                         const std::string& code) {
  if (table == nullptr) return;
  // The attach nodes each named part carries, in the order rows ask.
  std::map<std::string, std::vector<std::string>> children;
  for (int32_t i = 0; i < count; ++i) {
    const kxUiPartDesc& row = table[i];
    if (row.node == nullptr || row.attachNode == nullptr || row.parentIndex < 0 || row.parentIndex >= count) continue;
    const std::string parent = Replace(table[row.parentIndex].node, code);
    std::vector<std::string>& nodes = children[parent];
    const std::string node = Replace(row.attachNode, code);
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
  }
  // An icon the table places more than once is a row of lamps, one a row.
  std::map<std::string, int32_t> placed;
  for (int32_t i = 0; i < count; ++i)
    if (table[i].node != nullptr) ++placed[Replace(table[i].node, code)];
  std::set<std::string> made;
  for (int32_t i = 0; i < count; ++i) {
    const kxUiPartDesc& row = table[i];
    const bool text = kxUiBattleChar::IsFileFormat(row.file, kxUiBattleChar::kCharTextFile);
    if (row.node == nullptr || (!kxUiBattleChar::IsFileFormat(row.file, kxUiBattleChar::kCharFile) && !text)) continue;
    const std::string name = Replace(row.node, code);
    if (!made.insert(name).second) continue;
    Look look = LookOf(name, text);
    const int32_t lamps = placed[name];
    if (look == Look::kFrames && !text && Has(name, "_icon") && lamps > 1) look = Look::kLamps;
    AddNode(text ? textFile : charFile, name, look, children[name], lamps);
  }
}

void AddBattleMeterCommonNodes(UiFileBuilder& common) {
  std::vector<Coord> slots = {{"root"}};
  for (int32_t k = 0; k < 3; ++k)
    slots.push_back({"dmy_btl_corpse_0" + std::to_string(k + 1) + "_1p",
                     0,
                     {kBattleHudHhgBarWidth + 70.0f + 18.0f * static_cast<float>(k), 6.0f, 0.0f}});
  const uint32_t clump = common.AddClump("dmy_btl_corpse", slots);
  common.AddAnm("dmy_btl_corpse", {clump}, 10 * kFrame, false);
  AddBattleHudScaledShape(common, "btl_corpsegauge", -6.0f, -6.0f, 6.0f, 6.0f, 0xC04040FFu, 10 * kFrame,
                          {{0, 0.25f}, {10 * kFrame, 1.0f}}, false);
}

}  // namespace testsupport
