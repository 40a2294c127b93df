#include "mode/story/kxuistorybattleloading.h"

#include <cstdio>

#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "mode/story/kxuistoryframe.h"
#include "mode/story/kxuistoryprologue.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "system/stage/kxstageid.h"

KX_IMPLEMENT_TYPEINFO(kxUiBattleLoadingAnm, "kxUiBattleLoadingAnm", kxUiObject);

namespace {

constexpr int32_t kStoryLoadingLayer = 5;

struct StoryLoadingStage {
  const char* name;
  int32_t first, second;
};
constexpr StoryLoadingStage kStoryLoadingStages[] = {
    {"STAGE_1_YEKCASTLE", 1, 1}, {"STAGE_2_MORVANTO", 2, 1}, {"STAGE_3_ZEMBU", 3, 1},    {"STAGE_3_YEKCASTLE", 3, 2},
    {"STAGE_4_YIJ", 4, 1},       {"STAGE_4_ZEQ", 4, 2},      {"STAGE_5_TAVELORA", 5, 1}, {"STAGE_5_TEBU", 5, 2},
    {"STAGE_6_QW", 6, 1},        {"STAGE_6_VUX", 6, 2},      {"STAGE_7_ZUB", 7, 1},      {"STAGE_8_QIX", 8, 1},
};

constexpr kxUiPartDesc kStoryLoadingRows[kxUiStoryBattleLoading::kRowCount] = {
    {kxUiStoryBattleLoading::kMenuFile, "dmy_cmn_menu_story_demo_bg", nullptr, kxUiPartDesc::kClump,
     kxUiPartDesc::kNoParent, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kxUiStoryBattleLoading::kMenuFile, "cmn_menu_story_demo_eff", "dmy_eff", kxUiPartDesc::kAnm, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, "dmy_image", kxUiPartDesc::kSprite, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, kxUiPartDesc::kKeepTime},
};

// The three digits, on the counter's digit nodes.
constexpr kxUiPartDesc kStoryLoadingDigits[3] = {
    {kxUiBattleLoadingAnm::kTextFile, "cmn_loading_num", "dmy_cmn_loading01", kxUiPartDesc::kAnm,
     kxUiPartDesc::kDefaultParent, 0, 1, 1, kxUiPartDesc::kKeepTime},
    {kxUiBattleLoadingAnm::kTextFile, "cmn_loading_num", "dmy_cmn_loading02", kxUiPartDesc::kAnm,
     kxUiPartDesc::kDefaultParent, 0, 1, 1, kxUiPartDesc::kKeepTime},
    {kxUiBattleLoadingAnm::kTextFile, "cmn_loading_num", "dmy_cmn_loading03", kxUiPartDesc::kAnm,
     kxUiPartDesc::kDefaultParent, 0, 1, 1, kxUiPartDesc::kKeepTime},
};

void StoryLoadingPicture(std::string* file, std::string* node) {
  int32_t first = 0, second = 0;
  GetStoryLoadingPicture(kxGetStoryBattleStageId(), &first, &second);
  char text[96];
  std::snprintf(text, sizeof text, "data/ui/story/demo/load/story_demo_load_img_%02d_%02d.tgbin",
                static_cast<int>(first), static_cast<int>(second));
  *file = text;
  std::snprintf(text, sizeof text, "story_demo_load_img_%02d_%02d", static_cast<int>(first), static_cast<int>(second));
  *node = text;
}

}  // namespace

// ---- the counter

void kxUiBattleLoadingAnm::Ctrl() {
  kxUiAnm::Ctrl();
  story.CtrlAll();
}

void kxUiBattleLoadingAnm::Draw() {
  kxUiAnm::Draw();
  story.RequestDrawAllParts();
}

void kxUiBattleLoadingAnm::ReleaseChild() {
  story.ReleaseAll();
  kxUiAnm::ReleaseChild();
}

void kxUiBattleLoadingAnm::ShowPercent(int32_t percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  const float opacity = GetAlpha();
  int32_t scale = 1;
  for (int32_t i = 0; i < 3; ++i, scale *= 10) {
    kxUiAnm* digit = GetDigit(i);
    if (digit == nullptr) continue;
    const int32_t value = (percent / scale) % 10;
    // A hidden digit keeps following its node, so that it appears in
    // place, not for a frame at the screen's corner.
    digit->active = 1;
    digit->visible = i == 0 || percent == 100 || value != 0 ? 1 : 0;
    digit->SetTime(value * 100);
    digit->SetAlpha(opacity);
  }
}

// ---- the stage's picture

void GetStoryLoadingPicture(uint32_t stageId, int32_t* first, int32_t* second) {
  *first = 0;
  *second = 0;
  for (const StoryLoadingStage& stage : kStoryLoadingStages) {
    if (kxStageKeyToId(stage.name) != stageId) continue;
    *first = stage.first;
    *second = stage.second;
    return;
  }
}

bool AddStoryLoadingFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return false;
  std::string file, node;
  StoryLoadingPicture(&file, &node);
  list->AddFile(file.c_str());
  return true;
}

// ---- the screen

kxUiStoryBattleLoading::~kxUiStoryBattleLoading() {
  DestroyStoryFrame();
  kxUiLoader::Release("kxUiStoryFrame");
}

kxUiStoryPrologueText* kxUiStoryBattleLoading::GetPages() const {
  return static_cast<kxUiStoryPrologueText*>(GetPart(kPages));
}

void kxUiStoryBattleLoading::Reset() {
  SetState(kCmnIdle);
  for (int32_t row = 0; row < kRowCount; ++row) rows_[row] = kStoryLoadingRows[row];
  StoryLoadingPicture(&pictureFile_, &pictureNode_);
  rows_[kPicture].file = pictureFile_.c_str();
  rows_[kPicture].node = pictureNode_.c_str();
  CreateParts(rows_, kRowCount, nullptr, 0, nullptr);
  if (parts == nullptr) return;

  PushHeap();
  kxUiBattleLoadingAnm* counter = new kxUiBattleLoadingAnm(kStoryLoadingLayer);
  kxUiStoryPrologueText* pages = new kxUiStoryPrologueText(kStoryLoadingLayer);
  PopHeap();
  if (counter != nullptr) {
    counter->Load(kxUiBattleLoadingAnm::kTextFile, "cmn_loading_txt");
    elements.Add(counter);
    const float a = counter->GetWidth();
    const float b = counter->GetHeight();
    counter->SetPosition(1216.0f - (a - 80.0f), 684.0f - b - 20.0f, -100.0f);
    counter->story.CreateParts(kStoryLoadingDigits, 3, counter, 0, nullptr);
    counter->SetVisible(1);
    counter->Play();
    parts[kCounter] = counter;
  }
  if (pages != nullptr) {
    pages->Load(kMenuFile, kxUiStoryPrologue::kPageNode);
    elements.Add(pages);
    pages->SetVisible(1);
    pages->Play();
    pages->CreateTexts();
    pages->LoadPages(kxUiStoryPrologueText::kAltPages);
    parts[kPages] = pages;
  }
  CreateStoryFrame();
  SetStoryFrameShown(1);
  SetStoryFrameActive(0);
  RefreshCounter();
}

void kxUiStoryBattleLoading::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  DestroyStoryFrame();
  kxUiLoader::Release("kxUiStoryFrame");
}

void kxUiStoryBattleLoading::Ctrl() {
  kxUiCmnBase::Ctrl();
  kxUiObjectBase::Ctrl();
}

void kxUiStoryBattleLoading::RefreshCounter() {
  if (kxUiBattleLoadingAnm* counter = GetCounter()) counter->ShowPercent(kxGetStoryLoadingProgress());
}

void kxUiStoryBattleLoading::OnOpening() {
  SetState(kCmnOpen);
  SetInputEnabled(1);
}

void kxUiStoryBattleLoading::OnOpen() {
  RefreshCounter();
  if (!IsInputEnabled()) return;
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  kxUiStoryPrologueText* pages = GetPages();
  if (pages == nullptr) return;
  if ((pressed & kPageForward) != 0) pages->StepPage(1);
  if ((pressed & kPageBack) != 0) pages->StepPage(-1);
}
