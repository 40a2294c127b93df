#pragma once
// The text object behind every game text element: the engine's markup text
// whose icon runs ("<icon name>") draw through one sprite. A named icon is
// a rectangle of a texture described in the game's icon table; a button tag
// ("<icon btn_ok>", "<icon btn_rr_btl>" ...) draws the key icon of the key
// or pad button that performs that logical button for the player's current
// device and key assignment (kxPadInput::GetKeyIconNumber), a key cap
// texture "key_#NNN" of the common key file. The width of every icon, key
// icons included, comes from its icon-table record. Main thread only.
//
// The game's icon table is process-wide: kxLoadIconTable fills it from the
// loaded icon table file when the game's resident data are set up, and
// kxClearIconTable empties it when they go.

#include <cstdint>

#include "std/zokxmap.h"
#include "ui/kxuiiconmarkup.h"
#include "zokxtextmarkup.h"

class kxUiSprite;

class kxUiIconText : public zokxTextMarkup {
 public:
  // The file holding the key cap textures.
  static constexpr const char* kKeyIconFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
  static constexpr int32_t kKeyIconRows = 28;

  kxUiIconText();
  // Deletes the sprite.
  ~kxUiIconText() override;

  // An icon run: a button tag draws its key icon; any other icon its
  // record's texture rectangle (in an effect pass only with the record's
  // pass flag).
  void DrawCustomRun(zokxFont2Param* run, const zokxVector2& pen, const float* colour, int32_t index) override;
  // The record's width x its scale x the text's character size x (the
  // width the icon draws at); 0 without a record.
  float GetCustomRunAdvance(const zokxFont2Param* run) override;
  // The key icon of a key icon row at the pen, with that alpha; nothing in
  // an effect pass.
  void DrawKeyIcon(int32_t row, const zokxVector2& pen, float alpha);

  // The key icon row of a tag hash (NameCrc32String of the name with ">"),
  // -1 when the tag is not a button tag.
  int32_t KeyIconRow(uint32_t hash);
  // The tag name (with ">") and the logical button of a row.
  static const char* KeyIconTag(int32_t row);
  static int32_t KeyIconButton(int32_t row);

  int32_t iconsOn = 1;
  kxUiSprite* sprite = nullptr;
  int32_t keyPlayer = -1;  // -1: the pad reader's current player
  int32_t keyDevice = -1;  // 0 pad, 1 keyboard, other: decided by the lookup
  zokxMap<uint32_t, int32_t> keyIndex;

 private:
  void MakeSprite();
};

// Fills the icon table from the loaded icon table file; nothing while the
// table holds records or while the file is not loaded.
void kxLoadIconTable();
// Empties the icon table.
void kxClearIconTable();
// The record of an icon hash. "btn_ok>" and "btn_cancel>" without records
// of their own take the record of the face button the system's decide or
// cancel mask names. Null when there is none.
const kxUiIconRecord* kxFindIconRecord(uint32_t hash);
