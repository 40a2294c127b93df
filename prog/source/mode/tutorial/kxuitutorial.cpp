#include "mode/tutorial/kxuitutorial.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/tutorial/kxtutorialparam.h"
#include "network/kxbuttonsetting.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kTutorialLayer = 5;
// The reference screen the interface is laid out on.
constexpr float kLayoutWidth = 1280.0f, kLayoutHeight = 720.0f;
// Key-help presets: next, close, back.
constexpr int32_t kTutorialPresetNext = 3, kTutorialPresetClose = 7, kTutorialPresetBack = 6;
constexpr int32_t kTutorialPageSound = 0, kTutorialCloseSound = 1;

// The frame and its two arrows; the last two rows are empty.
constexpr kxUiPartDesc kTutorialParts[kxUiTutorial::kPartCount] = {
    {kxUiTutorial::kFrameFile, kxUiTutorial::kFrameNode, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0,
     kxUiPartDesc::kKeepTime},
    {kxUiTutorial::kArrowFile, kxUiTutorial::kArrowNode, "dmy_arrow_r", kxUiPartDesc::kAnm, kxUiTutorial::kFrame, 0, 0,
     0, kxUiPartDesc::kKeepTime},
    {kxUiTutorial::kArrowFile, kxUiTutorial::kArrowNode, "dmy_arrow_l", kxUiPartDesc::kAnm, kxUiTutorial::kFrame, 0, 0,
     0, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, kxUiPartDesc::kKeepTime},
};

void TutorialSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* TutorialMenuPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

// The common menu's key-help bar, or null without that menu.
kxUiKeyHelpApp* TutorialMenuKeyHelp() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

void TutorialRestart(kxUiAnm* anm) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(1.0f);
  anm->SetTime(0);
  anm->Play();
}

}  // namespace

kxUiTutorial::kxUiTutorial() : input_(TutorialMenuPad()) {}

kxUiTutorial::kxUiTutorial(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask), input_(TutorialMenuPad()) {}

kxUiTutorial::~kxUiTutorial() { kxUiTutorial::ReleaseAll(); }

uint32_t kxUiTutorial::GetTextColour(int32_t index) { return TutorialParam::GetTextColour(index); }

void kxUiTutorial::Reset() {
  ResetState();
  // The window's own objects live in its heap, made and freed under it.
  PushHeap();
  if (files_ == nullptr) files_ = ZOKX_NEW kxFileLoadListForUi();
  PopHeap();
  if (kxUiKeyHelpApp* bar = TutorialMenuKeyHelp()) {
    borrowedKeyHelp_ = 1;
    keyHelp_ = bar;
  }
}

void kxUiTutorial::LoadTutorial(const char* name) {
  if (files_ != nullptr) {
    files_->AddFile(kFrameFile);
    files_->AddFile(kArrowFile);
  }
  tutorialKey_ = NameCrc32String(name);
  page_ = 0;
  pages_.clear();
  if (const TutorialParam* table = GetTutorialParam()) {
    const uint32_t count = table->GetPageCount(tutorialKey_);
    for (uint32_t i = 0; i < count; ++i) {
      const TutorialPage* page = table->FindPage(tutorialKey_, i);
      if (page == nullptr) continue;
      pages_.push_back(page);
      if (files_ == nullptr) continue;
      if (!page->layoutFile.empty()) files_->AddFile(page->layoutFile.c_str());
      for (const TutorialElement& element : page->elements)
        if (!element.file.empty()) files_->AddFile(element.file.c_str());
    }
  }
  SetState(kCmnOpenStart);
}

void kxUiTutorial::EnablePageIndicator() {
  indicatorEnabled_ = 1;
  CreatePageIndicator(pageLayout_, "dmy_tutoria_page");
}

void kxUiTutorial::CreatePageIndicator(kxUiObject* parent, const char* node) {
  if (pageIndicator_ != nullptr) {
    elements.Remove(pageIndicator_);
    pageIndicator_ = nullptr;
  }
  if (parent == nullptr) return;
  const char* anm = GetPageCount() >= 3 ? kIndicatorLong : kIndicatorShort;
  pageIndicator_ = elements.CreateAnmAttached(kIndicatorFile, anm, node, parent, "matrix", 0, kTutorialLayer);
  if (pageIndicator_ == nullptr) return;
  pageIndicator_->SetVisible(1);
  pageIndicator_->SetTime(page_ * 3000 / 30);
  pageIndicator_->Hold();
}

kxUiAnm* kxUiTutorial::PartAnm(int32_t index) const { return static_cast<kxUiAnm*>(GetPart(index)); }

kxUiTransition* kxUiTutorial::GetKeyHelpTransition() const { return keyHelp_; }

void kxUiTutorial::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (ownKeyHelp_ != nullptr) ownKeyHelp_->Ctrl();
}

void kxUiTutorial::Draw() {
  kxUiCmnBase::Draw();
  // A scripted run's window report: the open page's panel.
  if (GetState() == kCmnOpen && pageLayout_ != nullptr && pageLayout_->visible != 0) {
    const zokxMatrix44& at = pageLayout_->GetMatrix();
    const float hw = pageLayout_->GetWidth() / 2.0f, hh = pageLayout_->GetHeight() / 2.0f;
    kxUiWindowApp::ReportOpenWindowRect({at.m[0][3] - hw, at.m[1][3] - hh, at.m[0][3] + hw, at.m[1][3] + hh,
                                         static_cast<const kxUiObject*>(pageLayout_)});
  }
  if (ownKeyHelp_ != nullptr) ownKeyHelp_->Draw();
}

void kxUiTutorial::ClearPage() {
  // The indicator follows the page layout: it goes first.
  if (pageIndicator_ != nullptr) elements.Remove(pageIndicator_);
  pageIndicator_ = nullptr;
  for (kxUiObject* element : pageElements_) elements.Remove(element);
  pageElements_.clear();
  if (pageLayout_ != nullptr) elements.Remove(pageLayout_);
  pageLayout_ = nullptr;
}

void kxUiTutorial::Build() {
  CreateParts(kTutorialParts, kPartCount, nullptr, 0, nullptr);
  kxUiAnm* frame = GetFrame();
  BuildPage();
  // The backdrop fades in and out over the frame's opening and closing.
  int32_t frames = 0;
  if (frame != nullptr) {
    const zokxSystem* system = zokxSystem::Get();
    const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 30;
    frames = static_cast<int32_t>(static_cast<int64_t>(frame->GetEndTime()) * rate / 3000);
  }
  backdropStep_ = frames > 0 ? 1.0f / static_cast<float>(frames) : 1.0f;
  if (backdrop_ == nullptr && frame != nullptr) {
    backdrop_ = elements.CreateSprite(nullptr, nullptr, kTutorialLayer);
    if (backdrop_ != nullptr) {
      // The interface is laid out on the 1280 x 720 reference screen
      // whatever the window's size: the shade covers all of it.
      backdrop_->size = zokxVector2(kLayoutWidth, kLayoutHeight);
      backdrop_->anchor = 4;
      backdrop_->colour = zokxColor(0.0f, 0.0f, 0.0f, backdropAlpha_);
      backdrop_->AttachTo(frame, "dmy_image", "matrix", 0);
      const zokxVector3 offset(0.0f, -offsetY_, 0.01f);
      backdrop_->SetOffset(&offset);
      backdrop_->SetVisible(1);
    }
  }
  if (keyHelp_ == nullptr) {
    PushHeap();
    ownKeyHelp_ = ZOKX_NEW kxUiKeyHelpApp();
    PopHeap();
    keyHelp_ = ownKeyHelp_;
    if (ownKeyHelp_ != nullptr) ownKeyHelp_->Setup();
  }
  if (keyHelp_ != nullptr) {
    keyHelpSavedY_ = keyHelp_->position.y;
    keyHelpSavedDepth_ = keyHelp_->position.z;
    keyHelp_->SetPosition(kKeyHelpX, kKeyHelpY);
    keyHelp_->SetDepth(depth_ - 50.0f);
    keyHelpSavedPadKind_ = keyHelp_->playerOverride;
    const kxPadInput* pad = TutorialMenuPad();
    const int32_t first = pad != nullptr ? pad->GetEnabledSlotPad(0) : -1;
    const int32_t second = pad != nullptr ? pad->GetEnabledSlotPad(1) : -1;
    keyHelp_->playerOverride = second == -1 && (first == 0 || first == 1) ? first : -1;
    keyHelpPlaced_ = 1;
  }
  if (frame != nullptr) {
    const zokxVector3 offset(0.0f, offsetY_, depth_);
    frame->SetOffset(&offset);
  }
}

void kxUiTutorial::BuildPage() {
  ClearPage();
  kxUiAnm* frame = GetFrame();
  if (page_ < 0 || page_ >= GetPageCount() || frame == nullptr) return;
  const TutorialPage* page = pages_[static_cast<size_t>(page_)];
  pageLayout_ = elements.CreateClumpAttached(page->layoutFile.c_str(), page->layoutNode.c_str(), "dmy_image", frame,
                                             "matrix", 0, kTutorialLayer);
  if (pageLayout_ == nullptr) return;
  pageLayout_->SetVisible(1);
  const bool cjk = !kxIsSpaceSeparatedLanguage(kxGame::GetLanguage());
  for (const TutorialElement& element : page->elements) {
    kxUiObject* made = nullptr;
    if (element.kind == TutorialElement::kText) {
      kxUiFontApp* text = kxUiFontApp::CreateText(-1, kTutorialLayer, -1);
      if (text == nullptr) continue;
      elements.Add(text);
      text->Setup(pageLayout_, element.target.c_str(), "matrix", 0);
      text->SetAnchor(element.anchor);
      text->SetLineAlign(element.verticalAlign);
      text->SetColorBytes(GetTextColour(element.colour), 1);
      const float size = cjk ? element.sizeCjk : element.size;
      if (size > 0.0f) text->SetSize(size, size);
      zokxString shown(kxGetText(element.name.c_str()));
      kxReplaceActionIcons(shown, 0);
      // A width other than -1 wraps the text at it.
      if (element.outline != -1.0f) text->SetFit(cjk ? 1 : 2, element.outline);
      text->SetText(shown.c_str());
      text->SetOffsetXYZ(element.offsetX, element.offsetY, 0.0f);
      text->SetVisible(1);
      made = text;
    } else if (element.kind == TutorialElement::kPicture) {
      kxUiSprite* picture = elements.CreateSprite(element.file.c_str(), element.name.c_str(), kTutorialLayer);
      if (picture == nullptr) continue;
      picture->AttachTo(pageLayout_, element.target.c_str(), "pos_only", 0);
      picture->size =
          zokxVector2(picture->size.x * kxUiFontApp::GetLineRatio(), picture->size.y * kxUiFontApp::GetLineRatio());
      picture->anchor = 4;
      picture->SetVisible(1);
      made = picture;
    }
    if (made != nullptr) pageElements_.push_back(made);
  }
  if (indicatorEnabled_ != 0) CreatePageIndicator(pageLayout_, "dmy_tutoria_page");
}

void kxUiTutorial::UpdateArrowsAndKeyHelp() {
  BuildPage();
  const bool last = IsLastPage();
  if (kxUiAnm* right = GetRightArrow()) right->SetVisible(last ? 0 : 1);
  if (kxUiAnm* left = GetLeftArrow()) left->SetVisible(page_ > 0 ? 1 : 0);
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  keyHelp_->AddPreset(last ? kTutorialPresetClose : kTutorialPresetNext);
  if (page_ > 0) keyHelp_->AddPreset(kTutorialPresetBack);
  keyHelp_->Layout();
}

void kxUiTutorial::ApplyBackdropAlpha() {
  if (backdrop_ != nullptr) backdrop_->colour.SetAlpha(backdropAlpha_);
}

void kxUiTutorial::OnOpenStart() {
  // A file that fails to load does not hold the window: it opens without
  // that file's parts.
  if (files_ != nullptr && files_->IsLoadFinished() == 0) return;
  Build();
  UpdateArrowsAndKeyHelp();
  TutorialSound(kOpenSound);
  TutorialRestart(GetFrame());
  SetState(kCmnOpening);
  OpenKeyHelp(this);
}

void kxUiTutorial::OnOpening() {
  backdropAlpha_ += backdropStep_;
  if (backdropAlpha_ > kBackdropMaxAlpha) backdropAlpha_ = kBackdropMaxAlpha;
  const kxUiAnm* frame = GetFrame();
  if (frame == nullptr || frame->IsAtEnd() != 0) {
    backdropAlpha_ = kBackdropMaxAlpha;
    SetInputEnabled(1);
    SetState(kCmnOpen);
    kxUiWindowApp::NotifyOpened();
  }
  ApplyBackdropAlpha();
}

void kxUiTutorial::OnOpen() {
  const uint32_t confirm = kxGetDecideButton(), cancel = kxGetCancelButton();
  const uint32_t clicked = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  uint32_t word = 0;
  if ((clicked & confirm) != 0) {
    word = confirm | kNextBits;
  } else if ((clicked & cancel) != 0) {
    word = cancel | kBackBits;
  } else {
    word = input_ != nullptr ? input_->GetTriggered() : 0;
    if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) word |= pointer->GetButtonTriggers();
  }
  if ((word & (confirm | kNextBits)) != 0) {
    if (HasNextPage()) {
      ++page_;
      TutorialSound(kTutorialPageSound);
      UpdateArrowsAndKeyHelp();
      TutorialRestart(GetRightArrow());
    } else if ((word & confirm) != 0) {
      TutorialSound(kTutorialCloseSound);
      if (kxUiAnm* frame = GetFrame()) {
        frame->SetSpeed(-1.0f);
        frame->Play();
      }
      SetState(kCmnClosing);
    }
  } else if ((word & (cancel | kBackBits)) != 0) {
    if (page_ > 0) {
      --page_;
      TutorialSound(kTutorialPageSound);
      UpdateArrowsAndKeyHelp();
      TutorialRestart(GetLeftArrow());
    }
  }
  kxUiAnm* right = GetRightArrow();
  if (right != nullptr && IsLastPage() && right->IsAtEnd() != 0) right->SetVisible(0);
  kxUiAnm* left = GetLeftArrow();
  if (left != nullptr && page_ == 0 && left->IsAtEnd() != 0) left->SetVisible(0);
}

void kxUiTutorial::OnClosed() {
  CloseKeyHelp(this);
  backdropAlpha_ -= backdropStep_;
  if (backdropAlpha_ < 0.0f) backdropAlpha_ = 0.0f;
  const kxUiAnm* frame = GetFrame();
  if (frame == nullptr || frame->IsAtEnd() != 0) {
    backdropAlpha_ = 0.0f;
    SetInputEnabled(0);
    SetState(kCmnClosed);
  }
  ApplyBackdropAlpha();
}

void kxUiTutorial::ReleaseAll() {
  pageElements_.clear();
  pageLayout_ = nullptr;
  backdrop_ = nullptr;
  pageIndicator_ = nullptr;
  kxUiCmnBase::ReleaseAll();
  if (borrowedKeyHelp_ != 0) {
    // Given back only while the common menu that owns it still exists.
    if (keyHelp_ != nullptr && keyHelpPlaced_ != 0 && TutorialMenuKeyHelp() == keyHelp_) {
      keyHelp_->playerOverride = keyHelpSavedPadKind_;
      keyHelp_->SetPosition(kKeyHelpX, keyHelpSavedY_);
      keyHelp_->SetDepth(keyHelpSavedDepth_);
    }
  }
  keyHelp_ = nullptr;
  borrowedKeyHelp_ = 0;
  keyHelpPlaced_ = 0;
  PushHeap();
  if (ownKeyHelp_ != nullptr) zokxDestroy(ownKeyHelp_);
  ownKeyHelp_ = nullptr;
  if (files_ != nullptr) zokxDestroy(files_);
  files_ = nullptr;
  PopHeap();
}
