#pragma once

#include "app/ui/base_search_form.h"

class TTargetBO;

// The target list: edits targets with their rings, and picks one for the
// discipline group dialog.
class TfrmTargets : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmTargets(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void InitNewObject(TFwCustomObject &object) override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  // A target that discipline groups still shoot on stays: the list names
  // them instead of asking. Disciplines.TargetID has no foreign key, so the
  // database would let the groups lose their face.
  void DeleteCurrent() override;
  // The refusal's text, with the groups filled in.
  QString TargetInUseText(const QStringList &disciplines) const;
};

// The target list in browse mode.
void ShowTargets();
// The target list in selection mode; the chosen target is loaded into
// `target`. True when one was chosen.
bool ChooseTarget(TTargetBO &target);
