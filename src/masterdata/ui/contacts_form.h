#pragma once

#include "app/ui/base_search_form.h"

class QAction;
class QMenu;

// The contacts of the open competition: who they are, their club, group and
// function; the grid's pop-up menu prints a contact's accreditation card.
class TfrmContacts : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmContacts(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  void InitNewObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;

  // Prints the accreditation card of the current row's contact.
  void PrintAccreditationCard();

  QAction *actPrintAccreditationCard() const { return FActPrintAccreditationCard; }
  QMenu *miPrintSubMenu() const { return FMiPrintSubMenu; }

private:
  QAction *FActPrintAccreditationCard;
  QMenu *FMiPrintSubMenu;
};

// The contact list of the open competition in browse mode.
void ShowContacts();
