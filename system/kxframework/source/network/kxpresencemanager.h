#pragma once
// The player's status as friends see it on the game service, under the one
// key "status": a table from presence id to display text, handed over once
// the message texts are loaded, and the text of an id published on request.

#include <cstdint>
#include <map>
#include <string>

class kxPresenceManager {
 public:
  using Table = std::map<int32_t, std::string>;

  kxPresenceManager() = default;
  virtual ~kxPresenceManager() = default;

  // Nothing while active. Otherwise clears the published status, takes a
  // copy of the table and becomes active; a second table waits for Stop.
  void SetTable(const Table& table);
  // Clears the published status and becomes inactive.
  void Stop();
  // Publishes the text of `id` for the local player `player` ("Not
  // FoundMessage" for an id without one); nothing while inactive or when
  // no input device is assigned to that player.
  void SetPresence(int32_t player, int32_t id);
  void SetPresence(int32_t id) { SetPresence(0, id); }

  bool IsActive() const { return active_; }
  const Table& GetTable() const { return table_; }

 private:
  void Clear();

  Table table_;
  bool active_ = false;
};
