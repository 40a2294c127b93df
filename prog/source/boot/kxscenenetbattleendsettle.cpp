#include "boot/kxscenenetbattleendsettle.h"

#include <algorithm>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleresultrecord.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetranking.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "network/kxnetsession.h"
#include "network/scene/kxscenenetwork.h"
#include "savedata/kxsaveachievement.h"
#include "boot/kxscenenetrecordsync.h"
#include "system/ui/cmn/kxuinetdialog.h"

namespace {

constexpr int32_t kSettleDrawGrade = 4;
constexpr int32_t kEventMatchPlayed = 4;
constexpr int32_t kEventRankRose = 5;
constexpr float kSettleDialogX = 640.0f;
constexpr float kSettleDialogY = 360.0f;

// One more in the low 17 bits of a counter word, capped, the upper bits
// kept.
void SettleCount(uint32_t* word) {
  const uint32_t next = std::min((*word & kNetCountMask) + 1, kNetMaxCount);
  *word = (*word & ~kNetCountMask) | next;
}

kxSceneNetBattleEndSettle::ResultObserver g_resultObserver = nullptr;

uint32_t SettleClampPoints(int64_t points) {
  return static_cast<uint32_t>(std::clamp<int64_t>(points, 0, kNetMaxPoints));
}

}  // namespace

kxSceneNetBattleEndSettle::~kxSceneNetBattleEndSettle() {
  if (dialog_ != nullptr) zokxDestroy(dialog_);
  dialog_ = nullptr;
}

void kxSceneNetBattleEndSettle::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  kxNetManager* net = kxNetManager::GetInstance();
  session_ = net != nullptr ? net->session : nullptr;
  const int32_t kind = kxNetGetMatchKind(session_);
  if (session_ != nullptr && (kind == 0 || kind == 1)) {
    localSide_ = session_->IsHost() ? 0 : 1;
    opposingSide_ = 1 - localSide_;
  } else {
    localSide_ = 0;
    opposingSide_ = 0;
  }
  PushHeap();
  dialog_ = ZOKX_NEW kxUiNetDialog();
  PopHeap();
  if (dialog_ != nullptr) {
    dialog_->Create(kxUiNetDialog::kDefaultDepth);
    dialog_->SetSearchMode(0);
  }
  state_ = kSettle;
  entered_ = false;
}

void kxSceneNetBattleEndSettle::End() {
  if (dialog_ != nullptr) {
    PushHeap();
    zokxDestroy(dialog_);
    PopHeap();
    dialog_ = nullptr;
  }
  DeleteTasks();
  PushHeap();
  EndBase();
  PopHeap();
}

void kxSceneNetBattleEndSettle::UpdateBackground() {
  // The disconnection system dialog takes the screen: ours gives way.
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && scenes->FindSceneLevelFromRoot(kxSceneNetwork::kDisconnectDialogScene) >= 0) DismissDialog();
}

void kxSceneNetBattleEndSettle::ChangeState(int32_t state) {
  state_ = state;
  entered_ = false;
}

void kxSceneNetBattleEndSettle::DismissDialog() {
  if (dialog_ == nullptr) return;
  const int32_t phase = dialog_->GetPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) dialog_->Dismiss();
}

void kxSceneNetBattleEndSettle::OpenDialog(const char* textId, int32_t buttonKind) {
  if (dialog_ == nullptr) return;
  dialog_->SetPosition(kSettleDialogX, kSettleDialogY, kxUiNetDialog::kDefaultDepth);
  dialog_->SetButtonKind(buttonKind, 1);
  dialog_->Open(textId, 1);
  dialogText_ = textId;
}

void kxSceneNetBattleEndSettle::SettleFromDuel() {
  if (kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync()) {
    if (!sync->IsSuspended()) sync->Suspend();
  }
  ChangeState(kUpload);
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr) net->SetOutcome(0);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  const int32_t judge = duel->GetJudge().GetMatchWinner();
  const int32_t winner = judge == kxDuelJudge::kSide0Won ? 0 : judge == kxDuelJudge::kSide1Won ? 1 : -1;
  int32_t grade = kSettleDrawGrade;
  if (winner >= 0)
    grade = kxBattleResultRecord::Get() != nullptr ? kxBattleResultRecord::EvaluateSide(winner, nullptr) : 0;
  const kxDuelInput* local = duel->GetDuelParam().GetPlayerParam(localSide_);
  Settle(judge, grade, local != nullptr ? local->GetCharaId() : 0);
}

void kxSceneNetBattleEndSettle::Settle(int32_t judge, int32_t grade, int32_t localFighter) {
  ChangeState(kUpload);
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return;
  const bool rated = kxNetIsRatedMatch();
  const int32_t kind = kxNetGetOnlineKind();
  kxNetBeginMatchRecord();
  // The lobby owner tells the guest how the match ended.
  if (localSide_ == 0 && session_ != nullptr && session_->IsHost()) net->SendValue(static_cast<uint32_t>(judge));
  const int32_t winner = judge == kxDuelJudge::kSide0Won ? 0 : judge == kxDuelJudge::kSide1Won ? 1 : -1;
  kxNetCountFighterUse(0, localFighter);

  kxNetPlayerProfile* profiles[2] = {net->GetSideProfile(0), net->GetSideProfile(1)};
  kxNetBattleCounters* counters[2] = {net->GetSideCounters(0), net->GetSideCounters(1)};
  if (kind == 1 && winner >= 0) {
    const int32_t loser = 1 - winner;
    if (counters[winner] != nullptr) {
      SettleCount(&counters[winner]->words[0]);
      SettleCount(&counters[winner]->words[2]);
    }
    if (counters[loser] != nullptr) {
      SettleCount(&counters[loser]->words[1]);
      SettleCount(&counters[loser]->words[2]);
    }
    kxNetCountPlayed(1);
    if (winner == localSide_)
      kxNetCountWin(1);
    else
      kxNetCountLoss(1);
  }

  if (rated && profiles[0] != nullptr && profiles[1] != nullptr) {
    int32_t change[2] = {0, 0};
    kxNetResultTableDelta(&change[0], &change[1], static_cast<int32_t>(profiles[0]->battlePoints),
                          static_cast<int32_t>(profiles[1]->battlePoints), judge, grade);
    const uint32_t before = profiles[localSide_]->battlePoints;
    const int32_t pair[2] = {static_cast<int32_t>(before), change[localSide_]};
    net->SetPointsChange(pair);
    const int32_t rankBefore = kxNetGetRankId(before);
    for (int32_t side = 0; side < 2; ++side)
      profiles[side]->battlePoints = SettleClampPoints(int64_t{profiles[side]->battlePoints} + change[side]);
    kxNetSetPoints(profiles[localSide_]->battlePoints, 1);
    const int32_t rankAfter = kxNetGetRankId(profiles[localSide_]->battlePoints);
    if (rankAfter > rankBefore || rankAfter >= kxNetGetRankCount()) ReportModeEvent(kEventRankRose);
  }

  net->SetOutcome(winner < 0 ? 1 : winner == localSide_ ? 2 : 3);

  if (profiles[localSide_] != nullptr && counters[localSide_] != nullptr) {
    if (kxNetPlayerRecord* own = net->FindOwnRecord()) {
      own->resultReported = 1;
      own->profile = *profiles[localSide_];
      own->counters = *counters[localSide_];
    }
    net->localProfile = *profiles[localSide_];
    net->localCounters = *counters[localSide_];
  }
  if (profiles[opposingSide_] != nullptr && counters[opposingSide_] != nullptr)
    kxNetAddMatchHistory(*profiles[opposingSide_], *counters[opposingSide_]);

  block_ = kxNetMatchResultBlock{};
  for (int32_t side = 0; side < 2; ++side) {
    kxNetMatchResultHalf& half = block_.halves[side];
    half.points = kind == 1 && profiles[side] != nullptr ? profiles[side]->battlePoints : 0;
    half.won = winner >= 0 && winner != side ? 0 : 1;
    if (profiles[side] != nullptr && counters[side] != nullptr)
      kxNetBuildRankingEntry(&half.entry, *profiles[side], *counters[side]);
  }

  if (!rated) {
    verified_ = 0;
    return;
  }
  verified_ = net->VerifyMatchResult(block_) ? 1 : 0;
  if (verified_ == 0) {
    ChangeState(kStopSync);
    return;
  }
  OpenDialog(kUploadingText, kxUiDialogApp::kNoKeys);
}

void kxSceneNetBattleEndSettle::KeepPointsBefore() {
  kxNetManager* net = kxNetManager::GetInstance();
  int32_t change[2] = {0, 0};
  if (net == nullptr || !net->GetPointsChange(change)) return;
  const uint32_t before = static_cast<uint32_t>(change[0]);
  const int32_t none[2] = {change[0], 0};
  net->SetPointsChange(none);
  if (kxNetPlayerProfile* own = net->GetSideProfile(localSide_)) own->battlePoints = before;
  kxNetSetPoints(before, 1);
  net->localProfile.battlePoints = before;
  if (kxNetPlayerRecord* record = net->FindOwnRecord()) record->profile.battlePoints = before;
  // The next match is checked from them too.
  kxNetSetMatchStartPoints(before);
}

void kxSceneNetBattleEndSettle::SetResultObserver(ResultObserver observer) { g_resultObserver = observer; }

void kxSceneNetBattleEndSettle::ReportResult() const {
  if (g_resultObserver == nullptr) return;
  Result result;
  result.kind = kxNetGetOnlineKind();
  result.verified = verified_;
  result.uploadStatus = uploadStatus_;
  if (kxNetManager* net = kxNetManager::GetInstance(); net != nullptr && net->matchInfo != nullptr) {
    result.outcome = net->matchInfo->outcome;
    int32_t change[2] = {0, 0};
    net->GetPointsChange(change);
    result.pointsBefore = change[0];
    result.pointsChange = change[1];
  }
  g_resultObserver(result);
}

void kxSceneNetBattleEndSettle::Update() {
  if (popRequested_) return;
  const bool entering = !entered_;
  entered_ = true;
  kxNetManager* net = kxNetManager::GetInstance();
  switch (state_) {
    case kSettle: SettleFromDuel(); break;
    case kUpload: {
      if (net == nullptr) {
        ChangeState(kCommit);
        break;
      }
      net->UpdateRanking();
      if (net->IsRankingDone()) {
        // A refused score ends the upload without reaching the boards. Of
        // one sent, only a board's answer that it recorded the score counts:
        // a report the broker refused (a broker restarted between the two
        // reports knows no such match) or whose answer never came is told
        // as not uploaded, and when the game's own board did not record it
        // the save keeps the points that board holds, those before the
        // match.
        const bool ranked = kxNetGetMatchKind(session_) == 1;
        if (ranked && net->GetRankingState() == kxNetRankingUpload::kStateRefused) {
          uploadStatus_ = kUploadRefused;
          ChangeState(kStopSync);
          break;
        }
        uploadStatus_ = ranked && !net->IsRankingAllRecorded() ? kUploadNotRecorded : 0;
        if (ranked && !net->IsRankingRecorded(0)) KeepPointsBefore();
        ChangeState(kCommit);
      } else if (net->endCode >= 1 && !net->IsRankingUnderway()) {
        // The match's report goes to the broker, not to the peer: a peer
        // that leaves once it has its own answer (its battle link closes,
        // which ends the battle as a lost peer) takes nothing from a report
        // still on its way, whose answer or time-out ends the wait. Only a
        // report that can no longer be answered is given up.
        verified_ = 0;
        ChangeState(kCommit);
      }
      break;
    }
    case kCommit:
      if (!entering) {
        ChangeState(kStopSync);
        break;
      }
      kxNetCommitMatchRecord();
      ReportModeEvent(kEventMatchPlayed);
      if (net != nullptr) net->SendPlayerRecord();
      if (kxNetIsRatedMatch()) {
        kxSceneNetRecordSync::Request(kRecordSyncMode);
        DismissDialog();
      }
      break;
    case kStopSync:
      if (kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync()) {
        if (sync->IsRunning()) sync->Stop(0);
      }
      kxSceneNetwork::DestroyBattleSync();
      // The battle gave the local pad to the local side's player; the result
      // screen and the after-match menu read player 0's pad (slot 0), so it
      // goes back to player 0 with the battle's input.
      if (net != nullptr) net->RestorePadDevices();
      ChangeState(kResult);
      break;
    case kResult:
      frames_ = 0;
      closeFrames_ = 0;
      ReportResult();
      if (!kxNetIsRatedMatch() || (uploadStatus_ == 0 && verified_ != 0))
        DismissDialog();
      else
        OpenDialog(kNotUploadedText, kxUiDialogApp::kOk);
      ChangeState(kResultShown);
      break;
    case kResultShown: ChangeState(kClose); break;
    case kClose: {
      const int32_t phase = dialog_ != nullptr ? dialog_->GetPhase() : kxUiTransition::kClosed;
      if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) {
        if (++closeFrames_ >= kCloseFrames) DismissDialog();
        break;
      }
      if (phase == kxUiTransition::kClosed) {
        if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
        popRequested_ = true;
      }
      break;
    }
    default: break;
  }
}
