#pragma once
#include <cstddef>
// Rewrites a path through the path replacement table when the table exists;
// returns `buffer` with the result, or `path` itself without a table.
const char* zokxApplyPathReplacement(const char* path, char* buffer, size_t size);
