// A user-interface file: named clumps of coords (optionally a model filling
// a box on one coord), animation chunks that play clumps of the file, and
// textures of given texels, written as one container on the scene-chunk and
// container writers.
//
// A model part whose name (without "_model") the word table knows
// (wordtable.h) is a lettering part: its box shows a picture of its words in
// the language of the file's folder instead of its flat colour. A file under
// the "LANG" token is written once per distinct language look (WriteFiles):
// the file itself in English for the Latin folders, and the Japanese,
// Korean and Chinese folders' own files.
//
//   UiFileBuilder b("data/ui/test.tgbin");
//   uint32_t frame = b.AddClump("frame", {{"root"}, {"dummy", 0, {10, 0, 0}}});
//   b.AddAnm("frame_anm", {frame}, 3000, false);
//   b.AddTexture("tex", 2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
//   std::vector<uint8_t> file = b.Write();
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "anmchunkwriter.h"
#include "gamedatafolder.h"
#include "tgbinwriter.h"
#include "wordtable.h"

namespace testsupport {

// How a picture of a UI file is shown: as it is, or mirrored left to
// right (one picture for the figures that face each other).
struct UiPictureLook {
  bool mirrored = false;
};

class UiFileBuilder {
 public:
  struct Coord {
    std::string name;
    uint16_t parent = 0xFFFF;  // index of an earlier coord of the clump
    float translation[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};  // degrees about x, y and z
  };
  // The model's rectangle (x, y of min to max, at z of min) in one vertex
  // colour, 0xRRGGBBAA.
  struct Box {
    float min[3];
    float max[3];
    uint32_t colour = 0xFFFFFFFFu;
  };

  explicit UiFileBuilder(std::string path);

  // A clump chunk of the coords; with a box, a model chunk "<name>_model"
  // carrying it hangs on coord `modelCoord` and the clump's bounds are the
  // box. Returns the clump's entry.
  uint32_t AddClump(const std::string& name, const std::vector<Coord>& coords, const Box* box = nullptr,
                    uint32_t modelCoord = 0);
  // A model chunk named `name` filling `box`, hung on coord `coord` of a
  // clump made by AddClumpWithModels.
  struct Part {
    std::string name;
    uint32_t coord;
    Box box;
    std::string texture = {};  // a texture of this file shown over the box
  };
  // A clump whose coords carry the given models (several pieces of one
  // frame, say); the clump's bounds cover every box. A coord carries one
  // model: two models on one coord throw std::logic_error naming both.
  uint32_t AddClumpWithModels(const std::string& name, const std::vector<Coord>& coords,
                              const std::vector<Part>& models);
  // The same with model n showing the named texture n of this file.
  uint32_t AddClumpWithPictures(const std::string& name, const std::vector<Coord>& coords,
                                const std::vector<Part>& models, const std::vector<std::string>& textures);
  // An animation chunk of the clumps (each entry addressing all its coords)
  // ending at `endTime` (1/3000 s), looping when `loop` is set.
  void AddAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop);
  // The curves of one coord: `clump` indexes the animation's clump list,
  // `coord` the coords of that clump in the order they were given.
  struct CoordCurves {
    uint16_t clump = 0;
    uint16_t coord = 0;
    std::vector<AnmCurve> curves;
  };
  // The same with coord curves (slot 0 translation, 1 rotation, 2 scale, 3
  // alpha).
  void AddAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop,
              const std::vector<CoordCurves>& curves);
  // The same, the clumps' models attached to their entries: a player that
  // shows only what its entries attach (an effect's or a stage's player,
  // not the UI's) shows them.
  void AddAnmAttachingModels(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop,
                             const std::vector<CoordCurves>& curves);
  // A texture chunk of width x height texels 0xRRGGBBAA, rows top first.
  void AddTexture(const std::string& name, uint16_t width, uint16_t height, const std::vector<uint32_t>& texels);
  // The same for a large opaque picture (a document page), kept as BC1
  // blocks at 4 bits a texel; width and height are multiples of 4.
  void AddOpaqueTexture(const std::string& name, uint16_t width, uint16_t height, const std::vector<uint32_t>& texels);
  // A texture chunk of several pictures of one size, in order: a model's
  // pattern n shows picture n.
  void AddTextureSet(const std::string& name, uint16_t width, uint16_t height,
                     const std::vector<std::vector<uint32_t>>& pictures);
  using PictureLook = UiPictureLook;
  // A clump whose model on coord `modelCoord` shows the named texture of
  // this file (AddTexture, AddTextureSet) over `box`, in the picture's own
  // colours, mirrored when `look` says so. Returns the clump's entry.
  uint32_t AddPictureClump(const std::string& name, const std::vector<Coord>& coords, const Box& box,
                           const std::string& texture, uint32_t modelCoord = 0, const PictureLook& look = {});

  // A binary chunk (a parameter table kept beside the textures, say).
  void AddBinaryChunk(const std::string& name, const std::vector<uint8_t>& bytes);

  // The file of the path's own folder (English for a "LANG" path).
  std::vector<uint8_t> Write() { return variants_.front().w.Write(); }
  // The file at its path, and for a "LANG" path also the files of the
  // folders whose lettering differs ("jpn", "kor", "cht", "chs"), after it
  // so that they replace its expansions there.
  std::vector<GameDataFile> WriteFiles();
  // Appends WriteFiles() to `files`.
  void WriteInto(std::vector<GameDataFile>* files);
  const std::string& Path() const { return path_; }

 private:
  // A picture's texture chunk in a variant's file: its page-local index and
  // the texels of the picture it keeps (x0, y0, x1, y1).
  struct PictureChunk {
    uint32_t index = 0;
    std::array<int, 4> crop{};
  };
  struct Variant {
    LetteringFolder folder;
    TgbinWriter w;
    std::vector<std::string> paths;  // the folders' paths this variant is written at (WriteFiles)
    // The pictures written so far: parts of equal words and box share one.
    std::map<const WordPicture*, PictureChunk> pictures;
    // The page-local index of each texture added by name.
    std::map<std::string, uint32_t> textures;
  };
  // The model chunk of one part on every variant's writer, showing the
  // named texture when one is given; returns the page-local index of the
  // first's.
  uint32_t AddPartModel(const std::string& clumpName, const Part& part, bool onlyPart, const std::string& texture,
                        const PictureLook& look);
  uint32_t BuildClump(const std::string& name, const std::vector<Coord>& coords, const std::vector<Part>& models,
                      const std::vector<std::string>& textures, const PictureLook& look);
  void AddTextureChunk(const std::string& name, const std::vector<uint8_t>& payload);

  std::string path_;
  std::vector<Variant> variants_;
  void WriteAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop,
                const std::vector<CoordCurves>& curves, bool attachModels);

  // The coords of each clump: entry and name.
  std::map<uint32_t, std::vector<std::pair<uint32_t, std::string>>> coordsOfClump_;
  // The models of each clump: per variant, the model chunks' entries and
  // names (filled by AddPartModel into `partModels_` while the clump is
  // built).
  std::map<uint32_t, std::vector<std::vector<std::pair<uint32_t, std::string>>>> modelsOfClump_;
  std::vector<std::vector<std::pair<uint32_t, std::string>>> partModels_;
};

// The lettering the builders of this process have drawn, for the checks of
// the generated data: per lettering part and folder look, the letters'
// picture of the part's box (for a corner tag, of its corner), and the
// reason when none could be drawn.
struct DrawnLettering {
  std::string part, folder;
  WordPictureRequest request;
  WordPicture letters;
  std::string error;  // empty when drawn
};
std::vector<DrawnLettering> DrawnLetteringSoFar();
// The model parts drawn so far whose names read as lettering ("txt" in
// them) but which the word table does not know, and which keep a flat
// colour.
std::vector<std::string> UnknownLetteringPartsSoFar();

// An animation whose frame n (`step` time units each: 100 for a part held at
// a frame of 30 a second, 50 for one a screen sets with kxUiAnm::SetFrame at
// the game's 60) shows frames[n] and no other: the clump has `coords` (the
// root first), then one model coord per frame on the root, each scaled to
// nothing away from its frame.
void AddUiFrameAnm(UiFileBuilder& b, const std::string& name, std::vector<UiFileBuilder::Coord> coords,
                   const std::vector<UiFileBuilder::Box>& frames, uint32_t step = 100);
// The same with frame n showing the named texture pictures[n] of the file
// over its box.
void AddUiPictureFrameAnm(UiFileBuilder& b, const std::string& name, std::vector<UiFileBuilder::Coord> coords,
                          const std::vector<UiFileBuilder::Box>& frames, const std::vector<std::string>& pictures,
                          uint32_t step = 100);

}  // namespace testsupport
