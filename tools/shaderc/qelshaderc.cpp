// qel_shaderc: compiles one entry point of an HLSL file into the compiled
// shader file the engine loads ("fxo": GLSL plus reflection, platform/shader).
//
//   qel_shaderc <source> -E <entry> -T <profile> [-D NAME[=VALUE]]... [-o <file> | --out-dir <dir>]
//
// The output is "<dir>/out/<stem><entry>.fxo", where <dir> is the source's
// directory or --out-dir; -o names the file outright. Pixel and compute
// profiles get the macro RENDERER_D3D11=1, as the engine's own compile does;
// the vertex stage gets none. Includes are refused. Exit code 0 on success.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "shader/shader.h"

namespace fs = std::filesystem;

static int usage() {
  std::cerr << "usage: qel_shaderc <source> -E <entry> -T <profile> [-D NAME[=VALUE]]... "
               "[-o <file> | --out-dir <dir>]\n";
  return 2;
}

int main(int argc, char** argv) {
  std::string source, output, outDir;
  shader::CompileOptions options;
  std::vector<shader::Macro> extra;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "-E" && (v = next()))
      options.entry = v;
    else if (a == "-T" && (v = next()))
      options.profile = v;
    else if (a == "-o" && (v = next()))
      output = v;
    else if (a == "--out-dir" && (v = next()))
      outDir = v;
    else if (a == "-D" && (v = next())) {
      std::string d = v;
      size_t eq = d.find('=');
      extra.push_back(eq == std::string::npos ? shader::Macro{d, "1"}
                                              : shader::Macro{d.substr(0, eq), d.substr(eq + 1)});
    } else if (!a.empty() && a[0] != '-' && source.empty())
      source = a;
    else
      return usage();
  }
  if (source.empty() || options.entry.empty() || options.profile.empty()) return usage();
  shader::Stage stage;
  if (!shader::stageFromProfile(options.profile, &stage)) {
    std::cerr << source << ": unsupported profile " << options.profile << "\n";
    return 1;
  }
  if (stage != shader::Stage::Vertex) options.macros.push_back({"RENDERER_D3D11", "1"});
  options.macros.insert(options.macros.end(), extra.begin(), extra.end());
  options.sourceName = source;

  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << source << ": cannot open\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  shader::CompiledShader compiled;
  std::string log;
  if (!shader::compileHlsl(text.str(), options, compiled, &log)) {
    std::cerr << source << " (" << options.entry << ", " << options.profile << "): compile failed\n" << log;
    return 1;
  }
  fs::path src(source);
  fs::path out = !output.empty() ? fs::path(output)
                                 : (outDir.empty() ? src.parent_path() : fs::path(outDir)) / "out" /
                                       (src.stem().string() + options.entry + ".fxo");
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  // Write beside the target and rename, so a reader never sees half a file.
  fs::path tmp = out;
  tmp += ".tmp";
  std::vector<uint8_t> bytes = shader::writeCompiled(compiled);
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream's last bytes reach the file only as it closes (a full
    // disk fails there).
    f.close();
    if (!f) {
      std::cerr << tmp << ": cannot write\n";
      return 1;
    }
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    std::cerr << out << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
