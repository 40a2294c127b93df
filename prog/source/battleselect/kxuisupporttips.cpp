#include "battleselect/kxuisupporttips.h"

#include <algorithm>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "math/zokxmatrix.h"
#include "model/zokxtransformnode.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuipagedtext.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

// The command-list kind that describes a support character.
constexpr int32_t kTipsEntryKind = 7;
constexpr int32_t kTipsLayer = 5;
// Lines text A shows standing still and while scrolling; B and C.
constexpr int32_t kTipsStillLines = 4;
constexpr int32_t kTipsScrollLines = 3;

float TipsFrameRate() {
  const zokxSystem* sys = zokxSystem::Get();
  const float rate = sys != nullptr ? static_cast<float>(sys->GetFrameRate()) : 60.0f;
  return rate > 0.0f ? rate : 60.0f;
}

bool TipsTeamBattle() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetDuelParam().IsTeamMode();
}

}  // namespace

kxUiSupportTips::kxUiSupportTips(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                 int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiSupportTips::~kxUiSupportTips() {
  // The texts and the title are children; the base deletes them with the
  // elements.
  PushHeap();
  body_.clear();
  PopHeap();
}

int32_t kxUiSupportTips::GetLineCount() const { return texts_[0] != nullptr ? texts_[0]->GetLineCount() : 0; }

void kxUiSupportTips::BuildWindow(int32_t side) {
  if (built_ != 0) return;
  const bool team = TipsTeamBattle();
  char node[64];
  std::snprintf(node, sizeof node, "dmy_sp_window_%dp", side + 1);
  frame_ = elements.CreateClump(kFile, team ? kTeamFrameNode : kFrameNode, kTipsLayer);
  const zokxVector3 lift(0.0f, 0.0f, 15.0f);
  if (team) {
    kxUiAnm* anm = elements.CreateAnmAttached(kFile, kTeamWindowNode, node, frame_, "matrix");
    if (anm != nullptr) anm->SetOffset(&lift);
    window_ = anm;
  } else {
    kxUiClump* clump = elements.CreateClumpAttached(kFile, kWindowNode, node, frame_, "matrix");
    if (clump != nullptr) clump->SetOffset(&lift);
    window_ = clump;
  }
  if (window_ != nullptr) window_->SetVisible(shown_);

  PushHeap();
  title_ = kxNew<kxUiScrollFontApp>();
  if (title_ != nullptr) children.push_back(title_);
  for (kxUiPagedText*& text : texts_) {
    text = kxNew<kxUiPagedText>();
    if (text != nullptr) children.push_back(text);
  }
  PopHeap();

  if (title_ != nullptr) {
    title_->Create(2, 1, kTipsLayer);
    title_->Setup(window_, "dmy_title", nullptr, nullptr, 0, 1);
    if (kxUiFontApp* t = title_->GetText()) {
      t->SetColorBytes(0xFFFFFFFFu, 1);
      t->SetAnchor(1);
      t->SetOutline(0);
      t->SetRuby(0);
      t->SetSize(20.0f, 20.0f);
    }
    title_->SetScrollEnable(0);
    title_->SetTextById(kTitleId);
    title_->shown = shown_;
  }
  const int32_t lines[3] = {kTipsScrollLines, 1, kTipsStillLines};
  for (int32_t i = 0; i < 3; ++i) {
    kxUiPagedText* text = texts_[i];
    if (text == nullptr) continue;
    text->Create(1, kTipsLayer, 0);
    text->Setup(window_, "dmy_txt", "matrix", 1);
    text->SetStyle(0, 20.0f, 1, 1, 2.0f);
    text->SetRubySpacing(0.8f);
    text->SetRubyOffset(0.0f, -0.8f);
    text->width = kWrapWidth;
    text->linesPerPage = lines[i];
    if (kxUiFontApp* t = text->GetTextElement()) t->SetVisible(shown_);
  }

  if (side == 1 && frame_ != nullptr) {
    // The window hangs on a node flipped about its own x.
    std::snprintf(node, sizeof node, "dmy_sp_window_%dp", 2);
    if (zokxTransformNode* n = frame_->FindNode(zokxChunkKey::Make(node))) {
      for (int32_t row = 0; row < 3; ++row) n->local.m[row][0] = -n->local.m[row][0];
      n->dirty = 1;
      frame_->MarkDirty();
    }
    textX_ = kMirroredTextX;
    if (title_ != nullptr && title_->GetText() != nullptr) title_->GetText()->SetOffsetX(textX_);
    for (kxUiPagedText* text : texts_)
      if (text != nullptr && text->GetTextElement() != nullptr) text->GetTextElement()->SetOffsetX(textX_);
  }
  built_ = 1;
  stepTime_ = 0.0f;
  lineIndex_ = 0;
}

int32_t kxUiSupportTips::SetSupportCharacter(int32_t side, int32_t windowFrame, int32_t charaId) {
  BuildWindow(side);
  if (charaId < 1 || charaId > 110 || charaId == lastId_) return charaId - 1;
  lastId_ = charaId;
  if (TipsTeamBattle()) {
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(window_)) {
      anm->SetTime(windowFrame * 3000 / 30);
      anm->Hold();
    }
  }
  const kxCommandListEntry* entry = nullptr;
  if (const kxCommandListParam* table = kxCommandListParam::Get()) {
    for (const kxCommandListEntry* e : table->GetList(GetCharaCode(charaId)))
      if (e != nullptr && e->kind == kTipsEntryKind) {
        entry = e;
        break;
      }
  }
  // Without an entry the previous texts stay.
  if (entry == nullptr) return charaId - 1;
  if (title_ != nullptr) title_->SetText(kxGetTextByHash(static_cast<uint32_t>(entry->nameTextHash)));
  PushHeap();
  body_ = kxGetTextByHash(static_cast<uint32_t>(entry->descriptionTextHash));
  PopHeap();

  lineIndex_ = 0;
  stepTime_ = 0.0f;
  if (texts_[0] != nullptr) {
    texts_[0]->linesPerPage = kTipsStillLines;
    texts_[0]->pageText.clear();
    texts_[0]->SetText(body_.c_str(), 0);
  }
  SetTextAlpha(0, 0.0f);
  scrollMode_ = 0;
  fadeFlag_ = 0;
  if (GetLineCount() >= kTipsStillLines + 1) {
    scrollMode_ = fadeFlag_ = holdFlag_ = 1;
    for (int32_t i = 1; i < 3; ++i) {
      if (texts_[i] == nullptr) continue;
      texts_[i]->pageText.clear();
      texts_[i]->SetText(body_.c_str(), 0);
      SetTextAlpha(i, shown_ != 0 ? 1.0f : 0.0f);
    }
  }
  LayoutLines();
  return charaId - 1;
}

void kxUiSupportTips::ShowTips(int32_t flag) {
  shown_ = flag;
  if (built_ == 0) return;
  if (window_ != nullptr) window_->SetVisible(flag);
  if (frame_ != nullptr) frame_->SetVisible(flag);
  if (title_ != nullptr) title_->shown = flag;
  for (int32_t i = 0; i < 3; ++i)
    if (texts_[i] != nullptr && texts_[i]->GetTextElement() != nullptr)
      texts_[i]->GetTextElement()->SetVisible(flag != 0 && (i == 0 || scrollMode_ != 0) ? 1 : 0);
  if (flag != 0) {
    lineIndex_ = 0;
    stepTime_ = 0.0f;
    LayoutLines();
  }
}

void kxUiSupportTips::SetTextAlpha(int32_t i, float alpha) {
  if (texts_[i] != nullptr && texts_[i]->GetTextElement() != nullptr)
    texts_[i]->GetTextElement()->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void kxUiSupportTips::SetTextY(int32_t i, float y) {
  if (texts_[i] != nullptr && texts_[i]->GetTextElement() != nullptr) texts_[i]->GetTextElement()->SetOffsetY(y);
}

void kxUiSupportTips::ShowLines(int32_t i, int32_t first) {
  if (texts_[i] == nullptr) return;
  const int32_t count = GetLineCount();
  texts_[i]->ShowPage(std::clamp(first, 0, std::max(count, 0)));
}

void kxUiSupportTips::LayoutLines() {
  const bool shown = shown_ != 0;
  if (scrollMode_ == 0) {
    if (texts_[0] != nullptr) {
      texts_[0]->linesPerPage = kTipsStillLines;
      ShowLines(0, lineIndex_);
    }
    SetTextY(0, 0.0f);
    SetTextAlpha(0, 1.0f);
    for (int32_t i = 1; i < 3; ++i)
      if (texts_[i] != nullptr && texts_[i]->GetTextElement() != nullptr) texts_[i]->GetTextElement()->SetVisible(0);
    if (texts_[0] != nullptr && texts_[0]->GetTextElement() != nullptr)
      texts_[0]->GetTextElement()->SetVisible(shown ? 1 : 0);
    return;
  }
  if (texts_[0] != nullptr) texts_[0]->linesPerPage = kTipsScrollLines;
  for (int32_t i = 0; i < 3; ++i)
    if (texts_[i] != nullptr && texts_[i]->GetTextElement() != nullptr)
      texts_[i]->GetTextElement()->SetVisible(shown ? 1 : 0);
  if (fadeFlag_ != 0) {
    const float ab = holdFlag_ != 0 ? 1.0f : 0.0f;
    SetTextAlpha(0, ab);
    SetTextAlpha(1, ab);
    SetTextAlpha(2, 0.0f);
    SetTextY(0, kLineStep);
    ShowLines(0, lineIndex_ + 1);
    SetTextY(1, 0.0f);
    ShowLines(1, lineIndex_);
  }
}

int32_t kxUiSupportTips::UpdateScroll() {
  if (built_ == 0) return 0;
  const float r = TipsFrameRate();
  const float stepFrames = 120.0f / (30.0f / r);
  const float fadeFrames = 15.0f / (30.0f / r);
  stepTime_ += 1.0f;
  if (holdFlag_ != 0) {
    SetTextAlpha(0, 1.0f);
    SetTextAlpha(1, 1.0f);
    if (stepTime_ >= stepFrames) {
      stepTime_ = 0.0f;
      holdFlag_ = 0;
      if (lineIndex_ == 0) fadeFlag_ = 0;
    }
    return 0;
  }
  if (fadeFlag_ != 0) {
    const float in = 2.0f / r * stepTime_;
    const float alpha = lineIndex_ == 0 ? in : 1.0f - in;
    SetTextAlpha(0, alpha);
    SetTextAlpha(1, alpha);
    if (stepTime_ >= fadeFrames) {
      stepTime_ = 0.0f;
      if (lineIndex_ != 0) {
        SetTextAlpha(0, 0.0f);
        SetTextAlpha(1, 0.0f);
        lineIndex_ = 0;
        LayoutLines();
      } else {
        SetTextAlpha(0, 1.0f);
        SetTextAlpha(1, 1.0f);
        fadeFlag_ = 0;
        holdFlag_ = 1;
      }
    }
    return 0;
  }
  if (scrollMode_ == 0) return 0;
  const float o = -7.0f / r * stepTime_;
  SetTextY(0, o + kLineStep);
  ShowLines(0, lineIndex_ + 1);
  SetTextY(1, o);
  ShowLines(1, lineIndex_);
  SetTextAlpha(1, 1.0f - 0.25f / r * stepTime_);
  SetTextY(2, o + kLineStep);
  ShowLines(2, lineIndex_ + 1);
  SetTextAlpha(2, 0.25f / r * stepTime_);
  if (stepTime_ >= stepFrames) {
    stepTime_ = 0.0f;
    SetTextY(0, kLineStep);
    SetTextY(1, 0.0f);
    SetTextAlpha(1, 1.0f);
    SetTextY(2, kLineStep);
    SetTextAlpha(2, 0.0f);
    return 1;
  }
  return 0;
}

void kxUiSupportTips::NextLine() {
  if (built_ == 0) return;
  if (scrollMode_ == 0) {
    lineIndex_ = 0;
    ShowLines(0, 0);
    return;
  }
  const int32_t n = GetLineCount();
  if (n == kTipsStillLines) return;
  if (n == lineIndex_ + kTipsStillLines + 1) {
    stepTime_ = 0.0f;
    fadeFlag_ = holdFlag_ = 1;
  }
  ++lineIndex_;
  ShowLines(0, lineIndex_ + 1);
  ShowLines(1, lineIndex_);
  ShowLines(2, lineIndex_ + 1);
}
