// The desktop game service: the user's identity and country, the service's
// notifications (lobby join requests, overlay, lost server connection,
// installed content) and their once-a-frame delivery.
//
// The back end is local: the identity and settings come from a settings
// file on this machine, and notifications are whatever the process posts
// (PostNotice), which tests use to script them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameservice/gameservice_seal.h"

struct sqlite3;  // the boards database (BoardStore)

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
//   [user]    restricted  1: the account's parental controls restrict
//                         online play (default 0)
//   [app]     language    the game language name the user chose for this
//                         game ("english", "japanese", "koreana", ...;
//                         default "english")
//   [storage] folder      the folder of the player's save files (default
//                         $XDG_DATA_HOME/qel/<account number>/remote,
//                         else ~/.local/share/qel/<account number>/remote,
//                         so two users never share a save; account 0
//                         while the service is not running)
//   [storage] cloud       0: cloud storage disabled for the game (default 1)
//   [net]     bind        address of the peer socket ("host:port"; default
//                         "0.0.0.0:0", any address and a free port)
//   [friends] ids         the friends' account numbers, separated by commas
//                         or spaces
//   [lobby]   broker      the lobby broker's "host:port" (default
//                         "127.0.0.1:27960")
//   [lobby]   autostart   0: never serve the broker in this process
//                         (default 1: serve it when nobody answers)
//   [lobby]   key         the broker's public key, 64 hex digits (qel-lobby
//                         prints it); without one only a broker served on
//                         this machine is talked to (LobbyClient)
// $QEL_INSTANCE=n (default 1) numbers the processes of one machine: for
// n > 1 the default account number is the derived one plus n - 1 and the
// default name gets " n" appended, so a second process is another user.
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
// The user's two-letter country code: from the settings' [user] country,
// else from the locale (LC_ALL, then LANG: "de_DE.UTF-8" gives "DE"); ""
// when neither names one (the "C" locale); "JP" when the service is not
// running.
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
  kServersDisconnected = 103,     // result code
  kOverlayActivated = 331,        // overlay active byte
  kLobbyJoinRequested = 333,      // lobby id and the friend's user id
  kLobbyDataUpdated = 505,        // lobby id and whether its data arrived
  kUserNameChanged = 304,         // friendId: the user whose name arrived
  kContentInstalled = 1005,       // content (application) id
  kLobbyMemberChanged = 506,      // lobbyId, friendId (the member), makerId, stateChange
  kPeerSessionRequested = 1202,   // friendId: a user whose packets arrive without a session
  kUserStatsReceived = 1101,      // gameId, result: the user's stats were read
  kUserAchievementStored = 1103,  // gameId: an achievement was stored
};

struct Notice {
  NoticeKind kind = NoticeKind::kServersDisconnected;
  uint64_t lobbyId = 0;       // kLobbyJoinRequested
  uint64_t friendId = 0;      // kLobbyJoinRequested
  uint8_t overlayActive = 0;  // kOverlayActivated
  int32_t result = 0;         // kServersDisconnected
  uint32_t contentId = 0;     // kContentInstalled
  uint8_t success = 0;        // kLobbyDataUpdated
  uint64_t makerId = 0;       // kLobbyMemberChanged: who caused the change
  uint32_t stateChange = 0;   // kLobbyMemberChanged: kMember* bits
  // The local user the notice is for (0: whoever listens); lets several
  // users of one process (tests) tell their notices apart.
  uint64_t receiver = 0;
  uint64_t gameId = 0;  // kUserStatsReceived, kUserAchievementStored: the application id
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
// Reads every byte of the file, whatever its length (at most the first
// kStorageReadAllLimit bytes of a larger one), as StorageRead does.
constexpr size_t kStorageReadAllLimit = size_t{64} << 20;
int32_t StorageReadAll(const char* name, std::vector<uint8_t>& out);
// Removes the file; a missing file is not an error. Answers 0, else the
// system's error number of the refused removal.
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
  kDelete,    // the next delete is refused (EACCES)
};
void SetStorageFault(StorageFault fault);
void SetStorageFreeSpaceOverride(uint64_t bytes);

// ---------------------------------------------------------------------------
// Friends and other users' names.

// The friends' user ids, in the order of the settings file ("[friends] ids").
const std::vector<uint64_t>& GetFriendIds();
// Replaces the friend list (tests).
void SetFriendIds(const std::vector<uint64_t>& ids);
// The display name of a user: the local name for the local user, a name
// learnt for another user (SetKnownUserName), else "".
std::string GetKnownUserName(uint64_t userId);
void SetKnownUserName(uint64_t userId, const std::string& name);
// Whether a user is known to be playing (the lobby service reports it).
bool IsUserInGame(uint64_t userId);
void SetUserInGame(uint64_t userId, bool inGame);
// The overlay has nothing to show here: writes one stderr line naming the
// dialog and the user, and opens nothing.
void ActivateOverlayToUser(const char* dialog, uint64_t userId);

// ---------------------------------------------------------------------------
// A text of the settings file the last Start read, for the game's own
// sections ("[telemetry] address", "[telemetry] title"); "" when the file
// has none. SetSettingsPath is Start's (tests may point it elsewhere).
std::string GetSettingText(const char* section, const char* key);
void SetSettingsPath(const std::string& path);

// ---------------------------------------------------------------------------
// Achievements and rich presence.
//
// The local user's achievements, kept per user as the file
// "achievements_<account number>.txt" of the save folder (one achieved API
// name a line). Without the service running every call fails.
// RequestCurrentStats reads the file and queues kUserStatsReceived (gameId
// the application id, result kResultOk); GetAchievement answers false until
// then. SetAchievement marks it in memory; StoreStats writes the file and
// queues kUserAchievementStored. The calls may come from any thread.
bool RequestCurrentStats();
// The achieved names of an achievements file's text: one a line, line ends
// "\n" or "\r\n", empty lines skipped.
std::vector<std::string> ParseAchievementNames(const std::string& text);
bool GetAchievement(const char* name, bool* achieved);
bool SetAchievement(const char* name);
bool ClearAchievement(const char* name);
bool StoreStats();
// Forgets the stats read (tests: the next request reads the file again).
void ResetStats();

// Rich presence: the local user's key/value pairs that friends see, kept
// here and handed to the broker through the lobby client. An empty or null
// value removes the key. False when the service is not running or the key
// (kMaxPresenceKey bytes) or value (kMaxPresenceValue) is too long.
bool SetRichPresence(const char* key, const char* value);
// The local user's value of a key, "" when none.
std::string GetRichPresence(const char* key);

// ---------------------------------------------------------------------------
// Datagram sockets (IPv4). The peer transport sends through this interface:
// the process's own sockets are the system's UDP sockets, a test may hand a
// transport another implementation (one that loses or reorders packets).
struct NetAddress {
  uint32_t host = 0;  // host byte order; 0 any address, 0x7F000001 loopback
  uint16_t port = 0;
  bool operator==(const NetAddress& other) const { return host == other.host && port == other.port; }
};
// "a.b.c.d:port" (port 0-65535); false for anything else.
bool ParseNetAddress(const char* text, NetAddress& out);
std::string FormatNetAddress(const NetAddress& address);

class DatagramSocket {
 public:
  virtual ~DatagramSocket() = default;
  // Binds the socket (non-blocking); error gets the system's text.
  virtual bool Bind(const NetAddress& address, std::string& error) = 0;
  virtual NetAddress LocalAddress() const = 0;
  virtual bool SendTo(const NetAddress& to, const void* data, size_t size) = 0;
  // The next waiting datagram: its full size (bytes past the capacity are
  // lost), -1 when none waits.
  virtual int64_t ReceiveFrom(void* data, size_t capacity, NetAddress* from) = 0;
  // Waits at most the milliseconds for a datagram; true when one waits.
  virtual bool WaitReadable(uint32_t milliseconds) = 0;
  // Asks the system for a receive buffer of the bytes given; the bytes it
  // granted, -1 when the socket has no such buffer.
  virtual int64_t SetReceiveBuffer(size_t /*bytes*/) { return -1; }
};
std::unique_ptr<DatagramSocket> CreateUdpSocket();
// Fills the bytes from the system's random source; false when it fails.
bool SystemRandomBytes(void* out, size_t size);
// Makes SystemRandomBytes fail (true) until set back, so that tests can show
// what fails closed without random bytes.
void SetRandomSourceFailing(bool failing);

// ---------------------------------------------------------------------------
// Peer packets: one datagram each, a 36-byte little-endian header and at
// most 4,096 bytes of payload.
//
//   0 magic u32 "QELP"   4 version u16    6 kind u8    7 channel u8
//   8 sender u64        16 receiver u64  24 sequence u32
//  28 ack u32           32 length u32 (payload bytes that follow)
//
// Reliable data carry their sequence number (from 1 per user and channel)
// and, in the ack field, the sender's session number with that user; an
// acknowledgement carries the sequence it answers and the session number it
// belongs to. Unreliable data carry 0 in both; a close carries the
// session it ends in the ack field and its reason in the channel byte.
//
// Between two users the broker gave a key (kPeerKeySize random bytes, the
// same for both, in its user info), every datagram is followed by a tag:
// the first kPeerTagSize bytes of HMAC-SHA-256 over the datagram with that
// key. A user with a key is heard only with its valid tag once it sent one
// (the broker's user info reaches the two users at different times).
constexpr uint32_t kPeerMagic = 0x504C4551u;  // bytes 'Q' 'E' 'L' 'P'
constexpr uint16_t kPeerVersion = 1;
constexpr uint32_t kPeerHeaderSize = 36;
constexpr uint32_t kMaxPeerPayload = 4096;
constexpr size_t kPeerKeySize = 32;
constexpr size_t kPeerTagSize = 16;
constexpr int32_t kPeerChannelCount = 8;  // channels 0-7
// A reliable datagram not acknowledged is sent again after the link's
// measured round trip (smoothed, plus four times its deviation), at least
// kPeerResendLeastMilliseconds and at most kPeerResendMostMilliseconds;
// kPeerResendMilliseconds before the first measure. Each resend doubles the
// wait until the next measure.
constexpr uint32_t kPeerResendMilliseconds = 100;
constexpr uint32_t kPeerResendLeastMilliseconds = 30;
constexpr uint32_t kPeerResendMostMilliseconds = 1000;
// Reasons of a close (its channel byte; 0 none).
constexpr uint8_t kPeerCloseDesync = 1;  // the battle states differ: the match ends

enum class PeerPacketKind : uint8_t {
  kUnreliable = 1,
  kReliable = 2,
  kAck = 3,
  kClose = 4,
};
// Send types of SendPeerPacket.
constexpr int32_t kSendUnreliable = 0;
constexpr int32_t kSendReliable = 2;

struct PeerPacketHeader {
  uint8_t kind = 0;
  uint8_t channel = 0;
  uint64_t sender = 0;
  uint64_t receiver = 0;
  uint32_t sequence = 0;
  uint32_t ack = 0;
  uint32_t length = 0;
  bool tagged = false;  // a tag follows the payload
};

// Why a received datagram was dropped; each has a counter.
enum class PeerDrop : int32_t {
  kTruncatedHeader,  // shorter than the header
  kBadMagic,
  kBadVersion,
  kUnknownKind,
  kUnknownChannel,
  kBadLength,        // length past the datagram, short of it, or above 4,096
  kBadSequence,      // reliable data or acknowledgement with sequence 0
  kInvalidSender,    // not a valid user id
  kForeignReceiver,  // addressed to another user
  kOutOfWindow,      // reliable data too far ahead of the expected one
  kQueueFull,        // the channel's queue holds its maximum already
  kTooManyPeers,     // a new sender while the transport knows its maximum
  kWrongAddress,     // a user's datagram from another address than the broker gave
  kBadTag,           // a datagram of a user with a key without its valid tag
  kReplayed,         // unreliable data of a keyed user heard already, or too old to tell
  kCount,
};
const char* PeerDropName(PeerDrop reason);

// Parses one datagram's header against its size; on success the payload is
// bytes + kPeerHeaderSize, header.length bytes (then the tag, when tagged).
// Does not check the receiver or the tag.
bool ParsePeerPacket(const uint8_t* bytes, size_t size, PeerPacketHeader& header, PeerDrop& reason);
// Writes header and payload into out; the datagram's size, 0 when it does
// not fit or the payload is above 4,096 bytes.
size_t WritePeerPacket(const PeerPacketHeader& header, const void* payload, uint8_t* out, size_t capacity);

// One process's (or one test user's) end of the peer network. Thread-safe:
// the latency probe's thread and the main thread both use it.
class PeerTransport {
 public:
  static constexpr size_t kMaxQueuedPerChannel = 1024;
  static constexpr size_t kMaxUnackedPerPeer = 512;
  static constexpr size_t kMaxPeers = 256;
  static constexpr uint32_t kReceiveWindow = 256;

  // A null socket means the system's UDP socket.
  PeerTransport(uint64_t localUserId, std::unique_ptr<DatagramSocket> socket = nullptr);
  ~PeerTransport();
  PeerTransport(const PeerTransport&) = delete;
  PeerTransport& operator=(const PeerTransport&) = delete;

  bool Open(const NetAddress& bind, std::string& error);
  NetAddress LocalAddress() const;
  uint64_t LocalUserId() const { return localUserId_; }
  // Where a user's packets go. A user heard from first is answered at the
  // address its packets came from. With a key (kPeerKeySize bytes) the
  // user's datagrams both ways carry their tag.
  void SetPeerAddress(uint64_t userId, const NetAddress& address, const uint8_t* key = nullptr);
  bool HasPeerKey(uint64_t userId);
  bool GetPeerAddress(uint64_t userId, NetAddress* address);

  // Queues a packet for a user on a channel (send type kSendUnreliable or
  // kSendReliable); opens the session with the user. False for an invalid
  // user, an unknown address, a channel outside 0-7, a payload above 4,096
  // bytes, a full resend queue or a refused system send.
  bool Send(uint64_t userId, const void* data, uint32_t size, int32_t sendType, int32_t channel);
  // The size of the oldest packet waiting on the channel.
  bool IsPacketAvailable(uint32_t* size, int32_t channel);
  // Takes the oldest packet of the channel: copies at most capacity bytes
  // (a null buffer with capacity 0 just drops it), size gets the packet's
  // whole size. False when nothing waits.
  bool Read(void* data, uint32_t capacity, uint32_t* size, uint64_t* sender, int32_t channel);
  // A session is active from its accept (or the first send) until either
  // side closes it.
  bool AcceptSession(uint64_t userId);
  // Closes every channel with the user: its waiting packets and resends are
  // dropped and the user is told (with a reason, kPeerClose*, in the close's
  // channel byte: the user's CloseReason answers it until a new key).
  bool CloseSession(uint64_t userId, uint8_t reason = 0);
  uint8_t CloseReason(uint64_t userId);
  // Drops the waiting packets of one channel from the user.
  bool CloseChannel(uint64_t userId, int32_t channel);
  bool IsSessionActive(uint64_t userId);

  // Reads every waiting datagram and resends what is due; the calls above
  // do it themselves.
  void Poll();
  // Waits at most the milliseconds for a datagram to arrive.
  bool WaitReadable(uint32_t milliseconds);
  uint64_t DropCount(PeerDrop reason) const;
  uint64_t TotalDrops() const;
  uint64_t SentDatagrams() const;
  uint64_t ResentDatagrams() const;

 private:
  struct Impl;
  void PollLocked();
  void HandleDatagram(const uint8_t* bytes, size_t size, const NetAddress& from);
  void Count(PeerDrop reason);

  uint64_t localUserId_;
  std::unique_ptr<Impl> impl_;
};

// The transport the online layer's calls below use: the one set here, else
// the process's own (made by Start from "[net] bind"), else none. Null goes
// back to the process's own.
void SetPeerTransport(PeerTransport* transport);
PeerTransport* GetPeerTransport();
// The transport and lobby client set by SetPeerTransport / SetLobbyClient
// only (null when none is), for code that sets its own for a while.
PeerTransport* GetPeerTransportOverride();
// Wraps the system socket of the transport the next Start makes, so that a
// test can lose or hold back peer datagrams of a real process; null (the
// default) leaves the system socket as it is.
using PeerSocketWrapper = std::unique_ptr<DatagramSocket> (*)(std::unique_ptr<DatagramSocket> system);
void SetPeerSocketWrapper(PeerSocketWrapper wrapper);

// ---------------------------------------------------------------------------
// The lobby broker: a small UDP service that knows who plays. Users say hello
// (id, name, peer port) and are answered with the address the broker sees;
// they look up other users (address, name, whether they play) and send
// invitations, which reach the friend as kLobbyJoinRequested. A user silent
// for 10 s is forgotten.
//
// The channel to the broker is sealed. The broker has a long-term X25519 key
// pair (LobbyBroker::OpenKey); a client knows its public key (the settings'
// "[lobby] key", or the broker its own process serves) and opens a session
// with an ephemeral pair of its own. Datagrams on the broker's socket, all
// little-endian, begin {magic "QELB" u32, version u16, kind u8}:
//   1 open    client key [32], cookie [16] (zeros for none)
//   2 cookie  client key [32], cookie [16]: the broker's answer to an open
//             without a valid cookie. It keeps nothing: the cookie is an
//             HMAC of the source address and the client key under a secret
//             it renews every kCookieMilliseconds, and an open that echoes
//             it proves that the source address is real.
//   3 accept  client key [32], broker ephemeral key [32], session u64, then
//             the session's reset token [16] sealed (broker-to-client key,
//             counter 0, the bytes before as associated data) with its tag
//             [16], which proves the broker's long-term key. The token is an
//             HMAC of the session id under a key derived from the broker's
//             long-term secret.
//   4 sealed  session u64, counter u64, then one message (below, or a board
//             message) sealed with ChaCha20-Poly1305 under the direction's
//             key, the counter as nonce, the 23 bytes before as associated
//             data. Each side counts from 1; a counter seen or more than 64
//             below the highest is refused, so replayed, cut or changed
//             datagrams are dropped.
//   5 reset   session u64, reset token [16]: the broker knows no such
//             session (it restarted or forgot the user); a client whose
//             session's token it carries opens a new one, and ignores any
//             other.
// A session is kept per client key and source address: an open of a key
// from a second address gets a session of its own, and the first of them
// whose sealed datagram proves the key (only its secret makes one) from
// the session's address ends the others. A client not in within
// kOpenFreshMilliseconds opens again with a fresh key.
// A session's sealed datagram from another address than its own is not
// heeded: that address hears only a challenge (at most three times the
// bytes it sent), and the session moves there once the address answers it.
// A moved player, and a client that took the accept of a session somebody
// else opened with its key, are in after one more round trip; a forged
// source address is sent nothing more than challenges.
// The session keys are HKDF-SHA-256 (salt: client key, broker ephemeral key,
// broker long-term key; info "qel broker session") of the two X25519
// results (client ephemeral with the broker's long-term key, and with its
// ephemeral key): 32 bytes client-to-broker, then 32 broker-to-client. A
// session's first sealed message must be a hello; until then it expires
// after kUnverifiedMilliseconds.
//
// The first hello of an id is answered with a random token bound to it
// (inside the sealed welcome); a later session takes a held id only with a
// hello that carries the token. A session moves to another address only
// once that address answered its challenge. One address holds at most
// kMaxUsersPerAddress ids (and one /24 block kMaxUsersPerBlock), says at
// most kHellosPerAddress first hellos in a
// second and makes at most kMaxUsersPerAddress new ids in
// kBrokerForgetMilliseconds. A full table makes room for a newcomer from the
// user silent longest past kBrokerIdleMilliseconds, else from the oldest id
// never heard again after its first hello; else the newcomer is refused.
//
// Messages (inside the seal): a 24-byte header {magic "QELB" u32, version
// u16, type u16, user u64: the sender (to the broker) or the user concerned
// (from it), token u64 (a hello's: the id's token, 0 for a new id; 0 in
// every other message)}, then by type:
//   1 hello      peer port u16, name length u8, name (at most 32 bytes)
//   2 welcome    host u32, port u16 (the peer address as the broker sees it),
//                token u64 (the id's), known u8 (1: the broker held the id
//                before this hello: its lobbies are as they were)
//   3 lookup     target u64
//   4 user info  target u64, found u8, host u32, port u16, name length u8, name,
//                then the two users' peer key (kPeerKeySize bytes) or nothing:
//                the broker makes a fresh random key when it pairs two users
//                in a lobby (a join) and again for every match it makes
//                between them, tells it to both, and forgets it when either
//                leaves (without random bytes it pairs nobody); a lookup's
//                answer carries none
//   5 invite     target u64 (the friend), lobby u64
//   6 invited    target u64 (who invites), lobby u64
// Lobby messages (user: the sender, or the user concerned by an answer). A
// snapshot is {lobby u64, owner u64, limit u16, type u8, joinable u8,
// member count u16, members u64..., pair count u8, pairs {key length u8
// (1-32), key, value length u8 (0-128), value}...}.
//   7 create lobby   call u64, type u8, limit u16
//   8 lobby created  call u64, result i32, lobby u64
//   9 join lobby     call u64, lobby u64, password length u8 (0-128), password
//  10 lobby entered  call u64, response u32, snapshot (of the lobby asked for)
//  11 leave lobby    lobby u64
//  12 set data       lobby u64, key length u8, key, value length u8, value
//  13 set setting    lobby u64, setting u8, value u64
//  14 lobby state    snapshot (to every member after a change)
//  15 member change  lobby u64, member u64, maker u64, state bits u32
//  16 list request   call u64, most results u16, distance u8, filter count
//                    u8, filters {key length u8, key, value i32, comparison i8}
//  17 lobby list     call u64, lobby count u8, snapshots
//  18 data request   lobby u64
//  19 lobby data     success u8, snapshot (empty but for the id when 0)
//  20 set presence   key length u8, key, value length u8, value (empty:
//                    the key goes)
//  21 bye            (no body) the user leaves: its id is free at once for
//                    the player's next start
//  22 start match    call u64, lobby u64: a battle of the lobby starts (each
//                    of its two members asks once per battle)
//  23 match          call u64, lobby u64, match u64 (0: refused, the lobby
//                    has not these two members), opponent u64: the match id
//                    a ranked result must name; both members' first asks
//                    of a battle get the same
//  24 challenge      value u64: the session's datagram came from another
//                    address; the session moves there once it answers
//  25 answer         value u64 (the challenge's), from the new address
constexpr uint32_t kMaxPresenceKey = 64;        // bytes of a rich-presence key (at least 1)
constexpr uint32_t kMaxPresenceValue = 255;     // bytes of its value
constexpr size_t kMaxPresencePairs = 20;        // keys of one user
constexpr uint32_t kBrokerMagic = 0x424C4551u;  // bytes 'Q' 'E' 'L' 'B'
constexpr uint16_t kBrokerVersion = 5;
constexpr uint32_t kBrokerHeaderSize = 24;
constexpr uint32_t kMaxUserName = 32;
constexpr const char* kDefaultBrokerAddress = "127.0.0.1:27960";
constexpr uint64_t kBrokerForgetMilliseconds = 10000;
// A client that heard no welcome for this long takes its lobbies for gone:
// no broker answers it, and one that comes back has forgotten it.
constexpr uint64_t kBrokerLostMilliseconds = 30000;
constexpr uint64_t kBrokerAnswerMilliseconds = 250;
constexpr uint64_t kBrokerHelloMilliseconds = 2000;
// A user silent this long (past two keep-alives) may make room for a newcomer
// in a full table.
constexpr uint64_t kBrokerIdleMilliseconds = 5000;
// The ids the broker keeps for one host and for one /24 block of hosts:
// shares small enough that a few dozen addresses cannot fill the table.
constexpr size_t kMaxUsersPerAddress = 16;
constexpr size_t kMaxUsersPerBlock = 64;
constexpr uint32_t kHellosPerAddress = 64;          // first hellos of one host in a second
constexpr uint64_t kCookieMilliseconds = 5000;      // a cookie holds for one or two of these
constexpr uint64_t kUnverifiedMilliseconds = 3000;  // a session without its hello is forgotten
constexpr uint64_t kOpenFreshMilliseconds = 3000;   // a client's open unanswered this long takes a fresh key
constexpr size_t kMaxUnverifiedSessions = 1024;     // the oldest goes past it
constexpr size_t kUnverifiedPerAddress = 16;        // sessions one host may open without a hello
constexpr size_t kBrokerKeySize = 32;               // an X25519 public key
// Lobby passwords: past a few wrong ones of an id, or of a host, it waits
// (longer with each wrong one) before a password of it is weighed again;
// its joins in the wait are refused unweighed.
constexpr uint32_t kPasswordTries = 3;
constexpr uint64_t kPasswordWaitMilliseconds = 1000;
constexpr uint64_t kPasswordWaitMostMilliseconds = 60000;

enum class BrokerType : uint16_t {
  kHello = 1,
  kWelcome = 2,
  kLookup = 3,
  kUserInfo = 4,
  kInvite = 5,
  kInvited = 6,
  kCreateLobby = 7,
  kLobbyCreated = 8,
  kJoinLobby = 9,
  kLobbyEntered = 10,
  kLeaveLobby = 11,
  kSetLobbyData = 12,
  kSetLobbySetting = 13,
  kLobbyState = 14,
  kMemberChange = 15,
  kRequestLobbyList = 16,
  kLobbyList = 17,
  kRequestLobbyData = 18,
  kLobbyData = 19,
  kSetPresence = 20,
  kBye = 21,
  kStartMatch = 22,
  kMatch = 23,
  kChallenge = 24,
  kChallengeAnswer = 25,
};

// ---------------------------------------------------------------------------
// Lobbies, kept by the broker: a lobby has an owner, a member limit, a type,
// a joinable flag, its members in order of entry and text data pairs that
// its owner writes and everybody who finds the lobby reads.
enum LobbyType : int32_t {
  kLobbyPrivate = 0,  // only by its id (invitations)
  kLobbyFriendsOnly = 1,
  kLobbyPublic = 2,     // shown by lobby lists
  kLobbyInvisible = 3,  // shown by lobby lists as well
};
// Responses of a lobby enter.
constexpr uint32_t kLobbyEnterSuccess = 1;
constexpr uint32_t kLobbyEnterMissing = 2;
constexpr uint32_t kLobbyEnterNotAllowed = 3;
constexpr uint32_t kLobbyEnterFull = 4;
constexpr uint32_t kLobbyEnterError = 5;
// Member-state bits of kLobbyMemberChanged.
constexpr uint32_t kMemberEntered = 0x01;
constexpr uint32_t kMemberLeft = 0x02;
constexpr uint32_t kMemberDisconnected = 0x04;  // the broker stopped hearing it
constexpr uint32_t kMemberKicked = 0x08;
constexpr uint32_t kMemberBanned = 0x10;
// Numeric filter comparisons: the lobby's value against the filter's.
enum LobbyComparison : int32_t {
  kLobbyAtMost = -2,
  kLobbyLess = -1,
  kLobbyEqual = 0,
  kLobbyGreater = 1,
  kLobbyAtLeast = 2,
  kLobbyNotEqual = 3,
};
// Distance filters (one broker serves everybody: every distance lists all).
constexpr int32_t kLobbyDistanceClose = 0;
constexpr int32_t kLobbyDistanceDefault = 1;
constexpr int32_t kLobbyDistanceFar = 2;
constexpr int32_t kLobbyDistanceWorldwide = 3;

constexpr uint32_t kMaxLobbyMembers = 64;  // a larger limit is cut to it
constexpr uint32_t kMaxLobbyKey = 32;      // bytes of a data key (at least 1)
constexpr uint32_t kMaxLobbyValue = 128;   // bytes of a data value
constexpr uint32_t kMaxLobbyPairs = 48;    // data pairs of one lobby
constexpr uint32_t kMaxLobbyFilters = 16;
// The data key of a lobby's password. The broker shows its value to the
// owner only (to everybody else the key is there with an empty value: the
// lobby has a password), lets a list filter test it for equality only and
// lets in only a join that gives it (kLobbyEnterNotAllowed otherwise).
// Writing it empty takes the password away.
constexpr const char* kLobbyPasswordKey = "password";
constexpr int32_t kDefaultLobbyResults = 50;  // also the most a list gives
constexpr size_t kMaxLobbies = 4096;          // the broker refuses more
constexpr size_t kMaxBrokerDatagram = 60000;
// The receive buffer the broker asks the system for.
constexpr size_t kBrokerReceiveBuffer = 4u << 20;
// A lobby call the broker does not answer fails (I/O failure) after this.
constexpr uint64_t kLobbyCallMilliseconds = 5000;
// An unanswered lobby request is sent again after this, the wait doubling
// with each try up to kBrokerResendMostMilliseconds; a lobby-data or setting
// write the broker has not shown back is sent again the same way until
// kBrokerForgetMilliseconds passed.
constexpr uint64_t kBrokerResendMilliseconds = 250;
constexpr uint64_t kBrokerResendMostMilliseconds = 1000;

struct LobbySnapshot {
  uint64_t lobby = 0;
  uint64_t owner = 0;
  uint16_t limit = 0;
  uint8_t type = kLobbyPublic;
  uint8_t joinable = 1;
  std::vector<uint64_t> members;                          // in order of entry
  std::vector<std::pair<std::string, std::string>> data;  // in order of first write
  const std::string* Find(const std::string& key) const;
};

struct LobbyFilter {
  std::string key;
  int32_t value = 0;
  int32_t comparison = kLobbyEqual;
};
// Whether a lobby's data pass a numeric filter: the key's value read as a
// decimal number; a lobby without the key fails every filter.
bool LobbyPassesFilter(const LobbySnapshot& lobby, const LobbyFilter& filter);

// Call results of the lobby calls (the bytes handed to the call result).
constexpr int32_t kCallLobbyCreated = 513;
constexpr int32_t kCallLobbyEnter = 504;
constexpr int32_t kCallLobbyList = 510;
struct LobbyCreatedResult {
  int32_t result = 0;  // kResultOk, or 2 refused
  uint64_t lobby = 0;
};
struct LobbyEnterResult {
  uint64_t lobby = 0;
  uint32_t response = 0;  // kLobbyEnter*
};
struct LobbyListResult {
  uint32_t count = 0;  // lobbies GetLobbyByIndex gives
};

struct BrokerMessage {
  BrokerType type = BrokerType::kHello;
  uint64_t user = 0;
  uint64_t token = 0;  // header; welcome: the token given
  uint64_t target = 0;
  uint64_t lobby = 0;
  NetAddress address;   // welcome, user info; hello: the peer port
  std::string peerKey;  // user info: kPeerKeySize bytes or empty
  uint8_t found = 0;
  std::string name;
  // Lobby messages.
  uint64_t call = 0;                   // create, created, join, entered, list requests and answers
  int32_t result = 0;                  // created: result; entered: response; data: success; change: state bits
  int32_t lobbyType = 0;               // create
  int32_t limit = 0;                   // create; list request: most results
  int32_t distance = 0;                // list request
  uint8_t setting = 0;                 // setting: 1 member limit, 2 type, 3 joinable, 4 owner
  uint64_t value = 0;                  // setting
  std::string key, text;               // data pair
  std::string password;                // join
  std::vector<LobbyFilter> filters;    // list request
  LobbySnapshot snapshot;              // entered, state, data
  std::vector<LobbySnapshot> lobbies;  // list
};
constexpr uint8_t kLobbySettingLimit = 1;
constexpr uint8_t kLobbySettingType = 2;
constexpr uint8_t kLobbySettingJoinable = 3;
constexpr uint8_t kLobbySettingOwner = 4;

enum class BrokerDrop : int32_t {
  kTruncated,  // shorter than its header or its type's body
  kBadMagic,
  kBadVersion,
  kUnknownType,
  kBadLength,  // a name length past the message or above 32, or bytes left over
  kInvalidUser,
  kWrongDirection,  // a broker's message sent to the broker, or a user's to a user
  kInvalidLobby,    // a lobby field that is not a lobby id
  kBadField,        // a type, setting, comparison, limit or count out of its range
  kBadToken,        // a known id's message without its token (or an unknown id's request)
  kOverLimit,       // a new id or first hello past its address's share
  kBadCookie,       // an open with a cookie not given to its address and key
  kBadSeal,         // a sealed datagram of no session, or whose tag fails
  kReplayed,        // a sealed datagram whose counter was seen or is too old
  kWrongAddress,    // a session's message but a hello from another address
  kNoKey,           // the client knows no key for its broker
  kCount,
};
const char* BrokerDropName(BrokerDrop reason);

bool ParseBrokerMessage(const uint8_t* bytes, size_t size, BrokerMessage& out, BrokerDrop& reason);
// The message's size, 0 when it does not fit or a field is past its limit.
size_t WriteBrokerMessage(const BrokerMessage& message, uint8_t* out, size_t capacity);

// ---------------------------------------------------------------------------
// Application settings: "[app] id" (the application id, 0 when unset) and
// "[app] beta" (the beta branch's name; empty: no beta branch).
uint32_t GetAppId();
// Copies the beta branch's name (at most size - 1 bytes and a zero); false
// with no branch or without the service.
bool GetCurrentBetaName(char* name, int32_t size);
// Start hands the settings file's two values here ("" and "" at Shutdown).
void SetAppSettings(const std::string& id, const std::string& beta);
// Seconds since 1970 by the broker's clock (the local clock until the broker
// answered a clock question, KeepBoardClock); 0 when the service is not
// running.
uint32_t GetServerRealTime();

// ---------------------------------------------------------------------------
// Leaderboards, kept by the broker: named boards with a sort method and a
// display type, one entry per user {score, up to 64 detail words}, ranked
// from 1 by score (ties: the earlier entry first). The broker saves them in
// its boards database, so players of every machine share them.
//
// Board messages travel on the broker's socket beside the lobby messages,
// each one datagram with a 24-byte little-endian header:
//
//   0 magic u32 "QELR"   4 version u16   6 type u16   8 user u64   16 call u64
//
// and by type (requests to the broker, the others its answers):
//   1 find      sort u8, display u8, create u8, lowest i32, highest i32 (the
//               scores a board it creates takes), name length u8, name
//   2 found     found u8, board u64, entry count i32, name length u8, name
//   3 upload    board u64, method u8, score i32, detail count u8, details i32
//   4 uploaded  success u8, board u64, score i32, changed u8, new rank i32,
//               previous rank i32, entry count i32
//   5 range     board u64, request u8, first i32, last i32
//   6 users     board u64, user count u8, users u64
//   7 entries   board u64, entry count i32, count u16, entries {user u64,
//               rank i32, score i32, detail count u8, details i32}
//   8 clock ask (no body; sent by KeepBoardClock, at most every 10 s once
//               answered)
//   9 clock     seconds since 1970 u64
//  10 report    board u64, match u64, opponent u64, score i32, opponent's
//               score i32, detail count u8, details i32: a ranked match's
//               result as one of its two players saw it, answered by an
//               "uploaded" once the other's report came (both recorded
//               when the two agree) or failed
constexpr uint32_t kBoardMagic = 0x524C4551u;  // bytes 'Q' 'E' 'L' 'R'
constexpr uint16_t kBoardVersion = 2;
constexpr uint32_t kBoardHeaderSize = 24;
// A board name: 1 to 64 printable ASCII bytes (a boards file of an older
// broker may hold longer ones, up to 128 bytes).
constexpr uint32_t kMaxBoardName = 64;
constexpr int32_t kMaxBoardDetails = 64;
constexpr int32_t kMaxBoardUsers = 100;
constexpr int32_t kMaxBoardEntriesPerReply = 200;
constexpr size_t kMaxBoards = 1024;
constexpr size_t kMaxBoardEntries = 100000;  // per board; a new user past it is refused

enum class BoardType : uint16_t {
  kFind = 1,
  kFound = 2,
  kUpload = 3,
  kUploaded = 4,
  kRange = 5,
  kUsers = 6,
  kEntries = 7,
  kClockAsk = 8,
  kClock = 9,
  kReport = 10,
};
enum BoardSort : int32_t { kBoardSortAscending = 1, kBoardSortDescending = 2 };
enum BoardDisplay : int32_t { kBoardDisplayNumeric = 1, kBoardDisplaySeconds = 2, kBoardDisplayMilliseconds = 3 };
enum BoardUploadMethod : int32_t { kBoardKeepBest = 1, kBoardForceUpdate = 2 };
enum BoardRequest : int32_t { kBoardGlobal = 0, kBoardAroundUser = 1, kBoardFriends = 2 };

struct BoardEntry {
  uint64_t user = 0;
  int32_t rank = 0;  // from 1
  int32_t score = 0;
  std::vector<int32_t> details;
};

struct BoardMessage {
  BoardType type = BoardType::kFind;
  uint64_t user = 0;
  uint64_t call = 0;
  uint64_t board = 0;
  std::string name;
  int32_t sort = kBoardSortDescending;
  int32_t display = kBoardDisplayNumeric;
  uint8_t create = 0;
  int32_t lowest = INT32_MIN;  // find: the scores a new board takes
  int32_t highest = INT32_MAX;
  uint8_t found = 0;
  int32_t entryCount = 0;
  int32_t method = kBoardForceUpdate;
  int32_t score = 0;
  std::vector<int32_t> details;
  uint8_t success = 0;
  uint8_t changed = 0;
  int32_t newRank = 0;
  int32_t previousRank = 0;
  int32_t request = kBoardGlobal;
  int32_t first = 0;
  int32_t last = 0;
  std::vector<uint64_t> users;
  std::vector<BoardEntry> entries;
  uint64_t seconds = 0;
  uint64_t match = 0;  // report: the match's lobby
  uint64_t opponent = 0;
  int32_t opponentScore = 0;
};

enum class BoardDrop : int32_t {
  kTruncated,
  kBadMagic,
  kBadVersion,
  kUnknownType,
  kBadLength,  // a length past the message or its limit, or bytes left over
  kInvalidUser,
  kBadField,      // a sort, display, method, request or count out of range
  kNotSender,     // a request of a user that is not registered at its address
  kOutOfRange,    // an upload outside its board's scores
  kUnknownBoard,  // a find of a name outside the game's boards
  kUnreported,    // an upload to a board of ranked match results only
  kDisagree,      // the two reports of a match that differ
  kUnmatched,     // a report whose opponent's never came, or of a match recorded already
  kNoMatch,       // a report of a match the broker did not make between the two
  kCount,
};
const char* BoardDropName(BoardDrop reason);
bool IsBoardDatagram(const uint8_t* bytes, size_t size);
bool ParseBoardMessage(const uint8_t* bytes, size_t size, BoardMessage& out, BoardDrop& reason);
// The message's size, 0 when it does not fit or a field is past its limit.
size_t WriteBoardMessage(const BoardMessage& message, uint8_t* out, size_t capacity);

// The boards a game has; a broker that was given them finds and makes no
// other (a store given none takes any name).
struct BoardName {
  std::string name;
  // Takes the results of ranked matches only: both players' reports of a
  // match, recorded when they agree, never an upload.
  bool matchResults = false;
  // The scores the board takes, whatever a request that makes it says.
  int32_t lowest = INT32_MIN;
  int32_t highest = INT32_MAX;
};
// How long the broker holds the first report of a match for the other's:
// the two games settle apart by their machines' pace and by the requests a
// lossy link makes them send again (up to a second between tries).
constexpr uint64_t kMatchReportMilliseconds = 30000;
// The game's boards, handed over before the service starts: the broker a
// process serves itself takes them.
void SetGameBoards(std::vector<BoardName> boards);
std::vector<BoardName> GetGameBoards();

// The broker's boards. Thread-compatible: the broker calls it under its lock.
// They are kept in an SQLite database (WAL journal; every change is one
// transaction, written through before its answer goes out), so a crash or a
// refused request never leaves a board half written.
class BoardStore {
 public:
  BoardStore();
  ~BoardStore();
  BoardStore(const BoardStore&) = delete;
  BoardStore& operator=(const BoardStore&) = delete;

  // The database the boards are kept in ("" keeps them in memory only),
  // made when missing; the boards in it are read now. A new database takes
  // the boards of the text boards file of an older broker beside it (the
  // same name ending in ".txt", see ImportedBoardFile) once, in the
  // transaction that makes it. A file that is no boards database, or a text
  // file that cannot be read in full, leaves the boards empty and says so
  // on stderr.
  bool Open(const std::string& path);
  // Answers one request; false when it gets no answer.
  bool Handle(const BoardMessage& request, BoardMessage& reply);
  size_t BoardCount() const { return boards_.size(); }
  // Whether a board takes the score (an upload outside its range is refused).
  bool TakesScore(uint64_t board, int32_t score);
  // The names the store finds and makes boards under (none: any name); a
  // board of another name that the database holds is kept but not served.
  void SetNames(std::vector<BoardName> names) { names_ = std::move(names); }
  bool KnowsName(const std::string& name) const;
  // Whether the board takes the results of ranked matches only.
  bool TakesReportsOnly(uint64_t board);
  // Records reports of one match that agree (each player's score on the
  // board its report names) in one transaction; the answer to each. False
  // (nothing recorded) when a board or a score is refused or the write
  // fails.
  bool RecordReports(const BoardMessage* const* reports, size_t count, BoardMessage* replies);
  // The clock the store answers: from now on it runs from the seconds since
  // 1970 given (a broker serving another week than this one).
  void SetClockStart(uint64_t seconds);

 private:
  struct Stored {
    uint64_t user = 0;
    int32_t score = 0;
    uint64_t order = 0;  // upload order, the tie break
    std::vector<int32_t> details;
  };
  struct Board {
    uint64_t id = 0;
    std::string name;
    int32_t sort = kBoardSortDescending;
    int32_t display = kBoardDisplayNumeric;
    int32_t lowest = INT32_MIN;  // the scores it takes
    int32_t highest = INT32_MAX;
    std::vector<Stored> entries;  // in rank order
  };
  Board* Find(uint64_t id);
  const BoardName* Named(const std::string& name) const;
  bool Upload(const BoardMessage& request, BoardMessage& reply);
  void Rank(Board& board);
  static BoardEntry Entry(const Board& board, size_t index);
  static bool ReadText(const std::string& path, std::vector<Board>& boards, uint64_t& nextOrder);
  void Close();
  bool Exec(const char* sql);
  bool MakeTables(const std::string& path);
  bool Load(const std::string& path);
  bool WriteBoard(const Board& board);
  bool WriteEntry(uint64_t board, const Stored& entry);

  std::string path_;
  ::sqlite3* db_ = nullptr;
  std::vector<Board> boards_;
  std::vector<BoardName> names_;
  uint64_t nextOrder_ = 1;
  int64_t clockOffset_ = 0;  // seconds added to the local clock
};

// The text boards file a new boards database imports: the database's name
// with its extension (if any) replaced by ".txt"; "" when that is the
// database's own name.
std::string ImportedBoardFile(const std::string& database);
// The boards database of the broker a process serves itself:
// "leaderboards.db" in the save folder's parent (the user data folder),
// which imports the "leaderboards.txt" of an older game there.
std::string DefaultBoardFile();

// Call results of the board calls (the bytes handed to the call result).
constexpr int32_t kCallBoardFound = 1104;
constexpr int32_t kCallBoardDownloaded = 1105;
constexpr int32_t kCallBoardUploaded = 1106;
struct BoardFindResult {
  uint64_t board = 0;
  uint8_t found = 0;
};
struct BoardDownloadResult {
  uint64_t board = 0;
  uint64_t entries = 0;  // handle for GetDownloadedBoardEntry
  int32_t count = 0;
};
struct BoardUploadResult {
  uint8_t success = 0;
  uint64_t board = 0;
  int32_t score = 0;
  uint8_t changed = 0;
  int32_t newRank = 0;
  int32_t previousRank = 0;
};

// The current lobby client's board calls; each answers a call handle (0
// when the request cannot be sent: no client, a bad argument). A call the
// broker does not answer fails (I/O failure) after kLobbyCallMilliseconds;
// a match's report after that and the broker's wait for the opponent's
// report (kMatchReportMilliseconds).
// A board this call creates takes the scores from lowest to highest.
uint64_t FindOrCreateBoard(const char* name, int32_t sort, int32_t display, int32_t lowest = INT32_MIN,
                           int32_t highest = INT32_MAX);
uint64_t FindBoard(const char* name);
// The name and the entry count of a board the broker told this process of;
// "" and 0 for another.
const char* GetBoardName(uint64_t board);
int32_t GetBoardEntryCount(uint64_t board);
// Ranks first to last (from 1) of the global request.
uint64_t DownloadBoardEntries(uint64_t board, int32_t request, int32_t first, int32_t last);
// At most kMaxBoardUsers users.
uint64_t DownloadBoardEntriesForUsers(uint64_t board, const uint64_t* users, int32_t count);
// Entry `index` of a download: the entry and up to `maxDetails` details
// (zero where the entry has fewer); false past the download's entries.
bool GetDownloadedBoardEntry(uint64_t entries, int32_t index, BoardEntry* entry, int32_t* details, int32_t maxDetails);
uint64_t UploadBoardScore(uint64_t board, int32_t method, int32_t score, const int32_t* details, int32_t count);
// A ranked match's result for a board of match results: this player's and
// the opponent's score after the match (the lobby is the match); answered
// as an upload once the opponent reported the same.
uint64_t ReportMatchScore(uint64_t board, uint64_t match, uint64_t opponent, int32_t score, int32_t opponentScore,
                          const int32_t* details, int32_t count);

class LobbyClient;
// The client's side of the board messages: an answer from the broker, and
// the clock question.
void HandleBoardReply(LobbyClient* client, const uint8_t* bytes, size_t size);
void AskBoardClock(LobbyClient* client);
// Asks for the broker's clock when an ask is due: once welcomed, at the
// resend pace until the broker answered, then every ten seconds. The
// client's poll keeps it, so the clock is the broker's by the time a game
// reads it, however seldom it does.
void KeepBoardClock(LobbyClient* client);
// The board requests held until the welcome go out (the welcome's handler).
void SendHeldBoardRequests(LobbyClient* client);

class LobbyBroker {
 public:
  static constexpr size_t kMaxUsers = 4096;

  explicit LobbyBroker(std::unique_ptr<DatagramSocket> socket = nullptr);
  ~LobbyBroker();
  LobbyBroker(const LobbyBroker&) = delete;
  LobbyBroker& operator=(const LobbyBroker&) = delete;

  bool Open(const NetAddress& bind, std::string& error);
  // The long-term key pair: a fresh one kept in memory until this is
  // called, then the one of the key file (made there, readable by its owner
  // only, at the first start). Before Open, so that the clients of this
  // process learn the right key.
  bool OpenKey(const std::string& path, std::string& error);
  // The public key (kBrokerKeySize bytes) and its 64 hex digits, the text
  // of a game's "[lobby] key".
  void GetPublicKey(uint8_t* out) const;
  std::string PublicKeyText() const;
  NetAddress LocalAddress() const;
  // Sessions it keeps, those still without their hello included.
  size_t SessionCount();
  // Handles every waiting message and forgets the silent users.
  void Poll();
  // Serves on a thread "LobbyBroker" until StopThread (or destruction).
  bool StartThread();
  void StopThread();
  // Serves on the calling thread until the flag is set.
  void Serve(const std::atomic<bool>* stop);
  size_t UserCount();
  size_t LobbyCount();
  // A copy of a lobby as the broker keeps it; false when there is none.
  bool GetLobby(uint64_t lobbyId, LobbySnapshot* out);
  // A user's rich presence as the broker keeps it ("" when none).
  std::string GetUserPresence(uint64_t userId, const std::string& key);
  uint64_t DropCount(BrokerDrop reason) const;
  // The boards database (before Poll or StartThread); false when it cannot
  // be read.
  bool OpenBoards(const std::string& path);
  // The game's boards: a find of another name is refused (kUnknownBoard).
  void SetBoardNames(std::vector<BoardName> names);
  // The clock the broker answers runs from the seconds since 1970 given.
  void SetClockStart(uint64_t seconds);
  size_t BoardCount();
  uint64_t BoardDropCount(BoardDrop reason) const;
  // Writes the refusal counts that grew to stderr, at most once a second
  // ("net: refused <n> <reason>"); Serve calls it.
  void ReportRefusals(uint64_t now);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The key file of the broker a game serves itself, shared by the games of
// this user on this machine: "lobby.key" in $XDG_DATA_HOME/qel, else in
// ~/.local/share/qel (the folder is made when missing).
std::string OwnBrokerKeyFile();

// A user's end of the broker, owned by the service (Start) or by a test.
class LobbyClient {
 public:
  LobbyClient(uint64_t userId, const std::string& name, const NetAddress& broker, PeerTransport* peers,
              std::unique_ptr<DatagramSocket> socket = nullptr);
  ~LobbyClient();
  LobbyClient(const LobbyClient&) = delete;
  LobbyClient& operator=(const LobbyClient&) = delete;

  bool Open(std::string& error);
  // The broker's public key (kBrokerKeySize bytes; the settings' "[lobby]
  // key"). Without one the client takes the key of a broker this process
  // serves at the broker's address, else, for a loopback broker, the key
  // file of the broker a game of this machine serves itself
  // (OwnBrokerKeyFile); it talks to no broker whose key it does not know.
  void SetBrokerKey(const uint8_t* key);
  bool SetBrokerKeyText(const std::string& hex);
  // When nothing answers the first hello within 250 ms, the client runs the
  // broker itself on the broker's loopback address (a refused bind means
  // another process won: it says hello again).
  void SetAutostart(bool autostart) { autostart_ = autostart; }
  // Reads the broker's answers (learnt names arrive as kUserNameChanged,
  // invitations as kLobbyJoinRequested), says hello again every 2 s and looks
  // up the friends.
  void Poll();
  bool IsConnected() const { return connected_; }
  // Peer address as the broker saw it.
  NetAddress GetPublicAddress() const { return publicAddress_; }
  // Asks the broker for a user's name and address (kUserNameChanged tells a
  // new name). A lookup is sent again until answered; one not answered in
  // kLobbyCallMilliseconds, or of a user the broker does not know, ends
  // with kUserNameChanged too while the name is still unknown, so that a
  // wait for the name ends.
  void Lookup(uint64_t userId);
  void Invite(uint64_t friendId, uint64_t lobbyId);
  // Whether this user invited the friend to the lobby.
  bool HasInvited(uint64_t friendId, uint64_t lobbyId) const;
  LobbyBroker* GetOwnBroker() { return ownBroker_.get(); }
  bool WaitReadable(uint32_t milliseconds);
  uint64_t DropCount(BrokerDrop reason) const;
  uint64_t GetUserId() const { return userId_; }
  // Board calls: the request's bytes go to the broker (held until the
  // broker's first welcome, at most 64 of them) and the call waits for its
  // answer (TrackCall), sent again like a lobby request until it is
  // answered or times out; AnswerCall ends the wait, false when the call was
  // not waiting.
  void SendRaw(const uint8_t* bytes, size_t size);
  void TrackCall(uint64_t call, const uint8_t* bytes, size_t size, uint64_t waitsFor = kLobbyCallMilliseconds);
  bool AnswerCall(uint64_t call);
  uint64_t BoardDropCount(BoardDrop reason) const;

  // Lobbies (the free functions below forward to the current client). The
  // calls answer a call handle whose result (LobbyCreatedResult,
  // LobbyEnterResult, LobbyListResult) arrives by RunCallbacks; 0 when the
  // request cannot be sent. The queries read what the broker last told this
  // user: the lobbies it is in, listed or asked the data of.
  uint64_t CreateLobby(int32_t type, int32_t maxMembers);
  // The password is the one the lobby's owner wrote (kLobbyPasswordKey).
  uint64_t JoinLobby(uint64_t lobbyId, const std::string& password = {});
  void LeaveLobby(uint64_t lobbyId);
  // The owner's writes show at once here and reach the others through the
  // broker; false for anyone else or a key or value past its limit.
  bool SetLobbyData(uint64_t lobbyId, const char* key, const char* value);
  // Hands a rich-presence pair to the broker ("" removes the key); false
  // past the limits.
  bool SetRichPresence(const std::string& key, const std::string& value);
  std::string GetLobbyData(uint64_t lobbyId, const char* key) const;
  int32_t GetLobbyDataCount(uint64_t lobbyId) const;
  // key and value get at most their sizes - 1 bytes and a terminating zero.
  bool GetLobbyDataByIndex(uint64_t lobbyId, int32_t index, char* key, int32_t keySize, char* value,
                           int32_t valueSize) const;
  bool SetLobbyMemberLimit(uint64_t lobbyId, int32_t limit);
  int32_t GetLobbyMemberLimit(uint64_t lobbyId) const;
  bool SetLobbyType(uint64_t lobbyId, int32_t type);
  bool SetLobbyJoinable(uint64_t lobbyId, bool joinable);
  uint64_t GetLobbyOwner(uint64_t lobbyId) const;
  bool SetLobbyOwner(uint64_t lobbyId, uint64_t userId);
  int32_t GetNumLobbyMembers(uint64_t lobbyId) const;
  uint64_t GetLobbyMemberByIndex(uint64_t lobbyId, int32_t index) const;
  // The filters of the next RequestLobbyList, which uses them up.
  void AddRequestLobbyListResultCountFilter(int32_t count);
  void AddRequestLobbyListDistanceFilter(int32_t distance);
  void AddRequestLobbyListNumericalFilter(const char* key, int32_t value, int32_t comparison);
  uint64_t RequestLobbyList();
  uint64_t GetLobbyByIndex(int32_t index) const;
  // The answer comes as kLobbyDataUpdated (success 0 for an unknown lobby,
  // or when the broker did not answer in kLobbyCallMilliseconds).
  void RequestLobbyData(uint64_t lobbyId);
  bool GetLobbySnapshot(uint64_t lobbyId, LobbySnapshot* out) const;
  bool GetFriendLobby(uint64_t friendId, uint64_t* lobbyId) const;
  // A battle of the lobby starts: the broker's match id for it arrives
  // (sent again until it does) and GetMatch answers it from then on.
  void StartMatch(uint64_t lobbyId);
  // The match id of the lobby's last battle as the broker gave it; 0 before
  // it came or when the broker refused.
  uint64_t GetMatch(uint64_t lobbyId) const;
  // Writes the refusal counts that grew to stderr, at most once a second
  // ("net: refused <n> <reason>"), the broker's, the boards' and the peer
  // transport's.
  void ReportRefusals(uint64_t now);

 private:
  void SendOpen();
  void StartOpen();
  void SendSealed(const uint8_t* bytes, size_t size);
  void HandleDatagram(const uint8_t* bytes, size_t size);
  void HandleInner(const uint8_t* bytes, size_t size);
  bool FindBrokerKey();
  // The broker forgot this user (a welcome of a new session that did not
  // know it): its lobbies are gone.
  void LoseLobbies();
  void Send(const BrokerMessage& message);
  void Hello();
  void Handle(const BrokerMessage& message);
  uint64_t StartCall(BrokerMessage& message);
  // Sends a lobby-data or setting write and keeps it until the broker shows
  // it back.
  void Publish(const BrokerMessage& message);
  // The owner's writes the snapshot shows are done; the others still apply
  // over it.
  void Overlay(LobbySnapshot& snapshot);
  void Resend(uint64_t now);
  void Remember(const LobbySnapshot& lobby, bool member);
  // Tells the members that entered or left a joined lobby since its last
  // snapshot, once each: a member change lost on the way is told by the
  // lobby state the broker sends after it.
  void FollowMembers(uint64_t lobbyId, const std::vector<uint64_t>& members);
  // Posts kLobbyMemberChanged for a member of a lobby.
  void PostMemberChange(uint64_t lobbyId, uint64_t member, uint64_t maker, uint32_t change);
  bool IsOwnerOf(uint64_t lobbyId) const;
  void Post(Notice notice);
  // A lookup answered without the user or not at all: no longer waited on.
  void EndLookup(uint64_t userId);

  uint64_t userId_;
  std::string name_;
  NetAddress broker_;
  PeerTransport* peers_;
  std::unique_ptr<DatagramSocket> socket_;
  std::unique_ptr<LobbyBroker> ownBroker_;
  bool autostart_ = true;
  bool connected_ = false;
  bool triedOwnBroker_ = false;
  uint64_t firstHelloAt_ = 0;
  uint64_t lastHelloAt_ = 0;
  uint64_t lastLookupAt_ = 0;
  uint64_t lastWelcomeAt_ = 0;
  std::map<uint64_t, uint64_t> lookedUpAt_;  // at most one lookup a second per user
  NetAddress publicAddress_;
  uint64_t token_ = 0;  // the broker's, from its welcome
  // The sealed session.
  uint8_t brokerKey_[kBrokerKeySize] = {};
  bool haveBrokerKey_ = false;
  bool toldNoKey_ = false;
  uint8_t ephemeralSecret_[32] = {};
  uint8_t ephemeralOpen_[32] = {};
  bool haveEphemeral_ = false;
  uint8_t cookie_[16] = {};
  uint64_t session_ = 0;  // 0: none open
  uint8_t sendKey_[32] = {};
  uint8_t receiveKey_[32] = {};
  uint64_t sent_ = 0;
  seal::ReplayWindow received_;
  uint64_t lastOpenAt_ = 0;
  uint64_t openStartedAt_ = 0;  // the current client key was made
  uint64_t lastResetAt_ = 0;
  uint8_t resetToken_[16] = {};           // the session's, sealed in its accept
  std::map<uint64_t, uint64_t> matches_;  // lobby: the broker's match id of its last battle
  uint64_t reportedAt_ = 0;
  std::vector<uint64_t> reported_;         // the refusal counts last written
  std::vector<BrokerMessage> heldBroker_;  // requests made before the first welcome
  uint64_t drops_[static_cast<int>(BrokerDrop::kCount)] = {};
  uint64_t boardDrops_[static_cast<int>(BoardDrop::kCount)] = {};
  // The broker answered a clock ask of this session.
  bool clockAnswered_ = false;
  uint64_t clockAskedAt_ = 0;                    // the last clock ask; 0: none yet
  std::vector<std::vector<uint8_t>> heldBoard_;  // board requests sent before the welcome
  friend void HandleBoardReply(LobbyClient* client, const uint8_t* bytes, size_t size);
  friend void KeepBoardClock(LobbyClient* client);
  friend void SendHeldBoardRequests(LobbyClient* client);
  // Lobbies.
  std::map<uint64_t, LobbySnapshot> lobbies_;               // known lobbies
  std::vector<uint64_t> joined_;                            // the lobbies this user is in
  std::vector<std::pair<uint64_t, uint64_t>> invitesSent_;  // {friend, lobby}, the last 64
  std::vector<uint64_t> listed_;                            // the last list's lobbies
  // A request waiting for the broker's answer.
  struct Waiting {
    BrokerMessage message;
    uint64_t startedAt = 0;
    uint64_t sentAt = 0;
    uint32_t tries = 1;
    uint32_t asked = 1;          // a lobby-data request made this many times, each told
    std::vector<uint8_t> board;  // a board call's request
    // How long it is waited for: a match's report waits as long as the
    // broker holds it for the opponent's, every other call the lobby's.
    uint64_t waitsFor = kLobbyCallMilliseconds;
  };
  std::map<uint64_t, Waiting> calls_;    // by call handle
  std::map<uint64_t, Waiting> reads_;    // lobby-data requests, by lobby
  std::map<uint64_t, Waiting> lookups_;  // user lookups not yet answered, by user
  std::vector<Waiting> writes_;          // the owner's writes not yet shown back
  std::vector<LobbyFilter> filters_;
  int32_t resultCount_ = kDefaultLobbyResults;
  int32_t distance_ = kLobbyDistanceDefault;
};

// The service's own client (null when it runs without one); tests may set
// another (null goes back to the service's).
LobbyClient* GetLobbyClient();
void SetLobbyClient(LobbyClient* client);
LobbyClient* GetLobbyClientOverride();
// Asks for a user's name and address; the name arrives as kUserNameChanged.
void RequestUserInformation(uint64_t userId);
// Invites a friend to a lobby; false without a lobby client.
bool InviteUserToLobby(uint64_t friendId, uint64_t lobbyId);
// Whether the current client invited the friend to the lobby.
bool HasInvitedToLobby(uint64_t friendId, uint64_t lobbyId);

// The current lobby client's lobby calls (LobbyClient above); without a
// client the calls answer 0, false or "", and RequestLobbyData answers
// failure.
uint64_t CreateLobby(int32_t type, int32_t maxMembers);
uint64_t JoinLobby(uint64_t lobbyId, const std::string& password = {});
void LeaveLobby(uint64_t lobbyId);
bool SetLobbyData(uint64_t lobbyId, const char* key, const char* value);
std::string GetLobbyData(uint64_t lobbyId, const char* key);
int32_t GetLobbyDataCount(uint64_t lobbyId);
bool GetLobbyDataByIndex(uint64_t lobbyId, int32_t index, char* key, int32_t keySize, char* value, int32_t valueSize);
bool SetLobbyMemberLimit(uint64_t lobbyId, int32_t limit);
int32_t GetLobbyMemberLimit(uint64_t lobbyId);
bool SetLobbyType(uint64_t lobbyId, int32_t type);
bool SetLobbyJoinable(uint64_t lobbyId, bool joinable);
uint64_t GetLobbyOwner(uint64_t lobbyId);
bool SetLobbyOwner(uint64_t lobbyId, uint64_t userId);
int32_t GetNumLobbyMembers(uint64_t lobbyId);
uint64_t GetLobbyMemberByIndex(uint64_t lobbyId, int32_t index);
void AddRequestLobbyListResultCountFilter(int32_t count);
void AddRequestLobbyListDistanceFilter(int32_t distance);
void AddRequestLobbyListNumericalFilter(const char* key, int32_t value, int32_t comparison);
uint64_t RequestLobbyList();
uint64_t GetLobbyByIndex(int32_t index);
void RequestLobbyData(uint64_t lobbyId);
// A lobby the friend is a member of among the lobbies the broker told this
// user of; false when none is known.
bool GetFriendLobby(uint64_t friendId, uint64_t* lobbyId);
// The current client's StartMatch and GetMatch (0 without a client).
void StartLobbyMatch(uint64_t lobbyId);
uint64_t GetLobbyMatch(uint64_t lobbyId);

// Start and Shutdown hand the process's own transport and client here.
void SetOwnPeerTransport(PeerTransport* transport);
void SetOwnLobbyClient(LobbyClient* client);
// $QEL_INSTANCE as a number from 1 (1 when unset or not a number above 0).
uint32_t GetInstanceNumber();

// The process's peer calls (each answers false or 0 without a transport).
bool SendPeerPacket(uint64_t userId, const void* data, uint32_t size, int32_t sendType, int32_t channel);
bool IsPeerPacketAvailable(uint32_t* size, int32_t channel);
bool ReadPeerPacket(void* data, uint32_t capacity, uint32_t* size, uint64_t* sender, int32_t channel);
bool AcceptPeerSession(uint64_t userId);
bool ClosePeerSession(uint64_t userId);
// Closes the session with a reason (kPeerClose*), which the user sees.
bool ClosePeerSessionFor(uint64_t userId, uint8_t reason);
// The reason of the user's last close with one, 0 for none.
uint8_t PeerCloseReason(uint64_t userId);
bool ClosePeerChannel(uint64_t userId, int32_t channel);
bool IsPeerSessionActive(uint64_t userId);

// ---------------------------------------------------------------------------
// Remote storage as the platform's cloud presents it: the save folder above
// is the local copy of the user's remote folder. Cloud use can be switched
// off for the application ("[storage] cloud" 0 in the settings file; default
// on) and for the account (tests).
bool IsCloudEnabledForApp();
bool IsCloudEnabledForAccount();
void SetCloudEnabledForApp(bool enabled);
void SetCloudEnabledForAccount(bool enabled);
// Start hands the settings file's "[storage] cloud" here.
void SetStorageSettingsCloud(bool enabled);
// The user's data folder: the folder that holds the local copy ("remote",
// the save folder) of the user's remote files.
std::string GetUserDataFolder();
// Whether the file is in the local copy of the remote folder.
bool StorageExistsInLocalCopy(const char* name);
// Whole-file calls as the platform's remote storage answers them: a write
// answers whether it succeeded, a read the bytes it read (0 for a missing
// file; at most `size`).
bool RemoteFileWrite(const char* name, const void* data, size_t size);
int32_t RemoteFileRead(const char* name, void* data, size_t size);
bool RemoteFileExists(const char* name);

// The account number of the local user when the settings give none: one
// derived from the system's user id and $QEL_INSTANCE.
uint32_t GetDefaultAccountNumber();

// The settings file Start reads for a path argument (null: the same choice
// as Start's: $QEL_GAMESERVICE_SETTINGS, else "gameservice.ini").
std::string ResolveSettingsPath(const char* settingsPath);

// ---------------------------------------------------------------------------
// The encrypted application ticket: bytes of our own that name the local
// user ("QELT", format version 1, the user id, the process instance; 20 bytes
// little-endian, XORed with a fixed key). RequestEncryptedAppTicket answers a
// call handle (0 when the service is not running) whose result, an
// AppTicketResult, arrives by the next RunCallbacks.
struct AppTicketResult {
  int32_t result = kResultOk;  // kResultOk, else the failure
};
constexpr int32_t kResultFail = 2;
constexpr size_t kAppTicketSize = 20;
uint64_t RequestEncryptedAppTicket();
// Copies the ticket of the last answered request; false when there is none
// or it does not fit.
bool GetEncryptedAppTicket(void* data, uint32_t capacity, uint32_t* size);
// Decodes a ticket's user id; false for bytes that are not a ticket.
bool DecodeAppTicket(const void* data, size_t size, uint64_t* userId);
// Fault injection: how the next request ends (once).
enum class AppTicketFault : int32_t { kNone, kNoCall, kIoFailure, kResult, kNoTicket };
void SetAppTicketFault(AppTicketFault fault, int32_t result = kResultFail);

// Calls on the save storage from any thread (tests): the observer runs at
// the start of each StorageWrite, StorageRead and StorageDelete.
using StorageObserver = void (*)(void* user, const char* call, const char* name);
void SetStorageObserver(StorageObserver observer, void* user);

}  // namespace platform::gameservice
