#pragma once
// The online battle's hold on the battle scenes. While an online duel runs,
// the four round sub-scenes ask kxNetBattleCheckFrame at the start of their
// frame: the control holds them until its task has run for the frame (a
// frame blocked by the input wait leaves it unrun), and once the network
// manager reports an end code it sends the battle to the disconnection
// scene. Offline there is no control and nothing holds.

#include <cstdint>

class kxNetSession;
class kxNetFreeBattleSync;
class kxTask;

class kxNetBattleSceneCtrl {
 public:
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kDisconnectScene = 54;
  static constexpr int32_t kTaskPriority = 52;
  static constexpr uint32_t kTaskMask = 0xFFFDFFFDu;

  kxNetBattleSceneCtrl() = default;
  virtual ~kxNetBattleSceneCtrl();
  kxNetBattleSceneCtrl(const kxNetBattleSceneCtrl&) = delete;
  kxNetBattleSceneCtrl& operator=(const kxNetBattleSceneCtrl&) = delete;

  // Made when an online duel's battle scene begins (none otherwise, and
  // none while one lives); the object, or null. While its frame task lives
  // the battle scene keeps the pause task from reading pads.
  static kxNetBattleSceneCtrl* Create(bool onlineDuel);
  static void Destroy();
  static kxNetBattleSceneCtrl* GetInstance();
  // Installs a made control (tests and the online root; null removes it,
  // the caller keeps ownership).
  static void SetInstance(kxNetBattleSceneCtrl* ctrl);
  // The input synchronisation of the online battle (owned by the online
  // root scene); its end state ends the battle.
  static void SetBattleSync(kxNetFreeBattleSync* sync);

  // The round sub-scenes hold this frame (kxNetBattleCheckFrame).
  static bool IsHolding();
  // Kept for the scenes' return to the top; the control needs no permit.
  static void PermitStep() {}

  // Takes the manager's session; leaving at once when an end code is set,
  // else the frame task is made.
  void Start();
  // Leaving: back to the battle scene; a nonzero end state of the input
  // synchronisation stops it and gives end code 6; a positive end code
  // sends the battle to the disconnection scene.
  void Check();
  void OnTask() { frameReady = 1; }

  int32_t leaving = 0;
  kxNetSession* session = nullptr;
  int32_t frameReady = 1;
  kxTask* task = nullptr;
};

// 1: the caller skips its frame's work; 0: it goes on.
int32_t kxNetBattleCheckFrame();
