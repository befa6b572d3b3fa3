#pragma once
// Everything the benefit-data screen uses: the text of its stores, the
// orders of the cumulative rows and the commands that change the stores.
#include "core/benefit/benefit_commands.h"
#include "core/benefit/cumulative_order.h"
#include "core/benefit/store_text.h"
