#include "battle/player/kxcharacter_base/kxbodymodel.h"

#include <cstring>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "database/kxparampayload.h"
#include "kxkernelmemory.h"
#include "std/zokxstring.h"

kxGameObjDraw* kxCreateBodyModel(kxCharacterBase& owner, int32_t charaId, const char* baseModel, const char* model,
                                 const kxCharaFileTable* files, int32_t colour) {
  const zokxString body = zokxString(model != nullptr ? model : "") + "bod1";
  const zokxTgbinDocument* document = kxGetLoadedDocument(("data/spc/" + body + ".tgbin").c_str());
  kxGameObjDraw* draw = kxNew<kxGameObjDraw>();
  if (draw == nullptr) return nullptr;
  draw->SetMotionFiles(baseModel, model);
  const kxMotionSet& own = owner.GetMotionSet(0);
  const kxMotionSet& common = owner.GetMotionSet(1);
  draw->Load(body.c_str(), const_cast<zokxTgbinDocument*>(document), own.rows, own.rowCount, files, charaId, 0, 1,
             model);
  draw->BuildAnmTable(common.rows, common.rowCount, own.rows, own.rowCount, files);
  // A costume body of its own plays the base body's motions: the animation
  // drives this body in the base body's place.
  if (baseModel != nullptr && model != nullptr && std::strcmp(baseModel, model) != 0)
    draw->BindColourVariant(baseModel, model, body.c_str(), const_cast<zokxTgbinDocument*>(document));
  draw->owner = &owner;
  draw->SetPattern(static_cast<int32_t>(static_cast<uint8_t>(colour)));
  owner.SetModel(draw);
  return draw;
}
