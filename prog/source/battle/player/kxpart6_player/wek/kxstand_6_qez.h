#pragma once
// The Stand QEZ of fighter 6_WEK (character id 66). It also serves as the
// Stand WUK (id 67): at set-up it builds the WUK body model beside its own
// (from "data/spc/6wuk01prm.bin.tgbin", its "_gha" rows when loaded, and
// "data/spc/6wuk01bod1.tgbin"; without either document there is no WUK
// model and the Stand keeps its own), and the fighter's modes swap the two.
// A swap while the owner has an opponent rebuilds the Stand's actions and
// reloads the special moves of the new id. Its disc commands take discs
// for its owner. Out at (20, 50, 0), scale 1.1.

#include <cstdint>

#include "battle/player/kxpart6_player/wek/kxstand_6_qez_base.h"

class kxGameObjDraw;

class kxStand_6_QEZ : public kxStand_6_QEZ_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kQezCharaId = 66;
  static constexpr int32_t kWukCharaId = 67;
  static constexpr const char* kQezCode = "6qez01";
  static constexpr const char* kWukCode = "6wuk01";
  static constexpr const char* kWukParams = "data/spc/6wuk01prm.bin.tgbin";
  static constexpr const char* kWukBody = "data/spc/6wuk01bod1.tgbin";
  // The motion set the WUK rows load into.
  static constexpr int32_t kWukMotionSet = 2;

  explicit kxStand_6_QEZ(kxCharacterManager& manager);
  kxStand_6_QEZ();
  // The body model not in use goes with the Stand.
  ~kxStand_6_QEZ() override;

  // "DISC_GET_SPM", "DISC_GET_HHA": the owner's disc stealing.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  virtual void ShowWukModel();
  virtual void ShowQezModel();

  void LoadWukModel();
  bool HasWukModel() const { return wukBodyModel != nullptr; }

  kxGameObjDraw* wukBodyModel = nullptr;
  kxGameObjDraw* qezBodyModel = nullptr;
  int32_t wearingWuk = 0;

 private:
  void Construct();
  void Wear(const char* code, kxGameObjDraw* model, int32_t motionSet, int32_t charaId);
};
