// OpenGL 4.5 core back end. Runs entirely on the device thread, which owns
// the context (EGL surfaceless without a window, the SDL window's otherwise).
//
// Conventions: glClipControl(UPPER_LEFT, ZERO_TO_ONE) makes memory row 0 the
// top row for render targets, textures, viewports and scissors alike, with
// depth 0..1; front faces are clockwise. Binding namespaces: uniform buffer
// and sampler unit = stage * kSlotsPerStage + slot; unordered-access slot n =
// storage buffer / image binding n; a buffer shader resource of (stage, slot)
// = storage buffer binding 8 + stage * kSlotsPerStage + slot.
#include "gpu/gpubackend.h"
#include "gpu/gpublocks.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

#ifndef GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT 0x8C4D
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT 0x8C4E
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT 0x8C4F
#endif
#ifndef GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
#define GL_COMPRESSED_RGBA_S3TC_DXT3_EXT 0x83F2
#define GL_COMPRESSED_RGBA_S3TC_DXT5_EXT 0x83F3
#endif

namespace gpu {
namespace {

struct GLFormat {
  GLenum internal, format, type;
};

const GLFormat kGLFormats[] = {
    {0, 0, 0},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {GL_RGB32F, GL_RGB, GL_FLOAT},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT},
    {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RG32F, GL_RG, GL_FLOAT},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
    {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE},
    {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},  // BGRX: alpha swizzled to one
    {GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {GL_RG16, GL_RG, GL_UNSIGNED_SHORT},
    {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
    {GL_R32F, GL_RED, GL_FLOAT},
    {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
    {GL_R32I, GL_RED_INTEGER, GL_INT},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_R16F, GL_RED, GL_HALF_FLOAT},
    {GL_R16, GL_RED, GL_UNSIGNED_SHORT},
    {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},  // A8: red swizzled to alpha
    {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, 0, 0},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 0, 0},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 0, 0},
    {GL_COMPRESSED_RED_RGTC1, 0, 0},
    {GL_COMPRESSED_RG_RGTC2, 0, 0},
    {GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, 0, 0},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, 0, 0},
    {GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, 0, 0},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
};
static_assert(sizeof(kGLFormats) / sizeof(kGLFormats[0]) == size_t(Format::Count));
const GLFormat& glFormat(Format f) { return kGLFormats[size_t(f) < size_t(Format::Count) ? size_t(f) : 0]; }

// Vertex attribute formats: components, type, normalised, integer.
struct AttribFormat {
  GLint size;
  GLenum type;
  bool normalized, integer;
};
bool attribFormat(Format f, AttribFormat& a) {
  switch (f) {
    case Format::RGBA32F: a = {4, GL_FLOAT, false, false}; return true;
    case Format::RGB32F: a = {3, GL_FLOAT, false, false}; return true;
    case Format::RG32F: a = {2, GL_FLOAT, false, false}; return true;
    case Format::R32F: a = {1, GL_FLOAT, false, false}; return true;
    case Format::RGBA32U: a = {4, GL_UNSIGNED_INT, false, true}; return true;
    case Format::R32U: a = {1, GL_UNSIGNED_INT, false, true}; return true;
    case Format::RGBA16F: a = {4, GL_HALF_FLOAT, false, false}; return true;
    case Format::RG16F: a = {2, GL_HALF_FLOAT, false, false}; return true;
    case Format::RGBA16Unorm: a = {4, GL_UNSIGNED_SHORT, true, false}; return true;
    case Format::RG16Unorm: a = {2, GL_UNSIGNED_SHORT, true, false}; return true;
    case Format::RGBA16U: a = {4, GL_UNSIGNED_SHORT, false, true}; return true;
    case Format::RG16U: a = {2, GL_UNSIGNED_SHORT, false, true}; return true;
    case Format::RGBA8Unorm: a = {4, GL_UNSIGNED_BYTE, true, false}; return true;
    case Format::RGBA8Snorm: a = {4, GL_BYTE, true, false}; return true;
    case Format::RGBA8U: a = {4, GL_UNSIGNED_BYTE, false, true}; return true;
    case Format::BGRA8Unorm: a = {GL_BGRA, GL_UNSIGNED_BYTE, true, false}; return true;
    default: return false;
  }
}

GLenum glBlend(Blend b) {
  static const GLenum m[] = {GL_ZERO,
                             GL_ONE,
                             GL_SRC_COLOR,
                             GL_ONE_MINUS_SRC_COLOR,
                             GL_SRC_ALPHA,
                             GL_ONE_MINUS_SRC_ALPHA,
                             GL_DST_COLOR,
                             GL_ONE_MINUS_DST_COLOR,
                             GL_DST_ALPHA,
                             GL_ONE_MINUS_DST_ALPHA,
                             GL_SRC_ALPHA_SATURATE,
                             GL_CONSTANT_COLOR,
                             GL_ONE_MINUS_CONSTANT_COLOR,
                             GL_SRC1_COLOR,
                             GL_ONE_MINUS_SRC1_COLOR,
                             GL_SRC1_ALPHA,
                             GL_ONE_MINUS_SRC1_ALPHA};
  return m[size_t(b)];
}
GLenum glBlendOp(BlendOp o) {
  static const GLenum m[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
  return m[size_t(o)];
}
GLenum glCompare(Compare c) {
  static const GLenum m[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return m[size_t(c)];
}
GLenum glStencilOp(StencilOp o) {
  static const GLenum m[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
  return m[size_t(o)];
}
GLenum glAddress(Address a) {
  static const GLenum m[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER,
                             GL_MIRROR_CLAMP_TO_EDGE};
  return m[size_t(a)];
}
GLenum glTopology(Topology t) {
  static const GLenum m[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP};
  return m[size_t(t)];
}
GLenum glStage(Stage s) {
  static const GLenum m[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER};
  return m[size_t(s)];
}
GLbitfield glStageBit(Stage s) {
  static const GLbitfield m[] = {GL_VERTEX_SHADER_BIT, GL_FRAGMENT_SHADER_BIT, GL_COMPUTE_SHADER_BIT};
  return m[size_t(s)];
}

struct GLTexture {
  GLuint name = 0;
  GLenum target = 0;
  TextureDesc desc;
  // The plain format a block-compressed texture is kept in on a software
  // rasteriser (Unknown: kept as described).
  Format decoded = Format::Unknown;
  // A decoded texture with initial data gets its storage when first used:
  // its blocks wait here (one entry per subresource, as given), so a texture
  // that is loaded but not yet drawn holds its compressed bytes only.
  struct Waiting {
    std::vector<uint8_t> bytes;
    uint32_t rowPitch = 0, slicePitch = 0;
  };
  std::vector<Waiting> waiting;
  bool madeLater = false;
};
struct GLBuffer {
  GLuint name = 0;
  BufferDesc desc;
};
struct GLView {
  ViewDesc desc;
};
struct GLShader {
  GLuint program = 0;
  Stage stage = Stage::Vertex;
  ShaderReflection reflection;
  // Pixel shaders: the colour targets (by location) the shader writes.
  uint32_t outputs = 0xFF;
  // The source of a shader not linked yet: programs are linked when a
  // draw first binds them, so shaders of a pack that the frames never use
  // take no compiler memory.
  std::string pendingGlsl;
  bool pending = false;
};
struct GLLayout {
  GLuint vao = 0;
};
struct GLQuery {
  GLuint name = 0;
  QueryKind kind = QueryKind::Timestamp;
};

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void APIENTRY debugOutput(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* msg, const void*) {
  if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
  std::fprintf(stderr, "gl: %s%s\n", type == GL_DEBUG_TYPE_ERROR ? "error: " : "", msg);
}

class GLBackend final : public BackendImpl {
 public:
  // ---- context
  bool init(const DeviceDesc& d, Caps& caps, std::string& error) override {
    window_ = static_cast<SDL_Window*>(d.window);
    if (window_) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
      sdlContext_ = SDL_GL_CreateContext(window_);
      if (!sdlContext_) {
        error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        return false;
      }
    } else if (!initEgl(error)) {
      return false;
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 45) {
      error = "OpenGL 4.5 not available";
      shutdown();
      return false;
    }
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    caps.renderer = r ? r : "";
    // Mesa's software rasterisers decode a compressed block for every texel
    // they sample: there, block-compressed textures are kept decoded.
    decodeBlocks_ = caps.renderer.find("llvmpipe") != std::string::npos ||
                    caps.renderer.find("softpipe") != std::string::npos ||
                    caps.renderer.find("swrast") != std::string::npos;
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    caps.maxSamples = uint32_t(std::max(samples, 1));
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    maxTextureSize_ = uint32_t(std::max(most, 0));
    most = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &most);
    maxArrayLayers_ = uint32_t(std::max(most, 0));
    if (d.debug) {
      glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
      glDebugMessageCallback(debugOutput, nullptr);
    }
    // Polygon-offset clamp is an extension on 4.5; look it up.
    offsetClamp_ = reinterpret_cast<PFNGLPOLYGONOFFSETCLAMPPROC>(
        window_ ? SDL_GL_GetProcAddress("glPolygonOffsetClampEXT")
                : reinterpret_cast<void*>(eglGetProcAddress("glPolygonOffsetClampEXT")));
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glEnable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glCreateProgramPipelines(1, &pipeline_);
    glBindProgramPipeline(pipeline_);
    glCreateVertexArrays(1, &emptyVao_);
    glBindVertexArray(emptyVao_);
    resetState();
    return true;
  }

  bool initEgl(std::string& error) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) {
      error = "no EGL surfaceless display";
      return false;
    }
    if (!eglInitialize(display_, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) {
      error = "eglInitialize failed";
      return false;
    }
    const EGLint attribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    eglContext_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (eglContext_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_)) {
      error = "EGL context not created";
      return false;
    }
    return true;
  }

  void shutdown() override {
    if (!eglContext_ && !sdlContext_) return;
    for (auto& [k, f] : fbos_) glDeleteFramebuffers(1, &f);
    fbos_.clear();
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    for (auto& [id, b] : buffers_) glDeleteBuffers(1, &b.name);
    for (auto& [id, s] : samplers_) glDeleteSamplers(1, &s);
    for (auto& [id, s] : shaders_) glDeleteProgram(s.program);
    for (auto& [id, l] : layouts_) glDeleteVertexArrays(1, &l.vao);
    for (auto& [id, q] : queries_) glDeleteQueries(1, &q.name);
    textures_.clear(), buffers_.clear(), samplers_.clear(), shaders_.clear(), layouts_.clear(), queries_.clear();
    if (pipeline_) glDeleteProgramPipelines(1, &pipeline_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (backFbo_) glDeleteFramebuffers(1, &backFbo_);
    pipeline_ = emptyVao_ = backFbo_ = 0;
    if (sdlContext_) {
      SDL_GL_MakeCurrent(window_, nullptr);
      SDL_GL_DeleteContext(sdlContext_);
      sdlContext_ = nullptr;
      // SDL keeps the current context in thread-local storage that only its
      // own threads free; this thread is ours.
      SDL_TLSCleanup();
      eglReleaseThread();  // SDL's EGL-based drivers leave per-thread state
    }
    if (eglContext_) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, eglContext_);
      eglContext_ = EGL_NO_CONTEXT;
      eglReleaseThread();
    }
  }

  // ---- resources
  bool createBuffer(uint32_t id, const BufferDesc& d, const void* init) override {
    GLBuffer b;
    b.desc = d;
    glCreateBuffers(1, &b.name);
    GLbitfield flags = GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
    glNamedBufferStorage(b.name, d.size, init, flags);
    if (!init) {
      uint8_t zero = 0;
      glClearNamedBufferData(b.name, GL_R8, GL_RED, GL_UNSIGNED_BYTE, &zero);
    }
    buffers_[id] = b;
    return glGetError() == GL_NO_ERROR;
  }

  bool createTexture(uint32_t id, const TextureDesc& d, const SubresourceData* init) override {
    GLTexture t;
    t.desc = d;
    if (decodeBlocks_ && d.samples <= 1) t.decoded = blockDecodedFormat(d.format);
    const GLFormat& f = glFormat(t.decoded != Format::Unknown ? t.decoded : d.format);
    if (!f.internal) return false;
    bool ms = d.samples > 1;
    bool array = d.arraySize > 1;
    switch (d.kind) {
      case TextureKind::Tex1D: t.target = array ? GL_TEXTURE_1D_ARRAY : GL_TEXTURE_1D; break;
      case TextureKind::Tex2D:
        t.target = ms ? (array ? GL_TEXTURE_2D_MULTISAMPLE_ARRAY : GL_TEXTURE_2D_MULTISAMPLE)
                      : (array ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D);
        break;
      case TextureKind::Tex3D: t.target = GL_TEXTURE_3D; break;
      case TextureKind::Cube: t.target = array ? GL_TEXTURE_CUBE_MAP_ARRAY : GL_TEXTURE_CUBE_MAP; break;
    }
    // Decoded texels take four to eight times the blocks' bytes: a texture
    // with initial blocks keeps them until it is first used. The sizes the
    // storage would refuse are refused here, as an immediate storage does.
    const bool later = t.decoded != Format::Unknown && init != nullptr && d.mips >= 1 && d.width >= 1 &&
                       d.height >= 1 && d.width <= maxTextureSize_ && d.height <= maxTextureSize_ &&
                       d.arraySize <= maxArrayLayers_ && (t.target == GL_TEXTURE_2D || t.target == GL_TEXTURE_2D_ARRAY);
    if (later) {
      const uint32_t slices = d.arraySize;
      t.waiting.resize(size_t(slices) * d.mips);
      for (uint32_t s = 0; s < slices; ++s)
        for (uint32_t m = 0; m < d.mips; ++m) {
          const SubresourceData& sd = init[s * d.mips + m];
          if (!sd.data) continue;
          const uint32_t w = std::max(1u, d.width >> m), h = std::max(1u, d.height >> m);
          GLTexture::Waiting& wait = t.waiting[s * d.mips + m];
          wait.rowPitch = sd.rowPitch != 0 ? sd.rowPitch : rowPitch(d.format, w);
          wait.slicePitch = sd.slicePitch != 0 ? sd.slicePitch : wait.rowPitch * rowCount(d.format, h);
          // The last row holds only the level's own blocks.
          const size_t bytes = size_t(wait.rowPitch) * (rowCount(d.format, h) - 1) + rowPitch(d.format, w);
          const uint8_t* from = static_cast<const uint8_t*>(sd.data);
          wait.bytes.assign(from, from + bytes);
        }
      t.madeLater = true;
      textures_[id] = std::move(t);
      return true;
    }
    if (makeStorage(t) != GL_NO_ERROR) return false;
    textures_[id] = t;
    if (init && !ms) {
      uint32_t slices = d.arraySize * (d.kind == TextureKind::Cube ? 6 : 1);
      for (uint32_t s = 0; s < slices; ++s)
        for (uint32_t m = 0; m < d.mips; ++m) {
          const SubresourceData& sd = init[s * d.mips + m];
          if (!sd.data) continue;
          upload(t, s * d.mips + m, nullptr, static_cast<const uint8_t*>(sd.data), sd.rowPitch, sd.slicePitch);
        }
    }
    return true;
  }

  // The GL texture and its storage for `t` (target and formats already set);
  // the GL error when the storage is refused.
  GLenum makeStorage(GLTexture& t) {
    const TextureDesc& d = t.desc;
    const GLFormat& f = glFormat(t.decoded != Format::Unknown ? t.decoded : d.format);
    while (glGetError() != GL_NO_ERROR) {
    }
    glCreateTextures(t.target, 1, &t.name);
    switch (t.target) {
      case GL_TEXTURE_1D: glTextureStorage1D(t.name, d.mips, f.internal, d.width); break;
      case GL_TEXTURE_1D_ARRAY:
      case GL_TEXTURE_2D:
      case GL_TEXTURE_CUBE_MAP:
        glTextureStorage2D(t.name, d.mips, f.internal, d.width,
                           t.target == GL_TEXTURE_1D_ARRAY ? d.arraySize : d.height);
        break;
      case GL_TEXTURE_2D_MULTISAMPLE:
        glTextureStorage2DMultisample(t.name, d.samples, f.internal, d.width, d.height, GL_TRUE);
        break;
      case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
        glTextureStorage3DMultisample(t.name, d.samples, f.internal, d.width, d.height, d.arraySize, GL_TRUE);
        break;
      case GL_TEXTURE_2D_ARRAY: glTextureStorage3D(t.name, d.mips, f.internal, d.width, d.height, d.arraySize); break;
      case GL_TEXTURE_CUBE_MAP_ARRAY:
        glTextureStorage3D(t.name, d.mips, f.internal, d.width, d.height, d.arraySize * 6);
        break;
      case GL_TEXTURE_3D: glTextureStorage3D(t.name, d.mips, f.internal, d.width, d.height, d.depth); break;
    }
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
      glDeleteTextures(1, &t.name);
      t.name = 0;
      return error;
    }
    const bool ms = d.samples > 1;
    if (!ms) glTextureParameteri(t.name, GL_TEXTURE_MAX_LEVEL, GLint(d.mips - 1));
    if (d.format == Format::BGRX8Unorm) glTextureParameteri(t.name, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (d.format == Format::A8Unorm) {
      GLint sw[] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
      glTextureParameteriv(t.name, GL_TEXTURE_SWIZZLE_RGBA, sw);
    }
    return GL_NO_ERROR;
  }

  // A texture whose storage waits for its first use gets it now, with the
  // blocks it was created with; every path that reaches the GL texture goes
  // through here.
  GLTexture& ready(GLTexture& t) {
    if (!t.madeLater) return t;
    t.madeLater = false;
    std::vector<GLTexture::Waiting> waiting = std::move(t.waiting);
    t.waiting.clear();
    if (GLenum error = makeStorage(t); error != GL_NO_ERROR) {
      std::fprintf(stderr, "gpu: glTextureStorage (%ux%u): GL error 0x%04x; the texture stays empty\n", t.desc.width,
                   t.desc.height, unsigned(error));
      return t;
    }
    for (size_t sub = 0; sub < waiting.size(); ++sub)
      if (!waiting[sub].bytes.empty())
        upload(t, uint32_t(sub), nullptr, waiting[sub].bytes.data(), waiting[sub].rowPitch, waiting[sub].slicePitch);
    return t;
  }

  // Writes one subresource region; rows top first as everywhere in the layer.
  void upload(const GLTexture& t, uint32_t sub, const Box* box, const uint8_t* data, uint32_t rp, uint32_t sp) {
    const TextureDesc& d = t.desc;
    const FormatInfo& fi = formatInfo(d.format);
    const GLFormat& f = glFormat(d.format);
    uint32_t mip = sub % d.mips, slice = sub / d.mips;
    uint32_t w = std::max(1u, d.width >> mip), h = std::max(1u, d.height >> mip);
    uint32_t z = d.kind == TextureKind::Tex3D ? std::max(1u, d.depth >> mip) : 1;
    uint32_t x0 = 0, y0 = 0, z0 = 0;
    if (box)
      x0 = box->left, y0 = box->top, z0 = box->front, w = box->right - box->left, h = box->bottom - box->top,
      z = box->back - box->front;
    if (d.kind != TextureKind::Tex3D) z0 = slice;
    if (rp == 0) rp = rowPitch(d.format, w);
    if (sp == 0) sp = rp * rowCount(d.format, h);
    if (t.decoded != Format::Unknown) {
      // Decoded here, uploaded as plain texels of the decoded format.
      const GLFormat& plain = glFormat(t.decoded);
      const uint32_t outPitch = rowPitch(t.decoded, w);
      std::vector<uint8_t> texels(size_t(outPitch) * h);
      for (uint32_t k = 0; k < z; ++k) {
        decodeBlocks(d.format, data + size_t(k) * sp, rp, w, h, texels.data(), outPitch);
        if (t.target == GL_TEXTURE_2D)
          glTextureSubImage2D(t.name, mip, x0, y0, w, h, plain.format, plain.type, texels.data());
        else
          glTextureSubImage3D(t.name, mip, x0, y0, z0 + k, w, h, 1, plain.format, plain.type, texels.data());
      }
      return;
    }
    if (fi.compressed) {
      // Compressed rows are whole blocks; upload row pitch must be tight.
      for (uint32_t k = 0; k < z; ++k) {
        GLsizei bytes = GLsizei(rowPitch(d.format, w) * rowCount(d.format, h));
        std::vector<uint8_t> tight(bytes);
        for (uint32_t r = 0; r < rowCount(d.format, h); ++r)
          std::memcpy(&tight[r * rowPitch(d.format, w)], data + k * sp + r * rp, rowPitch(d.format, w));
        if (t.target == GL_TEXTURE_2D)
          glCompressedTextureSubImage2D(t.name, mip, x0, y0, w, h, f.internal, bytes, tight.data());
        else
          glCompressedTextureSubImage3D(t.name, mip, x0, y0, z0 + k, w, h, 1, f.internal, bytes, tight.data());
      }
      return;
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(rp / fi.blockBytes));
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, GLint(sp / rp));
    switch (t.target) {
      case GL_TEXTURE_1D: glTextureSubImage1D(t.name, mip, x0, w, f.format, f.type, data); break;
      case GL_TEXTURE_1D_ARRAY: glTextureSubImage2D(t.name, mip, x0, slice, w, 1, f.format, f.type, data); break;
      case GL_TEXTURE_2D: glTextureSubImage2D(t.name, mip, x0, y0, w, h, f.format, f.type, data); break;
      default: glTextureSubImage3D(t.name, mip, x0, y0, z0, w, h, z, f.format, f.type, data); break;
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
  }

  bool createView(uint32_t id, const ViewDesc& d, const TextureDesc* tex, const BufferDesc* buf) override {
    if (tex) {
      if (d.kind == ViewKind::RenderTarget && !(tex->bind & BindRenderTarget)) return false;
      if (d.kind == ViewKind::DepthStencil && !(tex->bind & BindDepthStencil)) return false;
      if (d.kind == ViewKind::ShaderResource && !(tex->bind & BindShaderResource)) return false;
      if (d.kind == ViewKind::UnorderedAccess && !(tex->bind & BindUnorderedAccess)) return false;
    } else if (!buf || d.kind == ViewKind::RenderTarget || d.kind == ViewKind::DepthStencil) {
      return false;
    }
    views_[id] = GLView{d};
    return true;
  }

  bool createBlendState(uint32_t id, const BlendDesc& d) override {
    blends_[id] = d;
    return true;
  }
  bool createDepthStencilState(uint32_t id, const DepthStencilDesc& d) override {
    depths_[id] = d;
    return true;
  }
  bool createRasterizerState(uint32_t id, const RasterizerDesc& d) override {
    rasters_[id] = d;
    return true;
  }
  bool createSampler(uint32_t id, const SamplerDesc& d) override {
    GLuint s = 0;
    glCreateSamplers(1, &s);
    GLenum minf = d.min == Filter::Linear
                      ? (d.mip == Filter::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                      : (d.mip == Filter::Linear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    if (d.anisotropic) minf = GL_LINEAR_MIPMAP_LINEAR;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GLint(minf));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, d.mag == Filter::Linear || d.anisotropic ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(glAddress(d.u)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(glAddress(d.v)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GLint(glAddress(d.w)));
    glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, d.mipLodBias);
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, d.minLod);
    glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, d.maxLod);
    glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY, d.anisotropic ? float(std::max(1u, d.maxAnisotropy)) : 1.f);
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, d.border);
    if (d.comparison) {
      glSamplerParameteri(s, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glSamplerParameteri(s, GL_TEXTURE_COMPARE_FUNC, GLint(glCompare(d.compare)));
    }
    samplers_[id] = s;
    return true;
  }

  bool createShader(uint32_t id, const ShaderDesc& d, std::string&) override {
    GLShader shader;
    shader.stage = d.stage;
    shader.reflection = d.reflection;
    shader.pendingGlsl = d.glsl;
    shader.pending = true;
    shaders_[id] = std::move(shader);
    return true;
  }

  // Links a pending shader; one that does not link binds no program (draws
  // while it is bound are skipped) and its log goes to stderr once.
  void linkPending(GLShader& shader) {
    if (!shader.pending) return;
    shader.pending = false;
    std::string source;
    source.swap(shader.pendingGlsl);
    const char* src = source.c_str();
    GLuint p = glCreateShaderProgramv(glStage(shader.stage), 1, &src);
    if (!p) {
      std::fprintf(stderr, "gpu: glCreateShaderProgramv: program not created; the shader draws nothing\n");
      return;
    }
    GLint ok = 0, len = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      std::string log;
      glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
      if (len > 1) {
        log.resize(size_t(len));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
      }
      std::fprintf(stderr, "gpu: glCreateShaderProgramv: %s; the shader draws nothing\n", log.c_str());
      glDeleteProgram(p);
      return;
    }
    uint32_t outputs = 0xFF;
    if (shader.stage == Stage::Pixel) {
      // Which colour targets the shader writes: a target it has no output
      // for keeps its texels, where GL would leave them undefined.
      outputs = 0;
      GLint count = 0;
      glGetProgramInterfaceiv(p, GL_PROGRAM_OUTPUT, GL_ACTIVE_RESOURCES, &count);
      for (GLint i = 0; i < count; ++i) {
        const GLenum property = GL_LOCATION;
        GLint location = -1;
        glGetProgramResourceiv(p, GL_PROGRAM_OUTPUT, GLuint(i), 1, &property, 1, nullptr, &location);
        if (location >= 0 && location < 8) outputs |= 1u << location;
      }
    }
    shader.program = p;
    shader.outputs = outputs;
  }

  bool createInputLayout(uint32_t id, const std::vector<VertexElement>& el, uint32_t vs) override {
    auto sh = shaders_.find(vs);
    const ShaderReflection* refl = sh != shaders_.end() ? &sh->second.reflection : nullptr;
    GLLayout l;
    glCreateVertexArrays(1, &l.vao);
    for (size_t i = 0; i < el.size(); ++i) {
      const VertexElement& e = el[i];
      AttribFormat a;
      if (!attribFormat(e.format, a)) {
        glDeleteVertexArrays(1, &l.vao);
        return false;
      }
      GLuint loc = GLuint(i);
      if (refl && !refl->inputs.empty()) {
        bool found = false;
        for (auto& in : refl->inputs)
          if (upper(in.semantic) == upper(e.semantic) && in.index == e.index) loc = in.location, found = true;
        if (!found) continue;  // an element the shader does not read
      }
      glEnableVertexArrayAttrib(l.vao, loc);
      if (a.integer)
        glVertexArrayAttribIFormat(l.vao, loc, a.size, a.type, e.offset);
      else
        glVertexArrayAttribFormat(l.vao, loc, a.size, a.type, a.normalized, e.offset);
      glVertexArrayAttribBinding(l.vao, loc, e.slot);
    }
    layouts_[id] = l;
    return true;
  }

  bool createQuery(uint32_t id, QueryKind k) override {
    GLQuery q;
    q.kind = k;
    if (k == QueryKind::Timestamp) glCreateQueries(GL_TIMESTAMP, 1, &q.name);
    queries_[id] = q;
    return true;
  }

  void destroy(ObjectKind k, uint32_t id) override {
    switch (k) {
      case ObjectKind::Buffer:
        if (auto it = buffers_.find(id); it != buffers_.end()) glDeleteBuffers(1, &it->second.name), buffers_.erase(it);
        break;
      case ObjectKind::Texture:
        if (auto it = textures_.find(id); it != textures_.end()) {
          dropFbos();
          glDeleteTextures(1, &it->second.name);
          textures_.erase(it);
        }
        break;
      case ObjectKind::View: dropFbos(), views_.erase(id); break;
      case ObjectKind::Blend: blends_.erase(id); break;
      case ObjectKind::DepthStencil: depths_.erase(id); break;
      case ObjectKind::Rasterizer: rasters_.erase(id); break;
      case ObjectKind::Sampler:
        if (auto it = samplers_.find(id); it != samplers_.end()) glDeleteSamplers(1, &it->second), samplers_.erase(it);
        break;
      case ObjectKind::Shader:
        if (auto it = shaders_.find(id); it != shaders_.end()) glDeleteProgram(it->second.program), shaders_.erase(it);
        break;
      case ObjectKind::InputLayout:
        if (auto it = layouts_.find(id); it != layouts_.end())
          glDeleteVertexArrays(1, &it->second.vao), layouts_.erase(it);
        if (layout_ == id) layout_ = 0;
        break;
      case ObjectKind::Query:
        if (auto it = queries_.find(id); it != queries_.end()) glDeleteQueries(1, &it->second.name), queries_.erase(it);
        break;
      default: break;
    }
  }

  // ---- framebuffers
  void dropFbos() {
    for (auto& [k, f] : fbos_) glDeleteFramebuffers(1, &f);
    fbos_.clear();
    fboDirty_ = true;
  }

  void attach(GLuint fbo, GLenum point, uint32_t viewId) {
    auto v = views_.find(viewId);
    if (v == views_.end()) return;
    auto t = textures_.find(v->second.desc.texture.id);
    if (t == textures_.end()) return;
    ready(t->second);
    const ViewDesc& d = v->second.desc;
    bool layered = t->second.target == GL_TEXTURE_2D_ARRAY || t->second.target == GL_TEXTURE_CUBE_MAP ||
                   t->second.target == GL_TEXTURE_CUBE_MAP_ARRAY || t->second.target == GL_TEXTURE_3D ||
                   t->second.target == GL_TEXTURE_1D_ARRAY || t->second.target == GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
    if (layered && d.sliceCount <= 1)
      glNamedFramebufferTextureLayer(fbo, point, t->second.name, GLint(d.mip), GLint(d.firstSlice));
    else
      glNamedFramebufferTexture(fbo, point, t->second.name, GLint(d.mip));
  }

  GLenum depthPoint(uint32_t dsv) {
    auto v = views_.find(dsv);
    if (v == views_.end()) return GL_DEPTH_ATTACHMENT;
    auto t = textures_.find(v->second.desc.texture.id);
    return t != textures_.end() && formatInfo(t->second.desc.format).stencil ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                             : GL_DEPTH_ATTACHMENT;
  }

  GLuint fbo(const std::vector<uint32_t>& rtvs, uint32_t dsv) {
    std::vector<uint32_t> key(rtvs);
    key.push_back(dsv);
    auto it = fbos_.find(key);
    if (it != fbos_.end()) return it->second;
    GLuint f = 0;
    glCreateFramebuffers(1, &f);
    std::vector<GLenum> draw;
    for (size_t i = 0; i < rtvs.size(); ++i) {
      if (rtvs[i]) attach(f, GLenum(GL_COLOR_ATTACHMENT0 + i), rtvs[i]);
      draw.push_back(rtvs[i] ? GLenum(GL_COLOR_ATTACHMENT0 + i) : GL_NONE);
    }
    if (dsv) attach(f, depthPoint(dsv), dsv);
    if (draw.empty())
      glNamedFramebufferDrawBuffer(f, GL_NONE);
    else
      glNamedFramebufferDrawBuffers(f, GLsizei(draw.size()), draw.data());
    fbos_[key] = f;
    return f;
  }

  void bindTargets() {
    if (!fboDirty_) return;
    fboDirty_ = false;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rtvs_.empty() && !dsv_ ? 0 : fbo(rtvs_, dsv_));
  }

  // Clears ignore the scissor and the write masks; both are restored after.
  template <class Fn>
  void unmaskedClear(Fn fn) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    fn();
    applyBlend();
    applyDepth();
    applyRaster();
  }

  void clearRenderTarget(uint32_t rtv, const float* c) override {
    if (!views_.count(rtv)) return;
    GLuint f = fbo({rtv}, 0);
    unmaskedClear([&] { glClearNamedFramebufferfv(f, GL_COLOR, 0, c); });
  }
  void clearDepthStencil(uint32_t dsv, uint32_t flags, float depth, uint8_t stencil) override {
    if (!views_.count(dsv)) return;
    GLuint f = fbo({}, dsv);
    unmaskedClear([&] {
      if ((flags & ClearDepth) && (flags & ClearStencil) && depthPoint(dsv) == GL_DEPTH_STENCIL_ATTACHMENT)
        glClearNamedFramebufferfi(f, GL_DEPTH_STENCIL, 0, depth, stencil);
      else if (flags & ClearDepth)
        glClearNamedFramebufferfv(f, GL_DEPTH, 0, &depth);
      else if (flags & ClearStencil) {
        GLint s = stencil;
        glClearNamedFramebufferiv(f, GL_STENCIL, 0, &s);
      }
    });
  }
  void clearRect(uint32_t rtv, const Rect& r, const float* c) override {
    if (!views_.count(rtv) || r.right <= r.left || r.bottom <= r.top) return;
    GLuint f = fbo({rtv}, 0);
    unmaskedClear([&] {
      glEnable(GL_SCISSOR_TEST);
      glScissorIndexed(0, r.left, r.top, r.right - r.left, r.bottom - r.top);
      glClearNamedFramebufferfv(f, GL_COLOR, 0, c);
      if (!scissors_.empty()) {
        const Rect& s = scissors_[0];
        glScissorIndexed(0, s.left, s.top, s.right - s.left, s.bottom - s.top);
      }
    });
  }

  // ---- state
  void resetState() {
    rtvs_.clear();
    dsv_ = 0;
    fboDirty_ = true;
    blend_ = depth_ = raster_ = 0;
    std::fill(std::begin(blendFactor_), std::end(blendFactor_), 1.f);
    sampleMask_ = 0xFFFFFFFF;
    stencilRef_ = 0;
    applyBlend();
    applyDepth();
    applyRaster();
    for (int s = 0; s < kStageCount; ++s) {
      shader_[s] = 0;
      unlinked_[s] = false;
      glUseProgramStages(pipeline_, glStageBit(Stage(s)), 0);
      for (uint32_t i = 0; i < kSlotsPerStage; ++i) srv_[s][i] = sampler_[s][i] = 0;
    }
    layout_ = 0;
    for (auto& vb : vbs_) vb = {};
    ib_ = 0;
    topology_ = GL_TRIANGLES;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  }

  void applyBlend() {
    BlendDesc def;
    auto it = blends_.find(blend_);
    const BlendDesc& d = it != blends_.end() ? it->second : def;
    if (d.alphaToCoverage)
      glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else
      glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    for (GLuint i = 0; i < 8; ++i) {
      const RenderTargetBlend& b = d.independent ? d.target[i] : d.target[0];
      if (b.enable)
        glEnablei(GL_BLEND, i);
      else
        glDisablei(GL_BLEND, i);
      glBlendFuncSeparatei(i, glBlend(b.src), glBlend(b.dst), glBlend(b.srcAlpha), glBlend(b.dstAlpha));
      glBlendEquationSeparatei(i, glBlendOp(b.op), glBlendOp(b.opAlpha));
    }
    applyColourMasks();
    glBlendColor(blendFactor_[0], blendFactor_[1], blendFactor_[2], blendFactor_[3]);
    if (sampleMask_ != 0xFFFFFFFF) {
      glEnable(GL_SAMPLE_MASK);
      glSampleMaski(0, sampleMask_);
    } else {
      glDisable(GL_SAMPLE_MASK);
    }
  }
  // The blend state's write masks, limited to the targets the bound pixel
  // shader writes.
  void applyColourMasks() {
    BlendDesc def;
    auto it = blends_.find(blend_);
    const BlendDesc& d = it != blends_.end() ? it->second : def;
    for (GLuint i = 0; i < 8; ++i) {
      const RenderTargetBlend& b = d.independent ? d.target[i] : d.target[0];
      const uint32_t m = (maskedOutputs_ >> i & 1) != 0 ? b.writeMask : 0;
      glColorMaski(i, m & 1, (m >> 1) & 1, (m >> 2) & 1, (m >> 3) & 1);
    }
  }
  void applyDepth() {
    DepthStencilDesc def;
    auto it = depths_.find(depth_);
    const DepthStencilDesc& d = it != depths_.end() ? it->second : def;
    if (d.depthEnable)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(glCompare(d.depthFunc));
    if (d.stencilEnable)
      glEnable(GL_STENCIL_TEST);
    else
      glDisable(GL_STENCIL_TEST);
    const StencilFace* faces[2] = {&d.front, &d.back};
    const GLenum sides[2] = {GL_FRONT, GL_BACK};
    for (int i = 0; i < 2; ++i) {
      glStencilFuncSeparate(sides[i], glCompare(faces[i]->func), GLint(stencilRef_), d.stencilReadMask);
      glStencilOpSeparate(sides[i], glStencilOp(faces[i]->fail), glStencilOp(faces[i]->depthFail),
                          glStencilOp(faces[i]->pass));
      glStencilMaskSeparate(sides[i], d.stencilWriteMask);
    }
  }
  void applyRaster() {
    RasterizerDesc def;
    auto it = rasters_.find(raster_);
    const RasterizerDesc& d = it != rasters_.end() ? it->second : def;
    glPolygonMode(GL_FRONT_AND_BACK, d.fill == Fill::Solid ? GL_FILL : GL_LINE);
    if (d.cull == Cull::None) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(d.cull == Cull::Front ? GL_FRONT : GL_BACK);
    }
    glFrontFace(d.frontCounterClockwise ? GL_CCW : GL_CW);
    if (d.depthBias != 0 || d.slopeScaledDepthBias != 0) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      if (offsetClamp_)
        offsetClamp_(d.slopeScaledDepthBias, float(d.depthBias), d.depthBiasClamp);
      else
        glPolygonOffset(d.slopeScaledDepthBias, float(d.depthBias));
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (d.depthClip)
      glDisable(GL_DEPTH_CLAMP);
    else
      glEnable(GL_DEPTH_CLAMP);
    if (d.scissor)
      glEnable(GL_SCISSOR_TEST);
    else
      glDisable(GL_SCISSOR_TEST);
    if (d.multisample)
      glEnable(GL_MULTISAMPLE);
    else
      glDisable(GL_MULTISAMPLE);
  }

  void setRenderTargets(const std::vector<uint32_t>& rtvs, uint32_t dsv) override {
    rtvs_ = rtvs;
    while (!rtvs_.empty() && rtvs_.back() == 0) rtvs_.pop_back();
    dsv_ = dsv;
    fboDirty_ = true;
  }
  void setViewports(const std::vector<Viewport>& v) override {
    for (size_t i = 0; i < v.size(); ++i) {
      glViewportIndexedf(GLuint(i), v[i].x, v[i].y, v[i].width, v[i].height);
      glDepthRangeIndexed(GLuint(i), v[i].minDepth, v[i].maxDepth);
    }
  }
  void setScissors(const std::vector<Rect>& r) override {
    scissors_ = r;
    for (size_t i = 0; i < r.size(); ++i)
      glScissorIndexed(GLuint(i), r[i].left, r[i].top, std::max(0, r[i].right - r[i].left),
                       std::max(0, r[i].bottom - r[i].top));
  }
  void setBlendState(uint32_t id, const float* f, uint32_t mask) override {
    blend_ = id;
    std::copy(f, f + 4, blendFactor_);
    sampleMask_ = mask;
    applyBlend();
  }
  void setDepthStencilState(uint32_t id, uint32_t ref) override {
    depth_ = id;
    stencilRef_ = ref;
    applyDepth();
  }
  void setRasterizerState(uint32_t id) override {
    raster_ = id;
    applyRaster();
  }
  void setShader(Stage s, uint32_t id) override {
    auto it = shaders_.find(id);
    if (it != shaders_.end() && it->second.stage == s) linkPending(it->second);
    GLuint p = it != shaders_.end() && it->second.stage == s ? it->second.program : 0;
    // A shader that did not link leaves its stage without a program, where
    // GL would write undefined values: draws skip until another is bound.
    unlinked_[size_t(s)] = it != shaders_.end() && it->second.stage == s && p == 0;
    shader_[size_t(s)] = p ? id : 0;
    glUseProgramStages(pipeline_, glStageBit(s), p);
  }
  void setInputLayout(uint32_t id) override { layout_ = id; }
  void setTopology(Topology t) override { topology_ = glTopology(t); }
  void setVertexBuffer(uint32_t slot, uint32_t b, uint32_t stride, uint32_t offset) override {
    if (slot < 16) vbs_[slot] = {b, stride, offset};
  }
  void setIndexBuffer(uint32_t b, IndexFormat f, uint32_t offset) override {
    ib_ = b;
    ibType_ = f == IndexFormat::U16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    ibOffset_ = offset;
  }
  void setConstantBuffer(Stage s, uint32_t slot, uint32_t b) override {
    if (slot >= kSlotsPerStage) return;
    auto it = buffers_.find(b);
    glBindBufferBase(GL_UNIFORM_BUFFER, GLuint(size_t(s) * kSlotsPerStage + slot),
                     it != buffers_.end() ? it->second.name : 0);
  }
  void setShaderResource(Stage s, uint32_t slot, uint32_t v) override {
    if (slot >= kSlotsPerStage) return;
    srv_[size_t(s)][slot] = v;
    auto it = views_.find(v);
    if (it != views_.end() && it->second.desc.buffer)
      bindBufferView(GLuint(8 + size_t(s) * kSlotsPerStage + slot), it->second.desc);
  }
  void bindBufferView(GLuint binding, const ViewDesc& d) {
    auto b = buffers_.find(d.buffer.id);
    if (b == buffers_.end()) return glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, 0);
    uint32_t stride = b->second.desc.kind == BufferKind::Structured ? b->second.desc.stride : 4;
    uint32_t off = d.firstElement * stride;
    uint32_t size = d.elementCount ? d.elementCount * stride : b->second.desc.size - std::min(off, b->second.desc.size);
    glBindBufferRange(GL_SHADER_STORAGE_BUFFER, binding, b->second.name, off, size);
  }
  void setSampler(Stage s, uint32_t slot, uint32_t id) override {
    if (slot < kSlotsPerStage) sampler_[size_t(s)][slot] = id;
  }
  void setUnorderedAccess(uint32_t slot, uint32_t v) override {
    auto it = views_.find(v);
    if (it == views_.end()) {
      glBindBufferBase(GL_SHADER_STORAGE_BUFFER, slot, 0);
      glBindImageTexture(slot, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
      return;
    }
    const ViewDesc& d = it->second.desc;
    if (d.buffer) return bindBufferView(slot, d);
    auto t = textures_.find(d.texture.id);
    if (t == textures_.end()) return;
    ready(t->second);
    Format f = d.format == Format::Unknown ? t->second.desc.format : d.format;
    bool layered = t->second.target != GL_TEXTURE_2D && t->second.target != GL_TEXTURE_1D;
    glBindImageTexture(slot, t->second.name, GLint(d.mip), layered ? GL_TRUE : GL_FALSE, GLint(d.firstSlice),
                       GL_READ_WRITE, glFormat(f).internal);
  }
  void clearState() override { resetState(); }

  // Binds the textures and samplers the bound shaders sample.
  void bindSampling(Stage s) {
    auto sh = shaders_.find(shader_[size_t(s)]);
    if (sh == shaders_.end()) return;
    auto bindPair = [&](uint32_t texSlot, uint32_t sampSlot, uint32_t unit) {
      if (texSlot >= kSlotsPerStage || unit >= kSlotsPerStage) return;
      if (sampSlot >= kSlotsPerStage && sampSlot != kNoSampler) return;
      GLuint u = GLuint(size_t(s) * kSlotsPerStage + unit);
      GLuint tex = 0;
      auto v = views_.find(srv_[size_t(s)][texSlot]);
      if (v != views_.end() && v->second.desc.texture) {
        auto t = textures_.find(v->second.desc.texture.id);
        if (t != textures_.end()) tex = ready(t->second).name;
      }
      glBindTextureUnit(u, tex);
      if (sampSlot == kNoSampler) return glBindSampler(u, 0);
      auto sm = samplers_.find(sampler_[size_t(s)][sampSlot]);
      glBindSampler(u, sm != samplers_.end() ? sm->second : 0);
    };
    const auto& cs = sh->second.reflection.samplers;
    if (cs.empty())
      for (uint32_t i = 0; i < kSlotsPerStage; ++i) bindPair(i, i, i);
    else
      for (auto& c : cs) bindPair(c.textureSlot, c.samplerSlot, c.unit);
  }

  void prepareDraw() {
    bindTargets();
    auto ps = shaders_.find(shader_[size_t(Stage::Pixel)]);
    const uint32_t outputs = ps != shaders_.end() ? ps->second.outputs : 0xFFu;
    if (outputs != maskedOutputs_) {
      maskedOutputs_ = outputs;
      applyColourMasks();
    }
    auto l = layouts_.find(layout_);
    GLuint vao = l != layouts_.end() ? l->second.vao : emptyVao_;
    if (vao != emptyVao_)
      for (GLuint i = 0; i < 16; ++i) {
        auto b = buffers_.find(vbs_[i].buffer);
        glVertexArrayVertexBuffer(vao, i, b != buffers_.end() ? b->second.name : 0, vbs_[i].offset,
                                  GLsizei(vbs_[i].stride));
      }
    auto ib = buffers_.find(ib_);
    glVertexArrayElementBuffer(vao, ib != buffers_.end() ? ib->second.name : 0);
    glBindVertexArray(vao);
    bindSampling(Stage::Vertex);
    bindSampling(Stage::Pixel);
  }

  bool unlinkedBound() const {
    for (bool u : unlinked_)
      if (u) return true;
    return false;
  }

  void draw(uint32_t count, uint32_t first) override {
    if (unlinkedBound()) return;
    prepareDraw();
    glDrawArrays(topology_, GLint(first), GLsizei(count));
  }
  void drawIndexed(uint32_t count, uint32_t first, int32_t base) override {
    if (unlinkedBound()) return;
    prepareDraw();
    size_t size = ibType_ == GL_UNSIGNED_SHORT ? 2 : 4;
    glDrawElementsBaseVertex(topology_, GLsizei(count), ibType_,
                             reinterpret_cast<const void*>(size_t(ibOffset_) + size * first), base);
  }
  void dispatch(uint32_t x, uint32_t y, uint32_t z) override {
    if (unlinked_[size_t(Stage::Compute)]) return;
    bindSampling(Stage::Compute);
    glDispatchCompute(x, y, z);
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
  }

  void updateBuffer(uint32_t b, uint32_t offset, const std::vector<uint8_t>& data) override {
    auto it = buffers_.find(b);
    if (it == buffers_.end() || offset >= it->second.desc.size) return;
    size_t n = std::min<size_t>(data.size(), it->second.desc.size - offset);
    glNamedBufferSubData(it->second.name, offset, GLsizeiptr(n), data.data());
  }
  void updateTexture(uint32_t t, uint32_t sub, const Box* box, const std::vector<uint8_t>& data, uint32_t rp,
                     uint32_t sp) override {
    auto it = textures_.find(t);
    if (it == textures_.end() || it->second.desc.samples > 1) return;
    upload(ready(it->second), sub, box, data.data(), rp, sp);
  }
  void copyBuffer(uint32_t dst, uint32_t src) override {
    auto d = buffers_.find(dst), s = buffers_.find(src);
    if (d == buffers_.end() || s == buffers_.end()) return;
    glCopyNamedBufferSubData(s->second.name, d->second.name, 0, 0, std::min(d->second.desc.size, s->second.desc.size));
  }
  void copyTexture(uint32_t dst, uint32_t src) override {
    auto d = textures_.find(dst), s = textures_.find(src);
    if (d == textures_.end() || s == textures_.end()) return;
    ready(d->second), ready(s->second);
    const TextureDesc& td = s->second.desc;
    uint32_t layers = td.kind == TextureKind::Cube ? td.arraySize * 6 : td.arraySize;
    for (uint32_t m = 0; m < td.mips; ++m) {
      uint32_t w = std::max(1u, td.width >> m), h = std::max(1u, td.height >> m);
      uint32_t z = td.kind == TextureKind::Tex3D ? std::max(1u, td.depth >> m) : layers;
      glCopyImageSubData(s->second.name, s->second.target, GLint(m), 0, 0, 0, d->second.name, d->second.target,
                         GLint(m), 0, 0, 0, GLsizei(w), GLsizei(h), GLsizei(z));
    }
  }
  void begin(uint32_t) override {}
  void end(uint32_t q) override {
    auto it = queries_.find(q);
    if (it != queries_.end() && it->second.kind == QueryKind::Timestamp) glQueryCounter(it->second.name, GL_TIMESTAMP);
  }
  void beginEvent(const std::string& n) override {
    glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, GLsizei(n.size()), n.c_str());
  }
  void endEvent() override { glPopDebugGroup(); }
  void setMarker(const std::string& n) override {
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0, GL_DEBUG_SEVERITY_NOTIFICATION,
                         GLsizei(n.size()), n.c_str());
  }

  bool readBuffer(uint32_t b, uint32_t offset, uint32_t size, void* out) override {
    auto it = buffers_.find(b);
    if (it == buffers_.end() || size_t(offset) + size > it->second.desc.size) return false;
    glGetNamedBufferSubData(it->second.name, offset, size, out);
    return true;
  }
  bool readTexture(uint32_t t, uint32_t sub, Image& out) override {
    auto it = textures_.find(t);
    if (it == textures_.end()) return false;
    const TextureDesc& d = it->second.desc;
    const FormatInfo& fi = formatInfo(d.format);
    if (d.samples > 1 || fi.compressed || fi.depth) return false;
    uint32_t mip = sub % d.mips, slice = sub / d.mips;
    out.width = std::max(1u, d.width >> mip);
    out.height = std::max(1u, d.height >> mip);
    out.rowPitch = rowPitch(d.format, out.width);
    out.format = d.format;
    uint32_t z = d.kind == TextureKind::Tex3D ? std::max(1u, d.depth >> mip) : 1;
    out.pixels.assign(size_t(out.rowPitch) * out.height * z, 0);
    bool layered =
        it->second.target != GL_TEXTURE_2D && it->second.target != GL_TEXTURE_1D && it->second.target != GL_TEXTURE_3D;
    const GLFormat& f = glFormat(d.format);
    glGetTextureSubImage(it->second.name, GLint(mip), 0, 0, layered ? GLint(slice) : 0, GLsizei(out.width),
                         GLsizei(out.height), GLsizei(z), f.format, f.type, GLsizei(out.pixels.size()),
                         out.pixels.data());
    return glGetError() == GL_NO_ERROR;
  }
  bool queryResult(uint32_t q, uint64_t* ts, TimestampDisjoint* dj) override {
    auto it = queries_.find(q);
    if (it == queries_.end()) return false;
    if (it->second.kind == QueryKind::TimestampDisjoint) {
      // GL timestamps are nanoseconds and never disjoint.
      if (dj) *dj = TimestampDisjoint{1000000000ull, false};
      return true;
    }
    GLint avail = 0;
    glGetQueryObjectiv(it->second.name, GL_QUERY_RESULT_AVAILABLE, &avail);
    if (!avail) return false;
    GLuint64 v = 0;
    glGetQueryObjectui64v(it->second.name, GL_QUERY_RESULT, &v);
    if (ts) *ts = v;
    return true;
  }

  // ---- swap chain
  bool createBackBuffer(uint32_t id, uint32_t w, uint32_t h, Format f) override {
    TextureDesc d;
    d.width = w;
    d.height = h;
    d.format = f;
    d.bind = BindRenderTarget | BindShaderResource;
    GLTexture old;
    auto it = textures_.find(id);
    if (it != textures_.end()) old = it->second, textures_.erase(it);
    if (!createTexture(id, d, nullptr)) {
      if (old.name) textures_[id] = old;
      return false;
    }
    if (old.name) glDeleteTextures(1, &old.name);
    dropFbos();
    if (!backFbo_) glCreateFramebuffers(1, &backFbo_);
    glNamedFramebufferTexture(backFbo_, GL_COLOR_ATTACHMENT0, textures_[id].name, 0);
    backBuffer_ = id;
    return true;
  }

  void present(uint32_t interval) override {
    if (window_) {
      if (int(interval) != swapInterval_) {
        SDL_GL_SetSwapInterval(interval ? 1 : 0);
        swapInterval_ = int(interval);
      }
      auto& t = textures_[backBuffer_];
      int ww = 0, wh = 0;
      SDL_GL_GetDrawableSize(window_, &ww, &wh);
      glDisable(GL_SCISSOR_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDisable(GL_FRAMEBUFFER_SRGB);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // The back buffer is scaled to the largest rectangle of its own shape
      // inside the window, centred, with black around it: a borderless
      // window covering a desktop of another shape shows the whole frame
      // undistorted.
      const GLint bw = GLint(t.desc.width), bh = GLint(t.desc.height);
      GLint dw = ww, dh = wh;
      if (bw > 0 && bh > 0 && ww > 0 && wh > 0) {
        if (int64_t(ww) * bh > int64_t(wh) * bw)
          dw = GLint(int64_t(wh) * bw / bh);
        else
          dh = GLint(int64_t(ww) * bh / bw);
      }
      const GLint dx = (ww - dw) / 2, dy = (wh - dh) / 2;
      if (dw != ww || dh != wh) {
        const GLfloat black[4] = {0, 0, 0, 1};
        glClearNamedFramebufferfv(0, GL_COLOR, 0, black);
      }
      // Rows are top first in the layer; the window's row 0 is its bottom.
      glBlitNamedFramebuffer(backFbo_, 0, 0, 0, bw, bh, dx, dy + dh, dx + dw, dy, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      SDL_GL_SwapWindow(window_);
      glEnable(GL_FRAMEBUFFER_SRGB);
      fboDirty_ = true;
      applyBlend();
      applyRaster();
    } else {
      glFlush();
    }
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext sdlContext_ = nullptr;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext eglContext_ = EGL_NO_CONTEXT;
  int swapInterval_ = -1;
  bool decodeBlocks_ = false;
  uint32_t maxTextureSize_ = 0, maxArrayLayers_ = 0;
  uint32_t maskedOutputs_ = 0xFF;  // the colour targets the write masks leave on
  PFNGLPOLYGONOFFSETCLAMPPROC offsetClamp_ = nullptr;

  GLuint pipeline_ = 0, emptyVao_ = 0, backFbo_ = 0;
  uint32_t backBuffer_ = 0;
  std::unordered_map<uint32_t, GLBuffer> buffers_;
  std::unordered_map<uint32_t, GLTexture> textures_;
  std::unordered_map<uint32_t, GLView> views_;
  std::unordered_map<uint32_t, BlendDesc> blends_;
  std::unordered_map<uint32_t, DepthStencilDesc> depths_;
  std::unordered_map<uint32_t, RasterizerDesc> rasters_;
  std::unordered_map<uint32_t, GLuint> samplers_;
  std::unordered_map<uint32_t, GLShader> shaders_;
  std::unordered_map<uint32_t, GLLayout> layouts_;
  std::unordered_map<uint32_t, GLQuery> queries_;
  std::map<std::vector<uint32_t>, GLuint> fbos_;

  // Current pipeline state.
  std::vector<uint32_t> rtvs_;
  uint32_t dsv_ = 0;
  bool fboDirty_ = true;
  std::vector<Rect> scissors_;
  uint32_t blend_ = 0, depth_ = 0, raster_ = 0;
  float blendFactor_[4] = {1, 1, 1, 1};
  uint32_t sampleMask_ = 0xFFFFFFFF, stencilRef_ = 0;
  uint32_t shader_[kStageCount] = {};
  bool unlinked_[kStageCount] = {};
  uint32_t srv_[kStageCount][kSlotsPerStage] = {};
  uint32_t sampler_[kStageCount][kSlotsPerStage] = {};
  uint32_t layout_ = 0;
  struct VertexBinding {
    uint32_t buffer = 0, stride = 0, offset = 0;
  } vbs_[16];
  uint32_t ib_ = 0, ibOffset_ = 0;
  GLenum ibType_ = GL_UNSIGNED_SHORT;
  GLenum topology_ = GL_TRIANGLES;
};

}  // namespace

std::unique_ptr<BackendImpl> makeGLBackend() { return std::make_unique<GLBackend>(); }

}  // namespace gpu
