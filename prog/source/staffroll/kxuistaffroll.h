#pragma once
// The staff roll's credits: the records of the credits file, placed in
// blocks and scrolled from the bottom of the 720-unit screen to its top.
// Each record is {u32 kind, u32 length, text}; a kind of 100 or more starts
// a block (kind - 100). Kinds 1 to 4 set the column base, the text scale,
// the side offset and the column spacing; the others are lines. The roll
// takes 300 seconds at any frame rate that divides 60; the last line rises
// alone 720 units after the rest.

#include <cstddef>
#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiFontApp;

struct kxStaffRollLine {
  uint32_t kind = 0;
  zokxString text;
  int32_t visible = 0;
  float offsetX = 0.0f;
  float y = 0.0f;
};

class kxUiStaffRoll : public kxUiTaskBase {
 public:
  static constexpr float kScreenHeight = 720.0f;
  static constexpr float kScreenCentreX = 640.0f;
  static constexpr float kBlockGap = 15.0f;
  static constexpr float kSideMargin = 15.0f;
  static constexpr float kFinishedY = -20.0f;
  static constexpr uint32_t kMaxTextLength = 1024;
  static constexpr uint32_t kBlockStart = 100;
  static constexpr uint32_t kRecordHeader = 8;

  // Without tasks: driven by its owner (tests, benchmarks).
  kxUiStaffRoll();
  kxUiStaffRoll(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                int32_t drawPriority, uint32_t drawMask);
  ~kxUiStaffRoll() override;
  kxUiStaffRoll(const kxUiStaffRoll&) = delete;
  kxUiStaffRoll& operator=(const kxUiStaffRoll&) = delete;

  void Ctrl() override;
  void Draw() override;
  // Creates the text element (language -1: the current one), parses the
  // chunk of the loaded document `file` (nothing when either is missing)
  // and starts the roll at the engine's frame rate.
  void Setup(const char* file, const char* chunk, int32_t fontLanguage);
  // Frees the lines and the elements.
  void Release();

  // Reads the records of a payload into lines, from a scroll of 720. A
  // record whose header or text runs past the payload, or whose length is
  // above 1,024, ends the parse; the lines read before it stay.
  void Parse(const uint8_t* data, size_t size);
  // Scroll from 720, nothing elapsed; the roll's length for `frameRate`.
  void Start(uint32_t frameRate);

  // The last line has risen above -20, or there is no line.
  bool IsFinished() const;

  const zokxVector<kxStaffRollLine*>& GetLines() const { return lines_; }
  float GetScrollY() const { return scrollY_; }
  float GetTotalHeight() const { return totalHeight_; }
  int32_t GetElapsed() const { return elapsed_; }
  int32_t GetDuration() const { return duration_; }
  int32_t IsRunning() const { return running_; }
  // Off: Ctrl keeps the scroll where it stands.
  void SetRunning(int32_t on) { running_ = on != 0 ? 1 : 0; }
  kxUiFontApp* GetFont() const { return font_; }
  // Where Ctrl draws a line this frame (x by kind, y with the scroll).
  float GetDrawX(const kxStaffRollLine& line) const;

 protected:
  // The text in one line at the current scale (width, height).
  virtual zokxVector2 MeasureLine(const char* text);
  virtual float MeasureLaidOutWidth(const char* text);
  virtual float MeasureLaidOutHeight(const char* text);
  virtual void ApplyTextScale(float scale);
  virtual void DrawLine(const kxStaffRollLine& line, float x, float y);

 private:
  void FreeLines();

  kxUiFontApp* font_ = nullptr;  // owned through elements_
  kxUiObjectList elements_;
  zokxVector<kxStaffRollLine*> lines_;
  int32_t duration_ = 0;
  int32_t elapsed_ = 0;
  int32_t running_ = 0;
  uint32_t frameRate_ = 60;
  float scrollY_ = 0.0f;
  float totalHeight_ = 0.0f;
  int32_t sideOffset_ = 0;
  int32_t baseX_ = 0;
  int32_t spacing_ = 0;
};
