// Keys of the render bridge's render models. Every model chunk and model
// vertex chunk takes a fresh key from one process-wide counter, so two live
// chunks never share (or release) each other's GPU data; 0 is never handed
// out (it means "no buffers").
#pragma once

#include <cstdint>

uint32_t zokxNewModelKey();
