#pragma once

#include "app/ui/base_search_form.h"

// The contact groups of the open competition, with the number of contacts
// of each; the accreditation colour shows as a block of the colour.
class TfrmContactGroups : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmContactGroups(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  void InitNewObject(TFwCustomObject &object) override;
  // The longer question when the current group has contacts: they go with it.
  QString GetDeleteText() override;

private:
  QString FDeleteText;
  QString FDeleteTextHasContacts;
};

// The contact-group list of the open competition in browse mode.
void ShowContactGroups();

// Paints a colour column of a data grid as a block of the colour the tables
// keep (red in the low byte): over the whole cell, or on the selected row
// inset by 2 pixels and only when there is a colour.
class QStyledItemDelegate;
QStyledItemDelegate *CreateColorBlockDelegate(TCvDBGrid &grid);
