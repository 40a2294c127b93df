#include "object/rxobject.h"

#include "base/rxmemory.h"
#include "object/rxxmlserializer.h"

#include <cstring>

namespace {
// Head of the descriptor list; filled during static initialisation.
const rxTypeInfo* g_firstType = nullptr;

class rxObjectTypeInfo final : public rxTypeInfo {
 public:
  rxObjectTypeInfo() : rxTypeInfo("rxObject") {}

  const rxTypeInfo* GetParentType() const override { return nullptr; }
  bool IsKindOf(const rxTypeInfo* other) const override { return IsSameType(other); }
  rxObject* CreateInstance() const override { return rxNew<rxObject>(); }

  void WriteXml(rxXmlWriter& writer, const char* memberName, std::uint64_t objectId) const override {
    rxMemberPath& path = writer.Path();
    path.Push(memberName);
    writer.Objects().emplace(objectId, path.GetFullPath());
    pugi::xml_node parent = writer.Current();
    pugi::xml_node element = parent.append_child(path.GetLastName().c_str());
    writer.SetCurrent(element);
    element.append_attribute("type").set_value("object");
    rxNameId id;
    GetTypeNameId(&id);
    rxString typeName = rxNameTable::Lookup(id.Value());
    if (typeName.empty()) typeName = GetClassName();  // the name table is not running
    element.append_attribute("typename").set_value(typeName.c_str());
    // The root class writes no children.
    writer.SetCurrent(parent);
    path.Pop();
  }

  void ReadXml(rxXmlReader& reader, const char* memberName, std::uint64_t objectId) const override {
    rxMemberPath& path = reader.Path();
    path.Push(memberName);
    const pugi::xml_node element = reader.FindChild(path.GetLastName().c_str());
    if (element && std::strcmp(element.attribute("typename").value(), GetClassName()) == 0) {
      reader.PushLevel(element);
      reader.Objects().emplace(objectId, path.GetFullPath());
      // The root class reads no children.
      reader.PopLevel();
    }
    path.Pop();
  }
};

const rxObjectTypeInfo g_objectType;
}  // namespace

rxTypeInfo::rxTypeInfo(const char* className) : m_className(className), m_next(g_firstType) { g_firstType = this; }

rxTypeInfo::~rxTypeInfo() = default;

void rxTypeInfo::GetTypeNameId(rxNameId* out) const {
  if (out) *out = rxNameId(m_className);
}

bool rxTypeInfo::IsKindOf(const rxTypeInfo* other) const {
  for (const rxTypeInfo* t = this; t; t = t->GetParentType())
    if (t->IsSameType(other)) return true;
  return false;
}

const rxTypeInfo* rxTypeInfo::First() { return g_firstType; }

const rxTypeInfo* rxTypeInfo::Find(std::uint32_t nameId) {
  for (const rxTypeInfo* t = g_firstType; t; t = t->Next())
    if (rxNameId::Crc(t->GetClassName()) == nameId) return t;
  return nullptr;
}

rxObject::~rxObject() = default;

const rxTypeInfo* rxObject::GetTypeInfo() const { return &g_objectType; }

const rxTypeInfo& rxObject::StaticTypeInfo() { return g_objectType; }

void rxMemberPath::Push(const char* name) {
  if (!m_path.empty()) m_path.push_back('.');
  m_lastStart = static_cast<std::int32_t>(m_path.size());
  m_path.append(name ? name : "");
}

void rxMemberPath::Pop() {
  const std::size_t dot = m_path.rfind('.');
  if (dot == rxString::npos)
    m_path.clear();
  else
    m_path.erase(dot);
  if (m_path.empty()) {
    m_lastStart = -1;
    return;
  }
  const std::size_t previous = m_path.rfind('.');
  m_lastStart = previous == rxString::npos ? 0 : static_cast<std::int32_t>(previous + 1);
}

rxString rxMemberPath::GetLastName() const {
  if (m_lastStart < 0) return rxString();
  return rxString(m_path.substr(static_cast<std::size_t>(m_lastStart)));
}

rxXmlReader::rxXmlReader(pugi::xml_node parent) {
  if (parent) PushLevel(parent);
}

pugi::xml_node rxXmlReader::FindChild(const char* name) {
  if (m_levels.empty()) return pugi::xml_node();
  Level& top = m_levels.back();
  pugi::xml_node cursor = top.cursor;
  if (!cursor) return pugi::xml_node();
  pugi::xml_node found;
  if (std::strcmp(cursor.name(), name) == 0)
    found = cursor;
  else if (pugi::xml_node next = cursor.next_sibling(name))
    found = next;
  else
    found = cursor.previous_sibling(name);
  if (found) top.cursor = found;
  return found;
}
