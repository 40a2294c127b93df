// HLSL -> SPIR-V (glslang) -> GLSL 4.50 (SPIRV-Cross), with reflection.
#include "shader/shader.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross/spirv_cross_c.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace shader {
namespace {

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// "TEXCOORD1" -> ("TEXCOORD", 1); "COLOR" -> ("COLOR", 0).
void splitSemantic(std::string_view semantic, std::string& name, uint32_t& index) {
  size_t end = semantic.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(semantic[end - 1]))) --end;
  name = upper(semantic.substr(0, end));
  index = 0;
  if (end < semantic.size() && semantic.size() - end <= 6)
    for (size_t i = end; i < semantic.size(); ++i) index = index * 10 + uint32_t(semantic[i] - '0');
}

constexpr uint32_t kVaryingLocations = 32;

// Location of a value passed from the vertex to the pixel stage, chosen by
// its semantic alone so that stages compiled apart agree. Common semantics
// have fixed places; any other name hashes into the last six.
uint32_t varyingLocation(const std::string& name, uint32_t index) {
  struct Row {
    const char* name;
    uint32_t base, count;
  };
  static const Row rows[] = {{"TEXCOORD", 0, 16}, {"COLOR", 16, 4},    {"NORMAL", 20, 2},
                             {"TANGENT", 22, 1},  {"BINORMAL", 23, 1}, {"POSITION", 24, 2}};
  for (const Row& r : rows)
    if (name == r.name && index < r.count) return r.base + index;
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  h = (h ^ index) * 16777619u;
  return 26 + h % 6;
}

EShLanguage glslangStage(Stage s) {
  switch (s) {
    case Stage::Vertex: return EShLangVertex;
    case Stage::Pixel: return EShLangFragment;
    case Stage::Compute: return EShLangCompute;
  }
  return EShLangVertex;
}

std::mutex& glslangLock() {
  static std::mutex m;
  return m;
}

void initGlslang() {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

bool toSpirv(std::string_view source, const CompileOptions& o, Stage stage, std::vector<uint32_t>& spirv,
             std::string& log) {
  initGlslang();
  // glslang's parser keeps per-process tables; one compile at a time.
  std::lock_guard<std::mutex> lock(glslangLock());
  EShLanguage lang = glslangStage(stage);
  glslang::TShader sh(lang);
  const char* text = source.data();
  int length = int(source.size());
  const char* name = o.sourceName.c_str();
  sh.setStringsWithLengthsAndNames(&text, &length, &name, 1);
  std::string preamble;
  for (const Macro& m : o.macros) preamble += "#define " + m.name + " " + m.value + "\n";
  sh.setPreamble(preamble.c_str());
  sh.setEntryPoint(o.entry.c_str());
  sh.setSourceEntryPoint(o.entry.c_str());
  sh.setEnvInput(glslang::EShSourceHlsl, lang, glslang::EShClientVulkan, 100);
  sh.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
  sh.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  sh.setEnvTargetHlslFunctionality1();
  sh.setHlslIoMapping(true);
  sh.setAutoMapBindings(true);
  sh.setAutoMapLocations(true);
  EShMessages msg = EShMessages(EShMsgReadHlsl | EShMsgHlslOffsets | EShMsgSpvRules | EShMsgVulkanRules);
  glslang::TShader::ForbidIncluder noIncludes;
  if (!sh.parse(GetDefaultResources(), 100, false, msg, noIncludes)) {
    log += sh.getInfoLog();
    return false;
  }
  glslang::TProgram program;
  program.addShader(&sh);
  if (!program.link(msg) || !program.mapIO()) {
    log += program.getInfoLog();
    return false;
  }
  glslang::SpvOptions opt;
  opt.disableOptimizer = false;  // the HLSL legalisation passes
  spv::SpvBuildLogger logger;
  glslang::GlslangToSpv(*program.getIntermediate(lang), spirv, &logger, &opt);
  std::string msgs = logger.getAllMessages();
  if (spirv.empty()) {
    log += msgs;
    return false;
  }
  return true;
}

// --- SPIRV-Cross side --------------------------------------------------------

struct Cross {
  spvc_context ctx = nullptr;
  spvc_parsed_ir ir = nullptr;
  std::string error;
  Cross() {
    spvc_context_create(&ctx);
    spvc_context_set_error_callback(
        ctx, [](void* self, const char* e) { static_cast<Cross*>(self)->error = e; }, this);
  }
  ~Cross() { spvc_context_destroy(ctx); }
  Cross(const Cross&) = delete;
  Cross& operator=(const Cross&) = delete;
};

std::vector<spvc_reflected_resource> resourceList(spvc_resources res, spvc_resource_type t) {
  const spvc_reflected_resource* list = nullptr;
  size_t n = 0;
  spvc_resources_get_resource_list_for_type(res, t, &list, &n);
  return std::vector<spvc_reflected_resource>(list, list + n);
}

std::vector<spvc_reflected_builtin_resource> builtinList(spvc_resources res, spvc_builtin_resource_type t) {
  const spvc_reflected_builtin_resource* list = nullptr;
  size_t n = 0;
  spvc_resources_get_builtin_resource_list_for_type(res, t, &list, &n);
  return std::vector<spvc_reflected_builtin_resource>(list, list + n);
}

uint32_t arrayCount(spvc_type t) {
  uint32_t n = 1;
  for (unsigned d = 0; d < spvc_type_get_num_array_dimensions(t); ++d)
    n *= std::max<uint32_t>(1, spvc_type_get_array_dimension(t, d));
  return n;
}

uint32_t scalarBytes(spvc_type t) { return std::max<uint32_t>(1, spvc_type_get_bit_width(t) / 8); }

uint32_t structSize(spvc_compiler c, spvc_type_id id);

uint32_t memberOffset(spvc_compiler c, spvc_type_id parent, unsigned index) {
  unsigned offset = 0;
  spvc_compiler_type_struct_member_offset(c, spvc_compiler_get_type_handle(c, parent), index, &offset);
  return offset;
}

// HLSL packed size of a member of a block or struct type.
uint32_t memberSize(spvc_compiler c, spvc_type_id parent, unsigned index) {
  spvc_type parentType = spvc_compiler_get_type_handle(c, parent);
  spvc_type_id mid = spvc_type_get_member_type(parentType, index);
  spvc_type t = spvc_compiler_get_type_handle(c, mid);
  uint32_t element = 0;
  if (spvc_type_get_basetype(t) == SPVC_BASETYPE_STRUCT) {
    element = structSize(c, spvc_type_get_base_type_id(t));
  } else {
    uint32_t cols = spvc_type_get_columns(t), rows = spvc_type_get_vector_size(t), w = scalarBytes(t);
    if (cols > 1) {
      unsigned stride = 16;
      spvc_compiler_type_struct_member_matrix_stride(c, parentType, index, &stride);
      bool rowMajor = spvc_compiler_has_member_decoration(c, parent, index, SpvDecorationRowMajor);
      element = rowMajor ? (rows - 1) * stride + cols * w : (cols - 1) * stride + rows * w;
    } else {
      element = rows * w;
    }
  }
  uint32_t count = arrayCount(t);
  if (count <= 1) return element;
  unsigned stride = (element + 15) / 16 * 16;
  spvc_compiler_type_struct_member_array_stride(c, parentType, index, &stride);
  return (count - 1) * stride + element;
}

uint32_t structSize(spvc_compiler c, spvc_type_id id) {
  spvc_type t = spvc_compiler_get_type_handle(c, id);
  uint32_t end = 0;
  for (unsigned i = 0; i < spvc_type_get_num_member_types(t); ++i)
    end = std::max(end, memberOffset(c, id, i) + memberSize(c, id, i));
  return end;
}

ComponentType componentType(spvc_type t) {
  switch (spvc_type_get_basetype(t)) {
    case SPVC_BASETYPE_UINT32: return ComponentType::UInt32;
    case SPVC_BASETYPE_INT32: return ComponentType::SInt32;
    case SPVC_BASETYPE_FP32: return ComponentType::Float32;
    default: return ComponentType::Unknown;
  }
}

uint8_t componentMask(spvc_type t) {
  static const uint8_t m[] = {0x1, 0x1, 0x3, 0x7, 0xF};
  return m[std::min<uint32_t>(4, spvc_type_get_vector_size(t))];
}

bool bufferIsReadOnly(spvc_compiler c, const spvc_reflected_resource& r) {
  if (spvc_compiler_get_decoration(c, r.id, SpvDecorationNonWritable)) return true;
  spvc_type t = spvc_compiler_get_type_handle(c, r.base_type_id);
  unsigned n = spvc_type_get_num_member_types(t);
  if (n == 0) return false;
  for (unsigned i = 0; i < n; ++i)
    if (!spvc_compiler_has_member_decoration(c, r.base_type_id, i, SpvDecorationNonWritable)) return false;
  return true;
}

uint32_t stageBase(Stage s) { return uint32_t(s) * gpu::kSlotsPerStage; }

// Everything the GLSL translation needs besides the IR; applied to every
// fresh compiler made from the parsed module.
struct Plan {
  Stage stage = Stage::Vertex;
  std::vector<std::pair<spvc_variable_id, uint32_t>> bindings;   // var -> GLSL binding
  std::vector<std::pair<spvc_variable_id, uint32_t>> locations;  // var -> GLSL location
  std::map<spvc_variable_id, uint32_t> imageRegister, samplerRegister;
  std::map<uint32_t, uint32_t> uniformBlocks;  // register -> binding
};

struct Built {
  std::string glsl;
  std::vector<CombinedSampler> combined;
};

// Turns "uniform vec4 qelcbN[K];" (a flattened constant buffer) into a
// std140 block of the same vec4s at the buffer's binding.
bool rewriteFlattened(std::string& glsl, const std::map<uint32_t, uint32_t>& blocks) {
  for (auto& [reg, binding] : blocks) {
    std::string name = "qelcb" + std::to_string(reg);
    for (const char* type : {"vec4", "ivec4", "uvec4"}) {
      std::string decl = std::string("uniform ") + type + " " + name + "[";
      size_t at = glsl.find(decl);
      if (at == std::string::npos) continue;
      size_t close = glsl.find("];", at);
      if (close == std::string::npos) return false;
      std::string count = glsl.substr(at + decl.size(), close - at - decl.size());
      std::string block = "layout(std140, binding = " + std::to_string(binding) + ") uniform " + name + "_block { " +
                          type + " " + name + "[" + count + "]; }";
      glsl.replace(at, close + 1 - at, block);
    }
  }
  return true;
}

bool buildGlsl(Cross& x, const Plan& plan, bool flatten, Built& out) {
  spvc_compiler c = nullptr;
  if (spvc_context_create_compiler(x.ctx, SPVC_BACKEND_GLSL, x.ir, SPVC_CAPTURE_MODE_COPY, &c) != SPVC_SUCCESS)
    return false;
  spvc_compiler_options opts = nullptr;
  spvc_compiler_create_compiler_options(c, &opts);
  spvc_compiler_options_set_uint(opts, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
  spvc_compiler_options_set_bool(opts, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
  spvc_compiler_options_set_bool(opts, SPVC_COMPILER_OPTION_GLSL_SEPARATE_SHADER_OBJECTS, SPVC_TRUE);
  spvc_compiler_options_set_bool(opts, SPVC_COMPILER_OPTION_GLSL_VULKAN_SEMANTICS, SPVC_FALSE);
  spvc_compiler_options_set_bool(opts, SPVC_COMPILER_OPTION_GLSL_EMIT_UNIFORM_BUFFER_AS_PLAIN_UNIFORMS, SPVC_FALSE);
  spvc_compiler_install_compiler_options(c, opts);

  spvc_variable_id dummy = 0;
  spvc_compiler_build_dummy_sampler_for_combined_images(c, &dummy);
  if (spvc_compiler_build_combined_image_samplers(c) != SPVC_SUCCESS) return false;
  const spvc_combined_image_sampler* comb = nullptr;
  size_t combCount = 0;
  spvc_compiler_get_combined_image_samplers(c, &comb, &combCount);
  // Array sizes of the combined samplers: an array of textures becomes an
  // array of combined samplers with one unit per element.
  std::map<spvc_variable_id, uint32_t> elements;
  {
    spvc_resources res = nullptr;
    spvc_compiler_create_shader_resources(c, &res);
    for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE))
      elements[r.id] = arrayCount(spvc_compiler_get_type_handle(c, r.type_id));
  }
  uint32_t unit = 0;
  out.combined.clear();
  for (size_t i = 0; i < combCount; ++i) {
    auto img = plan.imageRegister.find(comb[i].image_id);
    if (img == plan.imageRegister.end()) continue;
    auto smp = plan.samplerRegister.find(comb[i].sampler_id);
    uint32_t sampler = comb[i].sampler_id == dummy || smp == plan.samplerRegister.end() ? gpu::kNoSampler : smp->second;
    spvc_compiler_set_decoration(c, comb[i].combined_id, SpvDecorationBinding, stageBase(plan.stage) + unit);
    spvc_compiler_unset_decoration(c, comb[i].combined_id, SpvDecorationDescriptorSet);
    uint32_t n = elements.count(comb[i].combined_id) ? elements[comb[i].combined_id] : 1;
    for (uint32_t e = 0; e < n; ++e) out.combined.push_back({img->second + e, sampler, unit++});
  }
  for (auto& [var, binding] : plan.bindings) {
    spvc_compiler_set_decoration(c, var, SpvDecorationBinding, binding);
    spvc_compiler_unset_decoration(c, var, SpvDecorationDescriptorSet);
  }
  for (auto& [var, loc] : plan.locations) spvc_compiler_set_decoration(c, var, SpvDecorationLocation, loc);
  if (flatten) {
    spvc_resources res = nullptr;
    spvc_compiler_create_shader_resources(c, &res);
    for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
      uint32_t reg = 0;
      for (auto& [var, binding] : plan.bindings)
        if (var == r.id)
          for (auto& [rg, b] : plan.uniformBlocks)
            if (b == binding) reg = rg;
      std::string name = "qelcb" + std::to_string(reg);
      spvc_compiler_set_name(c, r.id, name.c_str());
      spvc_compiler_set_name(c, r.base_type_id, name.c_str());
      spvc_compiler_flatten_buffer_block(c, r.id);
    }
  }
  const char* text = nullptr;
  if (spvc_compiler_compile(c, &text) != SPVC_SUCCESS || !text) return false;
  out.glsl = text;
  if (flatten && !rewriteFlattened(out.glsl, plan.uniformBlocks)) return false;
  return true;
}

}  // namespace

bool stageFromProfile(std::string_view profile, Stage* stage) {
  static const struct {
    const char* name;
    Stage stage;
  } profiles[] = {{"vs_4_0", Stage::Vertex},  {"vs_4_1", Stage::Vertex},  {"vs_5_0", Stage::Vertex},
                  {"ps_4_0", Stage::Pixel},   {"ps_4_1", Stage::Pixel},   {"ps_5_0", Stage::Pixel},
                  {"cs_4_0", Stage::Compute}, {"cs_4_1", Stage::Compute}, {"cs_5_0", Stage::Compute}};
  for (auto& p : profiles)
    if (profile == p.name) {
      if (stage) *stage = p.stage;
      return true;
    }
  return false;
}

bool compileHlsl(std::string_view source, const CompileOptions& o, CompiledShader& out, std::string* log) {
  std::string messages;
  auto fail = [&](const std::string& m) {
    if (log) *log = messages + m;
    return false;
  };
  Stage stage;
  if (!stageFromProfile(o.profile, &stage)) return fail("unsupported profile '" + o.profile + "'\n");
  if (o.entry.empty()) return fail("no entry point\n");
  std::vector<uint32_t> spirv;
  if (!toSpirv(source, o, stage, spirv, messages)) return fail("");

  Cross x;
  if (spvc_context_parse_spirv(x.ctx, spirv.data(), spirv.size(), &x.ir) != SPVC_SUCCESS)
    return fail("SPIR-V not accepted: " + x.error + "\n");
  spvc_compiler c = nullptr;
  if (spvc_context_create_compiler(x.ctx, SPVC_BACKEND_NONE, x.ir, SPVC_CAPTURE_MODE_COPY, &c) != SPVC_SUCCESS)
    return fail("reflection failed: " + x.error + "\n");
  spvc_resources res = nullptr;
  spvc_compiler_create_shader_resources(c, &res);

  CompiledShader result;
  result.stage = stage;
  result.entry = o.entry;
  result.profile = o.profile;
  Reflection& refl = result.reflection;
  Plan plan;
  plan.stage = stage;

  auto reg = [&](spvc_variable_id id) { return spvc_compiler_get_decoration(c, id, SpvDecorationBinding); };
  auto count = [&](const spvc_reflected_resource& r) {
    return arrayCount(spvc_compiler_get_type_handle(c, r.type_id));
  };

  // Constant buffers.
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
    ConstantBuffer cb;
    const char* typeName = spvc_compiler_get_name(c, r.base_type_id);
    cb.name = typeName && *typeName ? typeName : r.name;
    if (cb.name == "$Global") cb.name = "$Globals";
    cb.slot = reg(r.id);
    std::set<unsigned> active;
    const spvc_buffer_range* ranges = nullptr;
    size_t rangeCount = 0;
    spvc_compiler_get_active_buffer_ranges(c, r.id, &ranges, &rangeCount);
    for (size_t i = 0; i < rangeCount; ++i) active.insert(ranges[i].index);
    spvc_type t = spvc_compiler_get_type_handle(c, r.base_type_id);
    for (unsigned i = 0; i < spvc_type_get_num_member_types(t); ++i) {
      Variable v;
      const char* mn = spvc_compiler_get_member_name(c, r.base_type_id, i);
      v.name = mn ? mn : "";
      v.offset = memberOffset(c, r.base_type_id, i);
      v.size = memberSize(c, r.base_type_id, i);
      v.used = active.count(i) != 0;
      cb.variables.push_back(v);
    }
    cb.size = (structSize(c, r.base_type_id) + 15) / 16 * 16;
    refl.resources.push_back({cb.name, ResourceKind::ConstantBuffer, cb.slot, count(r)});
    uint32_t binding = stageBase(stage) + cb.slot;
    plan.bindings.push_back({r.id, binding});
    plan.uniformBlocks[cb.slot] = binding;
    refl.constantBuffers.push_back(std::move(cb));
  }
  // Textures and samplers.
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_SEPARATE_IMAGE)) {
    spvc_type t = spvc_compiler_get_type_handle(c, r.base_type_id);
    ResourceKind kind =
        spvc_type_get_image_dimension(t) == SpvDimBuffer ? ResourceKind::TypedBuffer : ResourceKind::Texture;
    refl.resources.push_back({r.name, kind, reg(r.id), count(r)});
    plan.imageRegister[r.id] = reg(r.id);
  }
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_SEPARATE_SAMPLERS)) {
    refl.resources.push_back({r.name, ResourceKind::Sampler, reg(r.id), count(r)});
    plan.samplerRegister[r.id] = reg(r.id);
  }
  // Buffers and read-write textures.
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_STORAGE_BUFFER)) {
    bool readOnly = bufferIsReadOnly(c, r);
    spvc_type t = spvc_compiler_get_type_handle(c, r.base_type_id);
    bool structured = false;
    if (spvc_type_get_num_member_types(t) > 0) {
      spvc_type m = spvc_compiler_get_type_handle(c, spvc_type_get_member_type(t, 0));
      structured = spvc_type_get_basetype(m) == SPVC_BASETYPE_STRUCT || spvc_type_get_vector_size(m) > 1 ||
                   spvc_type_get_basetype(m) == SPVC_BASETYPE_FP32;
    }
    ResourceKind kind = readOnly ? (structured ? ResourceKind::StructuredBuffer : ResourceKind::ByteAddressBuffer)
                                 : (structured ? ResourceKind::RWStructuredBuffer : ResourceKind::RWByteAddressBuffer);
    const char* varName = spvc_compiler_get_name(c, r.id);
    std::string name = varName && *varName ? varName : r.name;
    refl.resources.push_back({name, kind, reg(r.id), count(r)});
    plan.bindings.push_back({r.id, readOnly ? 8 + stageBase(stage) + reg(r.id) : reg(r.id)});
  }
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_STORAGE_IMAGE)) {
    refl.resources.push_back({r.name, ResourceKind::RWTexture, reg(r.id), count(r)});
    plan.bindings.push_back({r.id, reg(r.id)});
  }
  std::stable_sort(refl.resources.begin(), refl.resources.end(), [](const BoundResource& a, const BoundResource& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.bindPoint < b.bindPoint;
  });

  // Parameters.
  auto parameter = [&](const spvc_reflected_resource& r, bool builtin) {
    Parameter p;
    const char* sem = spvc_compiler_get_decoration_string(c, r.id, SpvDecorationHlslSemanticGOOGLE);
    splitSemantic(sem && *sem ? sem : r.name, p.semanticName, p.semanticIndex);
    spvc_type t = spvc_compiler_get_type_handle(c, r.type_id);
    p.componentType = componentType(t);
    p.mask = componentMask(t);
    p.systemValue = builtin || p.semanticName.rfind("SV_", 0) == 0;
    if (!builtin) p.location = spvc_compiler_get_decoration(c, r.id, SpvDecorationLocation);
    return p;
  };
  std::set<uint32_t> usedVarying;
  auto varying = [&](const spvc_reflected_resource& r, Parameter& p) -> bool {
    p.location = varyingLocation(p.semanticName, p.semanticIndex);
    if (!usedVarying.insert(p.location).second) return false;
    plan.locations.push_back({r.id, p.location});
    return true;
  };
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_STAGE_INPUT)) {
    Parameter p = parameter(r, false);
    if (stage == Stage::Pixel && !varying(r, p))
      return fail("two inputs share a varying location (" + p.semanticName + std::to_string(p.semanticIndex) + ")\n");
    refl.inputs.push_back(p);
  }
  for (auto& b : builtinList(res, SPVC_BUILTIN_RESOURCE_TYPE_STAGE_INPUT))
    refl.inputs.push_back(parameter(b.resource, true));
  for (auto& r : resourceList(res, SPVC_RESOURCE_TYPE_STAGE_OUTPUT)) {
    Parameter p = parameter(r, false);
    if (stage == Stage::Vertex && !varying(r, p))
      return fail("two outputs share a varying location (" + p.semanticName + std::to_string(p.semanticIndex) + ")\n");
    refl.outputs.push_back(p);
  }
  for (auto& b : builtinList(res, SPVC_BUILTIN_RESOURCE_TYPE_STAGE_OUTPUT))
    refl.outputs.push_back(parameter(b.resource, true));
  auto byLocation = [](const Parameter& a, const Parameter& b) {
    return a.systemValue != b.systemValue ? b.systemValue : a.location < b.location;
  };
  if (stage == Stage::Vertex) std::stable_sort(refl.inputs.begin(), refl.inputs.end(), byLocation);
  if (stage == Stage::Compute)
    for (unsigned i = 0; i < 3; ++i)
      refl.threadGroup[i] = spvc_compiler_get_execution_mode_argument_by_index(c, SpvExecutionModeLocalSize, i);

  // GLSL: native blocks first; flattened blocks where HLSL packing needs them.
  Built built;
  if (!buildGlsl(x, plan, false, built)) {
    std::string first = x.error;
    x.error.clear();
    if (!buildGlsl(x, plan, true, built)) return fail("GLSL translation failed: " + first + "; " + x.error + "\n");
  }
  result.glsl = std::move(built.glsl);
  refl.combinedSamplers = std::move(built.combined);
  out = std::move(result);
  if (log) *log = messages;
  return true;
}

gpu::ShaderDesc toGpuShader(const CompiledShader& s) {
  gpu::ShaderDesc d;
  d.stage = s.stage == Stage::Vertex  ? gpu::Stage::Vertex
            : s.stage == Stage::Pixel ? gpu::Stage::Pixel
                                      : gpu::Stage::Compute;
  d.glsl = s.glsl;
  if (s.stage == Stage::Vertex)
    for (const Parameter& p : s.reflection.inputs)
      if (!p.systemValue) d.reflection.inputs.push_back({p.semanticName, p.semanticIndex, p.location});
  for (const CombinedSampler& cs : s.reflection.combinedSamplers)
    d.reflection.samplers.push_back({cs.textureSlot, cs.samplerSlot, cs.unit});
  return d;
}

}  // namespace shader
