#pragma once
// Paths taken from data files must stay inside the mounted roots: such a path
// may name a device ("sim:data/x"), but never climbs out with a ".." segment
// and is never an absolute host path ("/etc/x", "\x").

// True when the path may be used: not null, no ".." segment (after a device
// prefix or anywhere else), and no leading "/" or "\" when it names no device.
bool zokxIsContainedDataPath(const char* path);

// A path as the player finds it in the data folder, for messages: without
// its device and the slashes after it ("disc:data/x" and "ROOT:/data/x" are
// "data/x"); a path without a device (no ':' before its first slash) as it
// is; "" for null.
const char* zokxShownDataPath(const char* path);
