#include "std/zokxstring.h"

#include <cstring>

zokxString& zokxString::ReplaceAll(std::string_view from, std::string_view to) {
    if (from.empty()) return *this;
    size_type pos = 0;
    while ((pos = find(from.data(), pos, from.size())) != npos) {
        replace(pos, from.size(), to.data(), to.size());
        pos += to.size();
    }
    return *this;
}

char* StrReplaceAll(const char* source, const char* from, const char* to, char* buffer,
                    size_t capacity) {
    if (buffer == nullptr || capacity == 0) return buffer;
    const size_t fromLen = std::strlen(from);
    const size_t toLen = std::strlen(to);
    const size_t last = capacity - 1;  // room for the terminator
    size_t out = 0;
    auto put = [&](const char* text, size_t n) {
        const size_t room = last - out;
        if (n > room) n = room;
        std::memcpy(buffer + out, text, n);
        out += n;
    };
    const char* p = source;
    while (*p != '\0' && out < last) {
        if (fromLen != 0 && std::strncmp(p, from, fromLen) == 0) {
            put(to, toLen);
            p += fromLen;
        } else {
            put(p, 1);
            ++p;
        }
    }
    buffer[out] = '\0';
    return buffer;
}
