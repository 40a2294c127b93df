#pragma once
// The player card screen's top menu: two bars over the own card, the title
// choice and the friend card list, each with a "new" mark. An entry with
// nothing to show opens a one-line message window instead; back leaves the
// screen. A held key stops at either end, a fresh press wraps.

#include <cstdint>

#include "demo/kxstatetabletask.h"
#include "mode/playercard/kxplayercardstatebase.h"

class kxUiAnm;
class kxUiSelectWindowApp;

class kxPlayerCardTopState : public kxPlayerCardStateBase {
 public:
  static constexpr int32_t kPartCount = 7;
  enum PartIndex : int32_t { kRoot = 0, kBar0 = 1, kLabel0 = 2, kBar1 = 3, kLabel1 = 4, kNew0 = 5, kNew1 = 6 };
  enum Step : int32_t { kStart = 0, kSelectTop = 1, kEnd = 2 };
  static constexpr int32_t kHighlightTime = 100;

  kxPlayerCardTopState();
  ~kxPlayerCardTopState() override;

  // One step of the runner: a requested change, the parts, the step.
  void Ctrl() override;
  void Draw() override { kxUiObjectBase::Draw(); }
  void ResetState() override;
  void ReleaseAll() override;

  int32_t GetCursor() const { return cursor_; }
  int32_t GetStep() const { return runner_.GetState(); }
  kxUiSelectWindowApp* GetMessageWindow() const { return messageWindow_; }
  kxUiAnm* Part(int32_t index) const;

 private:
  class Runner : public kxStateTableTask {
   public:
    explicit Runner(kxPlayerCardTopState* owner);
    kxPlayerCardTopState* owner;

   protected:
    void BeginStep() override;
  };
  static const kxStateTableTask::State* StepTable();
  static void StartUpdate(kxStateTableTask* runner);
  static void SelectEnter(kxStateTableTask* runner);
  static void SelectUpdate(kxStateTableTask* runner);
  static void EndUpdate(kxStateTableTask* runner);

  void MenuInput();
  void Move(int32_t step);
  void Highlight();
  void Decide();
  void Cancel();
  void AfterRequest();
  void PlayPart0(bool backward);
  void OpenMessage(const char* textId);

  Runner runner_;
  int32_t cursor_ = 0;
  int32_t itemCount_ = 2;
  int32_t wrap_ = 1;
  kxUiSelectWindowApp* messageWindow_ = nullptr;
};
