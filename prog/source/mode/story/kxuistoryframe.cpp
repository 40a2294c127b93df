#include "mode/story/kxuistoryframe.h"

#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

kxUiStoryFrame* g_storyFrame = nullptr;
kxStoryPartSource g_storyPartSource = nullptr;

// The "in" group (rows 0, 2, 3), the loop (1) and the title on the title
// plate's node (4).
constexpr kxUiPartDesc kStoryFrameParts[kxUiStoryFrame::kPartCount] = {
    {kxUiStoryFrame::kMenuFile, "cmn_menu_frame00_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
     0},
    {kxUiStoryFrame::kMenuFile, "cmn_menu_frame00_loop", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0,
     0},
    {kxUiStoryFrame::kMenuFile, "cmn_menu_frame01_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
     0},
    {kxUiStoryFrame::kMenuFile, "dmy_cmn_menu_frame01_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent,
     0, 0, 0, 0},
    {kxUiStoryFrame::kTextFile, "story_select_txt", "dmy_title_txt", kxUiPartDesc::kAnm, kxUiStoryFrame::kTitleIn, 0, 0,
     1, 0},
};
constexpr int32_t kStoryFrameInRows[] = {kxUiStoryFrame::kFrameIn, kxUiStoryFrame::kTitleFrameIn,
                                         kxUiStoryFrame::kTitleIn};

}  // namespace

kxUiStoryFrame::~kxUiStoryFrame() { kxUiStoryFrame::ReleaseAll(); }

kxUiAnm* kxUiStoryFrame::GetPartAnm(int32_t row) const { return static_cast<kxUiAnm*>(GetPart(row)); }

void kxUiStoryFrame::Reset() {
  if (built_ != 0) return;
  ResetState();
  CreateParts(kStoryFrameParts, kPartCount, nullptr, 0, nullptr);
  PushHeap();
  keyHelp_ = ZOKX_NEW kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 28, 0, "kxUiKeyHelpApp::Draw", 115, 0);
  PopHeap();
  if (keyHelp_ != nullptr) {
    keyHelp_->Setup();
    keyHelp_->AddKey(kStoryKey, kxGetText(kKeyText));
    keyHelp_->kxUiTransition::Open();
  }
  // The title's frame is the story part's (1-based); the main mode never
  // sets a part, and part 0 shows the first title rather than a time
  // before the animation's start.
  const int32_t part = g_storyPartSource != nullptr ? g_storyPartSource() : 0;
  if (kxUiAnm* title = GetPartAnm(kTitle)) title->SetTime(part > 1 ? (part * 3000 - 3000) / 30 : 0);
  built_ = 1;
  shown_ = 1;
  SetState(kCmnOpenStart);
}

void kxUiStoryFrame::ReleaseAll() {
  PushHeap();
  if (keyHelp_ != nullptr) zokxDestroy(keyHelp_);
  keyHelp_ = nullptr;
  PopHeap();
  built_ = 0;
  kxUiCmnBase::ReleaseAll();
}

void kxUiStoryFrame::Ctrl() {
  if (shown_ != 0 && updateEnabled_ != 0) kxUiCmnBase::Ctrl();
}

void kxUiStoryFrame::Draw() {
  if (shown_ != 0) kxUiObjectBase::Draw();
}

void kxUiStoryFrame::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  if (keyHelp_ == nullptr) return;
  const int32_t phase = keyHelp_->GetPhase();
  if (on == 0)
    keyHelp_->kxUiTransition::Close();
  else if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened)
    keyHelp_->kxUiTransition::Open();
}

bool kxUiStoryFrame::AreFramePartsDone() const {
  for (const int32_t row : kStoryFrameInRows) {
    const kxUiAnm* anm = GetPartAnm(row);
    if (anm == nullptr) continue;
    if (anm->IsFinished() == 0) return false;
    if (state == kIdle && anm->GetTime() != anm->GetEndTime()) return false;
    if (state == kCmnOpenStart && anm->GetTime() != 0) return false;
  }
  return true;
}

void kxUiStoryFrame::PlayFrameParts(int32_t reverse) {
  for (const int32_t row : kStoryFrameInRows) {
    kxUiAnm* anm = GetPartAnm(row);
    if (anm == nullptr) continue;
    if (reverse != 0) {
      anm->SetTime(anm->GetEndTime());
      anm->SetSpeed(-1.0f);
    } else {
      anm->SetTime(0);
      anm->SetSpeed(1.0f);
    }
    anm->SetVisible(1);
    anm->Play();
  }
  if (reverse != 0)
    if (kxUiAnm* loop = GetPartAnm(kFrameLoop)) loop->SetVisible(0);
}

void kxUiStoryFrame::SetNextKey(int32_t next) {
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  if (next != 0) keyHelp_->AddPreset(kNextPreset);
  keyHelp_->AddKey(kStoryKey, kxGetText(kKeyText));
  if (next != 0) keyHelp_->dirty = 1;
  keyHelp_->Ctrl();
}

void kxUiStoryFrame::OnOpenStart() {
  PlayFrameParts(0);
  SetState(kCmnOpening);
}

void kxUiStoryFrame::OnOpening() {
  if (!AreFramePartsDone()) return;
  if (kxUiAnm* in = GetPartAnm(kFrameIn)) in->SetVisible(0);
  if (kxUiAnm* loop = GetPartAnm(kFrameLoop)) {
    loop->SetVisible(1);
    loop->SetTime(0);
    loop->Play();
  }
  SetState(kCmnOpen);
}

void kxUiStoryFrame::OnClosed() {
  if (AreFramePartsDone()) SetState(kCmnClosed);
}

void kxSetStoryPartSource(kxStoryPartSource source) { g_storyPartSource = source; }

void CreateStoryFrame() {
  if (g_storyFrame != nullptr) return;
  g_storyFrame = ZOKX_NEW kxUiStoryFrame("kxUiStoryFrame::Ctrl", 28, kxUiStoryFrame::kTaskMask, "kxUiStoryFrame::Draw",
                                         115, kxUiStoryFrame::kTaskMask);
  if (g_storyFrame != nullptr) g_storyFrame->Reset();
}

kxUiStoryFrame* GetStoryFrame() { return g_storyFrame; }

bool IsStoryFrameSettled() { return g_storyFrame == nullptr || g_storyFrame->AreFramePartsDone(); }

void DestroyStoryFrame() {
  if (g_storyFrame == nullptr) return;
  zokxDestroy(g_storyFrame);
  g_storyFrame = nullptr;
}

void SetStoryFrameShown(int32_t on) {
  if (g_storyFrame == nullptr) return;
  g_storyFrame->SetShown(on);
  g_storyFrame->SetInputEnabled(on);
}

void SetStoryFrameActive(int32_t on) {
  if (g_storyFrame != nullptr) g_storyFrame->SetInputEnabled(on);
}

void SetStoryFrameNextKey(int32_t on) {
  if (g_storyFrame != nullptr) g_storyFrame->SetNextKey(on);
}
