#pragma once
// The agreement windows: a legal document shown page by page in a framed
// window (left and right page, the language of the document switched with
// the key of kind 2), then a question to agree or decline. The licence
// agreement, the privacy policy and the data-analysis consent differ only
// in their files and page counts. The owner opens the window, waits for the
// state "End" and reads the agreed flag.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "system/ui/kxagreementtable.h"
#include "ui/kxuiobject.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiSelectWindowApp;
class kxUiSprite;
class kxUiWindowApp;

class kxUiAgreementBase : public kxStateTableTask {
 public:
  enum State : int32_t { kIn = 0, kOut = 1, kMain = 2, kConfirm = 3, kLanguage = 4, kEnd = 5, kStateCount = 6 };
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "cmn_menu_window02";
  static constexpr uint32_t kLanguageButton = 0x1000;
  static constexpr uint32_t kLeftBit = 0x80, kRightBit = 0x20;

  kxUiAgreementBase();
  ~kxUiAgreementBase() override;

  // Builds the window and shows page 0 of the game language.
  void Open();
  virtual void Ctrl();
  virtual void Draw();
  virtual int32_t GetPageCount(int32_t language) const;
  virtual void ShowPage(int32_t language, int32_t page);
  virtual void OnDecide(int32_t agreed) { (void)agreed; }

  bool IsEnded() const { return GetState() == kEnd; }
  int32_t GetAgreed() const { return agreed_; }
  void SetAgreePreselected(int32_t on) { agreePreselected_ = on; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCountNow() const { return pageCount_; }
  int32_t GetLanguage() const { return language_; }
  // " 3/27": each number right-aligned in two places.
  const char* GetCounterText() const { return counter_; }
  bool IsLeftArrowDrawn() const { return page_ > 0; }
  bool IsRightArrowDrawn() const { return page_ + 1 < pageCount_; }
  kxUiSelectWindowApp* GetSelectWindow() const { return select_; }
  kxUiWindowApp* GetWindow() const { return window_; }
  kxUiSprite* GetPageElement() const { return pageElement_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }

 protected:
  // Shows a page of a document of the table.
  void ShowDocumentPage(int32_t document, int32_t language, int32_t page);

 private:
  static kxUiAgreementBase* Self(kxStateTableTask* task) { return static_cast<kxUiAgreementBase*>(task); }
  static const kxStateTableTask::State* StateTable();
  static void EnterIn(kxStateTableTask* task);
  static void UpdateIn(kxStateTableTask* task);
  static void EnterOut(kxStateTableTask* task);
  static void UpdateOut(kxStateTableTask* task);
  static void LeaveOut(kxStateTableTask* task);
  static void EnterMain(kxStateTableTask* task);
  static void UpdateMain(kxStateTableTask* task);
  static void LeaveMain(kxStateTableTask* task);
  static void EnterConfirm(kxStateTableTask* task);
  static void UpdateConfirm(kxStateTableTask* task);
  static void LeaveSelect(kxStateTableTask* task);
  static void EnterLanguage(kxStateTableTask* task);
  static void UpdateLanguage(kxStateTableTask* task);
  void DeleteSelect();
  void RestartArrow(kxUiAnm* arrow);
  bool WindowShowing() const;

  kxUiObjectList pageList_;
  int32_t agreed_ = 0;
  int32_t agreePreselected_ = 1;
  float outWait_ = 0.0f;
  int32_t page_ = 0;
  int32_t pageCount_ = 0;
  kxUiWindowApp* window_ = nullptr;
  kxUiFontApp* pageCounter_ = nullptr;
  kxUiSprite* pageElement_ = nullptr;
  kxUiAnm* leftArrow_ = nullptr;
  kxUiAnm* rightArrow_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiSelectWindowApp* select_ = nullptr;
  int32_t language_ = 1;
  kxUiObjectList languageElements_;
  char counter_[16] = {};
};

// The three documents.
template <int32_t Document>
class kxUiAgreementDocument : public kxUiAgreementBase {
 public:
  int32_t GetPageCount(int32_t language) const override { return GetAgreementPageCount(Document, language); }
  void ShowPage(int32_t language, int32_t page) override { ShowDocumentPage(Document, language, page); }
};
class kxUiAgreementEula : public kxUiAgreementDocument<kxAgreementEula> {};
class kxUiAgreementPp : public kxUiAgreementDocument<kxAgreementPrivacy> {};
class kxUiAgreementData : public kxUiAgreementDocument<kxAgreementData> {};
