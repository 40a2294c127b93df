#pragma once
// Creates the battle character of a character id (the index a duel's
// player setting carries): a constant table of 111 creators, one per id.
// The new character is registered with the game's character manager when
// the manager's entry for its id is free.
//
// Ids without a class of their own create a plain kxPlayer; a few create a
// bare kxCharacterBase, which is no fighter. The id comes from the player
// setting, which online play fills from the peer: an id outside the table
// creates nothing.

#include <cstdint>

class kxCharacterBase;
class kxPlayer;

class kxCharacterFactory {
 public:
  static constexpr int32_t kSlotCount = 111;

  using Creator = kxCharacterBase* (*)();
  // A stand-in for the whole table (tests of the duel manager).
  using Override = kxCharacterBase* (*)(int32_t charaId);

  // A new character of the id; null for an id outside 0-110, without the
  // game's character manager, or when the allocation fails.
  static kxCharacterBase* Create(int32_t charaId);
  // The creator of an id's slot; null outside the table.
  static Creator GetCreator(int32_t charaId);
  // Deletes a character made by Create: through the character manager when
  // it holds it, directly otherwise.
  static void Destroy(kxCharacterBase* character);
  static void SetOverride(Override creator);
  // The stand-in installed, null without one.
  static Override GetOverride();

  // Allocates a T in the current heap with the game's character manager
  // and registers it there.
  template <class T>
  static kxCharacterBase* CreateCharacter();
  static kxCharacterBase* CreatePlayer();
  static kxCharacterBase* CreateCharacterBase();
};
