// The desktop game service: the user's identity and country, the service's
// notifications (lobby join requests, overlay, lost server connection,
// installed content) and their once-a-frame delivery.
//
// The back end is local: the identity and settings come from a settings
// file on this machine, and notifications are whatever the process posts
// (PostNotice), which tests use to script them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gameservice {

// ---------------------------------------------------------------------------
// 64-bit ids of users, game servers, clans and lobbies. One layout for all:
//
//   bits  0-31  account number
//   bits 32-51  instance
//   bits 52-55  account type (AccountType)
//   bits 56-63  universe (Universe)
//
// An id is valid (IsValidId) when its account type is 1 to 10 and its
// universe 1 to 4, and further: a user needs a non-zero account number and an
// instance of at most 4; a clan a non-zero account number and instance 0; a
// game server a non-zero account number. Local users have instance 1, lobbies
// instance 0.
enum AccountType : uint32_t {
  kAccountInvalid = 0,
  kAccountUser = 1,
  kAccountGameServer = 3,
  kAccountClan = 7,
  kAccountLobby = 8,
};
enum Universe : uint32_t {
  kUniverseInvalid = 0,
  kUniversePublic = 1,
};

constexpr uint64_t MakeId(uint32_t accountNumber, uint32_t instance, uint32_t type, uint32_t universe) {
  return static_cast<uint64_t>(accountNumber) | (static_cast<uint64_t>(instance & 0xFFFFFu) << 32) |
         (static_cast<uint64_t>(type & 0xFu) << 52) | (static_cast<uint64_t>(universe & 0xFFu) << 56);
}
constexpr uint32_t IdAccountNumber(uint64_t id) { return static_cast<uint32_t>(id); }
constexpr uint32_t IdInstance(uint64_t id) { return static_cast<uint32_t>(id >> 32) & 0xFFFFFu; }
constexpr uint32_t IdAccountType(uint64_t id) { return static_cast<uint32_t>(id >> 52) & 0xFu; }
constexpr uint32_t IdUniverse(uint64_t id) { return static_cast<uint32_t>(id >> 56); }
bool IsValidId(uint64_t id);

constexpr uint32_t kUserInstance = 1;
constexpr uint64_t MakeUserId(uint32_t accountNumber) {
  return MakeId(accountNumber, kUserInstance, kAccountUser, kUniversePublic);
}
constexpr uint64_t MakeLobbyId(uint32_t lobbyNumber) { return MakeId(lobbyNumber, 0, kAccountLobby, kUniversePublic); }

// ---------------------------------------------------------------------------
// Start and shutdown.

// Starts the service for this process. The settings file (INI) is `path`, or
// when null the file named by $QEL_GAMESERVICE_SETTINGS, or "gameservice.ini"
// in the current directory. A missing file means defaults. Keys:
//   [service] available   0 makes the start fail (default 1)
//   [user]    id          account number of the local user (default: one
//                         derived from the system's user id, never 0)
//   [user]    name        display name (default $USER, else "Player")
//   [user]    country     two-letter country code (default: the territory of
//                         $LC_ALL / $LANG, e.g. "en_US.UTF-8" gives "US";
//                         else none)
//   [app]     language    the game language name the user chose for this
//                         game ("english", "japanese", "koreana", ...;
//                         default "english")
//   [storage] folder      the folder of the player's save files (default
//                         $XDG_DATA_HOME/qel/save, else
//                         ~/.local/share/qel/save)
// Returns false when the service is unavailable; starting twice succeeds.
bool Start(const char* settingsPath = nullptr);
// Stops the service. Registered callbacks and queued notices stay.
void Shutdown();
bool IsRunning();
// Makes every following Start fail (true) or behave normally (false).
void SetStartFailure(bool fail);

// The local user's id (MakeUserId), 0 when the service is not running.
uint64_t GetUserId();
// The local user's display name, "" when not running.
const char* GetUserName();
// The user's two-letter country code; "JP" when the service is not running
// or knows no country.
const char* GetUserCountry();
// The game language name of the settings; null when the service is not
// running.
const char* GetCurrentGameLanguage();

// ---------------------------------------------------------------------------
// Notifications. A notice is posted from any thread and delivered, in post
// order, to the callbacks registered for its kind by the next RunCallbacks,
// on the thread that calls it. The queue and the callbacks work whether or
// not the service runs.
enum class NoticeKind : int32_t {
  kServersDisconnected = 103,  // result code
  kOverlayActivated = 331,     // overlay active byte
  kLobbyJoinRequested = 333,   // lobby id and the friend's user id
  kContentInstalled = 1005,    // content (application) id
};

struct Notice {
  NoticeKind kind = NoticeKind::kServersDisconnected;
  uint64_t lobbyId = 0;       // kLobbyJoinRequested
  uint64_t friendId = 0;      // kLobbyJoinRequested
  uint8_t overlayActive = 0;  // kOverlayActivated
  int32_t result = 0;         // kServersDisconnected
  uint32_t contentId = 0;     // kContentInstalled
};

// Result codes of kServersDisconnected.
constexpr int32_t kResultOk = 1;
constexpr int32_t kResultLoggedInElsewhere = 6;

using NoticeCallback = void (*)(void* user, const Notice& notice);

// Registers a callback for one kind; returns a handle (never 0).
int RegisterNoticeCallback(NoticeKind kind, NoticeCallback callback, void* user);
// Removes a registration; an unknown handle does nothing. A callback removed
// while RunCallbacks runs is not called afterwards.
void UnregisterNoticeCallback(int handle);
// Queues a notice for the next RunCallbacks.
void PostNotice(const Notice& notice);

// ---------------------------------------------------------------------------
// Call results. An asynchronous request answers a call handle (NewCall, never
// 0). The back end finishes the call with CompleteCall; the next RunCallbacks
// hands the result, once, to the call result registered for that handle and
// ends the registration. A registration removed before then gets nothing.
using CallResultCallback = void (*)(void* user, uint64_t call, const void* data, uint32_t size, bool ioFailure);

uint64_t NewCall();
// One registration per call: registering a call again replaces the first.
void RegisterCallResult(uint64_t call, int32_t callbackId, CallResultCallback callback, void* user);
// Removes the call's registration; an unknown call does nothing.
void UnregisterCallResult(uint64_t call);
// Queues the call's result (the bytes are copied) for the next RunCallbacks.
void CompleteCall(uint64_t call, const void* data, uint32_t size, bool ioFailure);
// The registrations still waiting for their result.
int GetPendingCallResultCount();

// The once-a-frame pumps: RunCallbacks delivers the queued notices, then the
// finished calls;
// RunServerCallbacks is the game-server side's pump (nothing queued there yet).
void RunCallbacks();
void RunServerCallbacks();

// ---------------------------------------------------------------------------
// Save storage: whole files in the player's save folder, by bare file name
// ("MIRUQEL.S"). The folder is made on the first write.
//
// A write never leaves a half-written file: the data go to a temporary file
// in the same folder, are flushed to disk, and the temporary file is renamed
// over the old one; then the folder is flushed. On a failure at any step the
// temporary file is removed and the previous file stays as it was; one line
// goes to stderr ("gameservice: <call>: <reason>; the save was not written").
enum StorageResult : int32_t {
  kStorageOk = 0,
  kStorageMissing = 2,     // read: the file does not exist
  kStorageFull = 112,      // write: refused, and the folder's free space is below the data
  kStorageDamaged = 1392,  // read: the file exists but cannot be opened or read in full
  kStorageFailed = 1920,   // write: refused for another reason
};

// The save folder: the one set by SetStorageFolder, else the settings file's
// "[storage] folder" as read by the last Start, else the default above.
std::string GetStorageFolder();
// Replaces the folder (tests); null or "" goes back to the settings/default.
void SetStorageFolder(const char* folder);
// Start hands the settings file's folder (possibly "") to the storage.
void SetStorageSettingsFolder(const std::string& folder);

int32_t StorageWrite(const char* name, const void* data, size_t size);
// Reads the whole file into `out` when it holds at least `size` bytes (the
// first `size` bytes are kept); a shorter file gives kStorageDamaged.
int32_t StorageRead(const char* name, size_t size, std::vector<uint8_t>& out);
// Removes the file; a missing file is not an error.
int32_t StorageDelete(const char* name);
bool StorageExists(const char* name);
// Free bytes of the save folder (or of its nearest existing parent).
uint64_t StorageFreeSpace();

// Fault injection for tests. A step set here fails once, at that step of the
// next write, as the system call would; kStorageKillAfterData stops the write
// after the temporary file holds the data, as a killed process would (the
// temporary file stays, nothing is renamed, and the call reports
// kStorageFailed). A free space override of UINT64_MAX means none.
enum class StorageFault : int32_t {
  kNone,
  kOpen,
  kWrite,
  kFsync,
  kRename,
  kFolderFsync,
  kKillAfterData,
  kReadOpen,  // the next read cannot open an existing file
};
void SetStorageFault(StorageFault fault);
void SetStorageFreeSpaceOverride(uint64_t bytes);

}  // namespace platform::gameservice
