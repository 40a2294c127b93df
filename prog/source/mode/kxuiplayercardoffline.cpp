#include "mode/kxuiplayercardoffline.h"

namespace {

constexpr const char* kPlayerCardPageTitles[kxUiPlayerCardOffline::kPageCount] = {
    "versus_t000", "versus_t001", "versus_t003", "versus_t002", "versus_t004"};

}  // namespace

void kxUiPlayerCardOffline::SetMode(int32_t page) {
  if (page >= 0 && page < kPageCount) page_ = page;
}

const char* kxUiPlayerCardOffline::GetTitleId() const { return kPlayerCardPageTitles[page_]; }

void kxUiPlayerCardOffline::AttachTo(kxUiObject* owner, const char* /*node*/) { owner_ = owner; }
