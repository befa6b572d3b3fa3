// The notifications of Okayama (33), Hiroshima (34) and Yamaguchi (35): the
// result ring on the exact shares, the blocks' figures and top corporations
// by field name, each form's fitting thresholds and its pages.
#include <gtest/gtest.h>

#include <functional>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using Writer = std::function<void(const SheetData&, sheet::PrintWriter&)>;

RecordingWriter Print(const Writer& form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}
RecordingWriter Okayama(const SheetData& d) { return Print(PrintCheckSheet33, d); }
RecordingWriter Hiroshima(const SheetData& d) { return Print(PrintCheckSheet34, d); }
RecordingWriter Yamaguchi(const SheetData& d) { return Print(PrintCheckSheet35, d); }

TEST(JudgedNotices, GoldenScripts) {
  test::ExpectGolden("33_typical", Okayama(test::TypicalSheet()).ScriptText());
  test::ExpectGolden("34_typical", Hiroshima(test::TypicalSheet()).ScriptText());
  test::ExpectGolden("35_typical", Yamaguchi(test::TypicalSheet()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
