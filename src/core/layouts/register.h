#pragma once
// Enters every printed form of this build in the print-routine registry, so
// the print dialog offers it. Called once at start-up (and by tests).
#include "core/sheet/sheet_job.h"

namespace morivo::layouts {

// onError receives the message of a job whose script could not be written.
void RegisterLayouts(sheet::JobErrorHandler onError = {});

}  // namespace morivo::layouts
