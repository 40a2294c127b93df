#include "network/kxnetmanager.h"

#include <cstring>
#include <ctime>

#include "cmn/kxkeyconfig.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "network/kxnetranking.h"
#include "network/kxnetsession.h"
#include "network/kxnetsocket.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"
#include "network/kxparentalcontrol.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/scene/kxscenenetwork.h"
#include "network/kxnetfreebattlesync.h"
#include "renderbridge/zorxthread.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxfileloadlistforui.h"
#include "savedata/kxsaveoptions.h"
#include "zokxsystem.h"

namespace {
kxNetManager* g_netManager = nullptr;

constexpr int32_t kDisconnectDialogScene = 95;

// The input owner the battle reads pads as (the menus' owner).
constexpr int32_t kPadInputOwner = 2;
constexpr int32_t kPadSlots = 8;

kxPadFrame g_offlineFrames[kPadSlots];
// Per side, the key-configuration button (0-9, -1 none) of every battle
// button id 1-11 (index 0 unused).
int32_t g_offlineAssignment[2][kxKeyConfigProfile::kSlots];
bool g_offlineAssignmentSet[2] = {false, false};

bool PlayingOnline() { return g_netManager != nullptr && g_netManager->IsOnlinePlay(); }

const kxPadFrame* OfflinePadFrame(int32_t slot) {
  if (slot < 0 || slot >= kPadSlots) return nullptr;
  kxPadFrame& out = g_offlineFrames[slot];
  out = kxPadFrame{};
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return &out;
  if (slot < system->GetPlayerCount()) {
    if (const zokxInputState* pad = system->GetPlayerInputFor(slot, kPadInputOwner)) {
      out.pressed = pad->triggered;
      out.released = pad->released;
      out.held = pad->held;
      out.notHeld = pad->notHeld;
      for (int i = 0; i < 4; ++i) out.analog[i] = pad->axes[i];
    }
  }
  if (slot == 0 || slot == 1) {
    if (const zokxInputState* keys = system->GetKeyboardInput(slot, 0)) {
      // Battle input maps through the battle keys on both sides.
      out.pressed |= MapPadToLogicalPlayer0(slot, keys->triggered);
      out.released |= MapPadToLogicalPlayer0(slot, keys->released);
      out.held |= MapPadToLogicalPlayer0(slot, keys->held);
      out.notHeld |= MapPadToLogicalPlayer0(slot, keys->notHeld);
    }
  }
  return &out;
}
}  // namespace

kxNetManager* kxNetManager::GetInstance() { return g_netManager; }

bool kxNetManager::IsDisconnectDialogOpen() const {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  return scenes != nullptr && scenes->FindSceneLevelFromRoot(kDisconnectDialogScene) >= 0;
}

int32_t kxNetManager::SendGameMessage(const void* data, int32_t length) {
  return messageSocket != nullptr ? messageSocket->Send(data, length, -1) : 0;
}

bool kxNetManager::IsAlone() const { return session != nullptr && session->GetMemberTable().memberCount <= 1; }
void kxNetManager::SetInstance(kxNetManager* manager) { g_netManager = manager; }

const kxPadFrame* kxNetManager::GetPadFrame(int32_t slot) {
  if (g_netManager != nullptr && g_netManager->inputRing != nullptr) {
    if (slot < 0 || slot > 1) return nullptr;
    g_netManager->inputRing->GetPadFrame(&g_netManager->padFrames[slot], slot);
    return &g_netManager->padFrames[slot];
  }
  if (PlayingOnline()) return g_netManager->GetOnlinePadFrame(slot);
  return OfflinePadFrame(slot);
}

uint32_t kxNetManager::GetButtonMask(int32_t side, int32_t buttonId) {
  if (g_netManager != nullptr && g_netManager->inputRing != nullptr) {
    if (side < 0 || side > 1) return 0;
    uint32_t mask = 0;
    for (int i = 0; i < 10; ++i)
      if (g_netManager->buttonMaps[side][i] == buttonId) mask |= KeyConfigButtonMask(i);
    return mask;
  }
  if (PlayingOnline()) return g_netManager->GetOnlineButtonMask(side, buttonId);
  if (side < 0 || side > 1 || buttonId < 1 || buttonId >= kxKeyConfigProfile::kSlots) return 0;
  const int32_t button =
      g_offlineAssignmentSet[side] ? g_offlineAssignment[side][buttonId] : KeyConfigDefaultButton(buttonId);
  return KeyConfigButtonMask(button);
}

int32_t kxNetManager::GetLocalPadIndex(int32_t side) {
  if (PlayingOnline()) return g_netManager->GetOnlineLocalPadIndex(side);
  return side;
}

void kxNetManager::SetOfflineKeyProfile(int32_t side, const kxKeyConfigProfile* profile) {
  if (side < 0 || side > 1) return;
  g_offlineAssignmentSet[side] = profile != nullptr;
  if (profile != nullptr) std::memcpy(g_offlineAssignment[side], profile->assignment, sizeof g_offlineAssignment[side]);
}

kxNetManager::~kxNetManager() {
  BindMessageSocket(nullptr);
  DestroyInputRing();
  DestroyMatchInfo();
  ReleaseRecordTables();
  ReleaseUiFiles();
}

void kxNetManager::CreateInputRing() {
  DestroyInputRing();
  inputRing = new kxNetInputRing();
  inputRing->players = 2;
  inputRing->Reset();
}

void kxNetManager::DestroyInputRing() {
  // The input synchronisation borrows the ring; it stops reading it here.
  if (inputRing != nullptr) {
    if (kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync()) sync->SetRing(nullptr);
  }
  delete inputRing;
  inputRing = nullptr;
}

void kxNetManager::SetButtonMap(int32_t slot, const uint8_t* map) {
  if (slot < 0 || slot > 1 || map == nullptr) return;
  std::memcpy(buttonMaps[slot], map, sizeof buttonMaps[slot]);
}

void kxNetManager::UpdateLatency(int32_t milliseconds) {
  maxLatency = latestLatency > milliseconds ? latestLatency : milliseconds;
  averageLatency = static_cast<int32_t>((static_cast<int64_t>(milliseconds) + latestLatency) / 2);
  latestLatency = milliseconds;
}

void kxNetManager::ResetLatency() {
  latestLatency = 0;
  averageLatency = 0;
  maxLatency = 0;
}

kxNetMatchInfo* kxNetManager::CreateMatchInfo() {
  if (matchInfo == nullptr) matchInfo = new kxNetMatchInfo();
  matchInfo->outcome = 0;
  matchInfo->returnCode = 0;
  matchInfo->cleared = 0;
  return matchInfo;
}

void kxNetManager::DestroyMatchInfo() {
  delete matchInfo;
  matchInfo = nullptr;
}

bool kxNetManager::SetReturnCode(int32_t code) {
  if (matchInfo == nullptr || code < 0 || code > 7) return false;
  matchInfo->returnCode = code;
  return true;
}

void kxNetManager::ClearReturnCode() {
  if (matchInfo != nullptr) matchInfo->returnCode = 0;
}

const char* kxNetManager::GetErrorTextId(int32_t code, int32_t variant) {
  static const char* const kTexts[18] = {
      "",
      "networkmode_048",
      "networkmode_073",
      "networkmode_136",
      "",
      "",
      "networkmode_139",
      "networkmode_073",
      "networkmode_155",
      "networkmode_154",
      "networkmode_118",
      "networkmode_047",
      "networkmode_118",
      "networkmode_048",
      "networkmode_048",
      "networkmode_114",
      "networkmode_048",
      "networkmode_305",
  };
  if (code < 0 || code > 17) return nullptr;
  if (code == 15 && variant == 1) return "networkmode_510";
  return kTexts[code];
}

void kxNetManager::BindMessageSocket(kxNetTCPSocket* socket) {
  messageSocket = socket;
  if (socket != nullptr && receiveCtrl == nullptr) {
    receiveCtrl = new kxNetTCPReceiveCtrl();
    receiveCtrl->Start(socket);
    receiveCtrl->RegisterHandler(kNetMessagePlayerRecord, this, &kxNetManager::OnPlayerRecordMessage,
                                 8 + sizeof(kxNetPlayerRecord));
    receiveCtrl->RegisterHandler(kNetMessageResult, this, &kxNetManager::OnResultMessage, 12);
  } else if (socket == nullptr && receiveCtrl != nullptr) {
    receiveCtrl->RemoveHandler(kNetMessagePlayerRecord);
    delete receiveCtrl;
    receiveCtrl = nullptr;
  }
}

void kxNetManager::OnResultMessage(const kxNetPacketHeader* /*header*/, const void* message, uint32_t size) {
  if (message == nullptr || size != 12) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(message);
  reportedResult =
      static_cast<int32_t>(bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<uint32_t>(bytes[11]) << 24);
}

int32_t kxNetGetMatchKind(const kxNetSession* session) {
  if (session == nullptr) return -1;
  return session->GetMemberTable().attributes[8].value;
}

void kxNetSetDuelReturnType(int32_t value) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  kxGameProperty* property = shared != nullptr ? shared->Find("DuelReturnType") : nullptr;
  if (int32_t* stored = property != nullptr ? property->Get<int32_t>() : nullptr) *stored = value;
}

void kxNetManager::StorePlayerRecord(const kxNetPlayerRecord& record) {
  for (kxNetPlayerRecord& entry : playerRecords) {
    if (entry.userId.Get() == record.userId.Get()) {
      entry = record;
      return;
    }
  }
  playerRecords.push_back(record);
}

void kxNetManager::AddPlayerRecord(const kxNetPlayerRecord& record) {
  for (const kxNetPlayerRecord& entry : playerRecords)
    if (entry.userId.Get() == record.userId.Get()) return;
  playerRecords.push_back(record);
}

void kxNetManager::RemovePlayerRecord(uint64_t userId) {
  for (auto it = playerRecords.begin(); it != playerRecords.end(); ++it) {
    if (it->userId.Get() == userId) {
      playerRecords.erase(it);
      return;
    }
  }
}

kxNetPlayerRecord* kxNetManager::FindOwnRecord() {
  const uint64_t own = kxNetLocalUserId();
  for (kxNetPlayerRecord& entry : playerRecords)
    if (entry.userId.Get() == own) return &entry;
  return nullptr;
}

kxNetPlayerRecord* kxNetManager::FindHostRecord() {
  for (kxNetPlayerRecord& entry : playerRecords)
    if (entry.host != 0) return &entry;
  return nullptr;
}

kxNetPlayerRecord* kxNetManager::FindGuestRecord() {
  for (kxNetPlayerRecord& entry : playerRecords)
    if (entry.host == 0) return &entry;
  return nullptr;
}

kxNetPlayerRecord* kxNetManager::FindMemberRecord(int32_t memberIndex) {
  if (session == nullptr || memberIndex < 0 || memberIndex >= kxNetSessionInfo::kMaxMembers) return nullptr;
  const kxNetSessionInfo& table = session->GetMemberTable();
  if (memberIndex >= table.memberCount) return nullptr;
  const uint64_t id = table.members[memberIndex].userId;
  for (kxNetPlayerRecord& entry : playerRecords)
    if (entry.userId.Get() == id) return &entry;
  return nullptr;
}

void kxNetManager::SendPlayerRecord() {
  kxNetPlayerRecord record;
  record.userId.Set(kxNetLocalUserId());
  if (session != nullptr) {
    if (const kxNetSessionMember* local = session->GetLocalMember())
      record.memberNumber = static_cast<uint32_t>(local->memberNumber);
    record.host = session->IsHost() ? 1u : 0u;
  }
  record.profile = localProfile;
  record.counters = localCounters;
  std::memcpy(record.buttonMap, localButtonMap, sizeof record.buttonMap);
  StorePlayerRecord(record);
  uint8_t message[8 + sizeof(kxNetPlayerRecord)] = {};
  const kxNetGameMessageHeader header{sizeof message, kNetMessagePlayerRecord, 0};
  std::memcpy(message, &header, sizeof header);
  std::memcpy(message + 8, &record, sizeof record);
  if (messageSocket != nullptr) messageSocket->Send(message, sizeof message, 0);
}

void kxNetManager::SendValue(uint32_t value) {
  uint8_t message[12] = {};
  const kxNetGameMessageHeader header{sizeof message, kNetMessageResult, 0};
  std::memcpy(message, &header, sizeof header);
  for (int i = 0; i < 4; ++i) message[8 + i] = static_cast<uint8_t>(value >> (8 * i));
  if (messageSocket != nullptr) messageSocket->Send(message, sizeof message, 0);
}

void kxNetManager::OnPlayerRecordMessage(const kxNetPacketHeader* header, const void* message, uint32_t size) {
  if (message == nullptr || size != 8 + sizeof(kxNetPlayerRecord)) return;
  // The sender's profile and counters are brought within their formats'
  // ranges before anything stores or shows them.
  kxNetPlayerRecord record;
  kxNetReadPlayerRecord(static_cast<const uint8_t*>(message) + 8, sizeof record, &record);
  // A record speaks only for its sender: one naming another user (the local
  // one included) would replace that user's record and could move the host
  // flag that FindHostRecord answers by.
  const uint64_t sender = header != nullptr ? header->sender : 0;
  if (sender == 0 || record.userId.Get() != sender || sender == kxNetLocalUserId()) {
    ++refusedRecords_;
    return;
  }
  bool senderOwnsLobby = false;
  if (session != nullptr) {
    const kxNetSessionInfo& table = session->GetMemberTable();
    senderOwnsLobby = table.owner.Get() == sender;
  }
  record.host = senderOwnsLobby ? 1u : 0u;
  StorePlayerRecord(record);
  if (session != nullptr && session->IsHost()) SendPlayerRecord();
}

void kxNetManager::ApplyOnlinePadDevices() {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr || localSide < 0 || localSide > 1) return;
  savedDevice = system->GetPlayerDevice(0);
  system->ClearPlayerDevice(1 - localSide);
  system->SetPlayerDevice(localSide, savedDevice);
}

void kxNetManager::RestorePadDevices() {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr || savedDevice == -1) return;
  if (localSide >= 0 && localSide <= 1 && system->GetPlayerDevice(localSide) != -1)
    system->ClearPlayerDevice(localSide);
  system->SetPlayerDevice(0, savedDevice);
  savedDevice = -1;
}

kxNetManager* kxNetManager::Create() {
  if (g_netManager == nullptr) {
    g_netManager = new kxNetManager();
    // The leaderboards are looked up once, from the start.
    g_netManager->rankingManager = kxNetCreateRankingManager();
  }
  return g_netManager;
}

void kxNetManager::CloseSession() {
  if (messageSocket != nullptr) messageSocket->CloseAll();
  BindMessageSocket(nullptr);
  delete session;
  session = nullptr;
}

void kxNetManager::CreateSession() {
  CloseSession();
  session = new kxNetSession();
}

void kxNetManager::ReleaseMatchResources() {
  localSide = -1;
  DestroyMatchInfo();
  DestroyResultTable();
  ReleaseUiFiles();
}

void kxNetManager::LoadUiFiles() {
  if (uiFiles == nullptr) uiFiles = kxNew<kxFileLoadListForUi>();
  for (const char* path : kUiFilePaths) uiFiles->AddFile(path);
}

bool kxNetManager::AreUiFilesLoaded() const { return uiFiles == nullptr || uiFiles->IsLoaded() != 0; }

void kxNetManager::ReleaseUiFiles() {
  if (uiFiles == nullptr) return;
  uiFiles->ReleaseAll();
  // The list goes only once no load can still report to it.
  while (!zokxTgbinDocManager::Get().AreLoadsFinished()) zorxSleep(2);
  kxDelete(uiFiles);
  uiFiles = nullptr;
}

void kxNetManager::ResetServicesIfRequested() {
  if (serviceResetRequested == 0) return;
  kxFramework& fw = kxFramework::Get();
  // Online play has to log on again before it is next used; until then the
  // connection is no longer watched.
  if (fw.netStartup != nullptr) fw.netStartup->Start();
  if (fw.onlineCheck != nullptr) fw.onlineCheck->Stop();
  if (kxParentalControl* control = fw.parentalControl) *control = kxParentalControl{};
  serviceResetRequested = 0;
}

void kxNetManager::BuildBattleRecord(kxNetBattleRecord* out) const {
  if (out == nullptr) return;
  *out = kxNetBattleRecord{};
  out->version = 1;
  out->penaltyLevel = battleRecord.penaltyLevel;
  out->penaltyPending = battleRecord.penaltyPending;
  kxNetBuildCounters(&out->counters, 0);
  out->battlePoints = kxNetGetSavedPoints();
}

void kxNetManager::ApplyBattleRecord(const kxNetBattleRecord& record) {
  recordSyncState = 0;
  recordValid = 1;
  battleRecord = record;
  SaveBattleRecord();
  kxNetSetMatchStartPoints(record.battlePoints);
  kxNetSetMatchStartFromCounters(record.counters);
  SetRankingMode(1);
  SetRankingScore(static_cast<int32_t>(record.battlePoints));
}

void kxNetManager::SaveBattleRecord() {
  kxNetSetPoints(battleRecord.battlePoints, 0);
  kxNetSaveCounters(battleRecord.counters);
}

void kxNetManager::SaveBattleRecordIfRequested() {
  if (recordSyncState == 0 && recordValid == 1 && saveRequested == 1) SaveBattleRecord();
  saveRequested = 0;
}
