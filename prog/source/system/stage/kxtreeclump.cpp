#include "system/stage/kxtreeclump.h"

#include "tgbin/zokxtgbindocument.h"

KX_IMPLEMENT_TYPEINFO(kxTreeClump, "kxTreeClump", kxStageBaseClump);
KX_IMPLEMENT_TYPEINFO(kxGrassClump, "kxGrassClump", kxStageBaseClump);

void kxTreeClump::Load(const char* path, const char* name) { kxStageBaseClump::Load(path, zokxChunkKey::Make(name)); }

void kxGrassClump::Load(const char* path, const char* name) { kxStageBaseClump::Load(path, zokxChunkKey::Make(name)); }
