#pragma once
// The Stand style: the fighters with a Stand, a second character that comes
// out beside them and fights with them. The style owns the words the Stand
// reads of its owner, summons and dismisses the Stand, runs stand rush, and
// drives the Stand's frame steps from inside its own: the Stand registers no
// task of its own. The computer opponent reads whether the Stand is out and
// the distance to the enemy measured from the Stands.
//
// The fighter class that has a Stand constructs its Stand subclass and hands
// it over with SetStandCharacter before set-up; the style sets the Stand up
// after its own set-up and builds its hit shapes after its own tasks. The
// Stand object belongs to the fighter class that made it; whichever of the
// two goes first lets go of the other (the Stand's body and guard-point
// shapes are components of the owner, so the owner clears them first).

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxCharacter_Stand;

class kxPlayer_StandStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_StandStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_StandStyle() = default;
  // Destroys the Stand's hit shapes and lets the Stand go.
  ~kxPlayer_StandStyle() override;

  kxPlayer* GetStand() const override { return stand; }
  // The Stand handed over with SetStandCharacter (null for none, or while
  // `stand` is some other character).
  kxCharacter_Stand* GetStandCharacter() const { return standCharacter_; }
  // Hands over the Stand and the character id it is set up with.
  void SetStandCharacter(kxCharacter_Stand* value, int32_t charaId);
  // The Stand is going: the style lets go of it.
  void ForgetStand(const kxCharacter_Stand* value);
  // The Stand exists and is out.
  bool IsStandOn() const { return stand != nullptr && standOut != 0; }
  // The Stand exists, is active and is out.
  bool IsStandOut() const;
  bool IsStandRush() const { return standRush != 0; }
  bool IsBodyHitSeparate() const { return bodyHitSeparate != 0; }
  // While the Stand is out and stand rush is not running, a base animation
  // id becomes its Stand-out variant; 1 when the id changed. Otherwise the
  // out id is the in id and the answer is 0.
  int32_t MapStandAnimation(int32_t* outId, int32_t inId) const;

  // ---- Summoning. Stand on and off go through the Stand's "In" and "Out"
  // states; the immediate forms show or hide it at once; the show and hide
  // of the Stand's motion events set the out word and show or hide it.
  void StandOn();
  void StandOff();
  void StandOnNow(int32_t effect);
  void StandOffNow(int32_t effect);
  void StandShow(int32_t effect);
  void StandHide(int32_t effect);
  // Forwarded to the Stand only while it is out.
  void StandComeOut(int32_t effect, int32_t throughIn);
  void StandGoIn(int32_t effect);
  // The Stand follows and takes the owner's motions again, or stops.
  void LinkStand();
  void UnlinkStand();
  // Stand rush: the Stand fights on its own while the owner's rush lasts.
  void StartStandRush();
  void EndStandRush();
  // The round preparation: the offsets back to their defaults, the Stand
  // snapped to its spot and hidden; RestoreStandForRound shows it again
  // when it was out.
  void PrepareStandForRound();
  void RestoreStandForRound();

  // An event to the owner's current action and, unless stand rush runs, to
  // the Stand's; the answers combined with AND.
  bool SendActionEvent(int32_t kind, int32_t argument);
  // An event to the owner's current action only.
  bool SendOwnActionEvent(int32_t kind, int32_t argument);
  void NotifyMotionEvent(int32_t kind, int32_t argument) override { SendActionEvent(kind, argument); }

  // ---- Set-up and steps: the Stand is set up after the fighter, its hit
  // shapes built after the fighter's tasks, and its steps run inside the
  // fighter's.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterTasks() override;
  void PreCtrl() override;
  void Ctrl() override;
  void PostCtrlAnmAndMove() override;
  void PostAfterCharacterCollisionA() override;
  void PostAfterCharacterCollisionWork() override;
  void ExecuteDelayedFunctions() override;

  // "STND_ON" while the Stand is out, else "STND_OFF".
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The enemy-distance keys of every fighter, by GetEnemyDistance.
  void EvalCpuDistance(zokxVector<uint32_t>* keys) const override;
  // The distance to the enemy across the fighter's up axis, measured from
  // the fighter's Stand while it is out and to the enemy's Stand while that
  // is out; never more than the body-to-body distance (0 without an enemy).
  float GetEnemyDistance() const;

  kxPlayer* stand = nullptr;
  int32_t standCharaId = 0;
  int32_t standOut = 0;
  int32_t standRush = 0;
  int32_t bodyHitSeparate = 0;
  int32_t standBodyHitBlock = 0;
  int32_t freeBodyHit = 0;
  // The out word kept over a round's preparation.
  int32_t savedStandOut = 0;

 private:
  // The Stand while it exists and is active (its steps run only then).
  kxCharacter_Stand* ActiveStand() const;

  kxCharacter_Stand* standCharacter_ = nullptr;
};
