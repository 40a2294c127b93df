#include "mode/story/kxuistoryprologue.h"

#include <cstdio>

#include "cmntypeinfo.h"
#include "database/kxstoryparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "mode/story/kxuistoryframe.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"

KX_IMPLEMENT_TYPEINFO(kxUiStoryPrologueText, "kxUiStoryPrologueText", kxUiObject);

namespace {

constexpr int32_t kPrologueLayer = 5;
// The group of story codes that numbers its chapters apart.
constexpr int32_t kPrologueGroupFirst = 10000, kPrologueGroupLast = 10013;
// The chapter number's frames for the last chapter of a group and for the
// chapters of the first group.
constexpr int32_t kPrologueLastChapterFrame = 9, kPrologueGroupChapterFrame = 10;
constexpr int32_t kPrologueEndlessPart = 8;

constexpr kxUiPartDesc kPrologueRows[kxUiStoryPrologue::kRowCount] = {
    {kxUiStoryPrologue::kMenuFile, "dmy_cmn_menu_story_demo_bg", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent,
     0, 0, 1, kxUiPartDesc::kKeepTime},
    {kxUiStoryPrologue::kMenuFile, "cmn_menu_story_demo_eff", "dmy_eff", kxUiPartDesc::kAnm, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, "dmy_image", kxUiPartDesc::kSprite, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, kxUiPartDesc::kKeepTime},
    {kxUiStoryPrologue::kMenuFile, "dmy_story_demo_eyecatch_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent,
     0, 1, 0, kxUiPartDesc::kKeepTime},
    {kxUiStoryPrologue::kTextFile, "story_demo_txt_tille_num", "dmy_chapter", kxUiPartDesc::kAnm, 4, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, "dmy_story_title", kxUiPartDesc::kClump, 4, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, "dmy_story_title", kxUiPartDesc::kSprite, 4, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kxUiStoryPrologue::kTextFile, "story_demo_txt_tobecontinued", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent,
     0, 1, 0, kxUiPartDesc::kKeepTime},
};

std::string PrologueFormat(const char* pattern, const char* text) {
  char out[160];
  std::snprintf(out, sizeof out, pattern, text);
  return out;
}

std::string PrologueFormat(const char* pattern, int32_t value) {
  char out[160];
  std::snprintf(out, sizeof out, pattern, static_cast<int>(value));
  return out;
}

const kxStoryRecord* PrologueRecord() { return kxStoryParam::FindCurrent(0, -1); }

const kxMessageRecord* PrologueMessage(const std::string& id) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  return messages != nullptr ? messages->FindById(id.c_str()) : nullptr;
}

void PrologueSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void PrologueStopMainMusic() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopBgm(0);
}

uint32_t ProloguePressed() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

}  // namespace

// ---- the pages

kxUiStoryPrologueText::~kxUiStoryPrologueText() { ReleaseChild(); }

void kxUiStoryPrologueText::ReleaseChild() {
  if (pageText_ != nullptr) pageText_->SetText("");
  story.ReleaseAll();
  pageText_ = nullptr;
  counter_ = nullptr;
  kxUiAnm::ReleaseChild();
}

void kxUiStoryPrologueText::Ctrl() {
  kxUiAnm::Ctrl();
  story.CtrlAll();
  StepPhase();
}

void kxUiStoryPrologueText::Draw() {
  kxUiAnm::Draw();
  story.RequestDrawAllParts();
}

void kxUiStoryPrologueText::CreateTexts() {
  if (pageText_ == nullptr && (pageText_ = kxUiFontApp::CreateText(-1, kPrologueLayer, -1)) != nullptr) {
    pageText_->SetTextPosition(640.0f, 360.0f, -10.0f);
    story.Add(pageText_);
  }
  if (counter_ == nullptr && (counter_ = kxUiFontApp::CreateText(-1, kPrologueLayer, -1)) != nullptr) {
    counter_->Setup(this, "dmy_page", "matrix", 0);
    story.Add(counter_);
  }
}

void kxUiStoryPrologueText::LoadPages(int32_t mode) {
  mode_ = mode;
  pages_.clear();
  count_ = 0;
  page_ = 0;
  const kxStoryRecord* record = PrologueRecord();
  // Without a record there are no pages either.
  if (record == nullptr) {
    mode_ = kNoPages;
    return;
  }
  std::string prefix;
  if (mode == kAltPages) {
    prefix = record->altPagePrefix;
  } else if (!record->pagePrefix.empty()) {
    prefix = record->pagePrefix + (mode == kEndPages ? "b" : "a");
  }
  if (mode == kAltPages || !prefix.empty()) {
    for (int32_t n = 1; n <= kMaxPages; ++n) {
      char id[160];
      std::snprintf(id, sizeof id, "%s_%03d", prefix.c_str(), static_cast<int>(n));
      const kxMessageRecord* message = PrologueMessage(id);
      if (message == nullptr) break;
      pages_.push_back({message->text, message->bgmId, message->bgmCue});
    }
  }
  if (pages_.empty()) {
    mode_ = kNoPages;
    return;
  }
  page_ = 0;
  count_ = static_cast<int32_t>(pages_.size());
  RefreshCounter();
  SetPhase(kOpen);
}

void kxUiStoryPrologueText::RefreshCounter() {
  if (counter_ == nullptr) return;
  const std::string page = std::to_string(page_ + 1), count = std::to_string(count_);
  const char* values[2] = {page.c_str(), count.c_str()};
  zokxString text;
  kxTextReplaceStrings(text, kxGetText("cmn_ratio"), values, 2);
  counter_->SetText(text.c_str());
}

void kxUiStoryPrologueText::StopPageMusic() {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound != nullptr && musicPlayer_ >= 0) sound->StopPlayback(musicPlayer_);
  musicPlayer_ = -1;
}

void kxUiStoryPrologueText::SetPhase(int32_t phase) {
  switch (phase) {
    case kFadeIn:
      alpha_ = 0.0f;
      if (pageText_ != nullptr && page_ >= 0 && page_ < count_) pageText_->SetText(pages_[page_].text);
      break;
    case kShowing:
      alpha_ = 1.0f;
      if (page_ >= 0 && page_ < count_)
        if (kxSndSys* sound = kxSndSys::GetInstance())
          musicPlayer_ = sound->PlayBgm(pages_[page_].musicId, pages_[page_].musicParam, 0, -1.0f);
      break;
    case kFadeOut:
      alpha_ = 1.0f;
      StopPageMusic();
      break;
    case kNextPhase:
      // The page cycle: in, shown, out, and in again.
      if (phase_ == kFadeIn || phase_ == kShowing || phase_ == kFadeOut)
        SetPhase(phase_ == kFadeOut ? kFadeIn : phase_ + 1);
      return;
    case kOpen:
      SetSpeed(1.0f);
      Play();
      break;
    case kClose:
      SetSpeed(-1.0f);
      Play();
      break;
    default: break;
  }
  phase_ = phase;
}

void kxUiStoryPrologueText::StepPhase() {
  switch (phase_) {
    case kFadeIn:
      if (done != 0) {
        PrologueStopMainMusic();
        SetPhase(kFadeOut);
        break;
      }
      alpha_ = alpha_ + kFadeStep > 1.0f ? 1.0f : alpha_ + kFadeStep;
      if (alpha_ >= 1.0f) SetPhase(kShowing);
      break;
    case kShowing:
      if (done != 0) {
        PrologueStopMainMusic();
        SetPhase(kFadeOut);
      }
      break;
    case kFadeOut:
      alpha_ = alpha_ - kFadeStep < 0.0f ? 0.0f : alpha_ - kFadeStep;
      if (alpha_ <= 0.0f) SetPhase(done != 0 ? kIdle : kFadeIn);
      break;
    case kOpen:
      if (IsFinished() != 0) SetPhase(kFadeIn);
      break;
    case kClose:
      if (IsFinished() != 0) SetPhase(kIdle);
      break;
    default: break;
  }
  if (pageText_ != nullptr) pageText_->SetAlpha(alpha_);
  if (done != 0 && counter_ != nullptr) counter_->SetAlpha(alpha_);
}

void kxUiStoryPrologueText::StepPage(int32_t delta) {
  if (mode_ == kNoPages || done != 0) return;
  int32_t next = page_ + delta;
  if (next > count_ - 1) next = count_ - 1;
  if (next < 0) next = 0;
  const bool changed = next != page_;
  page_ = next;
  RefreshCounter();
  if (changed) {
    SetPhase(kFadeIn);
    PrologueStopMainMusic();
    PrologueSound(kPageSound);
  } else {
    PrologueSound(kEdgeSound);
  }
}

bool kxUiStoryPrologueText::ArePagesFinished() const {
  // Without pages nothing is shown and nothing waits for the reader: a
  // screen waiting for the pages would never move on.
  if (mode_ == kNoPages) return true;
  return done != 0 && phase_ == kIdle;
}

// ---- the prologue screen

kxUiStoryPrologue::~kxUiStoryPrologue() { SetStoryFrameShown(0); }

int32_t kxUiStoryPrologue::GetChapterKind(int32_t part, int32_t index) {
  const kxStoryParam* story = kxStoryParam::Get();
  const kxStoryRecord* record = story != nullptr ? story->Find(part, index) : nullptr;
  if (record == nullptr) return 0;
  const bool last = story->IsGroupEnd(part, index) != 0;
  const bool group = record->groupCode >= kPrologueGroupFirst && record->groupCode <= kPrologueGroupLast;
  return (group ? 2 : 0) + (last ? 1 : 0);
}

int32_t kxUiStoryPrologue::GetChapterFrame(int32_t kind, int32_t storyIndex) {
  if (kind == 1) return kPrologueLastChapterFrame;
  if (kind == 2 || kind == 3) return kPrologueGroupChapterFrame;
  return storyIndex;
}

bool kxUiStoryPrologue::HasProloguePages(int32_t alt) {
  const kxStoryRecord* record = PrologueRecord();
  if (record == nullptr || record->pagePrefix.empty()) return false;
  return PrologueMessage(record->pagePrefix + (alt != 0 ? "b" : "a") + "_001") != nullptr;
}

int32_t kxUiStoryPrologue::AddLoadFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile(kTextFile);
  if (const kxStoryRecord* record = PrologueRecord()) {
    if (!record->backgroundFile.empty())
      list->AddFile(PrologueFormat("data/ui/story/demo/bg/%s.tgbin", record->backgroundFile.c_str()).c_str());
    if (!record->titleFile.empty())
      list->AddFile(PrologueFormat("data/ui/story/demo/LANG/%s.tgbin", record->titleFile.c_str()).c_str());
  }
  int32_t part = 0, index = 0, variant = 0;
  kxGetStoryCursor(&part, &index, &variant);
  list->AddFile(PrologueFormat("data/ui/story/demo/LANG/story_prize_img_%02d.tgbin", part).c_str());
  return 1;
}

void kxUiStoryPrologue::Reset() {
  ResetState();
  int32_t part = 0, index = 0, variant = 0;
  kxGetStoryCursor(&part, &index, &variant);
  const kxStoryParam* story = kxStoryParam::Get();
  const kxStoryRecord* record = story != nullptr ? story->Find(part, index) : nullptr;
  for (int32_t row = 0; row < kRowCount; ++row) rows_[row] = kPrologueRows[row];
  if (record != nullptr && !record->backgroundFile.empty()) {
    backgroundFile_ = PrologueFormat("data/ui/story/demo/bg/%s.tgbin", record->backgroundFile.c_str());
    backgroundNode_ = record->backgroundNode;
    rows_[kBackgroundRow].file = backgroundFile_.c_str();
    rows_[kBackgroundRow].node = backgroundNode_.c_str();
  }
  if (endMode != 0) {
    rows_[kEyeCatchRow].node = "dmy_story_demo_end_in";
    rows_[kChapterRow].file = nullptr;
    if (part != kPrologueEndlessPart) {
      endNode_ = PrologueFormat("story_demo_txt_end_%02d", part);
      rows_[kEndTextRow].file = kTextFile;
      rows_[kEndTextRow].node = endNode_.c_str();
    }
  } else {
    rows_[kChapterRow].startFrame = GetChapterFrame(GetChapterKind(part, index), index);
    if (record != nullptr && !record->titleFile.empty()) {
      titleFile_ = PrologueFormat("data/ui/story/demo/LANG/%s.tgbin", record->titleFile.c_str());
      titleNode_ = record->titleNode;
      rows_[kTitleRow].file = titleFile_.c_str();
      rows_[kTitleRow].node = titleNode_.c_str();
    }
  }
  CreateParts(rows_, kRowCount, nullptr, 0, nullptr);
  CreateStoryFrame();
  SetStoryFrameActive(0);
  SetState(kCmnOpening);
}

void kxUiStoryPrologue::ReleaseAll() {
  prize_ = nullptr;
  kxUiCmnBase::ReleaseAll();
  SetStoryFrameShown(0);
}

void kxUiStoryPrologue::CreateProloguePrize() {
  // The chapter card's elements go with the list: forget them first.
  for (int32_t row = 0; row < partCount; ++row) parts[row] = nullptr;
  elements.Clear();
  int32_t part = 0, index = 0, variant = 0;
  kxGetStoryCursor(&part, &index, &variant);
  const std::string file = PrologueFormat("data/ui/story/demo/LANG/story_prize_img_%02d.tgbin", part);
  const std::string node = PrologueFormat("story_prize_img_%02d", part);
  prize_ = elements.CreateSprite(file.c_str(), node.c_str(), kPrologueLayer);
  if (prize_ != nullptr) prize_->size = zokxVector2(1280.0f, 720.0f);
}

void kxUiStoryPrologue::PlayRow(int32_t row) {
  kxUiAnm* anm = RowAnm(row);
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(1.0f);
  anm->Play();
}

void kxUiStoryPrologue::StartEyeCatch() {
  PlayRow(kEyeCatchRow);
  step_ = kEyeCatchIn;
  PrologueSound(kEyeCatchSound);
  SetStoryFrameActive(0);
}

void kxUiStoryPrologue::OnOpening() {
  if (!IsStoryFrameSettled()) return;
  if (endMode == 0 && !HasProloguePages(0)) {
    StartEyeCatch();
    SetState(kCmnClosing);
    return;
  }
  SetStoryFrameActive(1);
  PushHeap();
  kxUiStoryPrologueText* text = new kxUiStoryPrologueText(kPrologueLayer);
  PopHeap();
  if (text == nullptr || parts == nullptr) {
    if (text != nullptr) zokxDestroy(text);
    SetState(kCmnClosed);
    return;
  }
  text->Load(kMenuFile, kPageNode);
  elements.Add(text);
  parts[kTextRow] = text;
  text->SetVisible(1);
  text->Play();
  text->CreateTexts();
  text->LoadPages(endMode != 0 ? kxUiStoryPrologueText::kEndPages : kxUiStoryPrologueText::kNormalPages);
  SetState(kCmnOpen);
}

void kxUiStoryPrologue::StartEnding() {
  if (endMode == 0) {
    StartEyeCatch();
    SetState(kCmnClosing);
    return;
  }
  const kxStoryRecord* record = PrologueRecord();
  const int32_t kind = record != nullptr ? record->endingKind : -1;
  if (kind == 0) {
    PrologueSound(kEndingSound);
    PlayRow(kContinuedRow);
    step_ = kContinuedCard;
  } else if (kind == 1) {
    PrologueSound(kEndingSound);
    if (kxUiObject* end = GetPart(kEndTextRow)) {
      // The end text stands centred on its node.
      if (kxUiSprite* sprite = IsKindOf<kxUiSprite>(end)) {
        const zokxVector3 offset(-0.5f * sprite->size.x, -0.5f * sprite->size.y, 0.0f);
        sprite->SetOffset(&offset);
      }
    }
    PlayRow(kEyeCatchRow);
    step_ = kEndingPicture;
  } else {
    SetState(kCmnClosed);
    return;
  }
  SetStoryFrameActive(0);
  SetState(kCmnClosing);
}

void kxUiStoryPrologue::OnOpen() {
  kxUiStoryPrologueText* text = GetText();
  if (done_ == 0 && text != nullptr) {
    const uint32_t pressed = ProloguePressed();
    if (text->ArePagesFinished()) {
      done_ = 1;
      StartEnding();
    } else if (text->IsLastPage() && (pressed & kxGetDecideButton()) != 0) {
      PrologueStopMainMusic();
      if (decideSoundPlayed_ == 0) {
        PrologueSound(kDecideSound);
        decideSoundPlayed_ = 1;
      }
      text->done = 1;
    } else if ((pressed & kPageForward) != 0) {
      text->StepPage(1);
    } else if ((pressed & kPageBack) != 0) {
      text->StepPage(-1);
    }
  }
  SetStoryFrameNextKey(text != nullptr && text->IsLastPage() ? 1 : 0);
}

void kxUiStoryPrologue::OnClosed() {
  kxUiAnm* eyeCatch = RowAnm(kEyeCatchRow);
  switch (step_) {
    case kEndingPicture:
    case kContinuedCard: {
      kxUiAnm* card = RowAnm(step_ == kEndingPicture ? kEyeCatchRow : kContinuedRow);
      if (card == nullptr || card->IsAtEnd() != 0 || card->IsFinished() != 0) {
        counter_ = 0;
        step_ = kFinalWait;
      }
      return;
    }
    case kFinalWait:
      if (++counter_ > kCloseWait - 1) {
        step_ = kNoStep;
        SetState(kCmnClosed);
      }
      return;
    case kEyeCatchIn:
      if (eyeCatch == nullptr || eyeCatch->IsFinished() != 0) {
        step_ = kSpeakingLine;
        const kxStoryRecord* record = PrologueRecord();
        int32_t part = 0, index = 0, variant = 0;
        kxGetStoryCursor(&part, &index, &variant);
        const size_t name = variant == 1 ? 1 : 0;
        kxSpeakingLineManager* lines = kxSpeakingLineManager::Get();
        if (record != nullptr && name < record->voiceNames.size() && lines != nullptr) {
          const std::string id = record->voicePrefix + "_" + record->voiceNames[name];
          lines->Speak(id.c_str(), 0, 1, 1, -1.0f, -1.0f, -1.0f);
        }
      }
      return;
    case kSpeakingLine: {
      // Without a speaking-line manager no line plays and nothing is waited
      // for.
      const kxSndSys* sound = kxSndSys::GetInstance();
      if (sound == nullptr || !sound->IsBgmPlaying(1)) {
        counter_ = 0;
        step_ = kHold;
      }
      return;
    }
    case kHold:
      if (++counter_ >= kHoldFrames) {
        if (eyeCatch != nullptr) {
          eyeCatch->PlayTo(eyeCatch->GetEndTime());
          eyeCatch->Play();
        }
        step_ = kEyeCatchOut;
      }
      return;
    case kEyeCatchOut:
      if (eyeCatch == nullptr || eyeCatch->IsFinished() != 0) {
        step_ = kNoStep;
        SetState(kCmnClosed);
      }
      return;
    default: return;
  }
}
