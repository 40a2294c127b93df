#include "battle/player/kxplayer/action/kxspmdata.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "battle/player/kxplayer/kxplayerinput.h"
#include "cmn/xml/cmnxml.h"
#include "database/kxparampayload.h"
#include "kxdebugprintf.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr int32_t kAnimationIdCount = 672;

const char* Attribute(const cmnXmlElement* element, const char* name) { return kxSpmData::FindText(element, name); }

int32_t IntAttribute(const cmnXmlElement* element, const char* name, int32_t absent) {
  const char* text = Attribute(element, name);
  return text != nullptr ? std::atoi(text) : absent;
}

int32_t EntryId(const cmnXmlElement* element) {
  return kxSpmData::ParseSpmIdPair(Attribute(element, "actID"), Attribute(element, "actKind"));
}

// Whether the element carries every named attribute; a debug message names
// the first one missing.
bool HasRequired(const cmnXmlElement* element, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (Attribute(element, name) != nullptr) continue;
    kxDebugPrintf("必殺技データの要素「%s」に属性「%s」がありません。\n", element->name, name);
    return false;
  }
  return true;
}

// Ground condition of a command as the command lists use it.
int32_t ConditionOf(const char* text) {
  if (text == nullptr) return 1;
  if (std::strcmp(text, "0") == 0) return 1;
  if (std::strcmp(text, "1") == 0) return 2;
  if (std::strcmp(text, "2") == 0) return 0;
  return 1;
}

// An animation id computed in a wide type; 0 outside the table.
int32_t AnimationOrZero(int64_t id) { return id > 0 && id < kAnimationIdCount ? static_cast<int32_t>(id) : 0; }

}  // namespace

kxSpmData::~kxSpmData() { Clear(); }

void kxSpmData::Clear() {
  entries_.clear();
  commands_.clear();
  cmnXml::Free(&root_);
}

int32_t kxSpmData::ParseSpmIdPair(const char* number, const char* kind) {
  if (number == nullptr || kind == nullptr) return 0;
  const int32_t n = std::atoi(number);
  if (std::strcmp(kind, "spm") == 0) return n >= 1 && n <= 45 ? 66 + n : 0;
  if (std::strcmp(kind, "nmm") == 0) return n >= 1 && n <= 15 ? 51 + n : 0;
  if (std::strcmp(kind, "hha") == 0) return n >= 1 && n <= 10 ? 113 + n : 0;
  return 0;
}

int32_t kxSpmData::ParseSpmBool(const char* text) { return text != nullptr && std::strcmp(text, "true") == 0; }

int32_t kxSpmData::ParseNmmActionId(const char* text) {
  if (text == nullptr) return 0;
  const int32_t n = std::atoi(text);
  return n >= 1 && n <= 15 ? 51 + n : 0;
}

int32_t kxSpmData::ParseSpmNumberActionId(const char* text) {
  if (text == nullptr) return 0;
  const int32_t n = std::atoi(text);
  return n >= 1 && n <= 45 ? 66 + n : 0;
}

int32_t kxSpmData::ParseSpmActionId(const char* text) {
  if (text == nullptr) return 0;
  const char* separator = std::strchr(text, '_');
  if (separator == nullptr) return ParseSpmNumberActionId(text);
  // The number before the separator, the family after it.
  return ParseSpmIdPair(text, separator + 1);
}

int32_t kxSpmData::ParseSpmAnimationId(const char* text) {
  if (text == nullptr) return 0;
  struct Prefix {
    const char* text;
    int32_t base;
  };
  // Tried in this order; "HA_" has its own rule.
  static constexpr Prefix kPrefixes[] = {{"SP_", 462}, {"NM_", 292}, {"R_", 342}, {"S_", 422}, {"M_", 382}};
  const size_t length = std::strlen(text);
  for (const Prefix& p : kPrefixes) {
    const size_t n = std::strlen(p.text);
    if (length <= n || std::strstr(text, p.text) == nullptr) continue;
    const int32_t number = std::atoi(text + n);
    return number > 0 ? AnimationOrZero(int64_t{p.base} + number) : 0;
  }
  if (length > 3 && std::strstr(text, "HA_") != nullptr) {
    const char* rest = text + 3;
    const int32_t a = std::atoi(rest);
    if (a <= 0) return 0;
    const char* separator = std::strchr(rest, '_');
    if (std::strlen(rest) < 3 || separator == nullptr) return AnimationOrZero(int64_t{476} + a);
    // Sub-motion b of super attack a: six motions per attack.
    const int32_t b = std::atoi(separator + 1);
    return AnimationOrZero(int64_t{476} + int64_t{6} * a - 5 + b);
  }
  const int32_t number = std::atoi(text);
  return number > 0 ? AnimationOrZero(int64_t{302} + number) : 0;
}

int32_t kxSpmData::ParseSpmEffectIndex(const char* text) {
  const int32_t n = text != nullptr ? std::atoi(text) : 0;
  return n != 0 ? n - 1 : 5;
}

const char* kxSpmData::FindText(const cmnXmlElement* element, const char* name) {
  const cmnXmlAttribute* a = element != nullptr && name != nullptr ? element->FindAttribute(name) : nullptr;
  return a != nullptr ? a->value : nullptr;
}

bool kxSpmData::ReadActionId(const cmnXmlElement* element, const char* name, int32_t* field) {
  const char* text = FindText(element, name);
  if (text == nullptr || field == nullptr) return false;
  *field = ParseSpmActionId(text);
  return true;
}

bool kxSpmData::ReadAnimationId(const cmnXmlElement* element, const char* name, int32_t* field) {
  const char* text = FindText(element, name);
  if (text == nullptr || field == nullptr) return false;
  *field = ParseSpmAnimationId(text);
  return true;
}

bool kxSpmData::ReadBool(const cmnXmlElement* element, const char* name, int32_t* field) {
  const char* text = FindText(element, name);
  if (text == nullptr || field == nullptr) return false;
  *field = ParseSpmBool(text);
  return true;
}

bool kxSpmData::ReadInt(const cmnXmlElement* element, const char* name, int32_t* field) {
  const char* text = FindText(element, name);
  if (text == nullptr || field == nullptr) return false;
  *field = std::atoi(text);
  return true;
}

bool kxSpmData::ReadFloat(const cmnXmlElement* element, const char* name, float* field) {
  const char* text = FindText(element, name);
  if (text == nullptr || field == nullptr) return false;
  *field = static_cast<float>(std::atof(text));
  return true;
}

int32_t kxSpmData::Load(const char* path, const char* chunkName) {
  if (path == nullptr || *path == '\0' || chunkName == nullptr || *chunkName == '\0') return 0;
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  if (document == nullptr) {
    kxDebugPrintf("必殺技データファイル「%s」がありません。\n", path);
    return 0;
  }
  const auto* chunk = static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, chunkName));
  if (chunk == nullptr) {
    kxDebugPrintf("必殺技データチャンク「%s」がありません。\n", chunkName);
    return 0;
  }
  Parse(reinterpret_cast<const char*>(chunk->data), chunk->data != nullptr ? chunk->dataSize : 0, path);
  return 1;
}

void kxSpmData::Parse(const char* text, size_t size, const char* file) {
  Clear();
  if (text == nullptr || size == 0) return;
  // The payload need not end with a zero byte: the reader gets a terminated
  // copy of exactly its bytes.
  char* copy = static_cast<char*>(zokxNewArray(size + 1, __FILE__, __LINE__));
  if (copy == nullptr) return;
  std::memcpy(copy, text, size);
  copy[size] = '\0';
  cmnXml::InitRoot(&root_);
  bool whole = true;
  const bool parsed = cmnXml::Parse(&root_, copy, &whole);
  zokxDelete(copy);
  if (!parsed) cmnXml::ReportTooDeep(file, "no special move of it is read");
  if (parsed && !whole) cmnXml::ReportDamaged(file, "only the special moves before the damage are read");
  if (!parsed || root_ == nullptr) return;

  for (const cmnXmlElement* e = root_->FindChild("SpecialMove"); e != nullptr; e = e->FindSibling("SpecialMove")) {
    if (!HasRequired(e, {"actID", "actKind", "type"})) continue;
    Entry entry;
    entry.id = EntryId(e);
    entry.priority = IntAttribute(e, "actPriority", 6);
    const char* kind = Attribute(e, "actKind");
    const char* number = Attribute(e, "actID");
    entry.name = kind != nullptr ? kind : "";
    entry.name += "_";
    entry.name += number != nullptr ? number : "";
    entry.element = e;
    entry.commandListNum = IntAttribute(e, "commandListNum", -1);
    entries_.push_back(entry);
  }
  for (const cmnXmlElement* d = root_->FindChild("Decorator"); d != nullptr; d = d->FindSibling("Decorator")) {
    if (!HasRequired(d, {"actID", "actKind", "type"})) continue;
    const int32_t id = EntryId(d);
    for (Entry& entry : entries_)
      if (entry.id == id) entry.decorators.push_back(d);
  }
  for (const cmnXmlElement* s = root_->FindChild("EntrySPM"); s != nullptr; s = s->FindSibling("EntrySPM")) {
    if (!HasRequired(s, {"actID", "actKind"})) continue;
    const int32_t id = EntryId(s);
    for (const cmnXmlElement* c = s->FindChild("Command"); c != nullptr; c = c->FindSibling("Command")) {
      if (!HasRequired(c, {"condition", "trigger", "enableTime"})) continue;
      Command command;
      command.id = id;
      command.condition = ConditionOf(Attribute(c, "condition"));
      command.command.kind = kxPlayerInput::KindFromBits(static_cast<uint32_t>(IntAttribute(c, "trigger", 0)));
      command.command.window = IntAttribute(c, "enableTime", 0);
      command.asDerived = ParseSpmBool(Attribute(c, "asDerived"));
      for (const cmnXmlElement* k = c->FindChild("ComElement"); k != nullptr; k = k->FindSibling("ComElement")) {
        if (!HasRequired(k, {"key", "time"})) continue;
        const int32_t key = IntAttribute(k, "key", 0);
        kxInputCommand::Step step;
        // Unsigned, so that the smallest key cannot overflow.
        step.condition = 1u << ((static_cast<uint32_t>(key) - 1u) & 31u);
        step.minFrames = IntAttribute(k, "time", 0);
        command.command.steps.push_back(step);
      }
      commands_.push_back(command);
    }
  }
}
