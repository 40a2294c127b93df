#pragma once
// Paths taken from data files must stay inside the mounted roots: such a path
// may name a device ("sim:data/x"), but never climbs out with a ".." segment
// and is never an absolute host path ("/etc/x", "\x").

// True when the path may be used: not null, no ".." segment (after a device
// prefix or anywhere else), and no leading "/" or "\" when it names no device.
bool zokxIsContainedDataPath(const char* path);
