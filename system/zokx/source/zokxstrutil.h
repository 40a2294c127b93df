// Small C-string utilities and the wildcard matcher used to find chunks and
// model objects by name pattern. All are case-sensitive.
#pragma once

// Byte-for-byte equality including the terminator.
bool StrEquals(const char* a, const char* b);
// True when part occurs in text; an empty part occurs in every string.
bool StrContains(const char* text, const char* part);
// Copies source with its terminator; always 0. destination must be large enough.
int StrCopy(char* destination, const char* source);
// Appends source to the string in destination, which must be large enough.
void StrCat(char* destination, const char* source);
// '*' matches any run (also empty), '?' any one character. A literal segment
// after '*' is taken at its first occurrence, without backtracking, so "*ab"
// does not match "abab".
bool WildcardMatch(const char* text, const char* pattern);
