#pragma once
// Decorator: continues into another move when the player enters its
// command during this one. The derived entries are the data's "Command"
// entries marked "asDerived" of the moves the "Derived" children name; each
// waits in one of four trigger slots ("cancelDrv"), opened by the cancel
// bits 4096, 0x20000, 0x40000 (slot 3: any of them). Each frame the input is
// scanned and a slot holding a move whose bit is open is requested
// (kind 7); "addCondition" makes that wait for a hit (0x1), skill hit
// (0x2), catch (0x4) or guarded attack (0x8) of this run. "beforeTiming"
// scans a slot only while its bit is still closed. The move derived into
// plays no cancel effect.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/kxinputcommand.h"
#include "std/zokxvector.h"

class kxPlAct_SPMD_CommandDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 7;
  static constexpr int32_t kSlotCount = 4;
  static constexpr uint32_t kSlotBits[kSlotCount] = {0x1000u, 0x20000u, 0x40000u, 0x1000u | 0x20000u | 0x40000u};

  struct DerivedEntry {
    int32_t actionId = 0;
    kxInputCommand command;
    kxInputCommand mirrored;  // the command for the other facing
    int32_t condition = 0;    // 0 anywhere, 1 on the ground, 2 in the air
    int32_t slot = 0;
    int32_t afterStartCheck = 1;
  };
  struct Slot {
    int32_t actionId = 0;
    int32_t button = 0;
  };

  kxPlAct_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsDerivedFired() const override { return fired != 0; }
  // The computer controller's scan of a slot.
  virtual void ScanForCpu(int32_t slot);
  // Adds an entry (the mirrored command is made here).
  void AddEntry(int32_t actionId, const kxInputCommand& command, int32_t condition, int32_t slot,
                int32_t afterStartCheck);

  zokxVector<DerivedEntry> entries;
  Slot slots[kSlotCount];
  Slot lastDerived;
  int32_t overWrite = 1;
  int32_t inputStCount = 0;
  int32_t inputCheckType = 0;  // 0 "anyTime", 1 "beforeTiming"
  int32_t addCondition = 0;
  int32_t seenEvents[4] = {0, 0, 0, 0};  // events 0, 6, 4, 1
  int32_t found = 0;
  int32_t foundCount = 0;
  int32_t checkWhileHitStop = 0;
  int32_t inheritUniqueId = 0;
  int32_t fired = 0;

 protected:
  bool AddConditionHolds() const;
  int32_t FramesSinceStart() const;
  void Scan();
  void ScanForHuman(int32_t slot);
  // Whether the slot keeps what it holds this frame.
  bool SlotKeeps(int32_t slot) const;
  // Requests a slot's move; true when the manager took it.
  bool RequestSlot(const Slot& slot);
  bool SlotOpen(int32_t slot) const;

 private:
  // The attribute defaults of this element's entries.
  int32_t cancelDrv_ = 0;
  int32_t afterStartCheck_ = 1;
};
