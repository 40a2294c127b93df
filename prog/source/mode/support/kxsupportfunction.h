#pragma once
// What runs when a support item is bought: one function object per
// purchase, owned by the support window while it runs. The default function
// does nothing; the setting function asks for a confirmation, waits for the
// window to take the gold, marks the item chosen and says so; the random
// function does the same for the random item, then picks one of its
// candidates and chooses it without asking.
//
// The window and the function talk through `exchange`: 0 nothing yet, 1 the
// window shows the payment, 2 paid, 3 refused, 4 applied. `applyRequested`
// still 0 when the function finishes means the purchase was cancelled.

#include <cstdint>
#include <string>

struct kxDatabaseSupportItemRecord;
class kxUiDialogApp;
class kxUiKeyHelpApp;
class kxUiNetDialog;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;

class kxSupportFunction {
 public:
  enum Exchange : int32_t { kNothing = 0, kPaying = 1, kPaid = 2, kRefused = 3, kApplied = 4 };
  enum Phase : int32_t { kEnter = 0, kFrame = 1, kLeave = 2 };
  static constexpr int32_t kStepCount = 7;
  static constexpr int32_t kFinalStep = 6;

  kxSupportFunction() = default;
  virtual ~kxSupportFunction();
  kxSupportFunction(const kxSupportFunction&) = delete;
  kxSupportFunction& operator=(const kxSupportFunction&) = delete;

  virtual void Begin(const kxDatabaseSupportItemRecord* record);
  virtual void End();
  // The current step's frame handler.
  virtual void Update();
  virtual void Draw() {}
  virtual bool IsFinished() const { return step == kFinalStep; }

  // The text id (or, for a formatted text, the text) of the last message
  // dialog the purchase opened; empty before any.
  const std::string& GetLastMessage() const { return lastMessage_; }
  kxUiSelectWindowApp* GetConfirm() const { return confirm_; }
  kxUiDialogApp* GetMessageDialog() const { return message_; }
  kxUiNetDialog* GetWaitDialog() const { return wait_; }

  const kxDatabaseSupportItemRecord* item = nullptr;
  int32_t applyRequested = 0;
  int32_t windowDone = 0;
  int32_t autoApply = 0;
  int32_t exchange = kNothing;
  kxUiKeyHelpApp* keyHelp = nullptr;
  kxUiScrollFontApp* helpText = nullptr;
  int32_t step = -1;

 protected:
  using StepHandler = void (*)(kxSupportFunction* self, int32_t phase);

  // Leaves the current step and enters the next.
  void ChangeStep(int32_t next);
  void SetSteps(const StepHandler* table) { steps_ = table; }

  // The steps the setting and random functions share.
  static void ConfirmStep(kxSupportFunction* self, int32_t phase);
  static void PayStep(kxSupportFunction* self, int32_t phase);
  static void RefusedStep(kxSupportFunction* self, int32_t phase);
  static void SettleStep(kxSupportFunction* self, int32_t phase);
  static void FinalStep(kxSupportFunction*, int32_t) {}

  // The bar in use: the one handed in, else the common menu's.
  kxUiKeyHelpApp* KeyHelp() const;
  void ShowConfirmKeys();
  void CloseKeyHelp();
  // A message dialog under the task names, the text by id (byId) or as
  // given, with "MSG_OK".
  void OpenMessage(const char* ctrlName, const char* drawName, const char* text, int32_t byId);
  // Closes an open wait dialog once the counter has reached 20; true when
  // there is none or it has closed.
  bool SettleWaitDialog();
  void DeleteWindows();

  kxUiSelectWindowApp* confirm_ = nullptr;
  kxUiDialogApp* message_ = nullptr;
  kxUiNetDialog* wait_ = nullptr;
  int32_t counter_ = 0;
  int32_t waitCounter_ = 0;
  std::string lastMessage_;

 private:
  const StepHandler* steps_ = nullptr;
};

// Items that need no purchase of their own: always finished.
class kxSupportFunctionDefault : public kxSupportFunction {
 public:
  void Begin(const kxDatabaseSupportItemRecord* record) override { item = record; }
  void End() override {}
  void Update() override {}
  bool IsFinished() const override { return true; }
};

class kxSupportFunctionSetting : public kxSupportFunction {
 public:
  kxSupportFunctionSetting();
  // With autoApply the item is chosen at once and the function is finished.
  void Begin(const kxDatabaseSupportItemRecord* record) override;

 private:
  static void ApplyStep(kxSupportFunction* self, int32_t phase);
  static void DoneStep(kxSupportFunction* self, int32_t phase);
};

class kxSupportFunctionRandom : public kxSupportFunction {
 public:
  kxSupportFunctionRandom();
  ~kxSupportFunctionRandom() override;
  void End() override;
  void Draw() override;

  int32_t GetPickedId() const { return picked_; }
  kxSupportFunction* GetChild() const { return child_; }

 private:
  static void PickStep(kxSupportFunction* self, int32_t phase);
  static void ResultStep(kxSupportFunction* self, int32_t phase);
  void DeleteChild();

  kxSupportFunction* child_ = nullptr;
  int32_t picked_ = -1;
};

// A new function of the kind the item's id asks for; null without a record.
kxSupportFunction* CreateSupportFunction(const kxDatabaseSupportItemRecord* record);
