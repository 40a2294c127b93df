#include "system/ui/cmn/kxuirewarddialog.h"

void kxUiRewardDialog::OpenWith(const char* message) {
  std::string text = message != nullptr ? message : "";
  if (!body_.empty()) text += (text.empty() ? "" : "\n") + body_;
  Open(text.c_str(), 0);
}
