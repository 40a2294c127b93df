#include "mode/customize/kxuicustomizepreview.h"

#include "cmntypeinfo.h"
#include "kxpadinput.h"
#include "math/zokxmatrix.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "system/message/kxspeakinglinemanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kPvLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kPvTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr int32_t kPvAnm = kxUiPartDesc::kAnm, kPvFree = kxUiPartDesc::kNoParent;
const kxUiPartDesc kPreviewParts[kxUiCustomizePreview::kPartTotal] = {
    {kPvLayoutFile, "dmy_customize_preview_in", nullptr, kPvAnm, kPvFree, 0, 0, 1, 0},
    {kPvTextFile, "customize_txt_preview", "dmy_title", kPvAnm, kxUiCustomizePreview::kFramePart, 0, 1, 1, 0},
    {kPvTextFile, "customize_txt_preview_help", nullptr, kPvAnm, kPvFree, 0, 1, 1, 0},
};

}  // namespace

kxUiCustomizePreview::kxUiCustomizePreview()
    : kxUiCmnBase("kxUiCustomizePreview::Ctrl", 28, 0, "kxUiCustomizePreview::Draw", 115, 0) {}

kxUiCustomizePreview::~kxUiCustomizePreview() { ReleaseAll(); }

void kxUiCustomizePreview::Open() {
  kxUiCmnBase::ResetState();
  CreateParts(kPreviewParts, kPartTotal, nullptr, 0, nullptr);
  if (kxUiObject* title = GetPart(kTitlePart)) title->SetVisible(1);
  if (kxUiAnm* frame = IsKindOf<kxUiAnm>(GetPart(kFramePart))) {
    frame->SetVisible(1);
    frame->SetSpeed(1.0f);
    frame->SetTime(0);
    frame->Play();
  }
  if (kxUiAnm* text = IsKindOf<kxUiAnm>(GetPart(kTextPart))) {
    zokxMatrix44 m = text->GetMatrix();
    const zokxVector3 at = m.GetTranslation();
    m.SetTranslation(at.x, at.y, kTextDepth);
    text->SetMatrix(m);
  }
}

void kxUiCustomizePreview::SetLine(const char* textId, int32_t duration) {
  line_ = textId != nullptr ? textId : "";
  duration_ = duration;
}

void kxUiCustomizePreview::SpeakLine() {
  ++spoken_;
  if (kxSpeakingLineManager* lines = kxSpeakingLineManager::Get())
    lines->Speak(line_.c_str(), 0, 1, 0, static_cast<float>(duration_), -1.0f, -1.0f);
}

void kxUiCustomizePreview::OnOpen() {
  if (!IsInputEnabled()) return;
  if (kxUiAnm* title = IsKindOf<kxUiAnm>(GetPart(kTitlePart)))
    title->SetColor(kTitleTint, kTitleTint, kTitleTint, 1.0f);
  const kxUiManager* ui = kxUiManager::Get();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  if (system == nullptr || (pressed & system->cancelMask) == 0) return;
  SetResult(0);
  SetCancelled(1);
  if (kxUiAnm* frame = IsKindOf<kxUiAnm>(GetPart(kFramePart))) {
    frame->SetSpeed(-1.0f);
    frame->Play();
  }
  kxSoundTestPlaySound(kSoundCancel);
  SetState(kCmnClosing);
}

void kxUiCustomizePreview::OnClosed() {
  const kxUiAnm* frame = IsKindOf<kxUiAnm>(GetPart(kFramePart));
  if (frame == nullptr || frame->IsFinished() != 0) SetState(kCmnClosed);
}
