#include "system/message/kxspeakingline.h"

#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuisubtitle.h"
#include "system/ui/draw/kxuifontapp.h"
#include "zokxsystem.h"

kxSpeakingLine::~kxSpeakingLine() { Clear(); }

void kxSpeakingLine::Clear() {
  if (window_ != nullptr) {
    window_->Release();
    zokxDestroy(window_);
    window_ = nullptr;
  }
  slot_ = 0;
}

bool kxSpeakingLine::IsFinished() const { return window_ == nullptr || !window_->HasText(); }

void kxSpeakingLine::Show(const char* text, int32_t display, int32_t slot, float holdFrames, float /*x*/, float /*y*/) {
  Clear();
  if (display <= 2) {
    window_ = ZOKX_NEW kxUiSubtitle("kxUiSubtitle::Ctrl", 28, 1, "kxUiSubtitle::Draw", 115, 1);
    if (window_ != nullptr) {
      if (holdFrames < 0.0f) {
        window_->SetTextNoHold(text);
      } else {
        const zokxSystem* system = zokxSystem::Get();
        const int32_t rate = system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 60;
        window_->SetText(text, static_cast<int32_t>(holdFrames * 3000.0f / static_cast<float>(rate)));
      }
      window_->SetAlign(preset_ == 1 ? kxUiSubtitle::kBlockCentred : kxUiSubtitle::kCentreScreen,
                        kxUiSubtitle::kBlockEndsAt);
      if (preset_ == 1) {
        if (kxUiFontApp* element = window_->GetTextElement()) {
          element->SetLineAlign(0);
          element->SetAnchor(0);
        }
      }
      window_->SetPositionPreset(static_cast<int32_t>(preset_));
      window_->SetScale(1.1f, 1.1f);
      // Laid out before its first draw.
      window_->Ctrl();
    }
  }
  slot_ = slot;
}
