// Kyoto's notification (26-1, with the statement 26-2 on its back) and
// Osaka's check sheet (27-1, 27-2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Kyoto(const SheetData& d) {
  RecordingWriter w;
  PrintCheckSheet26(d, w);
  return w;
}

RecordingWriter Osaka(const SheetData& d) {
  RecordingWriter w;
  PrintCheckSheet27(d, w);
  return w;
}

TEST(KyotoNotification, GoldenScript) { test::ExpectGolden("26_typical", Kyoto(test::TypicalSheet()).ScriptText()); }

TEST(OsakaCheckSheet, GoldenScript) { test::ExpectGolden("27_typical", Osaka(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
