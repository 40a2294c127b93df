#pragma once
// The ranked-match setting (scene 23): no select screens; each player
// fights with the ranked-match preset of the save data. The local side of
// the duel setting is built from the preset, both machines trade it in a
// seven-step hand-shake over game messages 18 and 19, the peer's side is
// filled from its message (a colour that clashes with the local side's is
// changed), both fight on side 0's stage, then the battle loading opens.
//   state 0 local setting, 1 one-frame wait, 2 hand-shake, 3 battle
// Hand-shake steps (each message repeats the sender's step):
//   0 -> 1 at once; 1 -> 2 on the peer's step 1 or 2; 2 -> 3 on the peer's
//   step 2 or its stage step 3; 3 -> 4 on the peer's stage step 3 or 4;
//   4 -> 5 on the peer's stage step 4; 5 -> 6 once the message window is
//   ready.

#include <cstdint>

#include "battleselect/kxnetselectcharrecord.h"
#include "kxstatetablescene.h"

class kxNetManager;
class kxNetSession;
struct kxNetPacketHeader;

class kxSceneBattleSettingRankMatch : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 23;
  static constexpr int32_t kLoadingScene = 13;
  static constexpr int32_t kDisconnectScene = 54;

  enum State : int32_t { kStateBuild = 0, kStateWait = 1, kStateHandshake = 2, kStateBattle = 3 };

  kxSceneBattleSettingRankMatch();
  ~kxSceneBattleSettingRankMatch() override;

  void Begin(const char* previousName) override;
  void End() override;

  void OnCharaMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);
  void OnStageMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);

  int32_t GetLocalSide() const { return localSide_; }
  int32_t GetStep() const { return step_; }
  bool IsStopped() const { return stopped_; }
  const kxNetSelectCharaRecord& GetLocalRecord() const { return local_; }
  const kxNetSelectStageRecord& GetLocalStage() const { return localStage_; }

 private:
  static void StateBuild(kxStateTableScene* scene, int32_t phase);
  static void StateWait(kxStateTableScene* scene, int32_t phase);
  static void StateHandshake(kxStateTableScene* scene, int32_t phase);
  static void StateBattle(kxStateTableScene* scene, int32_t phase);

  void BuildLocalSetting();
  // True when the hand-shake stops the state for this frame.
  bool Handshake();
  void SendRecord();
  void SendStage();
  // False when the peer's setting cannot be built here.
  bool ApplyPeerSetting();
  void Tick();
  void LosePeer();

  int32_t localSide_ = 0;
  kxNetSelectCharaRecord local_;
  kxNetSelectCharaRecord peer_;
  kxNetSelectStageRecord localStage_;
  kxNetSelectStageRecord peerStage_;
  kxNetManager* net_ = nullptr;
  kxNetSession* session_ = nullptr;
  int32_t step_ = 0;
  int32_t counter_ = 0;
  bool stopped_ = false;
  bool registered_[2] = {false, false};
  bool loadingOpened_ = false;
};
