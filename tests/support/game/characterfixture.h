// Battle characters for the character-base tests: a character manager
// registered as the game's, characters created into it, and a character
// that records which collision reactions and wall hooks it was called with.
#pragma once

#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"

namespace testsupport {

class RecordingCharacter : public kxCharacterBase {
 public:
  using kxCharacterBase::kxCharacterBase;
  void OnCollisionReaction0(kxCollisionContact*) override { reactions.push_back(0); }
  void OnCollisionReaction1(kxCollisionContact*) override { reactions.push_back(1); }
  void OnCollisionReaction2(kxCollisionContact*) override { reactions.push_back(2); }
  void OnCollisionReaction3(kxCollisionContact*) override { reactions.push_back(3); }
  void OnWallContact() override { ++wallContacts; }
  int32_t GetAuxFlagA() const override { return auxA; }

  std::vector<int> reactions;
  int32_t wallContacts = 0;
  int32_t auxA = 0;
};

// The game's character manager for the lifetime of the fixture; it owns and
// deletes the characters made through it.
class CharacterFixture {
 public:
  CharacterFixture();
  ~CharacterFixture();
  CharacterFixture(const CharacterFixture&) = delete;
  CharacterFixture& operator=(const CharacterFixture&) = delete;

  RecordingCharacter* Make();
  kxCharacterManager& Manager() { return manager_; }

 private:
  kxCharacterManager manager_;
  kxCharacterManager* previous_;
};

}  // namespace testsupport
