#pragma once
// The words the forms' record tables are written in (T text, RT caption in
// the line colour, L rule, F frame, W white box; Face::G fixed pitch,
// Face::P proportional), for every layout file.
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

using sheet::F;
using sheet::Face;
using sheet::L;
using sheet::RT;
using sheet::T;
using sheet::W;

}  // namespace morivo::layouts
