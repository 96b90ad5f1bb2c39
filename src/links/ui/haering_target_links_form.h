#pragma once

#include <memory>
#include <vector>

#include "links/ui/code_link_grid_form.h"

class THaeringTRTLinks;

// One row per target kind with its code; kinds without a code get a
// proposal, and OK stores a row for every kind.
class TfrmHaeringTargetLinks : public TfrmCodeLinkGrid
{
  Q_OBJECT

public:
  // Target kind and the "general" key and text of its name, in the order of
  // the grid.
  struct TTargetKind
  {
    int Kind;
    const char *Key;
    const char *Text;
  };
  static const std::vector<TTargetKind> &TargetKinds();
  // The code offered for a kind that has none yet.
  static QString ProposedCode(int kind);

  explicit TfrmHaeringTargetLinks(QWidget *parent = nullptr);
  ~TfrmHaeringTargetLinks() override;
  static bool Execute();

  void LoadLinks();
  // The kind kept with a data row (rows from 1).
  int RowKind(int row) const;
  void btnOkClick() override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<THaeringTRTLinks> FLinks;
};
