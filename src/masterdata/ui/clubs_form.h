#pragma once

#include "app/ui/base_search_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TClubBO;

// The club list: searched by name and city; with "show list on open" off it
// stays empty until a search field holds three characters.
class TfrmClubs : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmClubs(QWidget *parent = nullptr);
  ~TfrmClubs() override;

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  bool HasFilterPanel() override;
  void RefreshAndLocate() override;

  QLineEdit *edClubName() const { return FEdClubName; }
  QLineEdit *edCity() const { return FEdCity; }
  QCheckBox *cbShowListOnOpen() const { return FCbShowListOnOpen; }
  QPushButton *btnSearch() const { return FBtnSearch; }

private:
  void SearchChanged();

  QLineEdit *FEdClubName;
  QLineEdit *FEdCity;
  QCheckBox *FCbShowListOnOpen;
  QPushButton *FBtnSearch;
};

// The club list in browse mode.
void ShowClubs();
// The club list in selection mode (one matching row is never chosen by
// itself); the chosen club is loaded into `club` (with its licences when it
// is a TClubEditBO). True when a club was chosen.
bool ChooseClub(TClubBO &club);
