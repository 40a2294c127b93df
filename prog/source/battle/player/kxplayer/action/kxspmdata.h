#pragma once
// The reader of a fighter's special-move data: one XML text in the binary
// chunk code + "_SPM" of "data/spm/" + code + "_SPM.tgbin". It lives for one
// load of the fighter's special moves: created, loaded, read and deleted.
//
//   <spm>
//     <SpecialMove actID="3" actKind="spm" type="normal" actPriority="6" commandListNum="2"/>
//     <Decorator actID="3" actKind="spm" type="connect"/>
//     <EntrySPM actID="3" actKind="spm">
//       <Command condition="0" trigger="512" enableTime="12">
//         <ComElement key="2" time="0"/><ComElement key="6" time="0"/>
//       </Command>
//     </EntrySPM>
//   </spm>
//
// Ids: "actKind" "spm" n (1-45) is 66 + n, "nmm" n (1-15) 51 + n, "hha" n
// (1-10) 113 + n; anything else 0. A "Decorator" joins every special move
// of its id, in document order. A "Command" becomes a command record: its
// "ComElement" keys k give the steps' condition bits 1 << (k - 1), "time"
// their least frames; "trigger" is a pad bit turned into a trigger kind;
// "enableTime" the window; "condition" "0" ground (1), "1" air (2), "2" any
// state (0), other text ground; "asDerived" "true" marks a command that only
// decorators use. An element without one of the attributes it must carry
// ("actID", "actKind" and "type" of a move or a decorator, "actID" and
// "actKind" of an "EntrySPM", "condition", "trigger" and "enableTime" of a
// "Command", "key" and "time" of a "ComElement") is skipped with a debug
// message.

#include <cstdint>

#include "battle/player/kxplayer/kxinputcommand.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

struct cmnXmlElement;

class kxSpmData {
 public:
  struct Entry {
    int32_t id = 0;
    int32_t priority = 6;
    zokxString name;  // actKind + "_" + actID, such as "spm_3"
    const cmnXmlElement* element = nullptr;
    zokxVector<const cmnXmlElement*> decorators;
    int32_t commandListNum = -1;
  };
  struct Command {
    int32_t id = 0;
    kxInputCommand command;
    int32_t condition = 1;
    int32_t asDerived = 0;
  };

  kxSpmData() = default;
  ~kxSpmData();
  kxSpmData(const kxSpmData&) = delete;
  kxSpmData& operator=(const kxSpmData&) = delete;

  // 1 when the loaded document holds the chunk and its text was parsed (an
  // unreadable text leaves both lists empty), else 0 with a debug message.
  // Both names must be non-empty. Loads nothing itself.
  int32_t Load(const char* path, const char* chunkName);
  // Clears everything and reads `size` bytes of XML text; a text refused for
  // its nesting names `file` once on stderr.
  void Parse(const char* text, size_t size, const char* file = nullptr);

  const zokxVector<Entry>& GetEntries() const { return entries_; }
  const zokxVector<Command>& GetCommands() const { return commands_; }

  // The id of an "actID" number text in the family of an "actKind" text.
  static int32_t ParseSpmIdPair(const char* number, const char* kind);
  // "true" only.
  static int32_t ParseSpmBool(const char* text);
  // An action id text: a plain number n is special move n (66 + n, n 1-45);
  // a number, "_" and a family ("3_nmm") is that number in the family; 0
  // for anything else.
  static int32_t ParseSpmActionId(const char* text);
  // Normal move n (51 + n, n 1-15) / special move n (66 + n, n 1-45); else 0.
  static int32_t ParseNmmActionId(const char* text);
  static int32_t ParseSpmNumberActionId(const char* text);
  // An animation in the special-move notation: "SP_n", "NM_n", "R_n", "S_n",
  // "M_n", "HA_n", "HA_a_b" (sub-motion b of super attack a) or a plain
  // number n; 0 when the number is 0 or less or the id lies outside the
  // animation table.
  static int32_t ParseSpmAnimationId(const char* text);
  // n - 1 for a nonzero number n; 5 for zero or a text without a number.
  static int32_t ParseSpmEffectIndex(const char* text);

  // An attribute of the element read through the parsers above into
  // `field`; false (the field left as it is) when the element lacks it.
  static bool ReadActionId(const cmnXmlElement* element, const char* name, int32_t* field);
  static bool ReadAnimationId(const cmnXmlElement* element, const char* name, int32_t* field);
  static bool ReadBool(const cmnXmlElement* element, const char* name, int32_t* field);
  static bool ReadInt(const cmnXmlElement* element, const char* name, int32_t* field);
  static bool ReadFloat(const cmnXmlElement* element, const char* name, float* field);
  // The attribute's text, null when the element lacks it.
  static const char* FindText(const cmnXmlElement* element, const char* name);

 private:
  void Clear();

  cmnXmlElement* root_ = nullptr;
  zokxVector<Entry> entries_;
  zokxVector<Command> commands_;
};
