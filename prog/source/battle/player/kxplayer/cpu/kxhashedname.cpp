#include "battle/player/kxplayer/cpu/kxhashedname.h"

#include "zokxhash.h"

kxHashedName::kxHashedName(const char* text) : hash(NameCrc32String(text)) {
  if (text != nullptr) name = text;
}

kxHashedName::~kxHashedName() = default;
