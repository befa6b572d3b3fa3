#pragma once
// Lists the offices of the step-1 rows whose operating corporation is not
// registered; step 2 stops after it.
#include <QDialog>

#include "core/grid/grid_table.h"

class QAction;

namespace morivo {

class TStringGridEx;

class TfrmCheckList_Check : public QDialog {
  Q_OBJECT
 public:
  // list: the offices as UnregisteredOfficeList builds them.
  TfrmCheckList_Check(grid::GridTable list, QWidget* owner = nullptr);
  ~TfrmCheckList_Check() override;

  TStringGridEx* SGridEx_Check;
  QAction* Act1_Esc;
  QAction* Act1_F2;
};

extern TfrmCheckList_Check* frmCheckList_Check;

}  // namespace morivo
