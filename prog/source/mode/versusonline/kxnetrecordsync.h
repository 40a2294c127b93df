#pragma once
// The read and write of the local player's battle record "BattleRecord" in
// the platform's remote storage. The record sync scene (57) owns one and
// steps it each frame; the awaiting screen makes one itself to store the
// penalty-pending flag before a ranked match. Each mode is one job:
//   0  read, verify and apply the stored record (an unusable one is
//      replaced by a fresh record, written back and applied);
//   1  store the record with the penalty pending (before a ranked match);
//   2  store it with the penalty cleared (after a disconnection);
//   3  store it as it is (after the penalty notice);
//   5  store it with the penalty cleared (after a rated match).
// A small status message shows meanwhile. A failure shows its message;
// modes 2 and 5 first ask whether to try again. A failed read leaves online
// play (the session is closed); a failed write of modes 1, 2 and 5 returns
// to the online root scene with the matching result "leave online play".
//
// Finished() turns 1 once the job is done and its message has closed; the
// owner steps the worker until then. It stays 0 on the paths that return to
// the online root. Failed() and GetFailure() report the last job's storage
// failure (1 and the storage's result), 0 after a success.

#include <cstdint>

#include "kxupdatestatetable.h"
#include "network/kxnetbattlerecordfile.h"

class kxNetOnlineStorage;
class kxUiNetDialog;
class kxUiSelectWindowApp;

class kxNetRecordSync {
 public:
  enum Mode : int32_t { kRead = 0, kArmPenalty = 1, kAfterDisconnect = 2, kAfterPenalty = 3, kAfterSettlement = 5 };
  enum Row : int32_t { kStore = 0, kRetry = 1, kFailure = 2, kLeaveOnline = 3, kBackToRoot = 4, kFinish = 5 };
  static constexpr int32_t kRowCount = 6;
  static constexpr float kDialogDepth = -284.0f;
  static constexpr float kRetryDepth = -300.0f;
  static constexpr int32_t kOnlineRootScene = 61;

  kxNetRecordSync();
  virtual ~kxNetRecordSync();
  kxNetRecordSync(const kxNetRecordSync&) = delete;
  kxNetRecordSync& operator=(const kxNetRecordSync&) = delete;

  // Makes the storage, the zeroed record and the closed status dialog,
  // clears the failure values and requests row 0 (it runs at the first
  // Step, so SetMode may come in between).
  virtual void Start();
  // Deletes what Start made.
  virtual void Release();
  void SetMode(int32_t mode) { mode_ = mode; }
  // One step of the rows: a requested row is entered, then the current
  // row's update runs.
  void Step();

  static int32_t Finished();
  static int32_t Failed();
  static int32_t GetFailure();
  // Both failure values back to 0 (the menus' pre-process does it when no
  // record has to be read).
  static void ClearFailure();

  int32_t GetMode() const { return mode_; }
  int32_t GetRow() const { return table_.GetState(); }
  kxUiNetDialog* GetDialog() const { return dialog_; }
  kxUiSelectWindowApp* GetRetryWindow() const { return retryWindow_; }
  const uint8_t* GetFile() const { return record_; }
  // The text id the dialog was last opened with ("" before).
  const char* GetShownText() const { return shownText_; }

 private:
  static void* EnterStore(void* self);
  static void* UpdateStore(void* self);
  static void* EnterRetry(void* self);
  static void* UpdateRetry(void* self);
  static void* EnterFailure(void* self);
  static void* UpdateFailure(void* self);
  static void* EnterLeaveOnline(void* self);
  static void* UpdateLeaveOnline(void* self);
  static void* UpdateBackToRoot(void* self);
  static void* EnterFinish(void* self);
  static void* UpdateFinish(void* self);
  static const kxStateTableEntry kRows[kRowCount];

  // The record built from the save and the manager, kept by the manager,
  // sealed and written.
  void Write();
  void Store();
  void Repair();
  void Fail();
  // The text and the search icon, no frame and no keys.
  void ShowStatus(const char* textId);

  kxStateTable table_;
  kxNetOnlineStorage* storage_ = nullptr;
  kxUiNetDialog* dialog_ = nullptr;
  kxUiSelectWindowApp* retryWindow_ = nullptr;
  int32_t mode_ = kRead;
  uint8_t* record_ = nullptr;
  const char* shownText_ = "";
};
