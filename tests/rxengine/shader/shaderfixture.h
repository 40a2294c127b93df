#pragma once
// A device (null or GL) that is the process's current device, a temporary
// folder reachable as "T:", and writers for compiled shaders and files.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/rxplatform.h"
#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "shader/shader.h"
#include "tempdir.h"

class ShaderFixture : public ::testing::Test {
 protected:
  explicit ShaderFixture(gpu::Backend backend = gpu::Backend::Null) : backend_(backend) {}
  void SetUp() override {
    rxPlatformStart(rxPlatformParams());
    ASSERT_TRUE(rxAddPathAlias("T:", dir.Path().c_str()));
    rxSetDeviceBackend(backend_);
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    servicesStarted_ = true;
    dev.Initialize();
  }
  void TearDown() override {
    if (servicesStarted_) rxStopDeviceServices(&dev);
    dev.ReleaseAll();
    rxSetDeviceBackend(gpu::Backend::Null);
    rxPlatformStop();
  }
  void WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Compiles HLSL into "<folder>/out/<stem><entry>.fxo" of the temp folder,
  // with the macro the engine gives pixel and compute shaders.
  void WriteCompiled(const std::string& folderStem, const char* source, const char* entry, const char* profile) {
    shader::CompileOptions o;
    o.entry = entry;
    o.profile = profile;
    if (profile[0] != 'v') o.macros.push_back({"RENDERER_D3D11", "1"});
    shader::CompiledShader s;
    std::string log;
    ASSERT_TRUE(shader::compileHlsl(source, o, s, &log)) << log;
    std::vector<uint8_t> bytes = shader::writeCompiled(s);
    std::filesystem::path stem(folderStem);
    std::string name = (stem.parent_path() / "out" / (stem.filename().string() + entry + ".fxo")).string();
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }

  TempDir dir;
  rxDeviceD3D11 dev;

 private:
  gpu::Backend backend_;
  bool servicesStarted_ = false;
};
