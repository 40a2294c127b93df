#pragma once
// The character exchange of an online duel: while the character select
// screen runs, both machines trade game message 18 until each has the
// other's decided selection.
//   step 0: once the screen is at its synchronisation step, phase 1 goes out
//   step 1: phase 1 again every frame until the peer's phase 1 (or its
//           decided record) arrives; then the screen's selection opens
//   step 2: once the local player has decided, the local record goes out
//           with phase 3
//   step 3: waits until the peer's decided record has been applied
//   step 4: done; the screen leaves by itself
// The peer's decided record is applied to the other side as soon as it
// arrives (steps 1-3). A peer that stays silent for 40 seconds, leaves the
// session or sends a selection this machine cannot load ends the selection
// in the disconnection scene.

#include <cstdint>

#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxnetselectcharrecord.h"

class kxNetManager;
class kxNetSession;
class kxTask;
class kxUiBattleSelectChar;
struct kxNetPacketHeader;

// What the exchange asks of the character select screen.
class kxNetCharaSelectScreen {
 public:
  virtual ~kxNetCharaSelectScreen() = default;
  virtual bool IsReady() const = 0;
  // Opens the selection and restarts its countdown.
  virtual void StartExchange() = 0;
  virtual bool IsDecided(int32_t side) const = 0;
  virtual void FillLocal(int32_t side, kxNetSelectCharaRecord* record) = 0;
  virtual void ApplyPeer(int32_t side, const kxNetSelectCharaRecord& record) = 0;
  // No more input; windows closed.
  virtual void Stop() = 0;
};

class kxNetBattleSelectChar : public kxBattleSelectExchange {
 public:
  static constexpr int32_t kDisconnectScene = 54;
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kTaskPriority = 28;
  static constexpr uint32_t kTaskMask = 0xfffdfff4u;

  kxNetBattleSelectChar() = default;
  ~kxNetBattleSelectChar() override;
  kxNetBattleSelectChar(const kxNetBattleSelectChar&) = delete;
  kxNetBattleSelectChar& operator=(const kxNetBattleSelectChar&) = delete;

  // Binds to the network manager's session; without one the object stays
  // inert (no task, no receiver).
  void Start(kxUiBattleSelectChar* screen);
  // The same over any screen (null: no screen, an empty selection).
  void StartWith(kxNetCharaSelectScreen* screen);
  // The host's call every frame: true while stopped; the frame after the
  // stop the selection ends with "leave at once".
  bool Step() override { return Poll(); }
  bool Poll();
  // The task's frame.
  void TaskStep();
  void OnMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);

  // Whether a selection can be built into a duel on this machine: a
  // character with a code and, when named, a support character with a
  // parameter row.
  static bool IsLoadable(const kxNetSelectCharaRecord& record);

  int32_t GetStep() const { return step_; }
  bool IsStopped() const { return stopped_; }
  bool IsPeerApplied() const { return peerApplied_ != 0; }
  int32_t GetLocalSide() const { return localSide_; }
  const kxNetSelectCharaRecord& GetPeerRecord() const { return peer_; }
  kxTask* GetTask() const { return task_; }

 private:
  void Send(const kxNetSelectCharaRecord& record);
  void Stop();
  void LosePeer();

  int32_t step_ = 0;
  kxNetManager* net_ = nullptr;
  kxNetSession* session_ = nullptr;
  kxNetSelectCharaRecord peer_;
  int32_t peerApplied_ = 0;
  int32_t counter_ = 0;
  int32_t localSide_ = 0;
  kxTask* task_ = nullptr;
  kxNetCharaSelectScreen* screen_ = nullptr;
  kxNetCharaSelectScreen* ownedScreen_ = nullptr;
  bool registered_ = false;
  bool stopped_ = false;
};

// The exchange makers scene 21 and scene 22 call online.
kxBattleSelectExchange* kxMakeNetCharaExchange(kxUiBattleSelectChar* screen);
