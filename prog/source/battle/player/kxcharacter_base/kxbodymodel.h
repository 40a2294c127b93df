#pragma once
// A character's body model: the body clump "<model>bod1" of the loaded
// documents, its motion files and the motion table built over the common
// motion names.

#include <cstdint>

class kxCharacterBase;
class kxGameObjDraw;
struct kxCharaFileTable;

// Makes the model of `owner`'s body from the model codes `baseModel` (the
// motion files' base) and `model` (the body's and the costume's), with the
// owner's own and common motion sets and the pattern of `colour`, and gives
// it to the owner. A missing document leaves the model without a clump;
// null when the model cannot be made.
kxGameObjDraw* kxCreateBodyModel(kxCharacterBase& owner, int32_t charaId, const char* baseModel, const char* model,
                                 const kxCharaFileTable* files, int32_t colour);
