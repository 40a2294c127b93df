#pragma once
// Writer and reader contexts of the render engine's XML serialisation. Every
// object produces an element named after its member, with the attributes
// "type" ("object") and "typename" (its class name).

#include "text/rxstring.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Member names joined by ".", with the index where the last name starts (-1
// when the path is empty).
class rxMemberPath {
 public:
  // Appends "." (when not empty) and the name.
  void Push(const char* name);
  // Removes the last "." and everything after it, or empties the path.
  void Pop();
  rxString GetLastName() const;
  const rxString& GetFullPath() const { return m_path; }
  std::int32_t GetLastStart() const { return m_lastStart; }

 private:
  rxString m_path;
  std::int32_t m_lastStart = -1;
};

// Object id to the member paths under which that object was written or read;
// entries of one id stay in the order they were added.
using rxObjectPathTable = std::multimap<std::uint64_t, rxString, std::less<std::uint64_t>,
                                        rxAllocator<std::pair<const std::uint64_t, rxString>>>;

class rxXmlWriter {
 public:
  // Elements are appended under the given node.
  explicit rxXmlWriter(pugi::xml_node current) : m_current(current) {}

  rxMemberPath& Path() { return m_path; }
  rxObjectPathTable& Objects() { return m_objects; }
  pugi::xml_node Current() const { return m_current; }
  void SetCurrent(pugi::xml_node node) { m_current = node; }

 private:
  rxMemberPath m_path;
  rxObjectPathTable m_objects;
  pugi::xml_node m_current;
};

class rxXmlReader {
 public:
  struct Level {
    pugi::xml_node element;  // whose children are being read
    pugi::xml_node cursor;   // the child last matched at this level
  };

  // Reads the children of the given node.
  explicit rxXmlReader(pugi::xml_node parent);

  rxMemberPath& Path() { return m_path; }
  rxObjectPathTable& Objects() { return m_objects; }
  // The child of the top level named name: the cursor's element, else the
  // first following, else the first preceding sibling with that name. The
  // cursor moves to it. Empty when not found or the stack is empty.
  pugi::xml_node FindChild(const char* name);
  void PushLevel(pugi::xml_node element) { m_levels.push_back({element, element.first_child()}); }
  void PopLevel() {
    if (!m_levels.empty()) m_levels.pop_back();
  }
  std::size_t Depth() const { return m_levels.size(); }

 private:
  rxMemberPath m_path;
  rxObjectPathTable m_objects;
  std::vector<Level> m_levels;
};
