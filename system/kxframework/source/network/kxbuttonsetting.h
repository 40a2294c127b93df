#pragma once
// The decide and cancel buttons of the system settings, under the names the
// menus use (kxGetDecideButton, kxGetCancelButton): the framework's pad
// queries.

#include "kxpadquery.h"
