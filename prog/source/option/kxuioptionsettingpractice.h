#pragma once
// The practice settings page (the practice settings scene shows it over the
// pause): the dummy opponent, its CPU level, the start positions and the
// recording and playback of the dummy's inputs, among other switches, on
// four sub-pages that L1 and R1 turn through. The page edits a copy of the
// save's practice settings block; leaving it with a decision writes the
// copy back and makes the running battle reload its rules (the record or
// playback request then starts the dummy's recorder). Recording the
// positions writes them into the save's block at once.

#include <cstdint>

#include "math/zokxvector.h"
#include "mode/option/kxuioptionsetting.h"
#include "savedata/kxsaveoptions.h"

class kxUiAnm;
class kxUiClump;

class kxUiOptionSettingPractice : public kxUiOptionSetting {
 public:
  static constexpr int32_t kSubPages = 4;
  static constexpr int32_t kVisibleRows = 6;
  // The rows' labels stand in a column of kLabelWidth of a list kListWidth
  // wide, which the window is sized to.
  static constexpr float kListWidth = 455.0f, kLabelWidth = 200.0f;
  static constexpr uint32_t kButtonL1 = 0x400, kButtonR1 = 0x800;
  static constexpr int32_t kDefaultSound = 86, kMoveSound = 0;
  // Recorded positions further than this from the stage centre are pulled
  // in to kStageKeep.
  static constexpr float kStageReach = 650.0f, kStageKeep = 649.0f;
  static constexpr int32_t kRecordSlots = 5;
  // The sub-page glyphs stand this fraction of the window's width either
  // side of its anchor; the arrows stand kArrowGap further out.
  static constexpr float kGlyphReach = 4.0f / 9.0f, kArrowGap = 40.0f;

  kxUiOptionSettingPractice();
  ~kxUiOptionSettingPractice() override;

  void Ctrl() override;
  void ResetState() override;
  void LoadValues(bool toDefault) override;
  void StoreValues() override;
  // L1 and R1: the sub-page before or after (wrapping), its values kept.
  virtual void SwitchSubPage();

  // Set by the practice settings scene before Reset when the pause's
  // practice start opened it.
  void SetFromPracticeStart(int32_t on) { fromPracticeStart_ = on; }
  int32_t GetSubPage() const { return subPage_; }
  const kxSavePracticeBlock& GetBlock() const { return block_; }
  int32_t HasRecordRequest() const { return recordRequest_; }
  int32_t HasPlaybackRequest() const { return playbackRequest_; }
  // The arrows and the L1 / R1 glyphs either side of the window: 0 left,
  // 1 right.
  kxUiAnm* GetArrow(int32_t side) const { return arrows_[side & 1]; }
  kxUiClump* GetGlyph(int32_t side) const { return glyphs_[side & 1]; }

  // A sub-page's rows, its title and the block field of each row (-1: a
  // command) with the largest value it reads.
  static const kxOptionItem* GetItems(int32_t subPage, int32_t* count);
  static const char* GetTitle(int32_t subPage);
  static int32_t GetRowOffset(int32_t subPage, int32_t row);
  static int32_t GetRowMax(int32_t subPage, int32_t row);
  // A block field read as a signed word (negative reads as 0) and written.
  static int32_t ReadWord(const kxSavePracticeBlock& block, int32_t offset);
  static void WriteWord(kxSavePracticeBlock* block, int32_t offset, int32_t value);
  // A recorded position kept on the stage: farther than kStageReach from
  // the centre (in the ground plane) it is pulled in to kStageKeep.
  static zokxVector3 ClampToStage(const zokxVector3& position, const zokxVector3& centre);

 private:
  void BuildWindow();
  // The rows' values of the current sub-page into the block copy.
  void ReadValues();
  void RecordPositions();
  void UpdateRowAvailability();
  void CreateSideMarks();
  // The glyphs and the arrows at the window's sides, shown while it is open.
  void PlaceSideMarks();

  int32_t fromPracticeStart_ = 0;
  int32_t subPage_ = 0;
  kxSavePracticeBlock block_{};
  kxUiAnm* arrows_[2] = {nullptr, nullptr};
  kxUiClump* glyphs_[2] = {nullptr, nullptr};
  int32_t recordRequest_ = 0;
  int32_t playbackRequest_ = 0;
};
