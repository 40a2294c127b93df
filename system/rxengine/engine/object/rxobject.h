#pragma once
// The render engine's small run-time type system: one static descriptor per
// serialisable class names the class, creates instances and writes or reads
// an instance as an XML element.

#include "object/rxnametable.h"
#include "text/rxstring.h"

#include <cstdint>

class rxObject;
class rxXmlWriter;
class rxXmlReader;

class rxTypeInfo {
 public:
  // Puts the descriptor at the front of the process-wide list of
  // descriptors; destruction does not unlink it.
  explicit rxTypeInfo(const char* className);
  virtual ~rxTypeInfo();
  rxTypeInfo(const rxTypeInfo&) = delete;
  rxTypeInfo& operator=(const rxTypeInfo&) = delete;

  virtual void GetTypeNameId(rxNameId* out) const;
  virtual const rxTypeInfo* GetParentType() const = 0;
  virtual bool IsKindOf(const rxTypeInfo* other) const;
  virtual bool IsSameType(const rxTypeInfo* other) const { return other == this; }
  // Allocated from rxDefaultMemory; null when memory is exhausted.
  virtual rxObject* CreateInstance() const = 0;
  virtual void WriteXml(rxXmlWriter& writer, const char* memberName, std::uint64_t objectId) const = 0;
  virtual void ReadXml(rxXmlReader& reader, const char* memberName, std::uint64_t objectId) const = 0;

  const char* GetClassName() const { return m_className; }

  // The descriptor whose class name has the given id; null when none.
  static const rxTypeInfo* Find(std::uint32_t nameId);
  static const rxTypeInfo* First();
  const rxTypeInfo* Next() const { return m_next; }

 private:
  const char* m_className;
  const rxTypeInfo* m_next;
};

// The root class: two strings, empty when created, and no members to write.
class rxObject {
 public:
  rxObject() = default;
  virtual ~rxObject();

  virtual const rxTypeInfo* GetTypeInfo() const;
  virtual void GetTypeNameId(rxNameId* out) const { GetTypeInfo()->GetTypeNameId(out); }

  static const rxTypeInfo& StaticTypeInfo();

  bool operator==(const rxObject& other) const {
    return GetTypeInfo() == other.GetTypeInfo() && m_first == other.m_first && m_second == other.m_second;
  }

 protected:
  rxString m_first;
  rxString m_second;
};
