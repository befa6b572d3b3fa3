#pragma once
// Lists the offices of the step-1 rows whose operating corporation is not
// registered; step 2 stops after it.
#include "app/screens/list_dialog.h"
#include "core/grid/grid_table.h"

namespace morivo {

class TfrmCheckList_Check : public TListDialog {
  Q_OBJECT
 public:
  // list: the offices as UnregisteredOfficeList builds them.
  TfrmCheckList_Check(grid::GridTable list, QWidget* owner = nullptr);

  TStringGridEx* SGridEx_Check;
};

}  // namespace morivo
