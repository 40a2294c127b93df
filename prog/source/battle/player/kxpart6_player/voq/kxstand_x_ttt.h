#pragma once
// The Stand TTT of fighter WWW (character id 80): out, it stands at
// (25, 50, 10) from its owner. It carries three reflect boxes of its own
// over its body, placed every frame and on only while its owner is powered
// up (a touch is handled for the owner), and the long effect "QifCloud" on
// its "t0" while its owner wears "Dravomi".

#include <cstdint>

#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_X_TTT : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kQifCloudEffect = "QifCloud";
  static constexpr const char* kReflectGroupName = "kxPlayer_X_WWW::m_attackHitQif";

  explicit kxStand_X_TTT(kxCharacterManager& manager);
  kxStand_X_TTT();
  ~kxStand_X_TTT() override;

  void BeginQifCloud(int32_t effectSlot);
  void EndQifCloud(bool fade);
  void SetupReflectShapes(const kxMotionEventRecord& event);
  void ResetReflectShapes() { kxPlayer_X_WWW::ResetReflectGroup(reflectShapes); }
  kxPlayer_X_WWW* GetVoq() const { return IsKindOf<kxPlayer_X_WWW>(GetOwner()); }

  int32_t OnME_SCALE_CHANGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void UpdateAttackShapes() override;
  void OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void Ctrl() override;
  void AfterCharacterCollisionWork() override;
  void CreateHitShapes(int32_t side) override;
  void DestroyHitShapes() override;
  void HideStand(int32_t effect) override;

  int32_t placingReflectShapes = 0;
  int32_t qifCloudActive = 0;
  kxGameObjAttachSet reflectShapes;
  kxMotionEventRecord reflectShapeRecords[kxPlayer_X_WWW::kReflectShapeCount] = {};

 private:
  void Construct();
};
