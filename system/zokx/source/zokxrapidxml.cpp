#include "zokxrapidxml.h"

#include <new>

#include "memory/zokxmemory.h"

namespace {

using Node = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;
using Document = rapidxml::xml_document<char>;

// Extra pool blocks come from the current heap. The pool may not receive
// null, so an exhausted heap ends the parse through an exception.
void* PoolAlloc(std::size_t size) {
  void* p = zokxAllocArrayUntagged(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void PoolFree(void* p) { zokxDelete(p); }

inline bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xE3 || c == 0x80;
}
// Element names: anything but white space, "/", ">", "?" and the terminator.
inline bool IsNameChar(unsigned char c) {
  return !(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>' || c == '?' || c == 0);
}
// Attribute names: also not "<", "=", "!".
inline bool IsAttrNameChar(unsigned char c) { return IsNameChar(c) && c != '<' && c != '=' && c != '!'; }

struct Parser {
  Document* doc;
  bool failed = false;
  // Elements open around the one being read; past the limit the whole
  // document is refused (the reader recurses once per level).
  int depth = 0;
  bool tooDeep = false;

  void SkipSpace(char*& t) {
    while (IsSpace(static_cast<unsigned char>(*t))) ++t;
  }

  // Writes the UTF-8 form of code at dest; false for an invalid code point.
  static bool InsertCoded(char*& dest, unsigned long code) {
    if (code < 0x80) {
      *dest++ = static_cast<char>(code);
    } else if (code < 0x800) {
      *dest++ = static_cast<char>(0xC0 | (code >> 6));
      *dest++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      *dest++ = static_cast<char>(0xE0 | (code >> 12));
      *dest++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *dest++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
      *dest++ = static_cast<char>(0xF0 | (code >> 18));
      *dest++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *dest++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *dest++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      return false;
    }
    return true;
  }

  static int Digit(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Copies text up to `stop` (or the terminator) onto itself, expanding
  // references; returns the end of the expanded text. src ends at the stop
  // character. Sets failed on a malformed numeric reference.
  char* Expand(char*& src, char stop) {
    char* dest = src;
    while (*src != stop && *src != '\0') {
      if (*src == '&') {
        const char* s = src;
        if (s[1] == 'a' && s[2] == 'm' && s[3] == 'p' && s[4] == ';') {
          *dest++ = '&';
          src += 5;
          continue;
        }
        if (s[1] == 'a' && s[2] == 'p' && s[3] == 'o' && s[4] == 's' && s[5] == ';') {
          *dest++ = '\'';
          src += 6;
          continue;
        }
        if (s[1] == 'q' && s[2] == 'u' && s[3] == 'o' && s[4] == 't' && s[5] == ';') {
          *dest++ = '"';
          src += 6;
          continue;
        }
        if (s[1] == 'g' && s[2] == 't' && s[3] == ';') {
          *dest++ = '>';
          src += 4;
          continue;
        }
        if (s[1] == 'l' && s[2] == 't' && s[3] == ';') {
          *dest++ = '<';
          src += 4;
          continue;
        }
        if (s[1] == '#') {
          const int base = s[2] == 'x' ? 16 : 10;
          src += base == 16 ? 3 : 2;
          unsigned long code = 0;
          for (int d; (d = Digit(*src, base)) >= 0; ++src)
            if (code <= 0x10FFFF) code = code * base + static_cast<unsigned long>(d);
          // The expanded character is never longer than its reference, so
          // it fits in the bytes already read.
          if (!InsertCoded(dest, code) || *src != ';') {
            failed = true;
            return dest;
          }
          ++src;
          continue;
        }
      }
      *dest++ = *src++;
    }
    return dest;
  }

  void Attributes(char*& t, Node* element) {
    while (IsAttrNameChar(static_cast<unsigned char>(*t))) {
      char* name = t;
      ++t;
      while (IsAttrNameChar(static_cast<unsigned char>(*t))) ++t;
      const size_t nameSize = static_cast<size_t>(t - name);
      SkipSpace(t);
      if (*t != '=') {
        failed = true;
        return;
      }
      ++t;
      name[nameSize] = '\0';
      SkipSpace(t);
      const char quote = *t;
      if (quote != '\'' && quote != '"') {
        failed = true;
        return;
      }
      ++t;
      char* value = t;
      char* end = Expand(t, quote);
      if (failed || *t != quote) {
        failed = true;
        return;
      }
      ++t;
      *end = '\0';
      Attribute* a = doc->allocate_attribute();
      a->name(name, nameSize);
      a->value(value, static_cast<size_t>(end - value));
      element->append_attribute(a);
      SkipSpace(t);
    }
  }

  // Text up to the next "<": a data node, and the element's value when it
  // has none yet. Returns the character that stood where the text ended
  // (the terminator written at the text's end may cover it).
  char Data(char*& t, Node* element, char* contentsStart) {
    t = contentsStart;
    char* value = t;
    char* end = Expand(t, '<');
    Node* data = doc->allocate_node(rapidxml::node_data);
    data->value(value, static_cast<size_t>(end - value));
    element->append_node(data);
    if (element->value_size() == 0) element->value(value, static_cast<size_t>(end - value));
    const char next = *t;
    *end = '\0';
    return next;
  }

  void Contents(char*& t, Node* element) {
    while (!failed) {
      char* contentsStart = t;
      SkipSpace(t);
      char next = *t;
      for (;;) {
        if (next == '<') {
          if (t[1] == '/') {
            t += 2;
            while (IsNameChar(static_cast<unsigned char>(*t))) ++t;
            SkipSpace(t);
            if (*t != '>') {
              failed = true;
              return;
            }
            ++t;
            return;
          }
          ++t;
          if (Node* child = ParseNode(t)) element->append_node(child);
          break;
        }
        if (next == '\0') {
          failed = true;
          return;
        }
        next = Data(t, element, contentsStart);
        if (failed) return;
      }
    }
  }

  Node* Element(char*& t) {
    if (depth >= zokxXmlDocument::kMaxDepth) {
      failed = true;
      tooDeep = true;
      return nullptr;
    }
    char* name = t;
    while (IsNameChar(static_cast<unsigned char>(*t))) ++t;
    if (t == name) {
      failed = true;
      return nullptr;
    }
    Node* element = doc->allocate_node(rapidxml::node_element);
    const size_t nameSize = static_cast<size_t>(t - name);
    element->name(name, nameSize);
    SkipSpace(t);
    Attributes(t, element);
    if (!failed) {
      if (*t == '>') {
        ++t;
        ++depth;
        Contents(t, element);
        --depth;
      } else if (*t == '/' && t[1] == '>') {
        t += 2;
      } else {
        failed = true;
      }
    }
    name[nameSize] = '\0';
    return element;
  }

  // Skips to the end marker `a b c` (c may be 0 for a two-byte marker).
  bool SkipTo(char*& t, const char* marker) {
    const size_t n = std::char_traits<char>::length(marker);
    for (;;) {
      size_t i = 0;
      while (i < n && t[i] == marker[i]) ++i;
      if (i == n) {
        t += n;
        return true;
      }
      if (*t == '\0') return false;
      ++t;
    }
  }

  Node* ParseNode(char*& t) {
    switch (*t) {
      case '?': {
        ++t;
        // Declaration and processing instruction: neither makes a node.
        if (!SkipTo(t, "?>")) failed = true;
        return nullptr;
      }
      case '!':
        if (t[1] == '-' && t[2] == '-') {
          t += 3;
          if (!SkipTo(t, "-->")) failed = true;
          return nullptr;
        }
        if (t[1] == '[' && t[2] == 'C' && t[3] == 'D' && t[4] == 'A' && t[5] == 'T' && t[6] == 'A' && t[7] == '[') {
          t += 8;
          char* value = t;
          while (!(t[0] == ']' && t[1] == ']' && t[2] == '>')) {
            if (*t == '\0') {
              failed = true;
              return nullptr;
            }
            ++t;
          }
          Node* cdata = doc->allocate_node(rapidxml::node_cdata);
          cdata->value(value, static_cast<size_t>(t - value));
          *t = '\0';
          t += 3;
          return cdata;
        }
        if (t[1] == 'D' && t[2] == 'O' && t[3] == 'C' && t[4] == 'T' && t[5] == 'Y' && t[6] == 'P' && t[7] == 'E' &&
            IsSpace(static_cast<unsigned char>(t[8]))) {
          t += 9;
          while (*t != '>') {
            if (*t == '\0') {
              failed = true;
              return nullptr;
            }
            if (*t == '[') {
              ++t;
              int brackets = 1;
              while (brackets > 0) {
                if (*t == '\0') {
                  failed = true;
                  return nullptr;
                }
                if (*t == '[') ++brackets;
                if (*t == ']') --brackets;
                ++t;
              }
            } else {
              ++t;
            }
          }
          ++t;
          return nullptr;
        }
        ++t;
        while (*t != '>') {
          if (*t == '\0') {
            failed = true;
            return nullptr;
          }
          ++t;
        }
        ++t;
        return nullptr;
      default: return Element(t);
    }
  }

  void ParseDocument(char* t) {
    if (static_cast<unsigned char>(t[0]) == 0xEF && static_cast<unsigned char>(t[1]) == 0xBB &&
        static_cast<unsigned char>(t[2]) == 0xBF)
      t += 3;
    while (!failed) {
      SkipSpace(t);
      if (*t == '\0') break;
      if (*t != '<') {  // malformed: end quietly
        failed = true;
        break;
      }
      ++t;
      if (Node* node = ParseNode(t)) doc->append_node(node);
    }
  }
};

}  // namespace

bool zokxParseXml(rapidxml::xml_document<char>* document, char* text, bool* whole) {
  if (whole) *whole = true;
  document->clear();
  if (!text) return true;
  Parser parser{document};
  try {
    parser.ParseDocument(text);
  } catch (const std::bad_alloc&) {
    // Out of memory: the tree keeps what was linked so far.
  }
  if (parser.tooDeep) {
    document->clear();
    return false;
  }
  if (whole) *whole = !parser.failed;
  return true;
}

zokxXmlDocument::zokxXmlDocument() {
  document_ = ZOKX_NEW rapidxml::xml_document<char>();
  if (document_) document_->set_allocator(PoolAlloc, PoolFree);
}

zokxXmlDocument::zokxXmlDocument(char* text, uint32_t flags) : zokxXmlDocument() { Parse(text, flags); }

zokxXmlDocument::~zokxXmlDocument() {
  PushHeap();
  if (document_) document_->clear();
  zokxDestroy(document_);
  document_ = nullptr;
  text_.clear();
  text_.shrink_to_fit();
  PopHeap();
}

bool zokxXmlDocument::Parse(char* text, uint32_t flags) {
  if (!document_) return true;
  PushHeap();
  char* source = text;
  if ((flags & kParseCopy) && text) {
    text_ = text;
    source = text_.data();
  }
  const bool accepted = zokxParseXml(document_, source, &whole_);
  PopHeap();
  return accepted;
}

zokxXmlNode* zokxXmlDocument::GetFirstNode() const { return document_ ? document_->first_node() : nullptr; }
