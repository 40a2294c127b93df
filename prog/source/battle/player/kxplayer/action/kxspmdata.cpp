#include "battle/player/kxplayer/action/kxspmdata.h"

#include <cstdlib>
#include <cstring>

#include "battle/player/kxplayer/kxplayerinput.h"
#include "cmn/xml/cmnxml.h"
#include "database/kxparampayload.h"
#include "kxdebugprintf.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

const char* Attribute(const cmnXmlElement* element, const char* name) {
  const cmnXmlAttribute* a = element != nullptr ? element->FindAttribute(name) : nullptr;
  return a != nullptr ? a->value : nullptr;
}

int32_t IntAttribute(const cmnXmlElement* element, const char* name, int32_t absent) {
  const char* text = Attribute(element, name);
  return text != nullptr ? std::atoi(text) : absent;
}

int32_t EntryId(const cmnXmlElement* element) {
  return kxSpmData::ParseSpmIdPair(Attribute(element, "actID"), Attribute(element, "actKind"));
}

// Ground condition of a command as the command lists use it.
int32_t ConditionOf(const char* text) {
  if (text == nullptr) return 1;
  if (std::strcmp(text, "0") == 0) return 1;
  if (std::strcmp(text, "1") == 0) return 2;
  if (std::strcmp(text, "2") == 0) return 0;
  return 1;
}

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

int32_t kxSpmData::ParseSpmActionId(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end != text && *end == '\0') return value >= 0 && value <= 160 ? static_cast<int32_t>(value) : 0;
  const char* separator = std::strchr(text, '_');
  if (separator == nullptr || separator - text >= 8) return 0;
  char kind[8];
  std::memcpy(kind, text, static_cast<size_t>(separator - text));
  kind[separator - text] = '\0';
  return ParseSpmIdPair(separator + 1, kind);
}

bool kxSpmData::ReadActionId(const cmnXmlElement* element, const char* name, int32_t* field) {
  const cmnXmlAttribute* a = element != nullptr ? element->FindAttribute(name) : nullptr;
  if (a == nullptr || field == nullptr) return false;
  *field = ParseSpmActionId(a->value);
  return true;
}

bool kxSpmData::ReadBool(const cmnXmlElement* element, const char* name, int32_t* field) {
  const cmnXmlAttribute* a = element != nullptr ? element->FindAttribute(name) : nullptr;
  if (a == nullptr || field == nullptr) return false;
  *field = ParseSpmBool(a->value);
  return true;
}

bool kxSpmData::ReadInt(const cmnXmlElement* element, const char* name, int32_t* field) {
  const cmnXmlAttribute* a = element != nullptr ? element->FindAttribute(name) : nullptr;
  if (a == nullptr || field == nullptr) return false;
  *field = static_cast<int32_t>(std::strtol(a->value, nullptr, 10));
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
  Parse(reinterpret_cast<const char*>(chunk->data), chunk->data != nullptr ? chunk->dataSize : 0);
  return 1;
}

void kxSpmData::Parse(const char* text, size_t size) {
  Clear();
  if (text == nullptr || size == 0) return;
  // The payload need not end with a zero byte: the reader gets a terminated
  // copy of exactly its bytes.
  char* copy = static_cast<char*>(zokxNewArray(size + 1, __FILE__, __LINE__));
  if (copy == nullptr) return;
  std::memcpy(copy, text, size);
  copy[size] = '\0';
  cmnXml::InitRoot(&root_);
  const bool parsed = cmnXml::Parse(&root_, copy);
  zokxDelete(copy);
  if (!parsed || root_ == nullptr) return;

  for (const cmnXmlElement* e = root_->FindChild("SpecialMove"); e != nullptr; e = e->FindSibling("SpecialMove")) {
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
    const int32_t id = EntryId(d);
    for (Entry& entry : entries_)
      if (entry.id == id) entry.decorators.push_back(d);
  }
  for (const cmnXmlElement* s = root_->FindChild("EntrySPM"); s != nullptr; s = s->FindSibling("EntrySPM")) {
    const int32_t id = EntryId(s);
    for (const cmnXmlElement* c = s->FindChild("Command"); c != nullptr; c = c->FindSibling("Command")) {
      Command command;
      command.id = id;
      command.condition = ConditionOf(Attribute(c, "condition"));
      command.command.kind = kxPlayerInput::KindFromBits(static_cast<uint32_t>(IntAttribute(c, "trigger", 0)));
      command.command.window = IntAttribute(c, "enableTime", 0);
      command.asDerived = ParseSpmBool(Attribute(c, "asDerived"));
      for (const cmnXmlElement* k = c->FindChild("ComElement"); k != nullptr; k = k->FindSibling("ComElement")) {
        const int32_t key = IntAttribute(k, "key", 0);
        kxInputCommand::Step step;
        step.condition = 1u << ((key - 1) & 31);
        step.minFrames = IntAttribute(k, "time", 0);
        command.command.steps.push_back(step);
      }
      commands_.push_back(command);
    }
  }
}
