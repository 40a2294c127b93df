#pragma once
// Typed bindings of element names to variables. The same binding list writes
// an object out as an XML file and reads such a file back into it. Bindings
// come from one fixed pool of 1,024 records; the serializer is used from one
// thread at a time.

#include <cstddef>
#include <cstdint>

class zokxStream;

class zokxXmlArrayAccessor {
 public:
  virtual ~zokxXmlArrayAccessor() = default;
  virtual void* Element(int32_t index) = 0;
  virtual void Resize(int32_t count) = 0;
  virtual int32_t Count() = 0;
};

struct zokxXmlBinding;

// Objects bound with type 14 add their own bindings (targets inside the
// object) to a list.
class zokxXmlBindable {
 public:
  virtual ~zokxXmlBindable() = default;
  virtual void AddBindings(zokxXmlBinding** list) = 0;
};

// Objects bound with type 15 convert themselves from and to text.
class zokxXmlValue {
 public:
  virtual ~zokxXmlValue() = default;
  virtual void FromText(const char* text) = 0;
  // Writes at most capacity bytes, terminator included.
  virtual void ToText(char* buffer, size_t capacity) = 0;
};

enum zokxXmlType : int32_t {
  kZokxXmlNone = 0,
  kZokxXmlS8 = 1,
  kZokxXmlS16 = 2,
  kZokxXmlS32 = 3,
  kZokxXmlS64 = 4,
  kZokxXmlU8 = 5,
  kZokxXmlU16 = 6,
  kZokxXmlU32 = 7,
  kZokxXmlU64 = 8,
  kZokxXmlFloat = 9,
  kZokxXmlDouble = 10,
  kZokxXmlFlag = 11,
  kZokxXmlCharArray = 12,  // target: char array of `capacity` bytes
  kZokxXmlString = 13,     // target: zokxString
  kZokxXmlBindableObject = 14,
  kZokxXmlValueObject = 15,
};

struct zokxXmlBinding {
  char name[64];
  int32_t type;
  void* target;
  zokxXmlArrayAccessor* accessor;
  int32_t index;
  zokxXmlBinding* older;
  zokxXmlBinding* newer;
  // Size in bytes of a character array target (type 12): text read from a
  // file is cut to capacity - 1 characters and terminated.
  int32_t capacity;
};

class zokxXmlSerializer {
 public:
  static constexpr int32_t kPoolSize = 1024;
  static constexpr int32_t kReaderFrames = 8;
  static constexpr int32_t kWriterDepth = 16;
  static constexpr size_t kValueBufferSize = 64;

  // Fills a binding record for AddBinding (name cut to 63 characters).
  static zokxXmlBinding MakeBinding(const char* name, int32_t type, void* target,
                                    zokxXmlArrayAccessor* accessor = nullptr, int32_t capacity = 0);
  // Copies the record into a pool binding, the newest of the list. False when
  // the pool is exhausted.
  static bool AddBinding(zokxXmlBinding** list, const zokxXmlBinding& binding);
  static void ReleaseBindings(zokxXmlBinding** list);
  // `whole` (optional) is set to whether the text was one whole document;
  // a malformed one binds what was read before the damage.
  static bool Read(zokxXmlBinding** list, zokxStream* stream, bool* whole = nullptr);
  static bool Write(zokxXmlBinding** list, zokxStream* stream);
  static char* FormatValue(const zokxXmlBinding* binding, char* buffer, size_t capacity = kValueBufferSize);
  static void ParseValue(zokxXmlBinding* binding, const char* text);
  static zokxXmlBinding* FindBinding(zokxXmlBinding* list, const char* name);
  // Bindings not in any list (for tests of the pool).
  static int32_t FreeBindingCount();
};
