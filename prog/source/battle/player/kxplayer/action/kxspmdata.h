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
// decorators use.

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
  // Clears everything and reads `size` bytes of XML text.
  void Parse(const char* text, size_t size);

  const zokxVector<Entry>& GetEntries() const { return entries_; }
  const zokxVector<Command>& GetCommands() const { return commands_; }

  // The id of an "actID" number text in the family of an "actKind" text.
  static int32_t ParseSpmIdPair(const char* number, const char* kind);
  // "true" only.
  static int32_t ParseSpmBool(const char* text);
  // An action id attribute: a decimal number, or a move as kind and number
  // ("spm_3"); 0 for anything else.
  static int32_t ParseSpmActionId(const char* text);
  // The element's attribute of that name through the parsers; false (the
  // field left as it is) when the element has none.
  static bool ReadActionId(const cmnXmlElement* element, const char* name, int32_t* field);
  static bool ReadBool(const cmnXmlElement* element, const char* name, int32_t* field);
  static bool ReadInt(const cmnXmlElement* element, const char* name, int32_t* field);

 private:
  void Clear();

  cmnXmlElement* root_ = nullptr;
  zokxVector<Entry> entries_;
  zokxVector<Command> commands_;
};
