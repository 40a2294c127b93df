#pragma once
// Creates the battle character of a character id. Fighter classes install a
// creator; without one every id gets a plain kxPlayer.

#include <cstdint>

class kxPlayer;

class kxCharacterFactory {
 public:
  using Creator = kxPlayer* (*)(int32_t charaId);
  // A new character of the id, or null when it cannot be created.
  static kxPlayer* Create(int32_t charaId);
  // Deletes a character made by Create.
  static void Destroy(kxPlayer* player);
  static void SetCreator(Creator creator);
};
