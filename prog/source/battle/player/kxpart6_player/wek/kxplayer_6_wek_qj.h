#pragma once
// The QJ form of fighter 6_WEK (character id 82): one Stand, QEZ-QJ (id
// 83), and always the QEZ mode's routes, look, condition flag and
// computer key. Its disc commands come in three kinds: an opponent left
// without discs gets condition 48, 55 or 56 by kind, and holding a disc
// ends all three on this form. Its super attack shows a full-screen
// illusion ("data/spc/6wek02eff1.tgbin") that sits ten camera lengths in
// front of screen 0's current camera every frame, scaled to the view and
// mirrored with the fighter's facing; "GHA_EFF_*" commands switch and
// time it. Its super-attack leader makes the opponent end its own special
// states when the cinematic lets it go. Another fighter may take a disc
// from it (HandOverDisc).

#include <cstdint>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_base.h"
#include "math/zokxmatrix.h"

class kxPlayerItemStock;
class kxStand_6_QEZ_QJ;
class zokxCamera;
class zokxView;
struct kxMotionEventRecord;

class kxPlayer_6_WEK_QJ : public kxPlayer_6_WEK_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 82;
  static constexpr int32_t kStandCharaId = 83;
  static constexpr const char* kGhaEffectFile = "data/spc/6wek02eff1.tgbin";
  static constexpr const char* kGhaEffectChunk = "6wek02_eff_ghh1_illusion00";
  // While screen 0's current camera is this slot the illusion keeps its
  // last placement.
  static constexpr uint32_t kHeldCameraSlot = 7;
  // The condition flag of the QEZ mode, always set.
  static constexpr uint32_t kQezFlag = 0x100u;

  explicit kxPlayer_6_WEK_QJ(kxCharacterManager& manager);
  // Without a Stand: the rules alone.
  kxPlayer_6_WEK_QJ();
  ~kxPlayer_6_WEK_QJ() override;

  void OnPartVisibility(int32_t value) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void DrawBody() override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void PostCtrlCameraAfter() override;
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  void RegisterActions(kxPlayer* opponent) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // One disc from the duel's pool (however many are held), then the
  // opponent's (an opponent left without any gets `conditionId`); once a
  // disc is held, conditions 48, 55 and 56 end here and the disc-held flag
  // is set.
  void StealDisc(int32_t conditionId);
  // Asked by another fighter: `receiver` draws one disc from the pool,
  // then one of this form's discs moves over while it holds more than one.
  void HandOverDisc(kxPlayerItemStock* receiver);
  // The condition of a disc command ("DISC_GET_SPM" 48, "DISC_GET_HHA" 55,
  // "DISC_GET_GHA" 56); -1 for another command.
  static int32_t DiscConditionOf(const kxMotionEventRecord& event);

  // The illusion's placement in front of `camera`, scaled to `view`'s
  // viewport; the first scale mirrored when `facing` is 0. Without a
  // camera the placement is at the origin with scale 1 (apart from the
  // mirroring), without a view the scale is 1.
  static zokxMatrix44 ComputeGhaEffectMatrix(const zokxCamera* camera, const zokxView* view, int32_t facing);
  // The same for screen 0's current camera and the current view.
  zokxMatrix44 ComputeGhaEffectMatrix() const;

  kxStand_6_QEZ_QJ* GetQezStand() const;

  // The illusion is drawn and advanced.
  int32_t ghaEffectOn = 0;
  kxAdvBaseAnm ghaEffect;
};
