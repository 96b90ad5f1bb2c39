#pragma once

#include <memory>

#include "links/ui/code_link_grid_form.h"

class QPushButton;
class THaeringCDLinkBO;
class THaeringCDLinks;

// A free list of discipline code and code pairs. A row whose discipline
// cell is emptied is deleted on OK; a discipline code occurs once.
class TfrmHaeringDisciplineLinks : public TfrmCodeLinkGrid
{
  Q_OBJECT

public:
  static constexpr int KDisciplineCodeLength = 15;

  explicit TfrmHaeringDisciplineLinks(QWidget *parent = nullptr);
  ~TfrmHaeringDisciplineLinks() override;
  static bool Execute();

  void LoadLinks();
  void btnAddClick();
  void btnOkClick() override;
  QPushButton *btnAdd() const { return FBtnAdd; }

private:
  // Appends an empty row when the last row's discipline cell is filled.
  bool AppendRowWhenFilled();
  THaeringCDLinkBO *RowLink(int row) const;

  std::unique_ptr<THaeringCDLinks> FLinks;
  QPushButton *FBtnAdd;
};
