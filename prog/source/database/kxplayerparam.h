#pragma once
// The process-wide character tables: the character-code table (character id
// <-> code, "data/spc/characode.bin.tgbin"), each character's 588-byte
// parameter row (chunk code + "prm_bas" of "data/spc/duelPlayerParam.tgbin"),
// the A and B list orders built from the rows, and the character string
// table ("data/spc/stringTable.tgbin"). kxGame owns the one instance (slot
// playerParam); the battle data load fills it and the unload empties it.
//
// Payloads are little-endian; codes are up to 8 characters (no terminator
// at 8), every name is read within its field.

#include <cstddef>
#include <cstdint>

#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxFileLoadList;

// One character's parameter row, byte for byte as the file holds it.
struct kxPlayerParamRow {
  struct DamageBox {
    char name[32];
    int32_t halfWidth;   // used as a float
    int32_t halfHeight;  // used as a float
  };
  // One movement set; the integers are used as floats.
  struct MoveSet {
    int32_t walkForward;
    int32_t walkBack;
    int32_t dashForward;
    int32_t dashBack;
    float gravity;
    int32_t jumpVertical;
    int32_t jumpHorizontal;
    int32_t dashJumpVertical;
    int32_t dashJumpHorizontal;
  };

  uint8_t unread0[12];
  char motionCode[8];      // "<codeMotion>" of the load lists
  char modelCodes[16][8];  // colour and variant slots; empty falls back to 0
  char linkedCode[8];      // the linked character's code
  int32_t bodyHeight;      // used as a float
  int32_t centreHeight;    // used as a float
  int32_t bodyHitSize;     // used as a float
  DamageBox damageBoxes[3];
  uint8_t unread288[40];
  int32_t maxLife;        // used as a float
  int32_t guardGaugeMax;  // used as a float
  uint8_t unread336[12];
  float damageFactors[3];  // damage taken from attribute bits 25, 43, 23
  uint8_t unread360[28];
  MoveSet moveSets[3];  // base, second and third stance
  uint8_t unread496[4];
  int32_t availability;  // negative, 2 and 3: not available
  int32_t version;       // lowest program data version using the row
  uint8_t unread508[32];
  int32_t smallIcon;    // > 0: the character has "icon_s_" + code
  int32_t listIndexB;   // key of the B order, -1 none
  int32_t listIndexA;   // key of the A order, -1 none (select lists)
  int32_t battleStyle;  // 1..8: how the command list sorts the moves into pages
  float rushClashDistance;
  uint8_t unread560[28];

  // The collection index the content queries report: the B order's key.
  int32_t GetCollectionIndex() const { return listIndexB; }
};
static_assert(sizeof(kxPlayerParamRow) == 588);

// The 32-bit word of a row at a byte offset, as an integer or a float; 0
// for a word that does not lie within the row.
int32_t kxParamRowInt(const kxPlayerParamRow* row, size_t offset);
float kxParamRowFloat(const kxPlayerParamRow* row, size_t offset);

// One row of the character-code table.
struct kxCharaCodeRow {
  int32_t charaId;
  char code[9];  // terminated
};

// The program's data version.
class kxVersionInfo {
 public:
  int32_t GetVersion() const { return 230; }
};
const kxVersionInfo& GetVersionInfo();
int32_t GetGameVersion();

class kxPlayerParam {
 public:
  static constexpr const char* kCharaCodePath = "data/spc/characode.bin.tgbin";
  static constexpr const char* kDuelPlayerParamPath = "data/spc/duelPlayerParam.tgbin";
  static constexpr const char* kStringTablePath = "data/spc/stringTable.tgbin";
  static constexpr int32_t kRowSize = 588;

  kxPlayerParam();
  virtual ~kxPlayerParam();
  kxPlayerParam(const kxPlayerParam&) = delete;
  kxPlayerParam& operator=(const kxPlayerParam&) = delete;

  // Reads the code rows of the already loaded characode document (nothing
  // when it is not loaded): row 0 is {0, "dummy"}, then the file's rows.
  void LoadCharaCode();
  // The same on a characode chunk's payload of `size` bytes.
  void LoadCharaCodePayload(const uint8_t* data, size_t size);
  void LoadStringTable();
  // Requests the parameter file; false when it does not exist.
  bool RequestDuelPlayerParam();
  // The parameter document has arrived (or failed to).
  bool IsDuelPlayerParamLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Builds the rows and both orders from the loaded parameter document.
  void LoadDuelPlayerParam();
  // The same with `rowOf` answering the payload of the chunk named (code +
  // "prm_bas"; empty when there is none); without `rowOf` every row keeps
  // its default.
  using RowPayloadSource = kxParamPayload (*)(const char* chunkName, const void* context);
  void LoadDuelPlayerParamRows(RowPayloadSource rowOf, const void* context);
  // Releases the parameter document (the rows stay).
  void ReleaseDuelPlayerParamDocument();
  void ReleaseCharaCode();
  void ReleaseDuelPlayerParam();
  void ClearStringTable();

  // Queries; virtual so that content tests can stand in their own rows.
  virtual const char* GetCodeById(int32_t charaId) const;
  virtual int32_t GetIdByCode(const char* code) const;
  virtual const kxPlayerParamRow* GetRowById(int32_t charaId) const;
  virtual int32_t GetIdByListIndexA(int32_t index) const;
  virtual int32_t GetIdByListIndexB(int32_t index) const;
  virtual const kxPlayerParamRow* GetRowByListIndexA(int32_t index) const;
  virtual const kxPlayerParamRow* GetRowByListIndexB(int32_t index) const;
  virtual int32_t GetAvailableCount() const { return availableCount_; }
  const char* GetText(int32_t charaId, const char* key) const;
  // The row's codes as terminated strings; null without a row.
  const char* GetModelCode(int32_t charaId, int32_t colour) const;
  const char* GetMotionCode(int32_t charaId) const;
  const char* GetLinkedCode(int32_t charaId) const;
  // The name of damage box 0..2, terminated; null without a row.
  const char* GetDamageBoxName(int32_t charaId, int32_t box) const;
  // The first parameter index whose default model code (with
  // `matchAliases` any of the 16) equals `code`; 0 when none.
  int32_t FindIndexByModelCode(const char* code, bool matchAliases) const;

  // Code rows including row 0 (0 before LoadCharaCode).
  int32_t GetCodeRowCount() const { return codeRowCount_; }
  const kxCharaCodeRow* GetCodeRow(int32_t index) const;
  // Parameter rows by parameter index (the code row index).
  int32_t GetRowCount() const { return rowCount_; }
  const kxPlayerParamRow* GetRowAt(int32_t index) const;

  // The availability rule: availability >= 0, not 2 or 3, version not above
  // the program's.
  static bool IsRowAvailable(const kxPlayerParamRow& row);
  // A row with every byte zero except availability and both list indices -1.
  static void MakeDefaultRow(kxPlayerParamRow* row);

 private:
  int32_t IndexOfId(int32_t charaId) const;

  kxCharaCodeRow* codeRows_ = nullptr;
  int32_t codeRowCount_ = 0;
  zokxMap<zokxString, int32_t> idByCode_;
  zokxMap<int32_t, int32_t> indexById_;
  kxPlayerParamRow* rows_ = nullptr;
  // The code fields of each row, terminated.
  struct RowCodes {
    char motion[9];
    char models[16][9];
    char linked[9];
    char boxes[3][33];
  };
  RowCodes* rowCodes_ = nullptr;
  int32_t rowCount_ = 0;
  zokxMap<int32_t, int32_t> orderA_;  // list index A -> chara id
  zokxMap<int32_t, int32_t> orderB_;  // list index B -> chara id
  int32_t availableCount_ = 0;
  zokxFileLoadList* documents_ = nullptr;
  kxStringTable strings_;
};

// The table of kxGame, or null.
kxPlayerParam* GetPlayerParam();

// ---- Free accessors over the character tables; each answers its "not
// found" value when the table does not exist.
// The character code, null when none.
const char* GetCharaCode(int32_t charaId);
// The character id of a code, 0 when unknown ("dummy" is 0 as well).
int32_t GetCharaIdByCode(const char* code);
// The character's parameter row, null when none.
const kxPlayerParamRow* GetDuelPlayerParam(int32_t charaId);
// A character offered by the selection screens: its id, code and row.
struct kxSelectableChara {
  int32_t charaId;
  const char* code;
  const kxPlayerParamRow* row;
};
// Every character id 0-127 with a row that passes the availability rule,
// in id order; `out` is emptied first.
void GetSelectableCharacters(zokxVector<kxSelectableChara>* out);
// The model code of a costume slot (slot 0 when that slot is empty or the
// index is outside 0..15), the motion code (null without a row) and the
// linked character's id (0 none).
const char* GetCharaModelCode(int32_t charaId, int32_t colour);
// The number of the colour texture file ("col%d") that draws the costume in
// the colour: the first costume of characters 43 and 102 numbers its
// colours from 10.
int32_t GetColourFileNumber(int32_t charaId, int32_t costume, int32_t colour);
const char* GetCharaMotionCode(int32_t charaId);
int32_t GetLinkedCharaId(int32_t charaId);
// The index of the first row whose default model code (or, with
// `matchAliases`, any of its 16 model codes) equals `code`; 0 when none.
int32_t FindCharaIndexByModelCode(const char* code, bool matchAliases);
// A text of the character string table, null when missing.
const char* GetCharaParamText(int32_t charaId, const char* key);
// Display names through the message tables: the texts of the ids
// "c_name_s_<code>" (short) and "c_name_<code>" (full); a null or empty code
// stands for "dmy01", and so does a character without a code.
const char* GetCharaShortNameText(const char* code);
const char* GetCharaShortNameTextById(int32_t charaId);
const char* GetCharaNameText(const char* code);
const char* GetCharaNameTextById(int32_t charaId);
// The character code of a model code: its first four characters, except
// "6wek02" -> "6wek2" and "7yek02" -> "7yek2"; a shorter code stays whole.
zokxString NormalizeModelCode(const char* modelCode);

// An extra attached model of a character (the sub-object draw record).
struct kxExtraAttachModel {
  char coordName[64];
  char motionFile[64];
  char clumpName[64];
  float translation[3];
  float rotation[3];
  float scale[3];
  int32_t mode;
  int32_t reserved;
  float colour[4];
  float blend;
  float colour2[4];
  float colour3[4];
};
struct kxExtraAttachModels {
  int32_t charaId;
  const kxExtraAttachModel* records;
  int32_t count;
};
// The compiled-in extra attached models of a character, or null.
const kxExtraAttachModels* GetExtraAttachModels(int32_t charaId);
