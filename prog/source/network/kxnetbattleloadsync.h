#pragma once
// The start-of-battle hand-shake of an online duel. The battle loading makes
// one, calls Begin once and Step every frame until the state is 3 (ready).
// Both machines send game message 21 {latency ms, seed (0 from the guest)}
// every frame until the other's arrives; then each sends its player record,
// moves its pad to its side, starts the input synchronisation and seeds the
// battle's generators with the host's seed. No answer within frame rate x 30
// frames gives end code 1; a peer that leaves gives 6; both lead to the
// disconnection scene. Offline (no session, or the training modes 3 and 10)
// it is ready at the first step.

#include <cstdint>

class kxNetSession;
struct kxNetPacketHeader;

class kxNetBattleLoadSync {
 public:
  static constexpr int32_t kWaitPeer = 0;
  static constexpr int32_t kStart = 1;
  static constexpr int32_t kWaitStart = 2;
  static constexpr int32_t kReady = 3;
  static constexpr int32_t kBattleMenuScene = 52;
  static constexpr int32_t kDisconnectScene = 54;
  static constexpr uint32_t kFadeOutTime = 1500;

  // Seeds the battle's random generators (the engine's and every
  // character's); the battle core installs it.
  using BattleSeeder = void (*)(uint32_t seed);
  static void SetBattleSeeder(BattleSeeder seeder);

  kxNetBattleLoadSync();
  ~kxNetBattleLoadSync();
  kxNetBattleLoadSync(const kxNetBattleLoadSync&) = delete;
  kxNetBattleLoadSync& operator=(const kxNetBattleLoadSync&) = delete;

  // False when there is nothing to hand-shake (ready at the first step).
  bool Begin();
  void Step();
  int32_t GetState() const { return state_; }
  bool IsReady() const { return state_ == kReady; }

  // The peer's message 21: the peer is ready; unless the session has
  // recorded an error, the guest takes the host's seed and the battle
  // latency becomes the larger of both sides' (the peer's clamped to
  // 0-60,000 ms), both handed to the input synchronisation.
  void OnBattleStartMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);
  static int32_t ClampPeerLatency(uint32_t milliseconds);
  // 0 the host, 1 the guest, -1 not a versus session.
  void SetStartSide(int32_t side) { startSide_ = side; }
  int32_t GetStartSide() const { return startSide_; }
  bool IsPeerReady() const { return peerReady_ != 0; }
  uint32_t GetSeed() const { return seed_; }
  int32_t GetFramesLeft() const { return framesLeft_; }
  // Messages 21 this object has sent.
  int32_t GetSentCount() const { return sent_; }

 private:
  void Enter(int32_t state);
  void Update(int32_t state);
  void SendStartMessage();
  void EndWithCode(int32_t code);
  int32_t FrameRateTimes30() const;
  int32_t MatchKind() const;

  int32_t state_ = -1;
  int32_t pending_ = -1;
  int32_t previous_ = -1;
  kxNetSession* session_ = nullptr;
  int32_t framesLeft_ = 0;
  int32_t startSide_ = -1;
  int32_t started_ = 0;
  uint32_t seed_ = 0;
  int32_t peerReady_ = 0;
  int32_t registered_ = 0;
  int32_t sent_ = 0;
  // The latency the messages tell the peer: fixed by the first (-1 before).
  int32_t toldLatency_ = -1;
};
