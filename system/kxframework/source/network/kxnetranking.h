#pragma once
// Leaderboards of the game service. kxNetRankingManager finds (or creates)
// the named boards once and hands out their handles; kxNetRanking downloads
// entries of a board by rank range or for given users; kxNetRankingUpload
// uploads one score with its details to several boards in turn, optionally
// refusing a score that moved too far from the last one. Every request is
// polled: call results arrive from the service's once-a-frame pump.

#include <cstdint>
#include <string>
#include <vector>

#include "network/kxnetuserid.h"

class kxNetRankingManager {
 public:
  // The scores the boards it creates take: the rank points, 0-9,999,999.
  static constexpr int32_t kLowestScore = 0;
  static constexpr int32_t kHighestScore = 9999999;

  kxNetRankingManager() = default;
  ~kxNetRankingManager();
  kxNetRankingManager(const kxNetRankingManager&) = delete;
  kxNetRankingManager& operator=(const kxNetRankingManager&) = delete;

  // Once: copies the names, clears the handles and looks the boards up in
  // order, creating a missing one (descending, numeric).
  void Init(int32_t count, const char* const* names);
  bool IsInitialised() const { return initialised_ != 0; }
  // The board's handle; 0 while it is not found or past the count.
  uint64_t GetHandle(int32_t index) const;
  const char* GetName(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(handles_.size()); }
  bool IsReady() const;
  bool HasStopped() const { return state_ > 0; }

  static constexpr int32_t kStateNormal = -1;
  static constexpr int32_t kStateStopped = 3;

 private:
  void Lookup(int32_t index);
  void OnFound(uint64_t board, bool found, bool ioFailure);

  int32_t current_ = 0;
  int32_t state_ = kStateNormal;
  std::vector<uint64_t> handles_;
  std::vector<std::string> names_;
  int32_t initialised_ = 0;
  uint64_t findCall_ = 0;
};

// One downloaded entry.
struct kxNetRankingDownloadEntry {
  int32_t rank = 0;
  int32_t rankAgain = 0;
  int32_t score = 0;
  kxNetUserId user;
};

class kxNetRanking {
 public:
  static constexpr int32_t kErrorNone = 0;
  static constexpr int32_t kErrorPlatform = 1;
  static constexpr int32_t kErrorMissingOutput = 2;
  static constexpr int32_t kErrorNotInitialised = 3;
  static constexpr int32_t kErrorRefused = 4;
  static constexpr int32_t kErrorNoEntries = -1;
  static constexpr int32_t kMaxUsers = 64;

  explicit kxNetRanking(kxNetRankingManager* manager) : manager_(manager) {}
  ~kxNetRanking();
  kxNetRanking(const kxNetRanking&) = delete;
  kxNetRanking& operator=(const kxNetRanking&) = delete;

  // Ranks from `first` (0 counts as 1) for `wanted` entries: the service is
  // asked for first to first + wanted and at most `wanted` are read.
  bool DownloadRange(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut, int32_t first,
                     int32_t wanted, int32_t detailsPerEntry, kxNetRankingDownloadEntry* entries);
  // The first 64 users.
  bool DownloadForUsers(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut,
                        const kxNetUserId* users, int32_t userCount, int32_t detailsPerEntry,
                        kxNetRankingDownloadEntry* entries);
  bool DownloadForUser(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut,
                       const kxNetUserId& user, int32_t detailsPerEntry, kxNetRankingDownloadEntry* entries);
  // The entry count of the last request's board; 0 while it has no handle.
  int32_t GetEntryCount() const;
  bool IsDone() const { return error_ != kErrorNone || done_ != 0; }
  int32_t GetError() const { return error_; }

 private:
  bool Prepare(int32_t board, int32_t* details, int32_t detailsBytes, int32_t* countOut, int32_t detailsPerEntry,
               kxNetRankingDownloadEntry* entries, uint64_t* handle);
  void Watch(uint64_t call);
  void OnDownloaded(uint64_t board, uint64_t entries, int32_t count, bool ioFailure);

  kxNetRankingManager* manager_;
  int32_t board_ = 0;
  int32_t detailsPerEntry_ = 0;
  int32_t* details_ = nullptr;
  int32_t* countOut_ = nullptr;
  int32_t detailsBytes_ = 0;
  int32_t done_ = 0;
  int32_t error_ = kErrorNone;
  int32_t wanted_ = 0;
  kxNetRankingDownloadEntry* entries_ = nullptr;
  uint64_t call_ = 0;
};

class kxNetRankingUpload {
 public:
  static constexpr int32_t kStateUpload = 0;
  static constexpr int32_t kStateNextBoard = 1;
  static constexpr int32_t kStateRefused = 2;
  static constexpr int32_t kStateFinished = 3;

  kxNetRankingUpload() = default;
  ~kxNetRankingUpload();
  kxNetRankingUpload(const kxNetRankingUpload&) = delete;
  kxNetRankingUpload& operator=(const kxNetRankingUpload&) = delete;

  void SetCheckMode(int32_t mode) { checkMode_ = mode; }
  void SetLastScore(int32_t score) { lastScore_ = score; }
  void SetScoreWindow(int32_t lower, int32_t upper, int32_t maximum);
  // Copies the details and the handles, keeps the user and the score, and
  // enters the upload of the first board.
  void Start(const int32_t* details, int32_t detailCount, const uint64_t* boards, int32_t boardCount,
             const kxNetUserId& user, int32_t score);
  // The same for a ranked match's result: each board is sent the report of
  // the match (its lobby), the opponent and both players' scores, which the
  // broker records once the opponent's report agrees.
  void StartMatch(const int32_t* details, int32_t detailCount, const uint64_t* boards, int32_t boardCount,
                  const kxNetUserId& user, int32_t score, uint64_t match, uint64_t opponent, int32_t opponentScore);
  void Update();
  bool IsDone() const { return done_ != 0; }
  // Whether the upload ends on its own: a board's call waits for its answer
  // (the service answers or fails it in its time), or the next board
  // follows at the next update. False when done, and for a call whose
  // answer nothing can bring any more (the service's client is gone).
  bool IsUnderway() const;
  int32_t GetState() const { return state_; }
  // Whether the board of the index given (in the order of Start) said it
  // recorded the score: its answer came and told success. A refused or
  // failed call, or a board passed over, did not.
  bool IsRecorded(int32_t board) const;
  // Every board of the upload recorded it.
  bool IsAllRecorded() const;
  int32_t GetLastScore() const { return lastScore_; }
  // The window of check mode 1 around the last score: {low, high}.
  void ScoreWindow(int32_t* low, int32_t* high) const;

 private:
  void Enter(int32_t state);
  void OnUploaded(const void* data, uint32_t size, bool ioFailure);

  int32_t done_ = 1;
  int32_t state_ = kStateFinished;
  kxNetUserId user_;
  std::vector<int32_t> details_;
  std::vector<uint64_t> boards_;
  std::vector<bool> recorded_;  // each board's answer said it recorded the score
  int32_t current_ = 0;
  int32_t score_ = 0;
  uint64_t match_ = 0;  // 0: plain uploads
  uint64_t opponent_ = 0;
  int32_t opponentScore_ = 0;
  uint64_t call_ = 0;
  int32_t checkMode_ = 0;
  int32_t lastScore_ = 0;
  int32_t maximum_ = 0;
  int32_t lower_ = 0;
  int32_t upper_ = 0;
};
