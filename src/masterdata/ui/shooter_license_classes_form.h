#pragma once

#include "app/ui/base_search_form.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

// The classification lists: one row per licence, discipline code and
// category code with its class, and the shooter that holds the licence.
// The three search fields restrict the rows to shooters whose last name,
// city and main club hold the texts; with "show list on open" off the list
// stays empty until one of them holds three characters.
class TfrmShooterLicenseClasses : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmShooterLicenseClasses(QWidget *parent = nullptr);
  ~TfrmShooterLicenseClasses() override;

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  bool HasFilterPanel() override;
  void RefreshAndLocate() override;

  QLineEdit *edLastName() const { return FEdLastName; }
  QLineEdit *edCity() const { return FEdCity; }
  QLineEdit *edClubName() const { return FEdClubName; }
  QCheckBox *cbShowListOnOpen() const { return FCbShowListOnOpen; }
  QAction *actDeleteMultiple() const { return FActDeleteMultiple; }
  QAction *actImport() const { return FActImport; }

  // Bulk delete and import; the list is reloaded when they changed rows.
  void DeleteMultipleClick();
  void ImportClick();

private:
  void SearchChanged();
  bool SearchFieldsEmpty() const;

  QLineEdit *FEdLastName;
  QLineEdit *FEdCity;
  QLineEdit *FEdClubName;
  QCheckBox *FCbShowListOnOpen;
  QPushButton *FBtnSearch;
  QTimer *FTmrAutoRefresh;
  QAction *FActDeleteMultiple;
  QAction *FActImport;
};

// The classification lists in browse mode.
void ShowShooterLicenseClasses();
