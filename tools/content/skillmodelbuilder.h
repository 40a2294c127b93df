// Model files of skills: one container with the skill's clump (a chain of
// named coordinates root -> arm1 -> arm2 -> tip, 10 units apart along z,
// with a model on the root) and one animation chunk per name. Each
// animation binds the clump by reference and keeps every coordinate
// visible; one may carry an ambient light of its own.
//
//   SkillModelBuilder b("7skl01");
//   sys.Write(b.Path(), b.File({{"7skl01_fly", 3000}, {"7skl01_hit", 1500}}));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct SkillModelAnm {
  std::string name;
  uint32_t endFrame = 3000;  // units of 1/3000 s
  bool loop = false;
  bool light = false;  // an ambient light of the animation
};

class SkillModelBuilder {
 public:
  explicit SkillModelBuilder(std::string model);

  std::string Path() const { return "data/skill/" + model_ + ".tgbin"; }
  std::string ClumpName() const { return model_ + "mdl"; }
  // "root", "arm1", "arm2", "tip", parents first.
  static const std::vector<std::string>& Parts();
  std::string CoordName(const std::string& part) const { return model_ + "_" + part; }

  std::vector<uint8_t> File(const std::vector<SkillModelAnm>& anms) const;
  // A costume file "data/spc/<code>bod1.tgbin" with one part clump per
  // target ("<code><target>", each with one coordinate).
  static std::vector<uint8_t> CostumeFile(const std::string& code, const std::vector<std::string>& targets);

  // The geometry block of the root's model; empty: one triangle at the
  // origin.
  std::vector<uint8_t> modelBlock;

 private:
  std::string model_;
};

}  // namespace testsupport
