#pragma once
// The decide and cancel buttons of the system settings: the pad bits the
// engine system keeps as its confirm and cancel masks (0 before an engine
// system exists).

#include <cstdint>

uint32_t kxGetDecideButton();
uint32_t kxGetCancelButton();
