#pragma once
// What many check sheets fill the same way in their three service blocks,
// through their own field tables: the month rows and the share of each
// service, and the top corporation's name, address and representative.
// Block fields are named once and printed kBlockStep lower a block, tagged
// with the block's number ("plans.2", "topName.3").
#include <span>
#include <string>

#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"
#include "core/sheet/sheet_texts.h"

namespace morivo::sheet {

struct ServiceBlockPlaces {
  int blockStep = 500;              // how much lower each next block lies
  int monthStep = 97, totalX = 1773;  // month slots from the field's x, the total at totalX
  RatioFormat ratio = kRound2W6;
};

// "plans.N" tagged name of a block field.
std::string BlockTag(const char* name, std::size_t service);

// "allPlans", then per service "plans", "top" (month rows) and "ratio".
void PutServiceCounts(SheetPage& page, FieldTable fields, const SheetData& d, const ServiceBlockPlaces& at);
// "topName", "topAddress" and "topRep" of TH row 1 of one service.
void PutTopCorporation(SheetPage& page, FieldTable fields, const SheetData& d, std::size_t service,
                       const ServiceBlockPlaces& at);

// The top corporation's offices of one service, chosen by its number, their
// names alone in the given fields in order ("office1", "office2"); a place
// without an office prints nothing.
void PutOfficeNames(SheetPage& page, FieldTable fields, const SheetData& d, std::size_t service,
                    const ServiceBlockPlaces& at, std::span<const char* const> officeFields);

}  // namespace morivo::sheet
