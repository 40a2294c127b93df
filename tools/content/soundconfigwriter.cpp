#include "soundconfigwriter.h"

#include <cstring>

namespace {

void SoundCfgPut32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t SoundCfgFloatBits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

// A chunk payload under construction: words, names and arrays appended at
// 4-byte boundaries; offsets are written as distances from a base and their
// places remembered.
class SoundCfgPayload {
 public:
  size_t Size() const { return bytes_.size(); }
  size_t Word(uint32_t v = 0) {
    const size_t at = bytes_.size();
    bytes_.resize(at + 4);
    SoundCfgPut32(bytes_, at, v);
    return at;
  }
  size_t Float(float f) { return Word(SoundCfgFloatBits(f)); }
  size_t Reserve(size_t bytes) {
    const size_t at = bytes_.size();
    bytes_.resize(at + ((bytes + 3) & ~size_t{3}), 0);
    return at;
  }
  size_t Name(const std::string& text) {
    const size_t at = Reserve(text.size() + 1);
    std::memcpy(bytes_.data() + at, text.data(), text.size());
    return at;
  }
  size_t Append(const std::vector<uint8_t>& data) {
    const size_t at = Reserve(data.size());
    if (!data.empty()) std::memcpy(bytes_.data() + at, data.data(), data.size());
    return at;
  }
  void Set(size_t at, uint32_t v) { SoundCfgPut32(bytes_, at, v); }
  void SetFloat(size_t at, float f) { Set(at, SoundCfgFloatBits(f)); }
  // The word at `at` := target - base, remembered as an offset field.
  void Offset(size_t at, size_t target, size_t base) {
    Set(at, static_cast<uint32_t>(target - base));
    offsets_.push_back(static_cast<uint32_t>(at));
  }
  // A count word, remembered like an offset.
  void Count(size_t at, uint32_t count) {
    Set(at, count);
    offsets_.push_back(static_cast<uint32_t>(at));
  }
  SoundChunk Chunk(const std::string& id) const { return {id, bytes_, offsets_}; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> offsets_;
};

// A table chunk: count, table offset (8), then `entryBytes` per entry; each
// entry's contents are written by `fill(payload, entry, index)`.
template <typename T, typename Fill>
SoundChunk SoundCfgTable(const std::string& id, const std::vector<T>& items, size_t entryBytes, Fill&& fill) {
  SoundCfgPayload p;
  p.Count(p.Word(), static_cast<uint32_t>(items.size()));
  const size_t tableAt = p.Word();
  const size_t table = p.Reserve(entryBytes * items.size());
  p.Offset(tableAt, table, 0);
  for (size_t i = 0; i < items.size(); ++i) fill(p, table + i * entryBytes, i, items[i]);
  return p.Chunk(id);
}

// A record-list chunk: count, {record offset from the payload, 0} pairs, the
// masked records.
SoundChunk SoundCfgRecordList(const std::string& id, const std::vector<std::vector<uint8_t>>& records) {
  SoundCfgPayload p;
  p.Count(p.Word(), static_cast<uint32_t>(records.size()));
  const size_t pairs = p.Reserve(8 * records.size());
  for (size_t i = 0; i < records.size(); ++i) p.Offset(pairs + 8 * i, p.Append(records[i]), 0);
  return p.Chunk(id);
}

SoundChunk SoundCfgSingle(const std::string& id, const SoundMaskedRecord& record) { return {id, record.Build(), {}}; }

// Entry {name offset, count, items offset} with items of `itemBytes` each.
template <typename Item, typename WriteItem>
void SoundCfgNamedList(SoundCfgPayload& p, size_t entry, const std::string& name, const std::vector<Item>& items,
                       size_t itemBytes, WriteItem&& write) {
  p.Offset(entry, p.Name(name), entry);
  p.Count(entry + 4, static_cast<uint32_t>(items.size()));
  const size_t list = p.Reserve(itemBytes * items.size());
  p.Offset(entry + 8, list, entry);
  for (size_t i = 0; i < items.size(); ++i) write(p, list + i * itemBytes, items[i]);
}

SoundChunk SoundCfgGraphs(const std::string& id, const std::vector<SoundConfigGraph>& graphs, bool tpc) {
  return SoundCfgTable(id, graphs, tpc ? 12 : 20,
                       [tpc](SoundCfgPayload& p, size_t e, size_t, const SoundConfigGraph& g) {
                         p.Offset(e, p.Name(g.name), e);
                         size_t countAt = e + 4;
                         if (!tpc) {
                           p.Set(e + 4, g.valueA);
                           p.Set(e + 8, g.valueB);
                           countAt = e + 12;
                         }
                         p.Count(countAt, static_cast<uint32_t>(g.curves.size()));
                         const size_t curveBytes = tpc ? 24 : 20;
                         const size_t curves = p.Reserve(curveBytes * g.curves.size());
                         p.Offset(countAt + 4, curves, e);
                         for (size_t c = 0; c < g.curves.size(); ++c) {
                           const size_t at = curves + c * curveBytes;
                           const SoundConfigGraph::Curve& curve = g.curves[c];
                           for (size_t w = 0; w < (tpc ? 4u : 3u); ++w) p.Set(at + 4 * w, curve.words[w]);
                           p.Count(at + curveBytes - 8, static_cast<uint32_t>(curve.points.size()));
                           const size_t points = p.Reserve(8 * curve.points.size());
                           p.Offset(at + curveBytes - 4, points, at);
                           for (size_t k = 0; k < curve.points.size(); ++k) {
                             p.Set(points + 8 * k, curve.points[k].first);
                             p.Set(points + 8 * k + 4, curve.points[k].second);
                           }
                         }
                       });
}

void SoundCfgPlayerEntry(SoundCfgPayload& p, size_t e, const SoundConfigPlayer& player) {
  p.Offset(e, p.Name(player.name), e);
  const size_t items = p.Reserve(8 * player.items.size());
  p.Offset(e + 4, items, e);
  p.Count(e + 8, static_cast<uint32_t>(player.items.size()));
  for (size_t i = 0; i < player.items.size(); ++i) {
    p.Set(items + 8 * i, player.items[i].first);
    p.Set(items + 8 * i + 4, player.items[i].second);
  }
}

}  // namespace

std::vector<uint8_t> SoundShortString(const std::string& text) {
  std::string stored = text;
  if (stored.size() % 4 == 3) stored.push_back('\0');
  const size_t bytes = (stored.size() + 4) & ~size_t{3};
  std::vector<uint8_t> field(bytes, 0);
  field[0] = static_cast<uint8_t>(stored.size());
  std::memcpy(field.data() + 1, stored.data(), stored.size());
  return field;
}

void SoundMaskedRecord::U32(uint32_t bit, uint32_t value) {
  mask |= 1u << bit;
  const size_t at = fields.size();
  fields.resize(at + 4);
  SoundCfgPut32(fields, at, value);
}

void SoundMaskedRecord::F32(uint32_t bit, float value) { U32(bit, SoundCfgFloatBits(value)); }

void SoundMaskedRecord::Text(uint32_t bit, const std::string& text) { Raw(bit, SoundShortString(text)); }

void SoundMaskedRecord::Raw(uint32_t bit, const std::vector<uint8_t>& bytes) {
  mask |= 1u << bit;
  fields.insert(fields.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> SoundMaskedRecord::Build() const {
  std::vector<uint8_t> out(8, 0);
  SoundCfgPut32(out, 4, mask);
  out.insert(out.end(), fields.begin(), fields.end());
  return out;
}

SoundZos3Image SoundZos3Container(const std::string& kind, const std::vector<SoundChunk>& chunks) {
  SoundZos3Image image;
  const uint32_t tocBytes = 4 + 8 * static_cast<uint32_t>(chunks.size());
  std::vector<uint8_t>& b = image.bytes;
  b.resize(20 + tocBytes, 0);
  std::memcpy(b.data(), "ZOS3", 4);
  std::memcpy(b.data() + 8, kind.data(), 4);
  std::memcpy(b.data() + 12, "TOC ", 4);
  SoundCfgPut32(b, 16, tocBytes);
  SoundCfgPut32(b, 20, static_cast<uint32_t>(chunks.size()));
  image.offsetFields.push_back(16);
  image.offsetFields.push_back(20);
  for (size_t i = 0; i < chunks.size(); ++i) {
    const SoundChunk& chunk = chunks[i];
    uint32_t id;
    std::memcpy(&id, chunk.id.data(), 4);
    SoundCfgPut32(b, 24 + 8 * i, id);
    SoundCfgPut32(b, 28 + 8 * i, static_cast<uint32_t>(chunk.payload.size()));
    const size_t at = b.size();
    image.chunkStarts.push_back(static_cast<uint32_t>(at));
    b.resize(at + 8);
    SoundCfgPut32(b, at, id);
    SoundCfgPut32(b, at + 4, static_cast<uint32_t>(chunk.payload.size()));
    b.insert(b.end(), chunk.payload.begin(), chunk.payload.end());
    for (uint32_t field : chunk.offsetFields) image.offsetFields.push_back(static_cast<uint32_t>(at + 8 + field));
  }
  image.chunkStarts.push_back(static_cast<uint32_t>(b.size()));
  SoundCfgPut32(b, 4, static_cast<uint32_t>(b.size() - 8));
  return image;
}

SoundChunk SoundPropertiesChunk(const SoundConfigProperties& properties) {
  SoundMaskedRecord prop;
  prop.U32(0, properties.version);
  prop.Text(4, properties.firstString);
  prop.U32(5, properties.firstNumber);
  prop.U32(6, properties.secondNumber);
  prop.Text(7, properties.secondString);
  return SoundCfgSingle("PROP", prop);
}

std::vector<SoundChunk> SoundConfigV3Chunks(const SoundConfigV3Spec& spec) {
  std::vector<SoundChunk> chunks;
  if (spec.properties) chunks.push_back(SoundPropertiesChunk(*spec.properties));
  if (spec.common) {
    const SoundConfigCommon& c = *spec.common;
    SoundMaskedRecord cmn;
    cmn.F32(0, c.levelOffsetDb);
    cmn.F32(1, c.floorDb);
    cmn.F32(2, c.kneeLevelDb);
    cmn.F32(3, c.kneePosition);
    cmn.U32(4, 0);
    cmn.F32(5, c.secondFloorDb);
    cmn.U32(6, c.engineValue);
    chunks.push_back(SoundCfgSingle("CMN ", cmn));
  }
  if (spec.settings3d) {
    SoundMaskedRecord cmn3;
    cmn3.F32(0, spec.settings3d->distanceScale);
    cmn3.F32(1, spec.settings3d->speedOfSound);
    cmn3.F32(2, spec.settings3d->dopplerLimit);
    cmn3.F32(3, spec.settings3d->factor);
    chunks.push_back(SoundCfgSingle("CMN3", cmn3));
  }
  if (!spec.buses.empty()) {
    chunks.push_back(
        SoundCfgTable("BUS2", spec.buses, 24, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigBus& bus) {
          p.Offset(e, p.Name(bus.name), e);
          p.Set(e + 4, bus.output);
          p.SetFloat(e + 8, bus.preGainDb);
          p.SetFloat(e + 12, bus.postGainDb);
          p.Set(e + 16, bus.hasEffect ? 1 : 0);
          if (bus.hasEffect) {
            const size_t pair = p.Word(bus.effect);
            p.Word(bus.preset);
            p.Offset(e + 20, pair, e);
          }
        }));
  }
  if (!spec.busSettings.empty()) {
    chunks.push_back(SoundCfgTable("BSST", spec.busSettings, 16,
                                   [](SoundCfgPayload& p, size_t e, size_t, const std::array<uint32_t, 4>& words) {
                                     for (size_t w = 0; w < 4; ++w) p.Set(e + 4 * w, words[w]);
                                   }));
  }
  if (!spec.groups.empty()) {
    std::vector<std::vector<uint8_t>> records;
    for (const SoundConfigGroup& g : spec.groups) {
      SoundMaskedRecord r;
      if (g.invalidName) {
        r.Raw(0, {0xff, 0, 0, 0});
      } else {
        r.Text(0, g.name);
      }
      r.F32(1, g.volumeDb);
      r.F32(2, g.pan);
      r.F32(3, g.pitch);
      r.F32(4, g.lowPass);
      r.F32(5, g.highPass);
      r.U32(6, g.voiceLimit);
      r.U32(7, g.stealMode);
      std::vector<uint8_t> pairs(4 + 8 * g.pairs.size());
      SoundCfgPut32(pairs, 0, static_cast<uint32_t>(g.pairs.size()));
      for (size_t i = 0; i < g.pairs.size(); ++i) {
        SoundCfgPut32(pairs, 4 + 8 * i, g.pairs[i].first);
        SoundCfgPut32(pairs, 8 + 8 * i, SoundCfgFloatBits(g.pairs[i].second));
      }
      r.Raw(11, pairs);
      r.U32(12, g.cullQuiet);
      r.U32(13, g.holdOffMs);
      records.push_back(r.Build());
    }
    chunks.push_back(SoundCfgRecordList("GRP ", records));
  }
  if (!spec.duckings.empty()) {
    std::vector<std::vector<uint8_t>> records;
    for (const SoundConfigDuck& d : spec.duckings) {
      SoundMaskedRecord r;
      if (d.name.empty()) {
        r.Raw(0, {0xff, 0, 0, 0});
      } else {
        r.Text(0, d.name);
      }
      r.U32(1, static_cast<uint32_t>(d.watched));
      r.U32(2, static_cast<uint32_t>(d.target));
      r.F32(3, d.thresholdDb);
      r.U32(4, d.delayMs);
      r.U32(5, d.attackMs);
      r.U32(6, d.holdMs);
      r.U32(7, d.releaseMs);
      r.F32(8, d.depthDb);
      r.F32(9, d.lowPass);
      r.F32(10, d.highPass);
      r.U32(11, d.holdOnce);
      r.U32(12, d.voiceThreshold);
      if (d.levelRange) {
        r.F32(14, d.levelAtMaximumDb);
        r.F32(15, d.maximumDepthDb);
      }
      r.U32(16, d.voicesAtMaximum);
      records.push_back(r.Build());
    }
    chunks.push_back(SoundCfgRecordList("DUCK", records));
  }
  if (spec.defaultPlayer || !spec.players.empty()) {
    SoundCfgPayload p;
    p.Count(p.Word(), static_cast<uint32_t>(spec.players.size()));
    const size_t defaultsAt = p.Word();
    const size_t mainAt = p.Word();
    const size_t defaults = p.Reserve(12);
    p.Offset(defaultsAt, defaults, 0);
    SoundCfgPlayerEntry(p, defaults, spec.defaultPlayer.value_or(SoundConfigPlayer{"DefaultPlayer", {}}));
    const size_t main = p.Reserve(12 * spec.players.size());
    p.Offset(mainAt, main, 0);
    for (size_t i = 0; i < spec.players.size(); ++i) SoundCfgPlayerEntry(p, main + 12 * i, spec.players[i]);
    chunks.push_back(p.Chunk("PLY2"));
  }
  if (!spec.effects.empty()) {
    chunks.push_back(
        SoundCfgTable("FXS2", spec.effects, 16, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigEffect& fx) {
          p.Offset(e, p.Name(fx.type), e);
          p.Count(e + 4, static_cast<uint32_t>(fx.presets.size()));
          const size_t presets = p.Reserve(12 * fx.presets.size());
          p.Offset(e + 8, presets, e);
          for (size_t i = 0; i < fx.presets.size(); ++i) {
            const size_t at = presets + 12 * i;
            p.Offset(at, p.Name(fx.presets[i].name), at);
            p.Count(at + 4, static_cast<uint32_t>(fx.presets[i].parameters.size()));
            const size_t block = p.Reserve(4 * fx.presets[i].parameters.size());
            for (size_t w = 0; w < fx.presets[i].parameters.size(); ++w)
              p.Set(block + 4 * w, fx.presets[i].parameters[w]);
            p.Offset(at + 8, block, at);
          }
        }));
  }
  if (!spec.assignments.empty()) {
    chunks.push_back(SoundCfgTable("FXA ", spec.assignments, 12,
                                   [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigAssignment& fxa) {
                                     p.Offset(e, p.Name(fxa.name), e);
                                     p.Count(e + 4, static_cast<uint32_t>(fxa.presets.size()));
                                     const size_t presets = p.Reserve(12 * fxa.presets.size());
                                     p.Offset(e + 8, presets, e);
                                     for (size_t i = 0; i < fxa.presets.size(); ++i) {
                                       const size_t at = presets + 12 * i;
                                       const auto& preset = fxa.presets[i];
                                       p.Offset(at, p.Name(preset.name), at);
                                       p.Count(at + 4, static_cast<uint32_t>(preset.subs.size()));
                                       const size_t subs = p.Reserve(28 * preset.subs.size());
                                       p.Offset(at + 8, subs, at);
                                       for (size_t s = 0; s < preset.subs.size(); ++s) {
                                         const size_t sub = subs + 28 * s;
                                         p.Set(sub, preset.subs[s].type);
                                         p.Count(sub + 12, preset.subs[s].effect);
                                         p.Count(sub + 16, preset.subs[s].preset);
                                         p.SetFloat(sub + 20, preset.subs[s].preGainDb);
                                         p.SetFloat(sub + 24, preset.subs[s].postGainDb);
                                       }
                                     }
                                   }));
  }
  if (!spec.randomizers.empty()) {
    chunks.push_back(SoundCfgTable(
        "RAND", spec.randomizers, 12, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigRandomizer& r) {
          SoundCfgNamedList(p, e, r.name, r.items, 16,
                            [](SoundCfgPayload& q, size_t at, const SoundConfigRandomizer::Item& item) {
                              q.Set(at, item.code);
                              q.Set(at + 8, item.rangeA);
                              q.Set(at + 12, item.rangeB);
                            });
        }));
  }
  if (!spec.channelMaps.empty()) {
    chunks.push_back(SoundCfgTable(
        "CHMP", spec.channelMaps, 12, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigChannelMap& m) {
          SoundCfgNamedList(p, e, m.name, m.items, 8,
                            [](SoundCfgPayload& q, size_t at, const std::pair<uint32_t, uint32_t>& item) {
                              q.Set(at, item.first);
                              q.Set(at + 4, item.second);
                            });
        }));
  }
  if (!spec.attenuations.empty()) chunks.push_back(SoundCfgGraphs("ATTN", spec.attenuations, false));
  if (!spec.effectCurves.empty()) chunks.push_back(SoundCfgGraphs("FXCL", spec.effectCurves, false));
  if (!spec.tpcGraphs.empty() || !spec.tpcVariables.empty()) {
    // The main table as a graph table of its own, then the variable table.
    SoundChunk graphs = SoundCfgGraphs("TPC ", spec.tpcGraphs, true);
    SoundCfgPayload p;
    p.Count(p.Word(), static_cast<uint32_t>(spec.tpcGraphs.size()));
    const size_t mainAt = p.Word();
    p.Word();
    p.Count(p.Word(), static_cast<uint32_t>(spec.tpcVariables.size()));
    const size_t varsAt = p.Word();
    // The graph table's entries follow the five header words.
    std::vector<uint8_t> tail(graphs.payload.begin() + 8, graphs.payload.end());
    const size_t base = p.Size();
    p.Append(tail);
    p.Offset(mainAt, base, 0);
    SoundChunk chunk = p.Chunk("TPC ");
    for (uint32_t field : graphs.offsetFields) {
      if (field >= 8) chunk.offsetFields.push_back(static_cast<uint32_t>(field - 8 + base));
    }
    const size_t vars = chunk.payload.size();
    chunk.payload.resize(vars + 12 * spec.tpcVariables.size(), 0);
    SoundCfgPut32(chunk.payload, varsAt, static_cast<uint32_t>(vars));
    chunk.offsetFields.push_back(static_cast<uint32_t>(varsAt));
    for (size_t i = 0; i < spec.tpcVariables.size(); ++i) {
      const size_t at = vars + 12 * i;
      const std::string& name = spec.tpcVariables[i].name;
      const size_t nameAt = chunk.payload.size();
      chunk.payload.resize(nameAt + ((name.size() + 4) & ~size_t{3}), 0);
      std::memcpy(chunk.payload.data() + nameAt, name.data(), name.size());
      SoundCfgPut32(chunk.payload, at, static_cast<uint32_t>(nameAt - at));
      SoundCfgPut32(chunk.payload, at + 4, spec.tpcVariables[i].elements);
      SoundCfgPut32(chunk.payload, at + 8, spec.tpcVariables[i].initial);
      chunk.offsetFields.push_back(static_cast<uint32_t>(at));
    }
    chunks.push_back(chunk);
  }
  if (!spec.rmics.empty()) {
    chunks.push_back(
        SoundCfgTable("RMIC", spec.rmics, 12, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigRmic& r) {
          SoundCfgNamedList(p, e, r.name, r.items, 24,
                            [](SoundCfgPayload& q, size_t at, const std::array<float, 6>& item) {
                              for (size_t w = 0; w < 6; ++w) q.SetFloat(at + 4 * w, item[w]);
                            });
        }));
  }
  if (!spec.speakerSets.empty()) {
    chunks.push_back(SoundCfgTable(
        "SPKS", spec.speakerSets, 12, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigSpeakerSet& s) {
          SoundCfgNamedList(p, e, s.name, s.speakers, 12,
                            [](SoundCfgPayload& q, size_t at, const SoundConfigSpeakerSet::Speaker& sp) {
                              q.Set(at, sp.channel);
                              q.Set(at + 4, static_cast<uint32_t>(sp.code));
                              q.SetFloat(at + 8, sp.angle);
                            });
        }));
  }
  if (!spec.switches.empty()) {
    chunks.push_back(
        SoundCfgTable("SWTH", spec.switches, 16, [](SoundCfgPayload& p, size_t e, size_t, const SoundConfigSwitch& s) {
          p.Offset(e, p.Word(s.value), e);
          p.Offset(e + 4, p.Name(s.name), e);
          p.Count(e + 8, static_cast<uint32_t>(s.cases.size()));
          const size_t cases = p.Reserve(8 * s.cases.size());
          p.Offset(e + 12, cases, e);
          for (size_t c = 0; c < s.cases.size(); ++c) {
            const size_t at = cases + 8 * c;
            p.Offset(at, p.Word(s.cases[c].first), at);
            p.Offset(at + 4, p.Name(s.cases[c].second), at);
          }
        }));
  }
  // Extra chunks, from the last position to the first so that earlier
  // positions stay valid.
  std::vector<std::pair<size_t, SoundChunk>> extras = spec.extraChunks;
  for (size_t i = extras.size(); i-- > 0;) {
    const size_t at = extras[i].first < chunks.size() ? extras[i].first : chunks.size();
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(at), extras[i].second);
  }
  return chunks;
}

SoundZos3Image SoundConfigV3File(const SoundConfigV3Spec& spec) {
  return SoundZos3Container("CNF ", SoundConfigV3Chunks(spec));
}

SoundFlatImage SoundConfigV2File(const SoundConfigV2Spec& spec) {
  SoundFlatImage image;
  std::vector<uint8_t>& b = image.bytes;
  b.resize(64, 0);
  std::memcpy(b.data(), "zosc", 4);
  const auto field = [&](size_t at, uint32_t value) {
    SoundCfgPut32(b, at, value);
    image.offsetFields.push_back(static_cast<uint32_t>(at));
  };
  const auto table = [&](size_t countAt, size_t count, size_t entryBytes) {
    field(countAt, static_cast<uint32_t>(count));
    field(countAt + 4, static_cast<uint32_t>(b.size()));
    const size_t at = b.size();
    b.resize(at + entryBytes * count, 0);
    return at;
  };
  field(12, static_cast<uint32_t>(b.size()));
  const size_t common = b.size();
  b.resize(common + 20, 0);
  for (size_t w = 0; w < 5; ++w) SoundCfgPut32(b, common + 4 * w, SoundCfgFloatBits(spec.common[w]));
  size_t at = table(16, spec.busGroups.size(), 16);
  for (size_t i = 0; i < spec.busGroups.size(); ++i) {
    SoundCfgPut32(b, at + 16 * i, static_cast<uint32_t>(spec.busGroups[i].parent));
    SoundCfgPut32(b, at + 16 * i + 4, SoundCfgFloatBits(spec.busGroups[i].volumeDb));
  }
  at = table(40, spec.plainGroups.size(), 16);
  for (size_t i = 0; i < spec.plainGroups.size(); ++i) {
    SoundCfgPut32(b, at + 16 * i, spec.plainGroups[i].voiceLimit);
    SoundCfgPut32(b, at + 16 * i + 4, spec.plainGroups[i].steal ? 1 : 0);
  }
  at = table(48, spec.speakerSets.size(), 32);
  for (size_t i = 0; i < spec.speakerSets.size(); ++i) {
    for (size_t c = 0; c < 6; ++c) SoundCfgPut32(b, at + 32 * i + 4 * c, static_cast<uint32_t>(spec.speakerSets[i][c]));
  }
  at = table(56, spec.compressors.size(), 32);
  for (size_t i = 0; i < spec.compressors.size(); ++i) {
    const SoundConfigV2Spec::Compressor& c = spec.compressors[i];
    const size_t e = at + 32 * i;
    SoundCfgPut32(b, e, static_cast<uint32_t>(c.watched));
    SoundCfgPut32(b, e + 4, static_cast<uint32_t>(c.target));
    SoundCfgPut32(b, e + 8, SoundCfgFloatBits(c.thresholdDb));
    SoundCfgPut32(b, e + 12, SoundCfgFloatBits(c.attackSeconds));
    SoundCfgPut32(b, e + 16, SoundCfgFloatBits(c.releaseSeconds));
    SoundCfgPut32(b, e + 20, SoundCfgFloatBits(c.depthDb));
  }
  return image;
}
