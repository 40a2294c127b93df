#include "mode/customize/kxcustomizesession.h"

#include <vector>

namespace {

std::vector<kxCustomizeAttachRow> BuildCustomizeAttachRows() {
  struct Run {
    int32_t parent, first, last, visible;
  } const runs[] = {{0, 1, 1, 1},    {2, 3, 6, 1},    {7, 8, 13, 1},   {8, 14, 16, 1},  {14, 17, 18, 1},
                    {8, 19, 27, 1},  {11, 28, 30, 1}, {28, 31, 32, 1}, {11, 33, 41, 1}, {43, 44, 57, 0},
                    {58, 59, 64, 1}, {58, 65, 69, 0}, {58, 70, 74, 1}};
  std::vector<kxCustomizeAttachRow> rows;
  for (const Run& run : runs)
    for (int32_t child = run.first; child <= run.last; ++child)
      rows.push_back({run.parent, child, "matrix", run.visible});
  return rows;
}

}  // namespace

const kxCustomizePreviewConstants& kxGetCustomizePreviewConstants() {
  static const kxCustomizePreviewConstants constants;
  return constants;
}

std::string kxCustomizePreviewBodyPath(const char* modelCode) {
  const kxCustomizePreviewConstants& c = kxGetCustomizePreviewConstants();
  return std::string(c.folder) + (modelCode != nullptr ? modelCode : "") + c.bodyFile;
}

std::string kxCustomizePreviewMotionPath(const char* modelCode) {
  const kxCustomizePreviewConstants& c = kxGetCustomizePreviewConstants();
  return std::string(c.folder) + (modelCode != nullptr ? modelCode : "") + c.motionFile;
}

const kxCustomizeAttachRow* kxGetCustomizeAttachTable() {
  static const std::vector<kxCustomizeAttachRow> rows = BuildCustomizeAttachRows();
  return rows.data();
}

const kxCustomizeTextSlot* kxGetCustomizeTextSlots() {
  static const kxCustomizeTextSlot slots[kCustomizeTextSlots] = {
      {1, "dmy_txt_title", {0, 0, 0}, 24, 2}, {2, "dmy_list00", {0, 0, 0}, 20, 8},
      {2, "dmy_list01", {0, 0, 0}, 20, 8},    {2, "dmy_list02", {0, 0, 0}, 20, 8},
      {2, "dmy_list00", {0, 0, 0}, 20, 11},   {2, "dmy_list01", {0, 0, 0}, 20, 11},
      {2, "dmy_list02", {0, 0, 0}, 20, 11},   {2, "dmy_txt_title", {0, 0, 0}, 24, 43},
      {2, "dmy_txt_00", {0, 0, 0}, 20, 43},   {2, "dmy_txt_01", {0, 0, 0}, 20, 43},
      {2, "dmy_txt_02", {0, 0, 0}, 20, 43},   {2, "dmy_txt_03", {0, 0, 0}, 20, 43},
      {2, "dmy_txt_04", {0, 0, 0}, 20, 43},   {2, "dmy_txt_05", {0, 0, 0}, 20, 43},
      {2, "dmy_txt_06", {0, 0, 0}, 20, 43},   {1, "dmy_list", {0, 0, 0}, 24, 58},
  };
  return slots;
}

kxCustomizeGhostStateWords* kxGetCustomizeGhostStateWords() {
  static kxCustomizeGhostStateWords words[kCustomizeGhostStates];
  return words;
}
