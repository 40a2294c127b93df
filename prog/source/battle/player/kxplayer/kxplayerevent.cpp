// The fighter's framework events: control switches, practice settings and
// a few battle notices. Control is switched through events with the duel
// side as argument rather than by direct calls, so that a request one side
// makes during a frame reaches both fighters in the same dispatch and two
// simultaneous requests can be told apart.

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "sound/kxsndsys.h"

namespace {

// A control switch's kind: 1 the just-guard form, 2 the guard-cancel form.
constexpr int32_t kKindJG = 1;
constexpr int32_t kKindGC = 2;
constexpr int32_t kPracticeMode = 3;
constexpr int32_t kBurnSound = 4173;

const char* SwitchName(bool enable, bool request, int32_t kind) {
  static const char* const kNames[2][2][3] = {
      {{"DisableCtrl", "DisableCtrl_JG", "DisableCtrl_GC"},
       {"ReqDisableCtrl", "ReqDisableCtrl_JG", "ReqDisableCtrl_GC"}},
      {{"EnableCtrl", "EnableCtrl_JG", "EnableCtrl_GC"}, {"ReqEnableCtrl", "ReqEnableCtrl_JG", "ReqEnableCtrl_GC"}}};
  const int32_t form = kind == kKindJG ? 1 : kind == kKindGC ? 2 : 0;
  return kNames[enable ? 1 : 0][request ? 1 : 0][form];
}

// The event keys, computed once.
struct EventKeys {
  uint32_t pracSetChanged = kxEventNameHash("PracSetChanged");
  uint32_t enable = kxEventNameHash("EnableCtrl");
  uint32_t enableGC = kxEventNameHash("EnableCtrl_GC");
  uint32_t enableJG = kxEventNameHash("EnableCtrl_JG");
  uint32_t disable = kxEventNameHash("DisableCtrl");
  uint32_t disableGC = kxEventNameHash("DisableCtrl_GC");
  uint32_t disableJG = kxEventNameHash("DisableCtrl_JG");
  uint32_t reqDisableGC = kxEventNameHash("ReqDisableCtrl_GC");
  uint32_t reqDisableJG = kxEventNameHash("ReqDisableCtrl_JG");
  uint32_t reqPasOnJGEnemy = kxEventNameHash("ReqPASOnJGEnemy");
  uint32_t beginTimeStopped = kxEventNameHash("BeginTimeStopped");
  uint32_t beginTimeSkipped = kxEventNameHash("BeginTimeSkipped");
  uint32_t burned = kxEventNameHash("BurnedByAirFriction");
  uint32_t startZovidad = kxEventNameHash("StartGimmickZovidad");
  uint32_t endZovidad = kxEventNameHash("EndGimmickZovidad");
  uint32_t pauseOn = kxEventNameHash("PauseOn");
};

const EventKeys& Keys() {
  static const EventKeys keys;
  return keys;
}

kxEventManager* Events() { return kxFramework::Get().eventManager; }

// Whether an event of that key with `side` as its first argument is queued.
bool IsQueued(uint32_t key, int32_t side) {
  kxEventManager* events = Events();
  if (events == nullptr) return false;
  zokxVector<kxEventRecord>* pending = events->GetPendingEvents();
  if (pending == nullptr) return false;
  bool found = false;
  for (const kxEventRecord& r : *pending)
    if (r.nameHash == key && r.argCount > 0 && static_cast<int32_t>(r.args[0].value) == side) found = true;
  kxDelete(pending);
  return found;
}

}  // namespace

// ---- Ready state ----

void kxPlayer::EnterReadyState() {
  if (m_isCtrlEnabled != 0) return;
  m_isCtrlEnabled = 1;
  RestoreDamageShapes();
}

void kxPlayer::LeaveReadyState() {
  if (m_isCtrlEnabled != 1) return;
  m_isCtrlEnabled = 0;
  HideDamageShapes(1);
}

// ---- Posting ----

void kxPlayer::PostEnableCtrl(int32_t kind) { kxPostEventTo(SwitchName(true, false, kind), 0, m_side); }

void kxPlayer::PostDisableCtrl(int32_t kind) { kxPostEventTo(SwitchName(false, false, kind), 0, m_side); }

void kxPlayer::RequestEnableCtrl(int32_t kind) {
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  kxPostEventTo(SwitchName(true, true, kind), 0, m_side);
  opponent->PostEnableCtrl(kind);
}

int32_t kxPlayer::RequestDisableCtrl(int32_t kind) {
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 0;
  kxPostEventTo(SwitchName(false, true, kind), 0, m_side);
  opponent->PostDisableCtrl(kind);
  return 1;
}

// ---- Receiving ----

void kxPlayer::RegisterEventListener() {
  kxEventManager* events = Events();
  if (events == nullptr || m_eventListenerRegistered != 0) return;
  events->AddListener(this, &kxPlayer::OnEventListener);
  m_eventListenerRegistered = 1;
}

void kxPlayer::UnregisterEventListener() {
  if (m_eventListenerRegistered == 0) return;
  if (kxEventManager* events = Events()) events->RemoveListener(this);
  m_eventListenerRegistered = 0;
}

void kxPlayer::OnEventListener(void* listener, const kxEventRecord* record) {
  if (listener != nullptr && record != nullptr) static_cast<kxPlayer*>(listener)->OnEvent(record);
}

void kxPlayer::OnEvent(const kxEventRecord* event) {
  if (event == nullptr) return;
  const EventKeys& k = Keys();
  const uint32_t key = event->nameHash;
  const bool ownSide = event->argCount > 0 && static_cast<int32_t>(event->args[0].value) == m_side;
  // A sub-character follows its side's guard-cancel switches while its
  // side's support character is on the stage.
  auto supportActive = [this]() {
    if (!IsSubCharacter()) return false;
    const kxSupportChara* support = kxGame::GetDuelSupportChara(m_side);
    return support != nullptr && support->IsActive();
  };
  if (key == k.pracSetChanged) {
    ApplyPracticeSettings();
  } else if (key == k.enable) {
    if (ownSide) EnterReadyState();
  } else if (key == k.enableGC) {
    if (ownSide || supportActive()) EnterReadyState();
  } else if (key == k.enableJG) {
    if ((ownSide || supportActive()) && m_ctrlDisabledByJG != 0) {
      m_ctrlDisabledByJG = 0;
      RestoreDamageShapes();
    }
  } else if (key == k.disable) {
    if (ownSide) LeaveReadyState();
  } else if (key == k.disableGC) {
    // A side that asked to disable its opponent in this frame keeps its own
    // control against the same request of the other side.
    if ((ownSide && !IsQueued(k.reqDisableGC, m_side)) || supportActive()) LeaveReadyState();
  } else if (key == k.disableJG) {
    if (((ownSide && !IsQueued(k.reqDisableJG, m_side)) || supportActive()) && m_ctrlDisabledByJG == 0) {
      m_ctrlDisabledByJG = 1;
      HideDamageShapes(1);
    }
  } else if (key == k.reqPasOnJGEnemy) {
    if (ownSide) NotifyMotionEvent(28, 0);
  } else if (key == k.beginTimeStopped) {
    if (ownSide) NotifyMotionEvent(22, 0);
  } else if (key == k.beginTimeSkipped) {
    if (ownSide) NotifyMotionEvent(23, 0);
  } else if (key == k.burned) {
    if (ownSide) {
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(kBurnSound, GetPositionRef());
    }
  } else if (key == k.startZovidad) {
    m_gimmickZovidad = 1;
  } else if (key == k.endZovidad) {
    m_gimmickZovidad = 0;
  } else if (key == k.pauseOn) {
    StopInputRecordPlay();
  }
}

// ---- Practice ----

void kxPlayer::ApplyPracticeSettings() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || duel->GetDuelParam().GetMode() != kPracticeMode) return;
  const kxDuelPracticeSettings& practice = duel->GetDuelParam().practice;
  ReapplyCpuSettings();
  if (GetMaster() == nullptr && m_health != nullptr) {
    for (int32_t id : {36, 37, 38, 39}) {
      m_health->Remove(id);
      m_health->RemovePending(id);
    }
    auto start = [this](int32_t id, float a, float b, float c) {
      kxHealthRequest request;
      const float args[5] = {a, b, c, 0.0f, 0.0f};
      request.Fill(id, args);
      m_health->Add(request);
    };
    start(39, 45.0f, 30.0f, static_cast<float>(practice.GetLifePercent(m_side)));
    switch (practice.statusOption) {
      case 1: start(38, 5.0f, 0.0f, 0.0f); break;
      case 2: start(36, 1.0f, 0.0f, 0.0f); break;
      case 3: start(37, 0.0f, 0.0f, 0.0f); break;
      default: break;
    }
  }
  m_practiceApplied = 1;
}
