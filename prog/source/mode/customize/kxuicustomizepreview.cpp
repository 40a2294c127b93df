#include "mode/customize/kxuicustomizepreview.h"

#include "kxpadinput.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "system/message/kxspeakinglinemanager.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

kxUiCustomizePreview::kxUiCustomizePreview()
    : kxUiCmnBase("kxUiCustomizePreview::Ctrl", 28, 0, "kxUiCustomizePreview::Draw", 115, 0) {}

kxUiCustomizePreview::~kxUiCustomizePreview() { ReleaseAll(); }

void kxUiCustomizePreview::Open() { kxUiCmnBase::ResetState(); }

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
  const kxUiManager* ui = kxUiManager::Get();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  if (system == nullptr || (pressed & system->cancelMask) == 0) return;
  SetResult(0);
  SetCancelled(1);
  kxSoundTestPlaySound(kSoundCancel);
  SetState(kCmnClosed);
}
