// The hint panel follows the focus through the boxes a screen shows: a
// field whose input check fails takes the focus once its message is closed,
// and its hint shows, though no desktop made the screen active again.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/platform/qtext.h"
#include "app/screens/benefit/manual_add_dialog.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/store/masters.h"
#include "support/screenshot.h"
#include "support/shown_dialogs.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

using test::ExpectHintOfFocus;

TEST(FieldHints, AFieldRefusedByItsCheckTakesTheFocusWithItsHint) {
  test::TempDataFolder dir;
  test::ShownDialogs dialogs;
  dir.Write(store::kCompanyFile, JoinQuotedFields({"0001", "甲", "", "", ""}) + "\r\n");
  dir.Write(store::kProviderOfficeFile, JoinQuotedFields({"1300000001", "所一", "", "", "0001", "甲"}) + "\r\n");
  {
    TfrmOffice2 s;
    test::Show(s);
    s.Act1_F5->trigger();
    ExpectHintOfFocus(s);
    for (std::size_t k = 0; k < 10; ++k) s.Edit2_1[k]->setText(QStringLiteral("3"));
    s.Act1_F9->trigger();
    EXPECT_EQ(s.focusWidget(), s.Edit2_2);
    ExpectHintOfFocus(s);
    s.Edit2_2->setText(ToQString("所三"));
    s.Act1_F9->trigger();
    EXPECT_EQ(s.focusWidget(), s.ComboBox1);
    ExpectHintOfFocus(s);
    EXPECT_EQ(dialogs.Messages().size(), 2u);
    dialogs.answers = {Answer::Yes};
    s.Act1_F8->trigger();
  }
  {
    benefit::TBenefitData data;
    TfrmDataRead_Add d(data, nullptr, Date{2026, 6, 17});
    test::Show(d);
    d.Edit1->setText(QStringLiteral("202606"));
    d.Act1_F9->trigger();
    EXPECT_EQ(dialogs.Messages().back(), "保険者番号が不正です。");
    EXPECT_EQ(d.focusWidget(), d.Edit2_1);
    ExpectHintOfFocus(d);
  }
}

}  // namespace
}  // namespace morivo
