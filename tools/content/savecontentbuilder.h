// Rows of the content tables the save record is seeded from and checked
// against (cards, titles, costumes and the other item tables), written
// into the process-wide tables the way the card, title and gallery screens
// fill them when their parameter files are read.
#pragma once

#include <cstdint>

#include "savedata/kxsavecontent.h"

namespace testsupport {

class SaveContentBuilder {
 public:
  // A row of an item table: its name, save index, initial state word and
  // character; released from data version 100 (release kind 0).
  static kxSaveContentRow Item(const char* name, int32_t saveIndex, uint32_t initialState, int32_t charaId = 0,
                               int32_t kind = 0, int32_t releaseKind = 0);
  // A card row of a type (1 colour, 2 costume, 3-7 other, 10 title) and
  // outfit variant.
  static kxSaveContentRow Card(const char* name, int32_t index, int32_t type, int32_t variant, int32_t charaId,
                               uint32_t initialState = 0);
  // The sound-effect editor's three defaults of a character; default k
  // sits at (10 (k + 1), -5 (k + 1)) with angle 15 (k + 1).
  static kxSaveCharaEffectDefaults EffectDefaults(int32_t charaId, const float (&scales)[3], const int32_t (&bytes)[3]);

  SaveContentBuilder& AddCard(const kxSaveContentRow& row);
  SaveContentBuilder& AddTitle(const kxSaveContentRow& row);
  SaveContentBuilder& AddCostume(const kxSaveContentRow& row);
  // `count` costume rows of one character named prefix + number, granting
  // 0x20 when the character is unlocked.
  SaveContentBuilder& AddCostumes(const char* prefix, int32_t charaId, int32_t count);
  SaveContentBuilder& AddEffectDefaults(const kxSaveCharaEffectDefaults& defaults);
  // Replaces the card, title and costume tables and the editor defaults of
  // the process-wide tables with the rows added here.
  void Install() const;

 private:
  kxSaveContentTables tables_;
};

}  // namespace testsupport
