#pragma once
// Finds joinable sessions: broker lobbies that pass up to ten numeric
// attribute filters, or the lobbies the player's friends are in. Each found
// lobby's data are read into a search result; the search is done once every
// owner's name is known. On request it measures the latency to each owner.

#include <cstdint>
#include <memory>

#include "network/kxnetsessionwin32.h"

struct kxNetSessionSearchFilter {
  struct Entry {
    int32_t key = 0;
    int32_t enabled = 0;
    int32_t value = 0;
    int32_t comparison = 0;  // the lobby list's comparisons (-2 to 3)
  };
  Entry filters[kxNetSessionSearchResult::kAttributeCount];
  int32_t friendSearch = 0;
  // Two values of the menus' own, not read here.
  int32_t menuValues[2] = {};
};

class kxNetSessionSearch {
 public:
  using AttributeHandler = void (*)(const kxNetSessionPair* pairs, int32_t count, void* user);

  kxNetSessionSearch();
  ~kxNetSessionSearch();
  kxNetSessionSearch(const kxNetSessionSearch&) = delete;
  kxNetSessionSearch& operator=(const kxNetSessionSearch&) = delete;

  void SetMaxResults(int32_t count);
  bool SetAttributeHandler(AttributeHandler handler, void* user);
  bool StartSearch(const kxNetSessionSearchFilter& filter);
  void Update();
  bool IsDone() const;
  int32_t GetResultCount() const;
  // Writable: a latency query may point at its joiner value.
  kxNetSessionSearchResult* GetResult(int32_t index) const;
  bool HasError() const;
  int32_t GetErrorCode() const;
  int32_t GetErrorSubCode() const;
  int32_t GetLatency(uint64_t userId) const;
  bool AddLatencyQuery(uint64_t userId, int32_t* result);
  // By the joiner value (the measured latency): positive values ascending,
  // 0 or less last.
  void SortResults();
  bool IsFriendSearch() const;
  void StopLatencyTask();
  bool HasLatencyTask() const;
  void SetAbort();
  bool IsAbort() const;

  // The local player's region code: a lobby whose attribute 5 names another
  // region (0 or more) is skipped. 255 until set.
  static void SetLocalRegion(uint8_t region);
  static uint8_t GetLocalRegion();

  // Platform answers (tests and fuzzing hand them in directly).
  void OnLobbyList(bool ioFailure, uint32_t lobbyCount);
  void OnLobbyDataUpdate(uint64_t lobbyId, bool success);
  void OnPersonaChange(uint64_t userId);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
