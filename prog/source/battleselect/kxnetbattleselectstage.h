#pragma once
// The stage exchange of an online duel, over game message 19: the lobby
// owner's stage is fought on.
//   step 0: once the screen waits for the peer, phase 1 goes out
//   step 1: phase 1 again every frame until the peer is in its selection
//           (phase 1 or 3); then the screen's selection opens
//   step 2: the lobby owner sends its decided stage (phase 3) and is done;
//           the other machine moves to step 3 and sends no choice
//   step 3: (not the owner) its phase-1 record again every frame until the
//           owner's decided stage arrives and is shown as decided
//   step 4: done
// A silent peer (40 seconds), a lost session or a stage row the screen
// does not have ends the selection in the disconnection scene.

#include <cstdint>

#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxnetselectcharrecord.h"

class kxNetManager;
class kxNetSession;
class kxTask;
class kxUiBattleSelectStage;
struct kxNetPacketHeader;

// What the exchange asks of the stage select screen.
class kxNetStageSelectScreen {
 public:
  virtual ~kxNetStageSelectScreen() = default;
  virtual bool IsReady() const = 0;
  virtual void StartExchange() = 0;
  virtual bool IsDecided() const = 0;
  // {0, stage choice, switch}.
  virtual void GetChoice(uint8_t (&record)[3]) const = 0;
  // False when the screen has no such stage row (nothing applied).
  virtual bool ApplyPeer(const uint8_t (&record)[3]) = 0;
  virtual void Stop() = 0;
};

class kxNetBattleSelectStage : public kxBattleSelectExchange {
 public:
  static constexpr int32_t kDisconnectScene = 54;
  static constexpr int32_t kCtrlPriority = 28;
  static constexpr int32_t kDrawPriority = 115;
  static constexpr uint32_t kTaskMask = 0xfffdfff4u;

  kxNetBattleSelectStage() = default;
  ~kxNetBattleSelectStage() override;
  kxNetBattleSelectStage(const kxNetBattleSelectStage&) = delete;
  kxNetBattleSelectStage& operator=(const kxNetBattleSelectStage&) = delete;

  void Start(kxUiBattleSelectStage* screen);
  void StartWith(kxNetStageSelectScreen* screen);
  bool Step() override { return Poll(); }
  bool Poll();
  void TaskStep();
  void OnMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);

  int32_t GetStep() const { return step_; }
  bool IsStopped() const { return stopped_; }
  const kxNetSelectStageRecord& GetPeerRecord() const { return peer_; }
  kxTask* GetCtrlTask() const { return ctrlTask_; }
  kxTask* GetDrawTask() const { return drawTask_; }

 private:
  void Send(uint8_t phase, uint8_t choice, uint8_t gimmick);
  void Stop();
  void LosePeer();

  int32_t step_ = 0;
  kxNetManager* net_ = nullptr;
  kxNetSession* session_ = nullptr;
  kxNetSelectStageRecord peer_;
  int32_t counter_ = 0;
  kxNetStageSelectScreen* screen_ = nullptr;
  kxNetStageSelectScreen* ownedScreen_ = nullptr;
  kxTask* ctrlTask_ = nullptr;
  kxTask* drawTask_ = nullptr;
  bool registered_ = false;
  bool stopped_ = false;
};

kxBattleSelectExchange* kxMakeNetStageExchange(kxUiBattleSelectStage* screen);
