#include <strings.h>

extern "C" [[gnu::visibility("default")]] int qmCollate(const char* a, const char* b) { return strcasecmp(a, b); }
