#pragma once
// The settlement of an online battle (scene 51), run by the battle end on
// top of itself. It applies the result: the counters and points of both
// players' records, the point change of a rated match, the current match
// record written into the save, the opponent into the match history, the
// check and leaderboard upload of a ranked result and the updated player
// record to the peer. A ranked match shows "ranking_032" while it uploads
// and "ranking_033" when its result was refused or not uploaded (a board's
// answer that did not say it recorded it); a dialog
// nobody dismisses closes after 200 frames, then the scene pops itself.

#include <cstdint>

#include "kxscene.h"
#include "network/kxnetmanager.h"

class kxUiNetDialog;

class kxSceneNetBattleEndSettle : public kxScene {
 public:
  static constexpr int32_t kSceneId = 51;
  static constexpr int32_t kRecordSyncMode = 5;
  static constexpr int32_t kCloseFrames = 200;
  // The upload status of a result the leaderboard refused (nothing of the
  // match is committed).
  static constexpr int32_t kUploadRefused = -3;
  // The upload status of a result a board did not record (its report
  // refused or never answered): the match is committed and told as not
  // uploaded; when the game's own board did not record it, with the points
  // before the match, which that board holds.
  static constexpr int32_t kUploadNotRecorded = -4;
  static constexpr const char* kUploadingText = "ranking_032";
  static constexpr const char* kNotUploadedText = "ranking_033";
  enum State : int32_t {
    kSettle = 0,
    kUpload = 1,
    kCommit = 2,
    kStopSync = 3,
    kResult = 4,
    kResultShown = 5,
    kClose = 6,
  };

  kxSceneNetBattleEndSettle() = default;
  ~kxSceneNetBattleEndSettle() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void UpdateBackground() override;
  void End() override;

  // Steps 3-12 of the settlement for a judge result (1 draw, 2 side 0 won,
  // 3 side 1 won), the winner's grade and the local fighter; the scene's
  // first update calls it with what the duel gives. Leaves the scene in
  // kUpload, or kStopSync when a ranked result was refused.
  void Settle(int32_t judge, int32_t grade, int32_t localFighter);

  // What a settlement came to, once its result is shown: the match kind,
  // `outcome`, the local points before and their change, the verification
  // and the upload status. Headless runs report it.
  struct Result {
    int32_t kind = -1;
    int32_t outcome = 0;
    int32_t pointsBefore = 0;
    int32_t pointsChange = 0;
    int32_t verified = 0;
    int32_t uploadStatus = 0;
  };
  using ResultObserver = void (*)(const Result& result);
  static void SetResultObserver(ResultObserver observer);

  int32_t GetState() const { return state_; }
  int32_t GetLocalSide() const { return localSide_; }
  int32_t GetOpposingSide() const { return opposingSide_; }
  int32_t GetVerified() const { return verified_; }
  int32_t GetUploadStatus() const { return uploadStatus_; }
  kxUiNetDialog* GetDialog() const { return dialog_; }
  // The text id the dialog was last opened with; null before.
  const char* GetDialogText() const { return dialogText_; }
  // The result block the last settlement built.
  const kxNetMatchResultBlock& GetResultBlock() const { return block_; }

 private:
  void ChangeState(int32_t state);
  void DismissDialog();
  void OpenDialog(const char* textId, int32_t buttonKind);
  void SettleFromDuel();
  // The local player's points go back to those before the match.
  void KeepPointsBefore();
  void ReportResult() const;

  int32_t state_ = kSettle;
  bool entered_ = false;
  kxNetSession* session_ = nullptr;
  int32_t frames_ = 0;
  int32_t localSide_ = 0;
  int32_t opposingSide_ = 1;
  kxUiNetDialog* dialog_ = nullptr;
  int32_t verified_ = 0;
  int32_t uploadStatus_ = 0;
  int32_t closeFrames_ = 0;
  bool popRequested_ = false;
  const char* dialogText_ = nullptr;
  kxNetMatchResultBlock block_{};
};
