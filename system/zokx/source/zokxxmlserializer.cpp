#include "zokxxmlserializer.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory/zokxmemory.h"
#include "std/zokxstring.h"
#include "zokxrapidxml.h"
#include "zokxstream.h"

namespace {

zokxXmlBinding g_pool[zokxXmlSerializer::kPoolSize];
zokxXmlBinding* g_freeChain = nullptr;
int32_t g_nextUnused = 0;
int32_t g_inUse = 0;

zokxXmlBinding* TakeBinding() {
  zokxXmlBinding* b = nullptr;
  if (g_freeChain) {
    b = g_freeChain;
    g_freeChain = b->older;
  } else if (g_nextUnused < zokxXmlSerializer::kPoolSize) {
    b = &g_pool[g_nextUnused++];
  }
  if (b) ++g_inUse;
  return b;
}

void GiveBinding(zokxXmlBinding* b) {
  std::memset(b, 0, sizeof *b);
  b->older = g_freeChain;
  g_freeChain = b;
  --g_inUse;
}

// ---- Numbers without the C locale ----

const char* SkipBlanks(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  return s;
}

// Decimal floating point as the C library reads it in the "C" locale: leading
// blanks, an optional sign, then the longest valid number; 0 when none.
double ParseDouble(const char* text) {
  const char* s = SkipBlanks(text);
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (*s == '+' || *s == '-') return 0.0;
  double value = 0.0;
  const auto r = std::from_chars(s, s + std::strlen(s), value, std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) return 0.0;
  return negative ? -value : value;
}

float ParseFloat(const char* text) {
  const char* s = SkipBlanks(text);
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (*s == '+' || *s == '-') return 0.0f;
  float value = 0.0f;
  const auto r = std::from_chars(s, s + std::strlen(s), value, std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) return 0.0f;
  return negative ? -value : value;
}

void FormatFixed(double value, char* buffer, size_t capacity) {
  const auto r = std::to_chars(buffer, buffer + capacity - 1, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc()) {
    std::snprintf(buffer, capacity, "%s", value < 0 ? "-inf" : "inf");
    return;
  }
  *r.ptr = '\0';
}

// The variable a binding stands for: the accessor's element at the
// binding's index when it repeats, else its target.
void* TargetOf(const zokxXmlBinding* b) {
  if (!b->accessor) return b->target;
  if (b->index < 0 || b->index >= b->accessor->Count()) return nullptr;
  return b->accessor->Element(b->index);
}

// ---- Writer ----

struct Writer {
  explicit Writer(zokxStream* s) : stream(s) {}
  zokxStream* stream;
  bool startTagOpen = false;
  struct Frame {
    const char* name;
    bool hasChildren;
  } frames[zokxXmlSerializer::kWriterDepth] = {};
  int32_t depth = 0;

  void Raw(const char* s, size_t n) {
    if (n) stream->Write(s, static_cast<int32_t>(n));
  }
  void Raw(const char* s) { Raw(s, std::strlen(s)); }

  void Escaped(const char* s, size_t n) {
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
      const char* rep = nullptr;
      switch (s[i]) {
        case '&': rep = "&amp;"; break;
        case '<': rep = "&lt;"; break;
        case '>': rep = "&gt;"; break;
        case '"': rep = "&quot;"; break;
        case '\'': rep = "&apos;"; break;
        default: break;
      }
      if (!rep) continue;
      Raw(s + run, i - run);
      Raw(rep);
      run = i + 1;
    }
    Raw(s + run, n - run);
  }
  void Escaped(const char* s) { Escaped(s, std::strlen(s)); }

  bool Open(const char* name) {
    if (depth >= zokxXmlSerializer::kWriterDepth) return false;
    if (startTagOpen) {
      Raw(">\r\n");
      if (depth > 0) frames[depth - 1].hasChildren = true;
    }
    startTagOpen = true;
    for (int32_t i = 0; i < depth; ++i) Raw("\t");
    Raw("<");
    Escaped(name);
    frames[depth] = {name, false};
    ++depth;
    return true;
  }
  void Attribute(const char* name, const char* value) {
    Raw(" ");
    Escaped(name);
    Raw("=\"");
    Escaped(value);
    Raw("\"");
  }
  void Text(const char* text, size_t n) {
    if (startTagOpen) {
      Raw(">");
      startTagOpen = false;
    }
    Escaped(text, n);
  }
  void Close() {
    if (depth == 0) return;
    if (startTagOpen) {
      Raw("/>\r\n");
    } else {
      if (frames[depth - 1].hasChildren)
        for (int32_t i = 0; i < depth - 1; ++i) Raw("\t");
      Raw("</");
      Escaped(frames[depth - 1].name);
      Raw(">\r\n");
    }
    --depth;
    startTagOpen = false;
  }

  void List(zokxXmlBinding* list) {
    zokxXmlBinding* b = list;
    while (b && b->older) b = b->older;
    for (; b; b = b->newer) {
      if (b->accessor) {
        if (!Open("_array")) continue;
        char count[16];
        std::snprintf(count, sizeof count, "%d", b->accessor->Count());
        Attribute("num", count);
      }
      const int32_t n = b->accessor ? b->accessor->Count() : 1;
      for (int32_t i = 0; i < n; ++i) {
        b->index = i;
        if (!Open(b->name)) break;
        if (b->type == kZokxXmlBindableObject) {
          void* object = b->accessor ? b->accessor->Element(i) : b->target;
          zokxXmlBinding* inner = nullptr;
          if (object) static_cast<zokxXmlBindable*>(object)->AddBindings(&inner);
          List(inner);
          zokxXmlSerializer::ReleaseBindings(&inner);
        } else if (b->type == kZokxXmlCharArray || b->type == kZokxXmlString) {
          // Strings are written whole, not through the value buffer.
          void* target = TargetOf(b);
          const char* s = "";
          size_t len = 0;
          if (target && b->type == kZokxXmlString) {
            s = static_cast<zokxString*>(target)->c_str();
            len = static_cast<zokxString*>(target)->size();
          } else if (target) {
            s = static_cast<const char*>(target);
            len = b->capacity > 0 ? strnlen(s, static_cast<size_t>(b->capacity)) : std::strlen(s);
          }
          Text(s, len);
        } else {
          char value[zokxXmlSerializer::kValueBufferSize];
          zokxXmlSerializer::FormatValue(b, value, sizeof value);
          Text(value, std::strlen(value));
        }
        Close();
      }
      if (b->accessor) Close();
    }
  }
};

// ---- Reader ----

struct Reader {
  zokxXmlBinding** current;
  struct Frame {
    zokxXmlBinding* list = nullptr;
    zokxXmlBinding** savedCurrent = nullptr;
    int32_t savedDepth = 0;
    zokxXmlBinding* savedBinding = nullptr;
  } frames[zokxXmlSerializer::kReaderFrames];
  int32_t frameCount = 0;
  zokxXmlBinding* binding = nullptr;
  int32_t pendingCount = 0;
  bool arrayPending = true;
  int32_t depth = 0;

  void Start(zokxXmlNode* node) {
    const char* name = node->name();
    if (std::strcmp(name, "_array") == 0) {
      zokxXmlAttribute* num = node->first_attribute("num");
      long count = num ? std::strtol(num->value(), nullptr, 10) : 0;
      // The count comes from the file: never more than the elements that
      // follow inside the array element.
      long present = 0;
      for (zokxXmlNode* c = node->first_node(); c; c = c->next_sibling())
        if (c->type() == rapidxml::node_element) ++present;
      if (count < 0) count = 0;
      if (count > present) count = present;
      pendingCount = static_cast<int32_t>(count);
      arrayPending = true;
      ++depth;
      return;
    }
    binding = zokxXmlSerializer::FindBinding(*current, name);
    if (!binding) {
      ++depth;
      return;
    }
    int32_t index = 0;
    if (binding->accessor) {
      if (arrayPending) {
        arrayPending = false;
        binding->accessor->Resize(pendingCount);
        index = 0;
      } else {
        index = binding->index + 1;
      }
      binding->index = index;
      if (index < 0 || index >= binding->accessor->Count()) {
        // More elements than the array was sized for: skipped.
        binding = nullptr;
        ++depth;
        return;
      }
    }
    if (binding->type == kZokxXmlBindableObject) {
      void* object = binding->accessor ? binding->accessor->Element(index) : binding->target;
      if (object && frameCount < zokxXmlSerializer::kReaderFrames) {
        Frame& f = frames[frameCount++];
        f.savedCurrent = current;
        f.savedDepth = depth;
        f.savedBinding = binding;
        zokxXmlSerializer::ReleaseBindings(&f.list);
        current = &f.list;
        static_cast<zokxXmlBindable*>(object)->AddBindings(current);
      }
    }
    ++depth;
  }

  void End() {
    --depth;
    if (frameCount > 0 && depth == frames[frameCount - 1].savedDepth) {
      Frame& f = frames[--frameCount];
      current = f.savedCurrent;
    }
    binding = nullptr;
  }

  void Text(const char* text, size_t length) {
    if (!binding) return;
    auto* copy = static_cast<char*>(zokxNewArray(length + 1, __FILE__, __LINE__));
    if (!copy) return;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    zokxXmlSerializer::ParseValue(binding, copy);
    zokxDelete(copy);
  }

  void Walk(zokxXmlNode* node) {
    Start(node);
    for (zokxXmlNode* c = node->first_node(); c; c = c->next_sibling())
      if (c->type() == rapidxml::node_element) Walk(c);
    if (node->value_size() > 0) Text(node->value(), node->value_size());
    End();
  }
};

}  // namespace

zokxXmlBinding zokxXmlSerializer::MakeBinding(const char* name, int32_t type, void* target,
                                              zokxXmlArrayAccessor* accessor, int32_t capacity) {
  zokxXmlBinding b{};
  std::snprintf(b.name, sizeof b.name, "%s", name ? name : "");
  b.type = type;
  b.target = target;
  b.accessor = accessor;
  b.capacity = capacity;
  return b;
}

bool zokxXmlSerializer::AddBinding(zokxXmlBinding** list, const zokxXmlBinding& binding) {
  zokxXmlBinding* b = TakeBinding();
  if (!b) return false;
  *b = binding;
  b->name[sizeof b->name - 1] = '\0';
  b->index = 0;
  b->newer = nullptr;
  b->older = *list;
  if (*list) (*list)->newer = b;
  *list = b;
  return true;
}

void zokxXmlSerializer::ReleaseBindings(zokxXmlBinding** list) {
  zokxXmlBinding* b = *list;
  while (b) {
    zokxXmlBinding* older = b->older;
    GiveBinding(b);
    b = older;
  }
  *list = nullptr;
}

int32_t zokxXmlSerializer::FreeBindingCount() { return kPoolSize - g_inUse; }

zokxXmlBinding* zokxXmlSerializer::FindBinding(zokxXmlBinding* list, const char* name) {
  for (zokxXmlBinding* b = list; b; b = b->older)
    if (std::strcmp(b->name, name) == 0) return b;
  return nullptr;
}

char* zokxXmlSerializer::FormatValue(const zokxXmlBinding* binding, char* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return buffer;
  buffer[0] = '\0';
  const void* t = TargetOf(binding);
  if (!t) return buffer;
  switch (binding->type) {
    case kZokxXmlS8: std::snprintf(buffer, capacity, "%d", *static_cast<const int8_t*>(t)); break;
    case kZokxXmlS16: std::snprintf(buffer, capacity, "%d", *static_cast<const int16_t*>(t)); break;
    case kZokxXmlS32: std::snprintf(buffer, capacity, "%d", *static_cast<const int32_t*>(t)); break;
    case kZokxXmlS64:
      std::snprintf(buffer, capacity, "%lld", static_cast<long long>(*static_cast<const int64_t*>(t)));
      break;
    case kZokxXmlU8: std::snprintf(buffer, capacity, "%u", *static_cast<const uint8_t*>(t)); break;
    case kZokxXmlU16: std::snprintf(buffer, capacity, "%u", *static_cast<const uint16_t*>(t)); break;
    case kZokxXmlU32: std::snprintf(buffer, capacity, "%u", *static_cast<const uint32_t*>(t)); break;
    case kZokxXmlU64:
      std::snprintf(buffer, capacity, "%llu", static_cast<unsigned long long>(*static_cast<const uint64_t*>(t)));
      break;
    case kZokxXmlFloat: FormatFixed(*static_cast<const float*>(t), buffer, capacity); break;
    case kZokxXmlDouble: FormatFixed(*static_cast<const double*>(t), buffer, capacity); break;
    case kZokxXmlFlag: std::snprintf(buffer, capacity, "%s", *static_cast<const int32_t*>(t) ? "TRUE" : "FALSE"); break;
    case kZokxXmlCharArray: {
      const char* s = static_cast<const char*>(t);
      const size_t n = binding->capacity > 0 ? strnlen(s, static_cast<size_t>(binding->capacity)) : std::strlen(s);
      std::snprintf(buffer, capacity, "%.*s", static_cast<int>(n), s);
      break;
    }
    case kZokxXmlString: std::snprintf(buffer, capacity, "%s", static_cast<const zokxString*>(t)->c_str()); break;
    case kZokxXmlValueObject:
      static_cast<zokxXmlValue*>(const_cast<void*>(t))->ToText(buffer, capacity);
      buffer[capacity - 1] = '\0';
      break;
    default: break;
  }
  return buffer;
}

void zokxXmlSerializer::ParseValue(zokxXmlBinding* binding, const char* text) {
  void* t = TargetOf(binding);
  if (!t || !text) return;
  switch (binding->type) {
    case kZokxXmlS8: *static_cast<int8_t*>(t) = static_cast<int8_t>(std::strtol(text, nullptr, 10)); break;
    case kZokxXmlS16: *static_cast<int16_t*>(t) = static_cast<int16_t>(std::strtol(text, nullptr, 10)); break;
    case kZokxXmlS32: *static_cast<int32_t*>(t) = static_cast<int32_t>(std::strtol(text, nullptr, 10)); break;
    case kZokxXmlS64: *static_cast<int64_t*>(t) = static_cast<int64_t>(std::strtoll(text, nullptr, 10)); break;
    case kZokxXmlU8: *static_cast<uint8_t*>(t) = static_cast<uint8_t>(std::strtoul(text, nullptr, 10)); break;
    case kZokxXmlU16: *static_cast<uint16_t*>(t) = static_cast<uint16_t>(std::strtoul(text, nullptr, 10)); break;
    case kZokxXmlU32: *static_cast<uint32_t*>(t) = static_cast<uint32_t>(std::strtoul(text, nullptr, 10)); break;
    case kZokxXmlU64: *static_cast<uint64_t*>(t) = static_cast<uint64_t>(std::strtoull(text, nullptr, 10)); break;
    case kZokxXmlFloat: *static_cast<float*>(t) = ParseFloat(text); break;
    case kZokxXmlDouble: *static_cast<double*>(t) = ParseDouble(text); break;
    case kZokxXmlFlag: *static_cast<int32_t*>(t) = std::strcmp(text, "TRUE") == 0 ? 1 : 0; break;
    case kZokxXmlCharArray: {
      if (binding->capacity <= 0) break;
      const size_t cap = static_cast<size_t>(binding->capacity);
      const size_t n = strnlen(text, cap - 1);
      std::memcpy(t, text, n);
      static_cast<char*>(t)[n] = '\0';
      break;
    }
    case kZokxXmlString: *static_cast<zokxString*>(t) = text; break;
    case kZokxXmlValueObject: static_cast<zokxXmlValue*>(t)->FromText(text); break;
    default: break;
  }
}

bool zokxXmlSerializer::Read(zokxXmlBinding** list, zokxStream* stream, bool* whole) {
  if (whole) *whole = true;
  if (!stream) return false;
  const int32_t n = stream->GetLength();
  if (n <= 0) return false;
  auto* buffer = static_cast<char*>(zokxMemAlloc(static_cast<size_t>(n) + 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!buffer) return false;
  buffer[n] = '\0';
  const int32_t got = stream->Read(buffer, n);
  if (got <= 0) {
    zokxDelete(buffer);
    return false;
  }
  buffer[got] = '\0';
  auto* document = ZOKX_NEW zokxXmlDocument();
  Reader reader;
  reader.current = list;
  // A document the parser refuses (nested too deep) binds nothing and is
  // no read.
  const bool parsed = document != nullptr && document->Parse(buffer, 0);
  if (parsed)
    if (zokxXmlNode* root = document->GetFirstNode())
      if (root->type() == rapidxml::node_element) reader.Walk(root);
  if (whole && document) *whole = document->IsWhole();
  zokxDelete(buffer);
  zokxDestroy(document);
  for (auto& f : reader.frames) ReleaseBindings(&f.list);
  return parsed;
}

bool zokxXmlSerializer::Write(zokxXmlBinding** list, zokxStream* stream) {
  if (!stream) return false;
  Writer w(stream);
  w.Raw("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
  w.Open("_root");
  w.List(*list);
  w.Close();
  return true;
}
