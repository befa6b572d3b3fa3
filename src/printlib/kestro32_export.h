#pragma once
// The mark of what the print library exports. The library is built with
// hidden visibility: only what carries this mark is seen by the program,
// the tools and the tests; the rest, the core pieces linked into it among
// them, stays inside it.
#define KESTRO32_EXPORT __attribute__((visibility("default")))
