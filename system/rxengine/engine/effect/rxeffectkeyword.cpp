#include "effect/rxeffectkeyword.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>

namespace rxEffectKeyword {
namespace {

const char* const kNames[kCount + 1] = {
    "",
    "name",
    "path",
    "bindindex",
    "on",
    "off",
    "zero",
    "vertexshader",
    "pixelshader",
    "vertexshader_ref",
    "pixelshader_ref",
    "entry",
    "model",
    "sampler",
    "sampler_ref",
    "sampler_compare",
    "minmagmap",
    "point",
    "point_linear",
    "linear_point",
    "linear",
    "anisotropic",
    "address_u",
    "address_v",
    "address_w",
    "wrap",
    "mirror",
    "clamp",
    "border",
    "never",
    "less",
    "equal",
    "less_equal",
    "greater",
    "not_equal",
    "greater_equal",
    "always",
    "texture",
    "texture_ref",
    "technique",
    "pass",
    "polygon",
    "fill",
    "wireframe",
    "solid",
    "cull",
    "none",
    "front",
    "back",
    "frontface",
    "cw",
    "ccw",
    "offset",
    "offset_scale",
    "offset_clamp",
    "depthstencil",
    "depth_enable",
    "depth_write",
    "depth_compare",
    "stencil_enable",
    "stencil_readmask",
    "stencil_writemask",
    "stencil_ref",
    "stencil_compare",
    "stencil_fail",
    "stencil_zfail",
    "stencil_pass",
    "keep",
    "replace_ref",
    "addclamp",
    "subclamp",
    "invert",
    "addwrap",
    "subwrap",
    "alphablend",
    "rendertarget_num",
    "blend_enable",
    "src_color",
    "dest_color",
    "color_op",
    "src_alpha",
    "dest_alpha",
    "alpha_op",
    "colorwrite",
    "one",
    "inv_src_color",
    "inv_dest_color",
    "inv_src_alpha",
    "inv_dest_alpha",
    "src_alpha_sat",
    "const_color",
    "inv_const_color",
    "const_alpha",
    "inv_const_alpha",
    "src1_color",
    "inv_src1_color",
    "src1_alpha",
    "inv_src1_alpha",
    "add",
    "sub",
    "rev_sub",
    "min",
    "max",
    "red",
    "green",
    "blue",
    "alpha",
    "all",
    "alphablend_global",
    "const_color_alpha",
    "coverage_enable",
    "primitive",
    "type",
    "point_list",
    "line_list",
    "line_strip",
    "tri_list",
    "tri_strip",
};

const std::map<std::string, int>& byName() {
  static const std::map<std::string, int> m = [] {
    std::map<std::string, int> r;
    for (int i = 1; i <= kCount; ++i) r.emplace(kNames[i], i);
    return r;
  }();
  return m;
}

}  // namespace

int FromName(const char* text) {
  if (!text) return 0;
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  auto it = byName().find(lower);
  return it == byName().end() ? 0 : it->second;
}

const char* CName(int id) { return id >= 1 && id <= kCount ? kNames[id] : ""; }

rxString ToName(int id) { return rxString(CName(id)); }

}  // namespace rxEffectKeyword
