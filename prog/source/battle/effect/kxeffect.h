#pragma once
// The game's animated effect: a simple animated effect whose animation (and,
// during special battle directions, a set of scene-effect curves for the
// game screen) comes from the effect parameter record of its effect id. Its
// animation runs at the battle's slow-motion rate, or at the speed of the
// fighter of the duel side it is bound to; it can be bound to one screen.
// Five classes exist, chosen by the record's class number:
//   1, 4  kxEffectDefault      as described
//   2     kxEffectUnscaled     runs at its own speed, without the curves
//   3     kxEffectAnchored     stays where its parent node was at its start
//   5     kxEffectTranslucent  shows at opacity 0.2; a fade-out lowers it
// The battle, stage gimmicks and fighters play them by effect id through the
// effect manager.

#include <cstdint>

#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "render/zokxeffectsimpleanm.h"

class kxGameSceneEffect;
struct kxEffectParamRecord;

// A game parameter for a battle effect (kind 6): sub-kind 10007 binds the
// effect to screen values[0] (-1 is ignored), 10008 to duel side values[1].
struct kxEffectGameParam : zokxEffectParam {
  static constexpr int32_t kKindGame = 6;
  static constexpr int32_t kScreen = 10007;
  static constexpr int32_t kDuelSide = 10008;
  kxEffectGameParam() { kind = kKindGame; }
  int32_t values[2] = {0, 0};
};

class kxEffect : public zokxEffectSimpleAnm {
 public:
  kxEffect();
  ~kxEffect() override;

  // The factory of a class number (1-5); null for any other number.
  static zokxEffectManager::Factory GetFactory(int32_t classNumber);

  int32_t Init(int32_t slotIndex) override;
  // Speed from the slow motion or the bound fighter, the scene effect at
  // the animation's frame, then the simple animated step.
  int32_t Step() override;
  // A screen-bound effect draws only while its screen is drawn and keeps
  // its particle root hidden otherwise.
  int32_t Draw() override;
  // Drops the scene effect (its screen parameters back to their defaults),
  // then the animation.
  void Finish() override;
  int32_t ApplyParam(const zokxEffectParam* record) override;
  // The model pattern of every clump of the animation; false without one.
  int32_t SetPattern(int32_t index) override;
  // Drops the scene effect at once, then keeps the effect where it is.
  void OnStop(int32_t fadeFrames) override;
  // Further game sub-kinds; 0.
  virtual int32_t ApplyGameParam(const kxEffectGameParam* record);
  // Loads the record's animation (`delay`: wait one frame first) and,
  // during a special battle direction, the record's scene-effect curves.
  virtual bool LoadFromParam(const kxEffectParamRecord* record, bool delay);

  // The record of the effect's id from the game's table, then
  // LoadFromParam; false without the table or the record.
  bool InitFromParam(int32_t slotIndex);

  int32_t screenIndex = -1;  // -1: every screen
  int32_t duelSide = -1;     // -1: the slow-motion rate alone
  kxGameSceneEffect* sceneEffect = nullptr;
  const kxEffectParamRecord* record = nullptr;

 protected:
  void DropSceneEffect();
  // The simple animated effect's draw under the battle effects' shared
  // draw parameter.
  int32_t DrawWithSharedParam();
};

// Classes 1 and 4.
class kxEffectDefault : public kxEffect {
 public:
  int32_t Init(int32_t slotIndex) override { return InitFromParam(slotIndex) ? 1 : 0; }
};

// Class 2: the simple animated step alone.
class kxEffectUnscaled : public kxEffect {
 public:
  int32_t Init(int32_t slotIndex) override { return InitFromParam(slotIndex) ? 1 : 0; }
  int32_t Step() override;
};

// Class 3: takes its parent node's matrix once and keeps it.
class kxEffectAnchored : public kxEffect {
 public:
  int32_t Init(int32_t slotIndex) override;
};

// Class 5: an opacity ramp that holds at 0.2 and fades with a fade-out.
class kxEffectTranslucent : public kxEffect {
 public:
  int32_t Init(int32_t slotIndex) override;
  int32_t Step() override;

  float ramp = 0.0f;
};
