#include "tgbinwriter.h"

#include <cstdio>

#include "tgbin/zokxtgbinkeystream.h"

namespace testsupport {
namespace {
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v >> 8));
  out->push_back(static_cast<uint8_t>(v));
}

// The keystream of scrambled files, written from the format: xorshift128
// (11, 8, 19) from the engine's start state; one step per group of four
// bytes, most significant byte first, short last groups discard the rest.
class Keystream {
 public:
  Keystream() {
    zokxTgbinKeystream start;  // the start state of the engine's seed
    x_ = start.x, y_ = start.y, z_ = start.z, w_ = start.w;
  }
  void Apply(uint8_t* data, size_t length) {
    for (size_t i = 0; i < length; i += 4) {
      const uint32_t t = x_ ^ (x_ << 11);
      x_ = y_, y_ = z_, z_ = w_;
      w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
      for (size_t b = 0; b < 4 && i + b < length; ++b) data[i + b] ^= static_cast<uint8_t>(w_ >> (24 - 8 * b));
    }
  }

 private:
  uint32_t x_, y_, z_, w_;
};
}  // namespace

TgbinWriter::TgbinWriter(uint16_t version, bool scrambled) : version_(version), scrambled_(scrambled) {
  pages_.emplace_back();
}

uint32_t TgbinWriter::Intern(StringTable* table, const std::string& s) {
  const auto [it, added] = table->positions.emplace(s, static_cast<uint32_t>(table->strings.size()));
  if (added) table->strings.push_back(s);
  return it->second;
}

TgbinWriter::Page& TgbinWriter::Current() {
  if (pages_.back().closed) pages_.emplace_back();
  return pages_.back();
}

uint32_t TgbinWriter::AddReference(const std::string& type, const std::string& name, const std::string& path) {
  entries_.push_back(Entry{Intern(&types_, type), Intern(&paths_, path), Intern(&names_, name)});
  return static_cast<uint32_t>(entries_.size() - 1);
}

bool TgbinWriter::FindEntry(const std::string& type, const std::string& name, const std::string& path,
                            uint32_t* entry) const {
  const auto t = types_.positions.find(type), n = names_.positions.find(name), p = paths_.positions.find(path);
  if (t == types_.positions.end() || n == names_.positions.end() || p == paths_.positions.end()) return false;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].type == t->second && entries_[i].name == n->second && entries_[i].path == p->second) {
      *entry = static_cast<uint32_t>(i);
      return true;
    }
  return false;
}

uint32_t TgbinWriter::LocalIndex(uint32_t entry) {
  Page& p = Current();
  for (size_t i = 0; i < p.index.size(); ++i)
    if (p.index[i] == entry) return static_cast<uint32_t>(i);
  p.index.push_back(entry);
  return static_cast<uint32_t>(p.index.size() - 1);
}

void TgbinWriter::AddRecord(uint32_t entry, const std::vector<uint8_t>& payload, uint16_t chunkVersion) {
  const uint32_t local = LocalIndex(entry);
  Current().records.push_back(Record{local, chunkVersion, payload, static_cast<uint32_t>(payload.size()), false});
}

void TgbinWriter::AddRecordWithSize(uint32_t entry, const std::vector<uint8_t>& payload, uint32_t declaredSize) {
  const uint32_t local = LocalIndex(entry);
  Current().records.push_back(Record{local, 0, payload, declaredSize, false});
}

uint32_t TgbinWriter::AddChunk(const std::string& type, const std::string& name, const std::vector<uint8_t>& payload,
                               uint16_t chunkVersion, const std::string& path) {
  const uint32_t e = AddReference(type, name, path);
  AddRecord(e, payload, chunkVersion);
  return e;
}

uint32_t TgbinWriter::AddBinaryChunk(const std::string& name, const std::vector<uint8_t>& bytes) {
  const uint32_t e = AddReference("zokxChunkBinary", name);
  const uint32_t local = LocalIndex(e);
  std::vector<uint8_t> payload;
  Put32(&payload, static_cast<uint32_t>(bytes.size()));
  payload.insert(payload.end(), bytes.begin(), bytes.end());
  Current().records.push_back(Record{local, 0, payload, static_cast<uint32_t>(payload.size()), true});
  return e;
}

uint32_t TgbinWriter::AddExtraReference(const std::string& name, uint32_t entry) {
  Page& p = Current();
  p.extras.emplace_back(Intern(&names_, name), entry);
  return static_cast<uint32_t>(p.extras.size() - 1);
}

void TgbinWriter::EndPage() {
  Page& p = Current();
  if (pageEntry_ == UINT32_MAX) pageEntry_ = AddReference("zokxChunkPage", "");
  const uint32_t local = LocalIndex(pageEntry_);
  std::vector<uint8_t> payload;
  Put32(&payload, static_cast<uint32_t>(p.index.size()));
  if (version_ > 97) Put32(&payload, static_cast<uint32_t>(p.extras.size()));
  p.records.push_back(Record{local, 0, payload, static_cast<uint32_t>(payload.size()), false});
  p.closed = true;
}

std::vector<uint8_t> TgbinWriter::Write() {
  if (!pages_.back().closed && !pages_.back().records.empty()) EndPage();
  Keystream ks;
  auto scramble = [&](std::vector<uint8_t>* out, size_t from) {
    if (scrambled_) ks.Apply(out->data() + from, out->size() - from);
  };
  std::vector<uint8_t> out = {'T', 'G', 'B', 'N'};
  Put32(&out, version_);
  out.push_back(0);
  out.push_back(scrambled_ ? 1 : 0);
  out.resize(16, 0);

  std::string tables[3];
  const std::vector<std::string>* lists[3] = {&types_.strings, &paths_.strings, &names_.strings};
  for (int t = 0; t < 3; ++t)
    for (const std::string& s : *lists[t]) tables[t] += s + '\0';
  uint32_t indexCount = 0, extraCount = 0;
  for (const Page& p : pages_) {
    indexCount += static_cast<uint32_t>(p.index.size());
    extraCount += static_cast<uint32_t>(p.extras.size());
  }
  size_t at = out.size();
  Put32(&out, 0);
  Put32(&out, 0);
  Put32(&out, 0);
  for (int t = 0; t < 3; ++t) {
    Put32(&out, static_cast<uint32_t>(lists[t]->size()));
    Put32(&out, static_cast<uint32_t>(tables[t].size()));
  }
  Put32(&out, static_cast<uint32_t>(entries_.size()));
  Put32(&out, 0);
  Put32(&out, indexCount);
  Put32(&out, extraCount);
  scramble(&out, at);
  for (int t = 0; t < 3; ++t) {
    at = out.size();
    out.insert(out.end(), tables[t].begin(), tables[t].end());
    scramble(&out, at);
  }
  while (out.size() % 4) out.push_back(0);
  for (const Entry& e : entries_) {
    at = out.size();
    Put32(&out, e.type);
    Put32(&out, e.path);
    Put32(&out, e.name);
    scramble(&out, at);
  }
  for (const Page& p : pages_)
    for (const auto& x : p.extras) {
      at = out.size();
      Put32(&out, x.first);
      Put32(&out, x.second);
      scramble(&out, at);
    }
  at = out.size();
  for (const Page& p : pages_)
    for (uint32_t i : p.index) Put32(&out, i);
  scramble(&out, at);
  for (const Page& p : pages_)
    for (const Record& r : p.records) {
      Put32(&out, r.size);
      Put32(&out, r.local);
      Put16(&out, r.version);
      Put16(&out, 0);
      at = out.size();
      out.insert(out.end(), r.payload.begin(), r.payload.end());
      if (r.binary && scrambled_) {
        ks.Apply(out.data() + at, 4);
        ks.Apply(out.data() + at + 4, r.payload.size() - 4);
      }
    }
  if (terminator_) out.resize(out.size() + 12, 0);
  return out;
}

bool TgbinWriter::WriteFile(const std::string& path) {
  const std::vector<uint8_t> bytes = Write();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> LayerSetPayload::Bytes() const {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(layers.size()));
  out.push_back(static_cast<uint8_t>(selectors.size()));
  Put16(&out, static_cast<uint16_t>(pool.size()));
  Put16(&out, setOffset);
  for (const Layer& l : layers) {
    out.push_back(l.id);
    out.push_back(0);
    Put16(&out, l.name);
    Put16(&out, l.kind);
    Put16(&out, static_cast<uint16_t>(l.sortKey));
  }
  for (const Selector& s : selectors) {
    out.push_back(s.id);
    out.push_back(0);
    Put16(&out, s.name);
    Put16(&out, s.kind);
    Put16(&out, s.third);
  }
  out.insert(out.end(), pool.begin(), pool.end());
  return out;
}

}  // namespace testsupport
