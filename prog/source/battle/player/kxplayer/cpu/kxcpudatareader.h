#pragma once
// Reads the CPU data files: XML text in the first binary chunk of a loaded
// container, turned into action definitions, the rows and table of one
// pattern, and its rate parameters.
//
//   "data/cpu/cmn_cpu.tgbin"                 root > ActionDefine > Action*
//   "data/cpu/<code>_cpu_cmn.tgbin"          root > ActionDefine > Action*
//   "data/cpu/<code>_cpu_p_<name>.tgbin"     root > Pattern* (name) >
//                                              ActionTable > Data*
//                                              BaseParam (any attributes)
//
// Every attribute is optional; a missing one keeps the record's default.
// Uids, condition keys, positions and opponent states are upper-cased before
// they are hashed; action ids, Combo texts, directions and BaseParam names
// are used as written. The reader never requests a load: the files must be
// loaded by the document manager before it runs.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpupattern.h"
#include "std/zokxstring.h"

struct cmnXmlElement;

// The texts of a built-in row (null for an attribute left out).
struct kxCpuBuiltinRowTemplate {
  struct Step {
    int32_t delay;
    const char* act;
  };
  const char* position;
  const char* opStatus;
  const char* conditions[3];
  int32_t rate;
  const char* act1;
  Step next[4];  // Delay2/Act2 ... Delay5/Act5
};

class kxCpuDataReader {
 public:
  kxCpuDataReader() = default;
  virtual ~kxCpuDataReader();

  // "data/cpu/cmn_cpu.tgbin".
  static const char* CommonFilePath();
  // "data/cpu/" + code + "_cpu_cmn.tgbin".
  static zokxString CharaCommonFilePath(const char* charaCode);
  // "data/cpu/" + code + "_cpu_p_" + pattern name + ".tgbin".
  static zokxString PatternFilePath(const char* charaCode, const char* patternName);

  // Frees the tree in *root, then parses the first binary chunk of the
  // document of `path`. 1 when the document manager holds the path as loaded,
  // the document has a binary chunk and its text gives a root element; 0
  // otherwise (*root null).
  int LoadXml(const char* path, cmnXmlElement** root);
  // The parse of LoadXml: the `size` payload bytes as a text ended at the
  // payload's end (or at a zero byte inside it). Frees *root first; 1 when a
  // root element was read. A text refused for its nesting names `file`
  // once on stderr.
  int ParsePayload(const uint8_t* data, uint32_t size, cmnXmlElement** root, const char* file = nullptr);

  // Empties defs and reads every root > "ActionDefine" > "Action" into it.
  // `other` is accepted for the callers' sake and not read.
  void ReadActionDefine(const cmnXmlElement* root, kxCpuActionDefMap* defs, const kxCpuActionDefMap* other);
  // Reads one "Action" and stores it under its uid key unless the uid is
  // missing or empty or the key is taken (the first definition stays).
  void ReadActionDef(const cmnXmlElement* action, kxCpuActionDefMap* defs);
  // Fills a row in its default state from a "Data" element. Steps are looked
  // up in defs, then in the common CPU data. A null element changes nothing.
  void ReadActionRow(const cmnXmlElement* data, const kxCpuActionDefMap& defs, kxCpuActionRow* row);
  // Empties the pattern, then reads the rows of the first root > "Pattern"
  // whose upper-cased name equals patternName (its first "ActionTable"),
  // appending and indexing each.
  void ReadActionTable(const cmnXmlElement* root, const char* patternName, const kxCpuActionDefMap& defs,
                       kxCpuPattern* pattern);
  // Resets param, then keeps every attribute of the "BaseParam" of the first
  // root > "Pattern" whose name equals patternName exactly (case-sensitive)
  // and converts the known ones.
  void ReadBaseParam(const cmnXmlElement* root, const char* patternName, kxCpuBaseParam* param);
  // Fills a built-in row as ReadActionRow would from these texts, except that
  // a condition "0" counts as a key, the rate is taken as it is and steps are
  // looked up in commonDefs only.
  void ReadBuiltinRow(const kxCpuBuiltinRowTemplate& texts, const kxCpuActionDefMap& commonDefs, kxCpuActionRow* row);
};
