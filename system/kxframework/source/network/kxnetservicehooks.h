#pragma once
// Installs the framework's online services into its service hooks: the
// network start-up, the online check, the online-services wrapper (started
// after parental control, ticked after the scenes, shut down last) and
// their shutdown entries.

void kxInstallNetServiceHooks();
