#pragma once
// The Stand KKK of the JJJ fighter. It can replay a special move of its
// fighter on its own, and during its fighter's super attack it takes a
// second appearance (the super form). What stands here are the words the
// fighter's actions read and set, and the Stand's answers that depend on
// them; the rest of the Stand joins this class.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_K_KKK : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_K_KKK(kxCharacterManager& manager) : kxCharacter_Stand(manager) {}
  kxStand_K_KKK() = default;

  // While replaying the Stand carries its own aura record; in the super
  // form it carries none; otherwise the Stand's aura.
  void StartAura() override;
  // A time stop that begins for the Stand's side while the super form is
  // on sets the time-stop mark.
  void OnEvent(const kxEventRecord* event) override;
  // The round reset clears the replay, the super form and the mark.
  void ResetStatusForRound() override;

  // Set while the Stand performs a replayed move.
  int32_t replaying = 0;
  // Set while the Stand shows its super form (only the fighter's
  // super-attack start changes it).
  int32_t ghhaForm = 0;
  // Set when time was stopped on the Stand during the super form; the
  // super attack's end effect is then left out.
  int32_t ghhaFormStopped = 0;
};

// The fighter's Stand when it is a KKK, else null.
kxStand_K_KKK* kxReplayStandOf(const kxPlayer* owner);
