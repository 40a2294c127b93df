#pragma once
// The duel camera of screen 0: the judge that fills screen 0's camera table
// with the duel's operators and decides every frame which of them runs, and
// the queries on which slot is current.
//
// Slots: 0 main duel camera, 1 smash, 2 fighter animation, 3 stage gimmick,
// 4 situation finish, 5 rush speed compare, 6 direction; higher slots win.
// Slot 7 is never filled by the judge; the queries treat it like slot 0.

#include <cstdint>

#include "cmn/kxtaskcamerajudge.h"
#include "math/zokxvector.h"

class kxCmnCameraOperator;
class kxCmnCameraTable;

class kxCameraJudgeDuel : public kxCameraJudge {
 public:
  static constexpr int32_t kTopSlot = 11;
  // A partner character this much nearer the camera than a fighter is in
  // the way of it.
  static constexpr float kNearMargin = 20.0f;
  // A partner farther than this from the opposing fighter never hides it.
  static constexpr float kClearDistanceSquared = 160000.0f;

  // Who asks for the presentation cameras: the situation finish (slot 4)
  // and the rush speed compare (slot 5) each install their query; without
  // one that camera never asks for control. The stage gimmick camera (slot
  // 3) follows the gimmick manager's direction flag.
  struct Requests {
    bool (*situationFinishCamera)() = nullptr;
    bool (*rushCamera)() = nullptr;
  };
  static void SetRequests(const Requests& requests);
  static const Requests& GetRequests();

  kxCameraJudgeDuel();
  ~kxCameraJudgeDuel() override;

  // Empties the table, installs the cut (changer 0) and the carry-over
  // changer (1) and the seven operators, and switches to the main camera.
  void Setup() override;
  // Deletes every operator and changer of the table.
  void Terminate() override;
  // Unless a switch is still under way: the highest operator that wants
  // control becomes current. Then the partner characters that would block
  // the view of the fighters are hidden.
  void Update() override;
  virtual void SetOperator(int32_t slot, kxCmnCameraOperator* op);
  virtual void DeleteOperator(int32_t slot);
  // Slot 11 down to 0: the first operator that wants control gives its
  // changer and slot; -1 when none does.
  virtual void ChooseOperator(int32_t* changer, int32_t* slot);

  // Whether a partner character stays shown, from the view-space depths
  // (larger is nearer the camera) of the partner, its own fighter and the
  // opposing fighter, and its squared distance from the opposing fighter.
  static bool IsPartnerVisible(float depth, float ownDepth, float opponentDepth, float distanceSquaredToOpponent);

 private:
  void UpdatePartnerVisibility(kxCmnCameraTable& table);
};

// The current slot is neither 0 nor 7: an animation camera runs.
bool kxIsCameraAnimating();
// The current slot is 0, 1 or 7: the camera follows the fighters.
bool kxIsCameraFree();
// The current slot is 1.
bool kxIsSmashCamera();
