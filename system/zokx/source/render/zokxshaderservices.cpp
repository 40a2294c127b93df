#include "render/zokxshaderservices.h"

#include <atomic>

namespace {
const zokxShaderServices kDefault{};
std::atomic<const zokxShaderServices*> g_services{&kDefault};
}  // namespace

void zokxSetShaderServices(const zokxShaderServices* services) { g_services.store(services ? services : &kDefault); }

const zokxShaderServices& zokxGetShaderServices() { return *g_services.load(); }
