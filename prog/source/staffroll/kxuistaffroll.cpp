#include "staffroll/kxuistaffroll.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "database/kxparampayload.h"
#include "memory/zokxmemory.h"
#include "system/ui/draw/kxuifontapp.h"
#include "zokxsystem.h"

namespace {

uint32_t StaffRollReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

uint32_t StaffRollFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

// A roll's numbers are texts; one of a damaged roll beyond what the
// setting holds is held at the end of its range (and "nan" is 0).
int32_t StaffRollInt(double value) {
  if (!(value == value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}
float StaffRollFloat(double value) {
  if (!(value == value)) return 0.0f;
  return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

}  // namespace

kxUiStaffRoll::kxUiStaffRoll() = default;

kxUiStaffRoll::kxUiStaffRoll(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                             int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiStaffRoll::~kxUiStaffRoll() {
  FreeLines();
  elements_.DeleteAll();
  font_ = nullptr;
}

void kxUiStaffRoll::FreeLines() {
  for (kxStaffRollLine* line : lines_) zokxDestroy(line);
  lines_.clear();
}

void kxUiStaffRoll::Release() {
  FreeLines();
  elements_.Clear();
  font_ = nullptr;
}

void kxUiStaffRoll::Setup(const char* file, const char* chunk, int32_t fontLanguage) {
  if (font_ == nullptr) {
    font_ = kxUiFontApp::CreateText(1, 8, fontLanguage);
    if (font_ != nullptr) {
      elements_.Add(font_);
      font_->SetShadow(1);
      font_->SetColorRGB(1.0f, 1.0f, 1.0f);
      font_->SetBlockCapacity(100);
    }
  }
  scrollY_ = kScreenHeight;
  const kxParamPayload payload = kxParamPayload::Of(kxFindBinaryChunk(kxGetLoadedDocument(file), chunk));
  Parse(payload.data, payload.size);
  Start(StaffRollFrameRate());
  SetTasksEnable(1);
}

void kxUiStaffRoll::Parse(const uint8_t* data, size_t size) {
  FreeLines();
  scrollY_ = kScreenHeight;
  totalHeight_ = 0.0f;
  if (data == nullptr) return;
  float blockHeight = 0.0f;
  bool blockStarted = false;
  size_t at = 0;
  while (at < size) {
    // A record must hold its header and its text inside the payload.
    if (size - at < kRecordHeader) break;
    uint32_t kind = StaffRollReadU32(data + at);
    const uint32_t length = StaffRollReadU32(data + at + 4);
    if (length > kMaxTextLength || length > size - at - kRecordHeader) break;
    const bool startsBlock = kind >= kBlockStart;
    if (startsBlock) kind -= kBlockStart;

    auto* line = ZOKX_NEW kxStaffRollLine();
    line->kind = kind;
    line->text.assign(reinterpret_cast<const char*>(data + at + kRecordHeader), length);
    at += kRecordHeader + length;
    if (startsBlock) {
      if (blockStarted) {
        totalHeight_ += blockHeight + kBlockGap;
        blockHeight = 0.0f;
      }
      blockStarted = true;
    }
    const char* text = line->text.c_str();
    const zokxVector2 measured = MeasureLine(text);
    if (measured.y > blockHeight) blockHeight = measured.y;
    line->y = totalHeight_;
    switch (kind) {
      case 0:
      case 7:
      case 8:
      case 9: line->offsetX = -measured.x * 0.5f; break;
      case 5: line->offsetX = -MeasureLaidOutWidth(text) - kSideMargin; break;
      case 6: line->offsetX = kSideMargin; break;
      default: line->offsetX = 0.0f; break;
    }
    switch (kind) {
      case 1: baseX_ = StaffRollInt(static_cast<double>(std::strtol(text, nullptr, 10))); break;
      case 2: ApplyTextScale(StaffRollFloat(std::strtod(text, nullptr))); break;
      case 3: sideOffset_ = StaffRollInt(std::strtod(text, nullptr)); break;
      case 4: spacing_ = StaffRollInt(std::strtod(text, nullptr)); break;
      default: break;
    }
    if (kind >= 1 && kind <= 4) {
      zokxDestroy(line);
      continue;
    }
    lines_.push_back(line);
  }
  if (!lines_.empty()) lines_.back()->y += kScreenHeight;
}

void kxUiStaffRoll::Start(uint32_t frameRate) {
  frameRate_ = frameRate != 0 ? frameRate : 60;
  scrollY_ = kScreenHeight;
  elapsed_ = 0;
  running_ = 1;
  duration_ = static_cast<int32_t>(27000000u / frameRate_);
}

bool kxUiStaffRoll::IsFinished() const {
  if (lines_.empty()) return true;
  return lines_.back()->y + scrollY_ < kFinishedY;
}

float kxUiStaffRoll::GetDrawX(const kxStaffRollLine& line) const {
  const uint32_t kind = line.kind;
  if (kind == 5 || kind == 6) return line.offsetX + static_cast<float>(sideOffset_);
  if (kind >= 7 && kind <= 9)
    return (static_cast<float>(kind - 7) + 0.5f) * static_cast<float>(spacing_) + static_cast<float>(baseX_) +
           line.offsetX;
  if (kind >= 10 && kind <= 12)
    return static_cast<float>(kind - 10) * static_cast<float>(spacing_) + static_cast<float>(baseX_) + line.offsetX;
  // Plain centred lines are centred on the screen.
  if (kind == 0) return kScreenCentreX + line.offsetX;
  return line.offsetX;
}

void kxUiStaffRoll::Ctrl() {
  if (running_ != 0) {
    const double step = static_cast<double>(3000u / frameRate_) * 30.0 / static_cast<double>(frameRate_);
    elapsed_ = static_cast<int32_t>(static_cast<double>(elapsed_) + step);
  }
  if (duration_ > 0)
    scrollY_ = kScreenHeight - static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration_) *
                                                  (static_cast<double>(totalHeight_) + kScreenHeight));
  const char* probe = !lines_.empty() && !lines_.front()->text.empty() ? lines_.front()->text.c_str() : "A";
  const float h = MeasureLaidOutHeight(probe);
  for (kxStaffRollLine* line : lines_) {
    const float y = line->y + scrollY_;
    line->visible = y >= -h && y <= kScreenHeight ? 1 : 0;
    if (line->visible != 0) DrawLine(*line, GetDrawX(*line), y);
  }
  elements_.CtrlAll();
}

void kxUiStaffRoll::Draw() { elements_.RequestDrawAll(); }

zokxVector2 kxUiStaffRoll::MeasureLine(const char* text) {
  return font_ != nullptr ? font_->MeasureString(text) : zokxVector2(0, 0);
}

float kxUiStaffRoll::MeasureLaidOutWidth(const char* text) {
  return font_ != nullptr ? font_->MeasureTextWidth(text) : 0.0f;
}

float kxUiStaffRoll::MeasureLaidOutHeight(const char* text) {
  return font_ != nullptr ? font_->MeasureTextHeight(text) : 0.0f;
}

void kxUiStaffRoll::ApplyTextScale(float scale) {
  if (font_ != nullptr) font_->SetSizeFactor(scale, scale);
}

void kxUiStaffRoll::DrawLine(const kxStaffRollLine& line, float x, float y) {
  if (font_ == nullptr) return;
  font_->SetTextPosition(x, y, font_->GetTextPositionZ());
  font_->Print(line.text.c_str());
}
