#pragma once
// What the online root scene owns of an online battle: the input
// synchronisation and its two companions, the state hash (the observer that
// writes the check word of every local input) and the desync flags (the
// checker told when the peers' check words differ). The battle loading makes
// them through CreateBattleSync when an online battle is set up; the scene's
// own flow (menus, network step) is not built here, so the three live in the
// process until DestroyBattleSync or the next CreateBattleSync. The same
// holds for the choice exchange the battle end makes.

class kxNetFreeBattleSync;
class kxNetBattleStateHash;
class kxNetDesyncFlags;
class kxNetChoiceSync;
class kxNetSession;

class kxSceneNetwork {
 public:
  static constexpr int kEndMessageType = 1336;
  // For the manager's session: a fresh input ring, a new synchronisation on
  // the session's member table and message socket (its datagram socket
  // opened, its end message registered with the receive control), new
  // desync flags and a new state hash. The previous ones are deleted.
  // Nothing without a manager or a session.
  static void CreateBattleSync();
  static void DestroyBattleSync();
  static kxNetFreeBattleSync* GetBattleSync();
  static kxNetBattleStateHash* GetStateHash();
  static kxNetDesyncFlags* GetDesyncFlags();

  // The post-battle choice exchange: a new one for the session (silent, all
  // flags 0) replaces the previous; the caller registers it for message 17.
  static kxNetChoiceSync* CreateChoiceSync(kxNetSession* session);
  static void DeleteChoiceSync();
  static kxNetChoiceSync* GetChoiceSync();
};
