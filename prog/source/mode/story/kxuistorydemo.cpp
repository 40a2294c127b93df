#include "mode/story/kxuistorydemo.h"

#include <cstdio>

#include "mode/mainmode/kxmainmodeparam.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuisprite.h"

namespace {

std::string StoryDemoFormat(const char* pattern, int32_t value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, static_cast<int>(value));
  return text;
}

}  // namespace

bool kxUiStoryDemo::GetPrizePicture(std::string* file, std::string* node) {
  int32_t board = 0, panel = 0;
  GetMainModeCursor(&board, &panel);
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* found = table != nullptr ? table->FindPanel(board, 0) : nullptr;
  if (found == nullptr) return false;
  if (found->board == kDlcBoard) {
    *file = StoryDemoFormat(kDlcPrizeFile, 1);
    *node = StoryDemoFormat(kDlcPrizeNode, 1);
  } else {
    *file = StoryDemoFormat(kPrizeFile, found->part);
    *node = StoryDemoFormat(kPrizeNode, found->part);
  }
  return true;
}

int32_t kxUiStoryDemo::AddLoadFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  std::string file, node;
  if (GetPrizePicture(&file, &node)) list->AddFile(file.c_str());
  return 1;
}

void kxUiStoryDemo::CreateDemoPrize() {
  elements.Clear();
  prize_ = nullptr;
  std::string file, node;
  if (!GetPrizePicture(&file, &node)) return;
  prize_ = elements.CreateSprite(file.c_str(), node.c_str(), 5);
  // Whatever the picture's own size, it covers the reference screen.
  if (prize_ != nullptr) prize_->size = zokxVector2(kPrizeWidth, kPrizeHeight);
}
