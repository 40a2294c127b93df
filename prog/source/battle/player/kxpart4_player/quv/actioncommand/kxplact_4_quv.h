#pragma once
// The move classes of the hair fighter QUV: its style move (stand-hair
// mode on for gauge, off for nothing), the revival's entry with its life
// share, the hair-plant decorator, the super-attack start's decorator (300
// more in stand-hair mode) and its super-attack start (action 124), whose
// hold never attaches the opponent.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_4_QUV;

class kxPlAct_4_QUV_Style : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_QUV_Style(kxPlayer_4_QUV* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // An action-sealing condition turns every form of it into the sealed
  // attack but the one that ends the mode.
  bool IsReplacedWhenSealed() const override { return isEndStandMode == 0; }

  kxPlayer_4_QUV* quv = nullptr;
  int32_t standOnAnmID = 0;
  int32_t standOffAnmID = 0;
  float checkConsumption = 0.0f;
  int32_t isEndStandMode = 0;
};

class kxPlAct_4_QUV_WhiteHair : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_QUV_WhiteHair(kxPlayer_4_QUV* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // "recover_life": the revival's life in percent of the maximum.
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_4_QUV* quv = nullptr;
};

class kxPlAct_4_QUV_SPMD_EmmbedHair : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_QUV_SPMD_EmmbedHair(kxPlAct_SpecialMove* inner, kxPlayer_4_QUV* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_4_QUV* quv = nullptr;
  // 1 plants (only without a plant), 2 pulls (only with one).
  int32_t execType = 1;
};

class kxPlAct_4_QUV_SPMD_HHAStart : public kxPlAct_SPMD_HHAStart {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_QUV_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer_4_QUV* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void BeginDirection() override;

  kxPlayer_4_QUV* quv = nullptr;
};

class kxPlAct_4_QUV_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  using kxPlAct_GHHA_Start::kxPlAct_GHHA_Start;
  bool IsTakingOpponent() override { return false; }
};
