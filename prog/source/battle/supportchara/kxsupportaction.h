#pragma once
// The steps a support character plays on its body: the fixed steps
// (entry, appeal, reversal, leave, waiting for neutral) and the attack
// steps chosen by the parameter row's attack kind.

#include <cstdint>

class kxPlayer;
struct kxSupportCharaParamRow;

class kxSupportAction {
 public:
  explicit kxSupportAction(kxPlayer* body) : body_(body) {}
  virtual ~kxSupportAction() = default;
  kxSupportAction(const kxSupportAction&) = delete;
  kxSupportAction& operator=(const kxSupportAction&) = delete;

  // When the step becomes current, when it stops being current, and on
  // every acting frame while it is current.
  virtual void Begin() = 0;
  virtual void Leave() = 0;
  virtual bool IsFinished() = 0;

  // The attack step of a row's attack kind 1..8 for `body`; null for any
  // other kind.
  static kxSupportAction* CreateAttackStep(kxPlayer* body, const kxSupportCharaParamRow& row);

  kxPlayer* GetBody() const { return body_; }

 protected:
  // The body's current action is neutral (1).
  bool IsBodyNeutral() const;
  void ResetHurtShapes() const;
  void DropCollision() const;

  kxPlayer* body_;
};

class kxSupportAction_Entry : public kxSupportAction {
 public:
  using kxSupportAction::kxSupportAction;
  void Begin() override;
  void Leave() override;
  bool IsFinished() override;
};

class kxSupportAction_Appeal : public kxSupportAction {
 public:
  using kxSupportAction::kxSupportAction;
  void Begin() override;
  void Leave() override {}
  bool IsFinished() override;
};

class kxSupportAction_Reversal : public kxSupportAction {
 public:
  using kxSupportAction::kxSupportAction;
  void Begin() override;
  void Leave() override {}
  bool IsFinished() override;
};

class kxSupportAction_Leave : public kxSupportAction {
 public:
  using kxSupportAction::kxSupportAction;
  void Begin() override;
  void Leave() override {}
  bool IsFinished() override;
};

class kxSupportAction_WaitNeutral : public kxSupportAction {
 public:
  using kxSupportAction::kxSupportAction;
  void Begin() override {}
  void Leave() override {}
  bool IsFinished() override;
};

// Kind 1: the row's action A.
class kxSupportAction_Basic : public kxSupportAction {
 public:
  kxSupportAction_Basic(kxPlayer* body, int32_t action) : kxSupportAction(body), action_(action) {}
  void Begin() override;
  void Leave() override {}
  bool IsFinished() override { return IsBodyNeutral(); }

 private:
  int32_t action_;
};

// Kind 2: one of actions A, B and C, drawn from the body's generator.
class kxSupportAction_RandomBasic : public kxSupportAction {
 public:
  kxSupportAction_RandomBasic(kxPlayer* body, const int32_t (&actions)[3]);
  void Begin() override;
  void Leave() override {}
  bool IsFinished() override { return IsBodyNeutral(); }
  int32_t GetPicked() const { return picked_; }

 private:
  int32_t actions_[3];
  int32_t picked_ = -1;
};

// Kind 3: a special move with the body's companion brought out; also the
// inner step of kinds 5 to 8.
class kxSupportAction_Special : public kxSupportAction {
 public:
  kxSupportAction_Special(kxPlayer* body, int32_t companionKind, int32_t action, int32_t button);
  void Begin() override;
  void Leave() override;
  bool IsFinished() override;
  bool IsCatchWaiting() const { return catchWait_ != 0; }

 private:
  int32_t companionKind_;
  int32_t action_;
  int32_t button_;
  int32_t catchWait_ = 0;
};

// Kind 4: one of two special moves, drawn from the body's generator.
class kxSupportAction_SpecialPair : public kxSupportAction {
 public:
  kxSupportAction_SpecialPair(kxPlayer* body, int32_t companionKind, const int32_t (&actions)[2],
                              const int32_t (&buttons)[2]);
  void Begin() override;
  void Leave() override;
  bool IsFinished() override { return IsBodyNeutral(); }
  int32_t GetPicked() const { return picked_; }

 private:
  int32_t companionKind_;
  int32_t actions_[2];
  int32_t buttons_[2];
  int32_t picked_ = -1;
};

// Kind 5: the special move, then chain entries B and C, each requested
// `level` times on acting frames where the move can be cancelled into it.
class kxSupportAction_SpecialChain : public kxSupportAction {
 public:
  kxSupportAction_SpecialChain(kxPlayer* body, const kxSupportCharaParamRow& row);
  void Begin() override;
  void Leave() override { inner_.Leave(); }
  bool IsFinished() override;
  int32_t GetChainIndex() const { return chainIndex_; }
  int32_t GetRepeatCount() const { return repeatCount_; }

 private:
  kxSupportAction_Special inner_;
  int32_t chainActions_[2];
  int32_t chainButtons_[2];
  int32_t level_;
  int32_t chainIndex_ = 0;
  int32_t repeatCount_ = 0;
};

// Kinds 6, 7 and 8: the special move with the row's level as charge
// target (6: body first, 7: Stand first; 8: no charge).
class kxSupportAction_Charge : public kxSupportAction {
 public:
  kxSupportAction_Charge(kxPlayer* body, const kxSupportCharaParamRow& row);
  void Begin() override { inner_.Begin(); }
  void Leave() override { inner_.Leave(); }
  bool IsFinished() override { return inner_.IsFinished(); }

 protected:
  kxSupportAction_Special inner_;
  int32_t level_;
};

class kxSupportAction_ChargeStandFirst : public kxSupportAction_Charge {
 public:
  using kxSupportAction_Charge::kxSupportAction_Charge;
};

class kxSupportAction_SpecialB : public kxSupportAction_Charge {
 public:
  using kxSupportAction_Charge::kxSupportAction_Charge;
};
