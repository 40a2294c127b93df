#pragma once
// The shape the dictionary and the art tables share: entries kept by name
// (the entry stored first stands for later records of its name), in file
// order (a repeated name appears at each of its records) and by save item
// index (the first entry of an index), and the save record's rows of the
// stored entries.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "mode/gallery/kxgallerysaverows.h"
#include "zokxhash.h"

template <class Entry>
class kxGalleryTable {
 public:
  const Entry* FindByName(const char* name) const {
    if (name == nullptr) return nullptr;
    const auto it = byName_.find(NameCrc32String(name));
    return it != byName_.end() ? it->second.get() : nullptr;
  }
  const Entry* GetByIndex(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < order_.size() ? order_[static_cast<size_t>(i)] : nullptr;
  }
  int32_t GetCount() const { return static_cast<int32_t>(order_.size()); }
  const Entry* FindByItemIndex(int32_t item) const {
    const auto it = byItem_.find(item);
    return it != byItem_.end() ? it->second : nullptr;
  }

 protected:
  void ClearEntries() {
    byItem_.clear();
    order_.clear();
    byName_.clear();
  }
  // Files the record's entry; returns the entry stored under its name.
  const Entry* AddEntry(std::unique_ptr<Entry> entry) {
    const int32_t item = entry->unlock.id;
    const Entry* stored = byName_.emplace(NameCrc32String(entry->name.c_str()), std::move(entry)).first->second.get();
    byItem_.emplace(item, stored);
    order_.push_back(stored);
    return stored;
  }
  // The rows of `rows`: each stored entry once, in file order, as `make`
  // gives it.
  template <class Make>
  void PublishRows(kxSaveContentTable& rows, Make make) const {
    rows.rows.clear();
    std::set<const Entry*> published;
    for (const Entry* entry : order_)
      if (published.insert(entry).second) rows.rows.push_back(make(*entry));
  }

  std::map<uint32_t, std::unique_ptr<Entry>> byName_;
  std::vector<const Entry*> order_;
  std::map<int32_t, const Entry*> byItem_;
};
