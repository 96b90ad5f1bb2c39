#pragma once

#include "app/ui/base_search_form.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class TShooterBO;

// The shooter list: searched by last name, city and club, optionally
// restricted to one club. With "show list on open" off it stays empty until
// a search field holds three characters; typing queries 600 ms after the
// last key.
class TfrmShooters : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmShooters(QWidget *parent = nullptr);
  ~TfrmShooters() override;

  // Restricts the list to the club and shows it in the club field.
  void SetClub(int clubID);
  int ClubID() const { return FClubID; }

  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  const TFwObjectClass *GetEditObjectClass() override;
  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  bool HasFilterPanel() override;
  void RefreshAndLocate() override;

  // Merges the current row's shooter with others; reloads when merged.
  void ShooterMergeClick();

  QLineEdit *edLastName() const { return FEdLastName; }
  QLineEdit *edCity() const { return FEdCity; }
  QLineEdit *edClubName() const { return FEdClubName; }
  QCheckBox *cbShowListOnOpen() const { return FCbShowListOnOpen; }
  QPushButton *btnSearch() const { return FBtnSearch; }
  QTimer *tmrAutoRefresh() const { return FTmrAutoRefresh; }
  QAction *actShooterMerge() const { return FActShooterMerge; }

private:
  void SearchChanged();

  QLineEdit *FEdLastName;
  QLineEdit *FEdCity;
  QLineEdit *FEdClubName;
  QCheckBox *FCbShowListOnOpen;
  QPushButton *FBtnSearch;
  QTimer *FTmrAutoRefresh;
  QAction *FActShooterMerge;
  int FClubID = 0;
};

// The shooter list in browse mode, from the master-data menu. True when it
// closed with OK.
bool ShowShooters();
// The shooter list in selection mode (one matching row is never chosen by
// itself), restricted to the club when clubID is above 0; the chosen
// shooter is loaded into `shooter` (with its licences when it is a
// TShooterEditBO). True when a shooter was chosen.
bool ChooseShooter(TShooterBO &shooter, int clubID = 0);
// Merges other shooters into the given base shooter. True when merged.
bool MergeShooters(int shooterID);
