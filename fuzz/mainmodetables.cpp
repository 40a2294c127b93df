// The main mode's panels and cumulative rewards: any payload loads the
// rows that lie inside it into either table, and every lookup answers from
// them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/mainmode/kxmainmodeparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxMainModeParam* panels = kxMainModeParam::Create();
  panels->LoadPayload(data, size);
  for (int32_t board = -1; board <= 16; ++board) {
    const int32_t count = panels->GetPanelCount(board);
    for (int32_t panel = -1; panel <= count && panel < 64; ++panel) (void)panels->FindPanel(board, panel);
  }
  for (int32_t part = -1; part <= 8; ++part) {
    (void)panels->GetFirstBoardOfPart(part);
    (void)panels->GetBoardCountOfPart(part);
  }
  (void)panels->FindPanelById("");
  kxMainModeParam::Destroy();
  kxCumulativeRewardParam* rewards = kxCumulativeRewardParam::Create();
  rewards->LoadPayload(data, size);
  for (int32_t category = -1; category <= 8; ++category) {
    const int32_t count = rewards->GetCount(category);
    for (int32_t i = -1; i <= count && i < 64; ++i) (void)rewards->Find(category, i);
  }
  kxCumulativeRewardParam::Destroy();
  return 0;
}
