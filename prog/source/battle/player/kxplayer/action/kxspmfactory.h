#pragma once
// The rows of the text-keyed special-move and decorator factories: a key,
// compared as a whole string byte for byte, and the creation of its class.
// The fighter's factories and the styles' use the same rows.

#include <cstdint>

#include "kxkernelmemory.h"

class kxPlayer;
class kxPlayerActionManager;
class kxPlAct_SpecialMove;

using kxSpmMoveMaker = kxPlAct_SpecialMove* (*)(kxPlayer*, kxPlayerActionManager*, const char*, int32_t);
using kxSpmDecoratorMaker = kxPlAct_SpecialMove* (*)(kxPlAct_SpecialMove*, kxPlayer*, kxPlayerActionManager*,
                                                     const char*, int32_t);

struct kxSpmMoveRow {
  const char* key;
  kxSpmMoveMaker make;
};

struct kxSpmDecoratorRow {
  const char* key;
  kxSpmDecoratorMaker make;
};

template <class T>
kxPlAct_SpecialMove* kxMakeSpmMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                   int32_t priority) {
  return kxNew<T>(owner, manager, name, priority);
}

template <class T>
kxPlAct_SpecialMove* kxMakeSpmDecorator(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority) {
  return kxNew<T>(inner, owner, manager, name, priority);
}
