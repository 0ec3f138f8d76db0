// Linked into the sanitizer builds' test programs only: libraries loaded at run time (the GL
// driver, D-Bus, the sound back ends) stay loaded until the process ends, so that the leak
// checker can name the library behind each block it reports and the suppressions in
// tests/sanitizers/lsan.supp can match them by library.
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
