#include "printlib/kestro32.h"

KESTRO32_API int KestroVersion() { return 1; }
