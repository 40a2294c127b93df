#pragma once
// The Stand KUJ of the fighter of id 19: it owns the trap. Its trap move
// ("3kuj_qvbSpm") fires a skill object and names the distance; where that
// object reports reaching the floor (motion event 12 with its id) the trap
// is laid that far ahead along the fighter's facing. The trap counts on even
// duel frames outside hit stop while the fighter has control, and goes off
// (the skill of the fighter's named entry 254 fired at it with the
// reporting object's attack source) when the button is let go after
// "QVB_MIN_TIME" counted frames, by itself past "QVB_MAX_TIME", when the
// move is used again and at the round's reset. A fighter caught by a super
// attack clears it without firing.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/skill/kxskillattacksource.h"

class kxStand_3_KUJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  // The named-skill entry of the trap's blast, and the effects.
  static constexpr int32_t kTrapSkillEntry = 254;
  static constexpr int32_t kTrapEffectId = 125;
  static constexpr int32_t kAuraEffectId = 126;

  explicit kxStand_3_KUJ(kxCharacterManager& manager);
  kxStand_3_KUJ();
  ~kxStand_3_KUJ() override = default;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void Ctrl() override;
  // The trap is laid when the awaited object reports; then the Stand's own
  // notification.
  void NotifyMotionEvent(int32_t kind, int32_t argument) override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void StartAura() override;

  // ---- The trap.
  bool IsTrapLaid() const { return armed != 0 && placed != 0; }
  // The trap move names the distance and its button; the object it fired
  // is awaited.
  void AwaitObject(float trapDistance, int32_t objectId, int32_t button);
  // Fires the trap's skill at the trap and disarms it.
  void SetOff();
  // A laid trap goes off first; then every trap word back to idle.
  void ResetTrap();
  // Disarmed without firing (the awaited object is kept).
  void ClearTrap();
  void ResetSnapshot() { snapshot = kxSkillAttackSource(); }

  zokxVector3 trapPosition{0.0f, 0.0f, 0.0f};
  zokxVector3 referenceDirection{0.0f, 0.0f, 0.0f};
  int32_t armed = 0;
  int32_t placed = 0;
  int32_t holdButton = 0;
  int32_t cpuHoldTime = 0;
  int32_t holdCounter = 0;
  int32_t awaitedObject = -1;
  float distance = 0.0f;
  int32_t moveButton = 0;
  // The reporting object's attack source, handed to the blast.
  kxSkillAttackSource snapshot;
  int32_t minimumTime = 11;
  int32_t maximumTime = 60;

 private:
  void Construct();
  // Lays the trap at the reporting object.
  void PlaceTrap(int32_t objectId);
  void StepTrap();
};
