#pragma once
// The print-script previewer library's exported entry points.

#if defined(KESTRO32_BUILD)
#define KESTRO32_API extern "C" __attribute__((visibility("default")))
#else
#define KESTRO32_API extern "C"
#endif

// Version of the library, for the program to check at start.
KESTRO32_API int KestroVersion();
