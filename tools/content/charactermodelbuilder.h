// Files of a character model: the body file "<model>bod1" (its clump with
// the character's coordinates, a model on the spine and on the head, and a
// spring chain from the neck in a Dynamics chunk of the clump's name), the
// face file "<model>bod1_f" (the face clump) and motion files with one
// animation chunk per motion name plus its "-r" twin. Motions animate the
// body clump by reference: every coordinate gets a visibility key of 1 and
// the spine a translation (a humanoid's coordinates their keyed places and
// turns), so a bound body shows and moves.
//
//   CharacterModelBuilder b("1tst01");
//   sys.Write(b.BodyPath(), b.BodyFile());
//   sys.Write("data/spc/1tst01mot.tgbin", b.MotionFile({{"1tst01_stand", 3000}}));
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class TgbinWriter;

// A key of a part in a motion: at `frame` (units of 1/3000 s) the part
// sits `offset` away from its rest place, turned by `turn` (degrees about
// the body's x, y and z axes, applied in that order, x first; the body
// faces -y with z up, so a positive x turn tips a part's top toward the
// front and its lower end toward the back). Its children turn with it.
struct CharacterPartKey {
  std::string part;
  uint32_t frame = 0;
  std::array<float, 3> offset{};
  std::array<float, 3> turn{};
};

struct CharacterMotion {
  std::string name;          // the animation chunk's name
  uint32_t endFrame = 3000;  // units of 1/3000 s
  bool loop = false;
  float spineX = 0.0f;  // the spine's translation along x over the motion
  bool reverse = true;  // also write name + "-r"
  // Bind coordinates of the common model ("1cmn" and the code's last two
  // characters) instead of the model's own.
  bool common = false;
  // An ambient light of the animation (its own standalone object).
  bool light = false;
  // A second humanoid the motion also plays (a companion body the fighter
  // attaches for it): its model code, the path its clump reference names
  // (the pattern the attachment is registered under), its place from the
  // root and its scale. It strikes the same keyed poses as the body.
  std::string partnerModel{};
  std::string partnerRef{};
  std::array<float, 3> partnerOffset{};
  float partnerScale = 1.0f;
  // Bind only the coordinates the motion keys (a humanoid's mouth shapes,
  // which play over the body's motion and leave the rest of it alone).
  bool keyedOnly = false;
};

// The colour a humanoid's box (a body part or an extra box) is stored in:
// `colour` (0xRRGGBBAA), dimmed with its hue kept so that its brightest lit
// face stays under the glare filter's threshold and does not glow.
uint32_t GlareSafeColour(uint32_t colour);

// The look of a humanoid body: its clothes, skin and boots as 0xRRGGBBAA
// vertex colours, and a scale of its build.
struct CharacterLook {
  uint32_t main = 0x3050C0FFu;
  uint32_t skin = 0xE0B090FFu;
  uint32_t dark = 0x202020FFu;
  float scale = 1.0f;
  // The build against the plain humanoid's (1 each): the chest's and
  // shoulders' width, the hips', the arms' and legs' thickness and the
  // head's size. They shape the drawn body only; its skeleton keeps the
  // plain proportions at `scale`.
  float shoulders = 1.0f;
  float hips = 1.0f;
  float limbs = 1.0f;
  float head = 1.0f;
};

// A vertex of a humanoid's drawn surface as its body file holds it: its
// place in the clump's rest space, its normal, its vertex colour
// (0xRRGGBBAA) and the two coordinates it follows, by part index
// (HumanoidPartNames), with their weights.
struct CharacterMeshVertex {
  std::array<float, 3> position{};
  std::array<float, 3> normal{};
  uint32_t colour = 0;
  std::array<uint32_t, 2> bones{};
  std::array<float, 2> weights{};
};
// The triangles of a humanoid's boxes (the parts' and the extra boxes'),
// indexing `vertices`; the empty triangles of the stored strips left out.
struct CharacterMesh {
  std::vector<CharacterMeshVertex> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
};
// A coordinate of the humanoid's skeleton: its parent's part index (0xFFFF
// for the root) and its rest offset from it at the body's scale.
struct CharacterJoint {
  uint16_t parent = 0xFFFF;
  std::array<float, 3> offset{};
};

class CharacterModelBuilder {
 public:
  // `model`: the six-character model code ("1tst01").
  explicit CharacterModelBuilder(std::string model);

  const std::string& Model() const { return model_; }
  std::string BodyName() const { return model_ + "bod1"; }
  std::string FaceName() const { return BodyName() + "_f"; }
  // The humanoid body file's round ground shadow, a clump beside the body
  // that the fighter lays on the ground under itself.
  std::string ShadowName() const { return BodyName() + "_shadow"; }
  static constexpr float kGroundShadowRadius = 40.0f;
  std::string BodyPath() const { return "data/spc/" + BodyName() + ".tgbin"; }
  std::string FacePath() const { return "data/spc/" + FaceName() + ".tgbin"; }
  // Part names of the coordinates, root first ("t0" is the root itself).
  static const std::vector<std::string>& PartNames();
  // The humanoid's: hips ("trall"), spine, neck and head with the two
  // eyes, both arms to the hands, both legs to the feet, the collarbones and
  // the knees.
  static const std::vector<std::string>& HumanoidPartNames();
  // The parts of this builder's body.
  const std::vector<std::string>& Parts() const { return humanoid ? HumanoidPartNames() : PartNames(); }
  bool HasPart(const std::string& part) const;
  // Whether a humanoid's part carries a box model ("<model>_<part>").
  bool HasPartModel(const std::string& part) const;
  // The coordinate's full name: "<model>t0" for "t0", else "<model>t0 " + part.
  std::string CoordName(const std::string& part) const;
  std::string CoordNameOf(const std::string& model, const std::string& part) const;

  std::vector<uint8_t> BodyFile(bool withDynamics = true) const;
  std::vector<uint8_t> FaceFile() const;
  // The humanoid body's chunks written into `w` under the clump name
  // `clumpName` declared at `path` (a copy of the body inside another
  // container): the model of a part takes the name `modelNames` gives it
  // (else "<model>_<part>") and the material `materialNames` names for it
  // (else the body's one). The clump's chunk index; the coordinates' and
  // models' indices by name in `coords` and `models` when given.
  uint32_t AddHumanoidBody(TgbinWriter& w, const std::string& clumpName, const std::string& path,
                           const std::map<std::string, std::string>& modelNames,
                           const std::map<std::string, std::string>& materialNames,
                           std::vector<std::pair<std::string, uint32_t>>* coords,
                           std::vector<std::pair<std::string, uint32_t>>* models) const;
  std::vector<uint8_t> MotionFile(const std::vector<CharacterMotion>& motions) const;
  // A humanoid's surface and skeleton, as BodyFile() writes them (a
  // picture of the body draws these).
  CharacterMesh HumanoidMesh() const;
  std::vector<CharacterJoint> HumanoidJoints() const;
  // Where the humanoid's coordinate `part` stands at `frame` of a motion
  // with `keys` (the keys of that frame; a part without one rests), in the
  // clump's space at `scale` (the body faces -y, z up): every part at its
  // rest place plus its key's offset from its parent, turned by its key.
  static std::array<float, 3> HumanoidCoordAt(const std::string& part, const std::vector<CharacterPartKey>& keys,
                                              uint32_t frame, float scale);
  // The turn of a motion key (degrees about x, y and z, x first) as the
  // rotation Rz * Ry * Rx its quaternion stands for, rows by columns.
  static std::array<std::array<float, 3>, 3> KeyTurn(const std::array<float, 3>& degrees);
  // A file of extra part clumps (hair, props, accessories), each with one
  // root coordinate "<clump>t0"; `path` is the file's own path.
  static std::vector<uint8_t> PartFile(const std::string& path, const std::vector<std::string>& clumps);

  // A humanoid body instead of the small test body: one box per part in
  // the look's colours, drawn on its coordinate (pelvis, chest, head, upper
  // and lower limbs, hands and feet), facing -y.
  bool humanoid = false;
  // The colour variations a humanoid body is drawn in, 0 for none (the
  // parts keep their vertex colours). With n, each part takes its colour
  // from the colour texture "<model>col_#0" the body file carries (the
  // look's own colours, variation 0), and ColourFile(c) for c below n is
  // the colour file "<model>col<c>" that holds variation c under the same
  // texture name with its number c: the model's pattern c draws it.
  int32_t colourCount = 0;
  // The number of the first colour file: a fighter whose battle draws its
  // body in pattern colour + 10 numbers its files and their textures from
  // 10 ("<model>col10" holds "<model>col_#10", variation 0).
  int32_t firstColourNumber = 0;
  std::string ColourPath(int32_t colour) const {
    return "data/spc/" + model_ + "col" + std::to_string(firstColourNumber + colour) + ".tgbin";
  }
  std::vector<uint8_t> ColourFile(int32_t colour) const;
  // The clothes' colour (0xRRGGBBAA) of variation `colour`: the look's
  // own for 0, its hue turned (a pale or grey one coloured) for the others,
  // so that two sides of one fighter in two colours tell apart.
  uint32_t ClothesColour(int32_t colour) const;
  // A humanoid's boxes drawn from the outside only (their back faces
  // culled), as a body whose culling follows a mirrored draw must be;
  // otherwise from both sides.
  bool oneSided = false;
  CharacterLook look;
  // The keyed parts of a humanoid's motions, by motion name (the others
  // hold their rest place).
  std::map<std::string, std::vector<CharacterPartKey>> motionKeys;
  // The name the head model takes after the model code ("1tst01_head").
  std::string headModel = "_head";
  // Further coordinates of the body, children of the root at its origin, by
  // part name (a horse's stirrup and rein bones); the motions leave them
  // alone.
  std::vector<std::string> extraParts;
  // The offsets from the root of the extra coordinates, by index (the
  // origin for those without one): a horse's saddle above its back.
  std::vector<std::array<float, 3>> extraPartOffsets;
  // Clumps of extra models the body file carries beside the body, by suffix after the
  // model code ("_hair2" gives the clump "<model>_hair2"), each a root
  // coordinate "<clump>t0" with one small model, and its "_f" twin: the
  // extra models a fighter attaches from its own body file.
  std::vector<std::string> extraClumps;
  // Clumps of other models' parts by their full names ("7joz02bod1"),
  // written as the extra clumps are into the body file and their "_f"
  // twins into the face file: parts a fighter puts on in place of its own,
  // from the body file or, with its body mirrored, from the face file.
  std::vector<std::string> partClumps;
  // Further boxes of a humanoid, each a model of its own name on a part's
  // coordinate, a little larger than the part's own box so that it shows
  // over it in its colour; the motions attach them with the body's boxes.
  struct ExtraBox {
    std::string name;
    std::string part;
    uint32_t colour = 0xFFFFFFFFu;
  };
  std::vector<ExtraBox> extraBoxes;
  // Props a humanoid carries in its own clump (a fighter's cane): a
  // coordinate of its full name under a part (or an earlier prop), moved by
  // `offset`, with a small model of the full name `model` on it when one is
  // named.
  struct Prop {
    std::string coord;
    std::string parent;
    std::string model;
    std::array<float, 3> offset = {0, 0, 0};
    // The motions bind the coordinate at its place, so that it keeps its
    // scale (a coordinate the motions leave out has none).
    bool bound = false;
  };
  std::vector<Prop> props;

 private:
  std::vector<uint8_t> HumanoidBodyFile() const;
  // Variation `colour`'s texels of the colour texture.
  std::vector<uint32_t> ColourTexels(int32_t colour) const;
  std::string model_;
};

}  // namespace testsupport
