#include "kxcollisiondebugnames.h"

zokxString kxCollisionGroupNames(const kxCollisionGroupSet& set) {
  struct Name {
    int32_t first;
    int32_t last;
    const char* text;
  };
  static const Name kNames[] = {
      {0, 0, "Proj[1P]  "},       {1, 1, "Proj[2P]  "},     {2, 2, "Proj[3P]  "},       {4, 4, "PlDmg[1P]  "},
      {5, 5, "PlDmg[2P]  "},      {8, 8, "World  "},        {9, 9, "PlAtk[1P]  "},      {10, 10, "PlAtk[2P]  "},
      {13, 13, "PlBod[1P]  "},    {14, 14, "PlBod[2P]  "},  {18, 18, "Gimmick Push  "}, {27, 30, "Gimmick Attack"},
      {31, 34, "Gimmick Damage"}, {19, 19, "StdDmg[1P]  "}, {20, 20, "StdDmg[2P]  "},
  };
  zokxString text;
  for (const Name& name : kNames) {
    bool any = false;
    for (int32_t g = name.first; g <= name.last; ++g) any = any || set.Has(g);
    if (any) text += name.text;
  }
  return text;
}

zokxString kxCollisionGroupBit(int32_t group) {
  kxCollisionGroupSet set;
  set.Set(group);
  return kxCollisionGroupNames(set);
}

const char* kxCollisionOwnerKindName(int32_t kind) {
  switch (kind) {
    case 0: return "None";
    case 1: return "Player";
    case 2: return "Projectile";
    case 3: return "World";
    case 4: return "Gimmick";
    default: return "Unknown";
  }
}
