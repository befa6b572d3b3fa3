#pragma once
// The check-sheet print dialog: gathers everything the printed forms show
// into one snapshot and runs the forms of the office's prefecture.
#include <QDialog>
#include <string>

#include "core/sheet/dispatch.h"
#include "core/sheet/sheet_data.h"

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;

namespace morivo {

class TfrmCheckList;
class TfrmChecKList2;

// Builds the snapshot from the open step-1 and step-2 screens, the own
// office and the colour setting.
sheet::SheetData MakeSheetData(const TfrmCheckList& step1, const TfrmChecKList2& step2,
                               const std::string& lineColor);

class TfrmCheckList3_Pr : public QDialog {
  Q_OBJECT
 public:
  TfrmCheckList3_Pr(const TfrmCheckList& step1, const TfrmChecKList2& step2, QWidget* owner = nullptr);
  ~TfrmCheckList3_Pr() override = default;

  const sheet::SheetData& Data() const { return data_; }

  void BitBtn1Click();  // calculation sheet
  void BitBtn2Click();  // the prefecture's check sheet
  void BitBtn3Click();  // attachment: many offices
  void BitBtn4Click();  // attachment: tied corporation
  void Act_ColorSetExecute();
  void Button1Click();  // confirm the colour

  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QLabel* Panel1;
  QFrame* Panel4;
  QButtonGroup* RadioGroup1;
  QAction* Act_ColorSet;

 private:
  void RunSteps(const std::vector<sheet::DispatchStep>& steps);
  sheet::SheetData data_;
};

// Opens the print dialog over the step-2 screen.
void OpenCheckSheetPrintDialog(const TfrmCheckList& step1, const TfrmChecKList2& step2, QWidget* owner);

}  // namespace morivo
