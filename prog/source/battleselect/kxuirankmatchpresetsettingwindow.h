#pragma once
// The window that confirms a ranked-match preset, in its least form: set up
// with its kind and the preset record, it opens, and decide accepts or
// cancel refuses the preset; it is then closed and says which.

#include <cstdint>

#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

struct kxRankMatchPresetRecord {
  int32_t charaId;
  int32_t appearanceA;
  int32_t appearanceB;
  uint8_t custom[3];
  uint8_t rateIndex;
  uint8_t human;
  int32_t supportId;
  int32_t supportA;
  int32_t supportB;
  uint32_t stageKey;
  uint8_t gimmick;
  uint8_t music;
};

// The record as the save data keeps it (38 bytes, little-endian).
struct kxSaveRankMatchPreset;
kxRankMatchPresetRecord kxReadRankMatchPreset(const kxSaveRankMatchPreset& stored);

class kxUiRankMatchPresetSettingWindow : public kxUiTaskBase, public kxUiTransition {
 public:
  kxUiRankMatchPresetSettingWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                   int32_t drawPriority, uint32_t drawMask);
  ~kxUiRankMatchPresetSettingWindow() override = default;

  void Setup(int32_t kind, const kxRankMatchPresetRecord& record);
  void Ctrl() override;
  void Draw() override {}
  bool IsAccepted() const { return accepted_ != 0; }
  const kxRankMatchPresetRecord& GetRecord() const { return record_; }

 private:
  int32_t kind_ = 0;
  int32_t accepted_ = 0;
  kxRankMatchPresetRecord record_{};
};
