#include "uifilebuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "anmchunkwriter.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "renderbridge/zokxzotformat.h"
#include "scenechunkwriter.h"
#include "zodbuilder.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

// The material pack's picture shader: the texture times the vertex colour.
constexpr uint32_t kUiPictureShader = 0xE003;
// Source alpha over the destination, for the colour and the alpha.
constexpr uint16_t kAlphaBlend = 1;
// A translucent material (drawn after the opaque ones of its layer, in
// the order of depth, where blending is on) that writes no depth.
constexpr uint16_t kTranslucent = 0x1 | 0x4;
// The stored address code of clamping.
constexpr uint8_t kClampAddress = 4;
// The share of a face's or thumbnail's height its short name takes, and
// the least height it takes.
constexpr float kCornerShare = 0.34f;
constexpr float kCornerMinHeight = 12.0f;
// The most texels a face's or thumbnail's picture has at the box's size.
constexpr float kCornerFullTexels = 96.0f * 96.0f;

// A rectangle (a strip of two triangles) filling the box in its colour; the box is
// also what the element tests measure. The bounding sphere encloses the
// rectangle: the draw culls a model by it, so a rectangle far from its
// coord's origin must not be dropped when that origin leaves the screen.
std::vector<uint8_t> RectangleZod(const UiFileBuilder::Box& box, bool textured, uint32_t pictureColour,
                                  bool mirrored = false) {
  ZodModel model;
  const float half[3] = {(box.max[0] - box.min[0]) / 2, (box.max[1] - box.min[1]) / 2, (box.max[2] - box.min[2]) / 2};
  for (int i = 0; i < 3; ++i) model.sphere[i] = box.min[i] + half[i];
  model.sphere[3] = std::max(1.0f, std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]));
  auto& group = model.groups.emplace_back();
  for (int i = 0; i < 4; ++i) group.sphere[i] = model.sphere[i];
  // A translucent rectangle sorts among the layer's others by this point:
  // where the rectangle stands, not its coord's origin (the depth it is
  // drawn at lies in its corners).
  for (int i = 0; i < 3; ++i) group.sortPoint[i] = model.sphere[i];
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  // A picture's corners carry its texture coordinates as well.
  mesh.uvCode = textured ? 0x13 : 0x02;
  const float corners[4][2] = {
      {box.min[0], box.min[1]}, {box.max[0], box.min[1]}, {box.min[0], box.max[1]}, {box.max[0], box.max[1]}};
  // A mirrored picture runs from its right edge to its left.
  const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float uvs[4][2] = {{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}};
  // A picture carries its own colours: white corners leave them as they
  // are, a tinted one's corners multiply them.
  const uint32_t c = textured ? pictureColour : box.colour;
  for (int n = 0; n < 4; ++n) {
    ZodAppendF32(mesh.stream1, corners[n][0]);
    ZodAppendF32(mesh.stream1, corners[n][1]);
    ZodAppendF32(mesh.stream1, box.min[2]);
    ZodAppendU32(mesh.stream1, 0);
    for (uint8_t b : {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}) ZodAppendU8(mesh.stream1, b);
    if (textured) {
      ZodAppendF32(mesh.stream1, uvs[n][0]);
      ZodAppendF32(mesh.stream1, uvs[n][1]);
    }
  }
  mesh.vertexCount = 4;
  mesh.indices = {0, 1, 2, 3};  // one strip
  ZodMaterial material;
  if (textured) {
    material.shaderId = kUiPictureShader;
    material.flags = kTranslucent;
    material.blendCodes = kAlphaBlend | kAlphaBlend << 4;
    ZodTexture texture;
    texture.address[0] = texture.address[1] = texture.address[2] = kClampAddress;
    material.textures.push_back(texture);
  }
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

// The texture chunk's payload of pictures of texels 0xRRGGBBAA, rows top
// first, one record each.
std::vector<uint8_t> TexturePayload(uint16_t width, uint16_t height,
                                    const std::vector<std::vector<uint32_t>>& pictures) {
  std::vector<ZotTexture> records;
  for (const std::vector<uint32_t>& texels : pictures) {
    // Format 14 stores four bytes a texel: blue, green, red, alpha.
    ZotTexture t;
    t.width = width;
    t.height = height;
    t.format = 14;
    t.mips = 1;
    std::vector<uint8_t> level(size_t(width) * height * 4, 0);
    for (size_t i = 0; i < texels.size() && i < size_t(width) * height; ++i) {
      const uint32_t c = texels[i];
      const uint8_t bgra[4] = {uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24), uint8_t(c)};
      for (int b = 0; b < 4; ++b) level[i * 4 + b] = bgra[b];
    }
    t.levels = {level};
    records.push_back(std::move(t));
  }
  // Built in the machine's order, then turned into the file's order.
  std::vector<uint8_t> container = ZotNative(0, records);
  zokxZotConvertToNative(container.data(), static_cast<uint32_t>(container.size()), false);
  return TextureChunkPayload(container, 0, width, height);
}
std::vector<uint8_t> TexturePayload(uint16_t width, uint16_t height, const std::vector<uint32_t>& texels) {
  return TexturePayload(width, height, std::vector<std::vector<uint32_t>>{texels});
}

// An opaque picture's texels as BC1 blocks (4 x 4 texels in 8 bytes: two
// RGB 565 end colours, the greater first, and a 2-bit choice a texel among
// them and the two colours a third and two thirds between), rows of blocks
// top first. Each block spans its darkest and its lightest texel, and each
// texel takes the nearest of the four colours: a page of ink on paper keeps
// both. Width and height are multiples of 4.
std::vector<uint8_t> Bc1Blocks(uint16_t width, uint16_t height, const std::vector<uint32_t>& texels) {
  const auto to565 = [](uint32_t c) {
    return static_cast<uint16_t>(((c >> 27) & 0x1F) << 11 | ((c >> 18) & 0x3F) << 5 | ((c >> 11) & 0x1F));
  };
  const auto from565 = [](uint16_t v, int* rgb) {
    rgb[0] = ((v >> 11) & 0x1F) * 255 / 31;
    rgb[1] = ((v >> 5) & 0x3F) * 255 / 63;
    rgb[2] = (v & 0x1F) * 255 / 31;
  };
  const auto light = [](uint32_t c) { return 299 * (c >> 24) + 587 * ((c >> 16) & 0xFF) + 114 * ((c >> 8) & 0xFF); };
  std::vector<uint8_t> blocks;
  blocks.reserve(size_t(width) * height / 2);
  for (uint16_t by = 0; by < height; by += 4)
    for (uint16_t bx = 0; bx < width; bx += 4) {
      uint32_t texel[16];
      for (int i = 0; i < 16; ++i) {
        const size_t at = size_t(by + i / 4) * width + bx + i % 4;
        texel[i] = at < texels.size() ? texels[at] : 0;
      }
      uint32_t dark = texel[0], bright = texel[0];
      bool flat = true;
      for (uint32_t c : texel) flat = flat && c == texel[0];
      for (uint32_t c : texel) {
        if (flat) break;  // one colour: both ends
        if (light(c) < light(dark)) dark = c;
        if (light(c) > light(bright)) bright = c;
      }
      uint16_t c0 = to565(bright), c1 = to565(dark);
      uint32_t choices = 0;
      if (c0 < c1) std::swap(c0, c1);
      if (c0 != c1) {
        int end0[3], end1[3], palette[4][3];
        from565(c0, end0);
        from565(c1, end1);
        for (int k = 0; k < 3; ++k) {
          palette[0][k] = end0[k];
          palette[1][k] = end1[k];
          palette[2][k] = (2 * end0[k] + end1[k]) / 3;
          palette[3][k] = (end0[k] + 2 * end1[k]) / 3;
        }
        for (int i = 0; i < 16; ++i) {
          const int rgb[3] = {int(texel[i] >> 24), int((texel[i] >> 16) & 0xFF), int((texel[i] >> 8) & 0xFF)};
          int best = 0, bestDistance = 1 << 30;
          for (int n = 0; n < 4; ++n) {
            int distance = 0;
            for (int k = 0; k < 3; ++k) distance += (rgb[k] - palette[n][k]) * (rgb[k] - palette[n][k]);
            if (distance < bestDistance) best = n, bestDistance = distance;
          }
          choices |= uint32_t(best) << (2 * i);
        }
      }
      const uint8_t block[8] = {
          uint8_t(c0),           uint8_t(c0 >> 8),       uint8_t(c1),           uint8_t(c1 >> 8), uint8_t(choices),
          uint8_t(choices >> 8), uint8_t(choices >> 16), uint8_t(choices >> 24)};
      blocks.insert(blocks.end(), block, block + 8);
    }
  return blocks;
}

std::mutex& LetteringLock() {
  static std::mutex lock;
  return lock;
}
std::map<std::string, std::unique_ptr<WordPicture>>& Pictures() {
  static std::map<std::string, std::unique_ptr<WordPicture>> pictures;
  return pictures;
}
std::vector<DrawnLettering>& Drawn() {
  static std::vector<DrawnLettering> drawn;
  return drawn;
}
std::set<std::string>& Unknown() {
  static std::set<std::string> unknown;
  return unknown;
}

// The picture of a lettering part in a folder's look; pictures of equal
// requests are painted once per process. A font that cannot be read leaves
// the part's flat colour (with one note on stderr).
const WordPicture* PictureOf(const UiWords& words, const UiFileBuilder::Box& box, const LetteringFolder& folder) {
  WordPictureRequest request;
  request.words = folder.japanese && !words.japanese.empty() ? words.japanese : words.english;
  request.kind = words.kind;
  request.font = folder.font;
  request.width = box.max[0] - box.min[0];
  request.height = box.max[1] - box.min[1];
  // A large face or thumbnail is a flat colour but for its corner: its
  // picture has half the box's texels (the rectangle stretches it).
  if (words.kind == WordKind::kTag && words.corner && request.width * request.height > kCornerFullTexels) {
    request.width /= 2;
    request.height /= 2;
  }
  switch (words.align) {
    case UiWords::Align::kLeft: request.align = WordAlign::kLeft; break;
    case UiWords::Align::kRight: request.align = WordAlign::kRight; break;
    case UiWords::Align::kCentre: request.align = WordAlign::kCentre; break;
    case UiWords::Align::kByBox:
      request.align = box.min[0] >= 0 ? WordAlign::kLeft : box.max[0] <= 0 ? WordAlign::kRight : WordAlign::kCentre;
      break;
  }
  const bool tag = words.kind == WordKind::kTag;
  char key[160];
  std::snprintf(key, sizeof key, "|%d|%d|%d|%.2f|%.2f|%08x|%d", static_cast<int>(request.kind),
                static_cast<int>(request.font), static_cast<int>(request.align), request.width, request.height,
                tag ? box.colour : 0u, words.corner ? 1 : 0);
  std::lock_guard<std::mutex> hold(LetteringLock());
  auto& pictures = Pictures();
  auto [it, made] = pictures.emplace(request.words + key, nullptr);
  if (!made) return it->second.get();
  auto picture = std::make_unique<WordPicture>();
  std::string error;
  DrawnLettering& drawn = Drawn().emplace_back();
  drawn.part = words.part;
  drawn.folder = folder.folder;
  drawn.request = request;
  if (tag) {
    // The part's colour with the words over it, or with its short name in
    // its lower left corner.
    WordPictureRequest name = request;
    if (words.corner) {
      name.align = WordAlign::kLeft;
      name.height = std::min(request.height, std::max(kCornerMinHeight, request.height * kCornerShare));
    }
    drawn.request = name;
    if (!PaintWordPicture(name, &drawn.letters, &error)) {
      std::fprintf(stderr, "lettering: %s; \"%s\" keeps its colour\n", error.c_str(), words.part.c_str());
      drawn.error = error;
      return nullptr;
    }
    const WordPicture& letters = drawn.letters;
    picture->width = letters.width;
    picture->height = static_cast<uint16_t>(std::max<float>(letters.height, std::ceil(request.height)));
    picture->texels.assign(size_t(picture->width) * picture->height, box.colour);
    // The letters over the part's colour, which keeps its own alpha around
    // them.
    PutWordPicture(letters, 0, picture->height - letters.height, picture->width, &picture->texels);
  } else if (!PaintWordPicture(request, picture.get(), &error)) {
    std::fprintf(stderr, "lettering: %s; \"%s\" keeps its colour\n", error.c_str(), words.part.c_str());
    drawn.error = error;
    return nullptr;
  } else {
    drawn.letters = *picture;
  }
  it->second = std::move(picture);
  return it->second.get();
}

std::string WithoutModelSuffix(const std::string& name) {
  constexpr const char* kSuffix = "_model";
  const size_t n = std::strlen(kSuffix);
  if (name.size() > n && name.compare(name.size() - n, n, kSuffix) == 0) return name.substr(0, name.size() - n);
  return name;
}

}  // namespace

std::vector<DrawnLettering> DrawnLetteringSoFar() {
  std::lock_guard<std::mutex> hold(LetteringLock());
  return Drawn();
}

std::vector<std::string> UnknownLetteringPartsSoFar() {
  std::lock_guard<std::mutex> hold(LetteringLock());
  return {Unknown().begin(), Unknown().end()};
}

UiFileBuilder::UiFileBuilder(std::string path) : path_(std::move(path)) {
  const size_t at = path_.find("/LANG/");
  if (at == std::string::npos) {
    variants_.push_back({LetteringFolderOf(path_), TgbinWriter(), {path_}, {}});
    return;
  }
  // One writer per language: the English folders share the file at the
  // path itself (their English words look alike in either font, as Droid
  // Sans Fallback leaves the Latin letters to DejaVu Sans), the Japanese
  // folders have their own.
  variants_.push_back({LetteringFolderOf(""), TgbinWriter(), {path_}, {}});
  for (const LetteringFolder& folder : LetteringFolders()) {
    if (!folder.japanese) continue;
    Variant* same = nullptr;
    for (Variant& v : variants_)
      if (v.folder.japanese) same = &v;
    if (same == nullptr) same = &variants_.emplace_back(Variant{folder, TgbinWriter(), {}, {}});
    same->paths.push_back(path_.substr(0, at) + "/" + folder.folder + "/" + path_.substr(at + 6));
  }
}

std::vector<GameDataFile> UiFileBuilder::WriteFiles() {
  std::vector<GameDataFile> files;
  for (Variant& v : variants_) {
    const std::vector<uint8_t> bytes = v.w.Write();
    for (const std::string& path : v.paths) files.push_back({path, bytes});
  }
  return files;
}

void UiFileBuilder::WriteInto(std::vector<GameDataFile>* files) {
  for (GameDataFile& file : WriteFiles()) files->push_back(std::move(file));
}

void UiFileBuilder::AddBinaryChunk(const std::string& name, const std::vector<uint8_t>& bytes) {
  for (Variant& v : variants_) v.w.AddBinaryChunk(name, bytes);
}

uint32_t UiFileBuilder::AddClump(const std::string& name, const std::vector<Coord>& coords, const Box* box,
                                 uint32_t modelCoord) {
  if (box == nullptr) return AddClumpWithModels(name, coords, {});
  return AddClumpWithModels(name, coords, {{name + "_model", modelCoord, *box}});
}

uint32_t UiFileBuilder::AddPartModel(const std::string& clumpName, const Part& part, bool onlyPart,
                                     const std::string& texture, const PictureLook& look) {
  // A part is found by its own name, the only part of a clump also by the
  // clump's; a part showing a texture of the file is no lettering.
  const UiWords* words = texture.empty() ? FindUiWords(WithoutModelSuffix(part.name)) : nullptr;
  if (words == nullptr && onlyPart && texture.empty()) words = FindUiWords(clumpName);
  // ("txtline": a lettering file's decorative line; "dmy_": a place.)
  if (words == nullptr && part.name.find("txt") != std::string::npos &&
      part.name.find("txtline") == std::string::npos && part.name.rfind("dmy_", 0) != 0) {
    std::lock_guard<std::mutex> hold(LetteringLock());
    Unknown().insert(WithoutModelSuffix(part.name));
  }
  uint32_t first = 0;
  for (size_t n = 0; n < variants_.size(); ++n) {
    Variant& v = variants_[n];
    const WordPicture* picture = words != nullptr ? PictureOf(*words, part.box, v.folder) : nullptr;
    MaterialPayload material;
    material.groups = {{}};
    // The rectangle drawn: the part's box, or for a picture only the part of
    // it the letters cover (the texture holds no empty margins).
    UiFileBuilder::Box drawn = part.box;
    if (picture != nullptr) {
      auto [it, fresh] = v.pictures.emplace(picture, PictureChunk{});
      PictureChunk& chunk = it->second;
      if (fresh) {
        chunk.crop = WordInkBox(*picture);
        const int w = chunk.crop[2] - chunk.crop[0], h = chunk.crop[3] - chunk.crop[1];
        std::vector<uint32_t> texels(size_t(w) * h);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            texels[size_t(y) * w + x] = picture->texels[size_t(chunk.crop[1] + y) * picture->width + chunk.crop[0] + x];
        chunk.index = v.w.LocalIndex(v.w.AddChunk("zokxChunkTexture", part.name + "_pic",
                                                  TexturePayload(uint16_t(w), uint16_t(h), texels), 0, path_));
      }
      material.groups = {{chunk.index}};
      const float sx = (part.box.max[0] - part.box.min[0]) / picture->width;
      const float sy = (part.box.max[1] - part.box.min[1]) / picture->height;
      drawn.min[0] = part.box.min[0] + chunk.crop[0] * sx;
      drawn.max[0] = part.box.min[0] + chunk.crop[2] * sx;
      drawn.min[1] = part.box.min[1] + chunk.crop[1] * sy;
      drawn.max[1] = part.box.min[1] + chunk.crop[3] * sy;
    }
    if (!texture.empty()) {
      const auto it = v.textures.find(texture);
      if (it == v.textures.end()) throw std::logic_error("model " + part.name + ": no texture " + texture);
      material.groups = {{it->second}};
    }
    const bool textured = picture != nullptr || !texture.empty();
    ModelPayload model;
    model.drawFlags = 0x0004;
    model.coord = part.coord;
    for (int i = 0; i < 3; ++i) {
      model.boxMin[i] = part.box.min[i];
      model.boxMax[i] = part.box.max[i];
    }
    model.zod = RectangleZod(drawn, textured, words != nullptr && words->tinted ? part.box.colour : 0xFFFFFFFFu,
                             !texture.empty() && look.mirrored);
    model.materials = {
        {v.w.LocalIndex(v.w.AddChunk("zokxChunkMaterial", part.name + "_material", material.Bytes(99), 99, path_))}};
    const uint32_t modelEntry = v.w.AddChunk("zokxChunkModel", part.name, model.Bytes(118), 118, path_);
    const uint32_t index = v.w.LocalIndex(modelEntry);
    if (partModels_.size() < variants_.size()) partModels_.resize(variants_.size());
    partModels_[n].emplace_back(modelEntry, part.name);
    if (n == 0) first = index;
  }
  return first;
}

uint32_t UiFileBuilder::AddClumpWithModels(const std::string& name, const std::vector<Coord>& coords,
                                           const std::vector<Part>& models) {
  return BuildClump(name, coords, models, {}, {});
}

uint32_t UiFileBuilder::AddClumpWithPictures(const std::string& name, const std::vector<Coord>& coords,
                                             const std::vector<Part>& models,
                                             const std::vector<std::string>& textures) {
  if (textures.size() != models.size())
    throw std::logic_error("clump " + name + ": " + std::to_string(models.size()) + " models and " +
                           std::to_string(textures.size()) + " textures");
  return BuildClump(name, coords, models, textures, {});
}

uint32_t UiFileBuilder::AddPictureClump(const std::string& name, const std::vector<Coord>& coords, const Box& box,
                                        const std::string& texture, uint32_t modelCoord, const PictureLook& look) {
  return BuildClump(name, coords, {{name + "_model", modelCoord, box}}, {texture}, look);
}

uint32_t UiFileBuilder::BuildClump(const std::string& name, const std::vector<Coord>& coords,
                                   const std::vector<Part>& models, const std::vector<std::string>& textures,
                                   const PictureLook& look) {
  ClumpPayload clump;
  std::vector<std::pair<uint32_t, std::string>> entries;
  partModels_.assign(variants_.size(), {});
  for (const Coord& c : coords) {
    CoordPayload coord;
    for (int i = 0; i < 3; ++i) {
      coord.translation[i] = c.translation[i];
      coord.rotation[i] = c.rotation[i];
    }
    uint32_t entry = 0, local = 0;
    for (size_t n = 0; n < variants_.size(); ++n) {
      const uint32_t e = variants_[n].w.AddChunk("zokxChunkCoord", c.name, coord.Bytes(103), 103, path_);
      const uint32_t l = variants_[n].w.LocalIndex(e);
      if (n == 0) entry = e, local = l;
    }
    entries.emplace_back(entry, c.name);
    clump.coords.push_back(local);
    clump.parents.push_back(c.parent);
  }
  if (!models.empty()) {
    std::vector<uint32_t> slots(coords.size(), 0xFFFFFFFFu);
    std::vector<size_t> owner(coords.size(), 0);
    for (size_t n = 0; n < models.size(); ++n) {
      const Part& part = models[n];
      for (int i = 0; i < 3; ++i) {
        // The clump's bounds cover every piece, offsets of the coords aside.
        clump.boundsMin[i] = n == 0 ? part.box.min[i] : std::min(clump.boundsMin[i], part.box.min[i]);
        clump.boundsMax[i] = n == 0 ? part.box.max[i] : std::max(clump.boundsMax[i], part.box.max[i]);
      }
      // A clump holds one model per coord: a second one on the same coord
      // would silently replace the first.
      if (part.coord < slots.size() && slots[part.coord] != 0xFFFFFFFFu)
        throw std::logic_error("clump " + name + ": model " + part.name + " and model " +
                               models[owner[part.coord]].name + " share coord " + std::to_string(part.coord));
      const std::string& texture = !part.texture.empty() ? part.texture
                                   : textures.empty()    ? std::string()
                                                         : textures[std::min(n, textures.size() - 1)];
      const uint32_t m = AddPartModel(name, part, models.size() == 1, texture, look);
      if (part.coord < slots.size()) {
        slots[part.coord] = m;
        owner[part.coord] = n;
      }
    }
    clump.groups = {{0.0f, slots}};
    clump.flags |= 2;  // the bounds are written
  }
  uint32_t entry = 0;
  for (size_t n = 0; n < variants_.size(); ++n) {
    const uint32_t e = variants_[n].w.AddChunk("zokxChunkClump", name, clump.Bytes(115), 115, path_);
    if (n == 0) entry = e;
  }
  coordsOfClump_[entry] = entries;
  modelsOfClump_[entry] = std::move(partModels_);
  partModels_.clear();
  return entry;
}

void UiFileBuilder::AddAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop) {
  AddAnm(name, clumps, endTime, loop, {});
}

void UiFileBuilder::AddAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop,
                           const std::vector<CoordCurves>& curves) {
  WriteAnm(name, clumps, endTime, loop, curves, false);
}

void UiFileBuilder::AddAnmAttachingModels(const std::string& name, const std::vector<uint32_t>& clumps,
                                          uint32_t endTime, bool loop, const std::vector<CoordCurves>& curves) {
  WriteAnm(name, clumps, endTime, loop, curves, true);
}

void UiFileBuilder::WriteAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop,
                             const std::vector<CoordCurves>& curves, bool attachModels) {
  for (size_t n = 0; n < variants_.size(); ++n) {
    Variant& v = variants_[n];
    AnmPayload anm;
    anm.endFrame = endTime;
    anm.flags = loop ? 1 : 0;
    for (uint32_t clump : clumps) {
      AnmPayload::ClumpEntry e;
      e.clump = v.w.LocalIndex(clump);
      for (const auto& [entry, coordName] : coordsOfClump_[clump])
        e.objects.push_back(v.w.AddExtraReference(coordName, entry));
      const auto models = modelsOfClump_.find(clump);
      if (attachModels && models != modelsOfClump_.end() && n < models->second.size())
        for (const auto& model : models->second[n]) {
          // Found in the clump's table by the name its reference's path
          // holds.
          const std::string& modelName = model.second;
          e.attached.push_back(
              v.w.AddExtraReference(modelName, v.w.AddReference("zokxChunkModel", modelName, modelName)));
        }
      anm.clumps.push_back(e);
    }
    for (const CoordCurves& c : curves) anm.records.push_back({c.clump, c.coord, 1, c.curves});
    v.w.AddChunk("zokxChunkAnm", name, anm.Bytes(103), 103, path_);
  }
}

void UiFileBuilder::AddTexture(const std::string& name, uint16_t width, uint16_t height,
                               const std::vector<uint32_t>& texels) {
  AddTextureChunk(name, TexturePayload(width, height, texels));
}

void UiFileBuilder::AddOpaqueTexture(const std::string& name, uint16_t width, uint16_t height,
                                     const std::vector<uint32_t>& texels) {
  // Format 0 keeps BC1 blocks as they are in either byte order.
  ZotTexture t;
  t.width = width;
  t.height = height;
  t.format = 0;
  t.mips = 1;
  t.levels = {Bc1Blocks(width, height, texels)};
  std::vector<uint8_t> container = ZotNative(0, {t});
  zokxZotConvertToNative(container.data(), static_cast<uint32_t>(container.size()), false);
  AddTextureChunk(name, TextureChunkPayload(container, 0, width, height));
}

void UiFileBuilder::AddTextureSet(const std::string& name, uint16_t width, uint16_t height,
                                  const std::vector<std::vector<uint32_t>>& pictures) {
  AddTextureChunk(name, TexturePayload(width, height, pictures));
}

void UiFileBuilder::AddTextureChunk(const std::string& name, const std::vector<uint8_t>& payload) {
  for (Variant& v : variants_)
    v.textures[name] = v.w.LocalIndex(v.w.AddChunk("zokxChunkTexture", name, payload, 0, path_));
}

void AddUiFrameAnm(UiFileBuilder& b, const std::string& name, std::vector<UiFileBuilder::Coord> coords,
                   const std::vector<UiFileBuilder::Box>& frames, uint32_t step) {
  AddUiPictureFrameAnm(b, name, std::move(coords), frames, {}, step);
}

void AddUiPictureFrameAnm(UiFileBuilder& b, const std::string& name, std::vector<UiFileBuilder::Coord> coords,
                          const std::vector<UiFileBuilder::Box>& frames, const std::vector<std::string>& pictures,
                          uint32_t step) {
  constexpr uint32_t kHoldToEnd = 0xFFFFFFFFu;
  const uint32_t first = static_cast<uint32_t>(coords.size());
  const uint32_t count = static_cast<uint32_t>(frames.size());
  std::vector<UiFileBuilder::Part> models;
  for (uint32_t n = 0; n < count; ++n) {
    coords.push_back({name + "_f" + std::to_string(n), 0});
    models.push_back({name + "_f" + std::to_string(n) + "_model", first + n, frames[n]});
  }
  const uint32_t clump = pictures.empty() ? b.AddClumpWithModels(name, coords, models)
                                          : b.AddClumpWithPictures(name, coords, models, pictures);
  const std::vector<float> off{0, 0, 1}, on{1, 1, 1};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint32_t n = 0; n < count; ++n) {
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (n > 0) {
      keys.push_back({0, off});
      keys.push_back({n * step - 1, off});
    }
    keys.push_back({n * step, on});
    if (n + 1 < count) {
      keys.push_back({n * step + step - 1, on});
      keys.push_back({n * step + step, off});
    }
    keys.push_back({kHoldToEnd, keys.back().second});
    curves.push_back({0, static_cast<uint16_t>(first + n), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, count > 1 ? (count - 1) * step : step, false, curves);
}

}  // namespace testsupport
