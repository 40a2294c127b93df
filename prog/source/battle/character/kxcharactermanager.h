#pragma once
// Registry of battle game objects by id: objects are created with the
// manager as their container (which reserves their id) and stored with
// AddCharacter. The manager owns them.

#include "kxgameobject.h"

class kxPlayer;

class kxCharacterManager : public kxGameObjectContainer<kxGameObject> {
 public:
  explicit kxCharacterManager(kxGameObjectRegistry* registry) : kxGameObjectContainer<kxGameObject>(registry) {}
  ~kxCharacterManager() override { Detach(); }

  // Stores a created object under its id when that id is free.
  void AddCharacter(kxGameObject* object) {
    if (object != nullptr) Store(object);
  }
  kxGameObject* Find(uint32_t id) const { return Get(id); }
  // The character under `id` when it is a fighter (or derives from one),
  // else null.
  kxPlayer* FindPlayer(uint32_t id) const;
};
