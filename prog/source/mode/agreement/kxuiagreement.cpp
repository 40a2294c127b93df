#include "mode/agreement/kxuiagreement.h"

#include <cstdio>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "std/zokxvector.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kAgreementLayer = 5;
constexpr int32_t kPageAnchor = 4;
// The key-help entry of the language key and its text.
constexpr int32_t kAgreementLanguageKey = 2;
// The left-right pair that turns the pages.
constexpr int32_t kAgreementPageKeys = 12;
// The pages' key bars stand this much below their default place, clear of
// the title screen's line above them.
constexpr float kAgreementKeyHelpDrop = 20.0f;

void MoveKeyHelpDown(kxUiKeyHelpApp* bar) {
  if (bar != nullptr) bar->SetPosition(bar->position.x, bar->position.y + kAgreementKeyHelpDrop);
}

int32_t AgreementFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

uint32_t AgreementPadPressed() {
  const kxUiManager* ui = kxFramework::Get().uiManager;
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

void AgreementSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

// The decided row of a closed selection window; -1 cancelled, -2 open.
int32_t AgreementChoice(const kxUiSelectWindowApp* window) {
  if (window == nullptr) return -1;
  if (window->GetPhase() != kxUiTransition::kClosed) return -2;
  const kxUiSelectListApp* list = window->GetList();
  return list != nullptr && list->decided >= 0 ? list->cursor : -1;
}

}  // namespace

kxUiAgreementBase::kxUiAgreementBase() : kxStateTableTask(StateTable(), kStateCount) {
  AddTask("kxUiAgreementEula::Ctrl", 28, 0, this, &kxUiAgreementBase::Ctrl);
  AddTask("kxUiAgreementEula::Draw", 115, 0, this, &kxUiAgreementBase::Draw);
  // No state until the first step enters "In".
  RequestState(kIn);
}

kxUiAgreementBase::~kxUiAgreementBase() {
  DeleteTasks();
  pageList_.DeleteAll();
  pageElement_ = nullptr;
  leftArrow_ = rightArrow_ = nullptr;
  DeleteSelect();
  if (keyHelp_ != nullptr) zokxDestroy(keyHelp_);
  if (window_ != nullptr) zokxDestroy(window_);
  languageElements_.DeleteAll();
}

void kxUiAgreementBase::Open() {
  language_ = kxGame::GetLanguage();
  window_ = ZOKX_NEW kxUiWindowApp();
  if (window_ != nullptr) {
    window_->Create(kCmnFile, kFrameNode);
    window_->SetPosition(640.0f, 330.0f, 0.0f);
    window_->SetSize(1080.0f, 600.0f);
    window_->autoPlaceMessage = 0;
    pageCounter_ = window_->GetMessage();
  }
  page_ = 0;
  pageCount_ = GetPageCount(language_);
  ShowPage(language_, 0);
  if (pageCounter_ != nullptr) {
    pageCounter_->SetColorBytes(0xFFFFFFFFu, 1);
    pageCounter_->SetAnchor(4);
    pageCounter_->SetScale(0.8f, 0.8f, 1.0f);
  }
  leftArrow_ = pageList_.CreateAnm(kCmnFile, "cmn_arrow00", kAgreementLayer);
  if (leftArrow_ != nullptr) {
    zokxMatrix44 turned = leftArrow_->GetMatrix();
    turned.m[0][0] = -1.0f;
    turned.m[1][1] = -1.0f;
    leftArrow_->SetMatrix(turned);
    leftArrow_->SetPosition(140.0f, 335.0f, -110.0f);
  }
  rightArrow_ = pageList_.CreateAnm(kCmnFile, "cmn_arrow00", kAgreementLayer);
  if (rightArrow_ != nullptr) rightArrow_->SetPosition(1140.0f, 335.0f, -110.0f);
  // Both stand from the first page on (the draw leaves out the one of a
  // blocked direction), not only once a page has been turned.
  RestartArrow(leftArrow_);
  RestartArrow(rightArrow_);
  keyHelp_ = ZOKX_NEW kxUiKeyHelpApp();
  if (keyHelp_ != nullptr) {
    keyHelp_->Setup();
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
    MoveKeyHelpDown(keyHelp_);
  }
  std::snprintf(counter_, sizeof counter_, "%2d/%2d", page_ + 1, pageCount_);
}

bool kxUiAgreementBase::WindowShowing() const {
  return window_ != nullptr && window_->GetCurrentPhase() == kxUiTransition::kOpened &&
         (window_->systemWindow != 0 || kxUiWindowApp::SystemWindowShowing == 0);
}

void kxUiAgreementBase::Ctrl() {
  RunStates();
  if (WindowShowing()) {
    if (pageElement_ != nullptr) pageElement_->CtrlIfActive();
    std::snprintf(counter_, sizeof counter_, "%2d/%2d", page_ + 1, pageCount_);
    if (pageCounter_ != nullptr) {
      pageCounter_->SetText(counter_);
      pageCounter_->SetTextPosition(640.0f, 605.0f, window_->GetPosition().z - 1.0f);
    }
    if (leftArrow_ != nullptr) leftArrow_->CtrlIfActive();
    if (rightArrow_ != nullptr) rightArrow_->CtrlIfActive();
  }
  if (window_ != nullptr) window_->Ctrl();
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
  if (select_ != nullptr) select_->Ctrl();
}

void kxUiAgreementBase::Draw() {
  if (WindowShowing()) {
    if (pageElement_ != nullptr) pageElement_->RequestDraw();
    if (leftArrow_ != nullptr && IsLeftArrowDrawn()) leftArrow_->RequestDraw();
    if (rightArrow_ != nullptr && IsRightArrowDrawn()) rightArrow_->RequestDraw();
  }
  if (window_ != nullptr) window_->Draw();
  if (keyHelp_ != nullptr) keyHelp_->Draw();
  if (select_ != nullptr) select_->Draw();
}

int32_t kxUiAgreementBase::GetPageCount(int32_t /*language*/) const { return 0; }

void kxUiAgreementBase::ShowPage(int32_t /*language*/, int32_t /*page*/) {}

void kxUiAgreementBase::ShowDocumentPage(int32_t document, int32_t language, int32_t page) {
  if (pageElement_ != nullptr) {
    pageList_.Remove(pageElement_);
    pageElement_ = nullptr;
  }
  char file[256];
  char texture[64];
  if (!FormatAgreementFile(document, language, file, sizeof file)) return;
  const int length = std::snprintf(texture, sizeof texture, GetAgreementDocument(document).textureFormat, page);
  if (length < 0 || static_cast<size_t>(length) >= sizeof texture) return;
  pageElement_ = pageList_.CreateSprite(file, texture, kAgreementLayer);
  if (pageElement_ == nullptr) return;
  // The page's anchor is its centre (4): the page stands in the middle of
  // the window, whatever its size.
  pageElement_->anchor = kPageAnchor;
  pageElement_->SetPosition(640.0f, 320.0f, -110.0f);
  pageElement_->SetScale(0.76f, 0.76f, 1.0f);
}

void kxUiAgreementBase::RestartArrow(kxUiAnm* arrow) {
  if (arrow == nullptr) return;
  arrow->SetVisible(1);
  arrow->SetSpeed(1.0f);
  arrow->SetTime(0);
  arrow->Play();
}

void kxUiAgreementBase::DeleteSelect() {
  if (select_ == nullptr) return;
  zokxDestroy(select_);
  select_ = nullptr;
}

// ---- states

void kxUiAgreementBase::EnterIn(kxStateTableTask* task) {
  if (kxUiWindowApp* window = Self(task)->window_) window->kxUiTransition::Open();
}

void kxUiAgreementBase::UpdateIn(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  if (self->window_ == nullptr || self->window_->GetCurrentPhase() == kxUiTransition::kOpened)
    task->RequestState(kMain);
}

void kxUiAgreementBase::EnterOut(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  if (self->window_ != nullptr) self->window_->kxUiTransition::Close();
  self->outWait_ = static_cast<float>(static_cast<int32_t>(20.0f / (60.0f / static_cast<float>(AgreementFrameRate()))));
}

void kxUiAgreementBase::UpdateOut(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  if (self->window_ != nullptr && self->window_->GetPhase() != kxUiTransition::kClosed) return;
  self->outWait_ -= 1.0f;
  if (self->outWait_ <= 0.0f) task->RequestState(kEnd);
}

void kxUiAgreementBase::LeaveOut(kxStateTableTask* task) { task->RequestState(kEnd); }

void kxUiAgreementBase::EnterMain(kxStateTableTask* task) {
  kxUiKeyHelpApp* bar = Self(task)->keyHelp_;
  if (bar == nullptr) return;
  bar->Clear();
  // A document of more than one page says how to turn them.
  if (Self(task)->pageCount_ > 1) bar->AddKey(kAgreementPageKeys, kxGetText("network_agreement_page"));
  bar->AddKey(kAgreementLanguageKey, kxGetText("network_agreement_language_change"));
  bar->AddPreset(5);
  bar->Layout();
  bar->kxUiTransition::Open();
}

void kxUiAgreementBase::UpdateMain(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  uint32_t input = AgreementPadPressed();
  if (self->keyHelp_ != nullptr) input |= self->keyHelp_->HitTest();
  // A left click on the layout's arrow areas pages like the pad.
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
      const int32_t arrow = pointer->HitTestArea("kxUiAgreementBase", "Arrow");
      if (arrow == 0) input |= kLeftBit;
      if (arrow == 1) input |= kRightBit;
    }
  }
  if ((input & kxGetDecideButton()) != 0) {
    AgreementSound(1);
    task->RequestState(kConfirm);
    return;
  }
  if ((input & kLanguageButton) != 0) {
    task->RequestState(kLanguage);
    return;
  }
  if ((input & kLeftBit) != 0 && self->page_ > 0) {
    --self->page_;
    self->ShowPage(self->language_, self->page_);
    self->RestartArrow(self->leftArrow_);
    AgreementSound(0);
  }
  if ((input & kRightBit) != 0 && self->page_ < self->pageCount_ - 1) {
    ++self->page_;
    self->ShowPage(self->language_, self->page_);
    self->RestartArrow(self->rightArrow_);
    AgreementSound(0);
  }
}

void kxUiAgreementBase::LeaveMain(kxStateTableTask* task) {
  if (kxUiKeyHelpApp* bar = Self(task)->keyHelp_) bar->kxUiTransition::Close();
}

void kxUiAgreementBase::EnterConfirm(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  self->DeleteSelect();
  self->select_ = ZOKX_NEW kxUiSelectWindowApp();
  kxUiSelectWindowApp* window = self->select_;
  if (window == nullptr) return;
  window->CreateDefault();
  window->SetTwoRows("network_agreement_ok", "network_agreement_ng");
  if (kxUiSelectListApp* list = window->GetList()) list->SetIndex(self->agreePreselected_ != 0 ? 0 : 1);
  window->SetMessageById("network_agreement_select");
  // In front of the page (which stands at the windows' own depth), as the
  // language list is.
  const zokxVector3 at = window->GetPosition();
  window->SetPosition(at.x, at.y, at.z - 5.0f);
  if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    MoveKeyHelpDown(bar);
    bar->AddPreset(0);
  }
  window->kxUiTransition::Open();
}

void kxUiAgreementBase::UpdateConfirm(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  const int32_t choice = AgreementChoice(self->select_);
  if (choice == -2) return;
  if (choice < 0) {
    task->RequestState(kMain);
    return;
  }
  self->agreed_ = choice == 0 ? 1 : 0;
  self->OnDecide(self->agreed_);
  task->RequestState(kOut);
}

void kxUiAgreementBase::LeaveSelect(kxStateTableTask* task) { Self(task)->DeleteSelect(); }

void kxUiAgreementBase::EnterLanguage(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  self->DeleteSelect();
  self->languageElements_.DeleteAll();
  self->select_ = ZOKX_NEW kxUiSelectWindowApp();
  kxUiSelectWindowApp* window = self->select_;
  if (window == nullptr) return;
  window->CreateDefault();
  zokxVector<kxUiFontApp*> names;
  for (int32_t i = 0; i < kxAgreementLanguageCount; ++i) {
    kxUiFontApp* name = kxUiFontApp::CreateLangSelectText(GetAgreementLanguageTable()[i].language, kAgreementLayer);
    if (name != nullptr) self->languageElements_.Add(name);
    names.push_back(name);
  }
  window->UseRowTexts(names);
  for (int32_t i = 0; i < kxAgreementLanguageCount; ++i) window->AddRow(GetAgreementLanguageTable()[i].textId, 1, 0);
  if (kxUiSelectListApp* list = window->GetList()) {
    list->SetVisibleRows(5, true);
    list->SetCursorCentered(GetAgreementLanguageIndex(self->language_));
  }
  const zokxVector3 at = window->GetPosition();
  window->SetPosition(at.x, at.y, at.z - 5.0f);
  if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    MoveKeyHelpDown(bar);
    bar->AddPreset(0);
    bar->AddPreset(6);
  }
  window->kxUiTransition::Open();
}

void kxUiAgreementBase::UpdateLanguage(kxStateTableTask* task) {
  kxUiAgreementBase* self = Self(task);
  const int32_t choice = AgreementChoice(self->select_);
  if (choice == -2) return;
  if (choice >= 0 && choice < kxAgreementLanguageCount) {
    const int32_t language = GetAgreementLanguageTable()[choice].language;
    if (language != self->language_) {
      self->page_ = 0;
      self->pageCount_ = self->GetPageCount(language);
      self->ShowPage(language, 0);
    }
    self->language_ = language;
  }
  task->RequestState(kMain);
}

const kxStateTableTask::State* kxUiAgreementBase::StateTable() {
  using B = kxUiAgreementBase;
  static const kxStateTableTask::State states[B::kStateCount] = {
      {"In", &B::EnterIn, &B::UpdateIn, nullptr, nullptr},
      {"Out", &B::EnterOut, &B::UpdateOut, &B::LeaveOut, nullptr},
      {"Main", &B::EnterMain, &B::UpdateMain, &B::LeaveMain, nullptr},
      {"Confirm", &B::EnterConfirm, &B::UpdateConfirm, &B::LeaveSelect, nullptr},
      {"Language", &B::EnterLanguage, &B::UpdateLanguage, &B::LeaveSelect, nullptr},
      {"End", nullptr, nullptr, nullptr, nullptr},
  };
  return states;
}
