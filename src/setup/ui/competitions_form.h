#pragma once

#include "app/ui/base_search_form.h"
#include "setup/competition_editor.h"

class QAction;
class QLabel;
class TCompetitionBO;
class TVnNullableDateEdit;

// The competition list: the competitions from a date on (and those without
// a date, and the preselected one), from which one is chosen to open, and
// competitions are created, copied, edited and deleted. In admin mode one
// competition is exported to or imported from a transport file.
class TfrmCompetitions : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmCompetitions(QWidget *parent = nullptr);

  // Shows the list with the competition preselected (when it has a key);
  // true when the user chose a row, whose key the competition then holds.
  static bool Execute(TCompetitionBO *competition);
  bool ExecuteList(TCompetitionBO *competition);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  QString GetDeleteText() override;
  bool HasFilterPanel() override;
  void PrepareShow() override;
  void DefaultAction() override;
  void EditCurrent(bool isNew) override;
  void CopyRecord() override;
  void DeleteCurrent() override;

  // Runs the editor in that mode (new, or edit or copy of the current row).
  void OpenEditor(TCompetitionEditMode mode);
  // Makes a hidden licence type that the competition uses visible again, so
  // that the editor can offer it.
  void RestoreHiddenLicenseType(int competitionID);
  void ExportCompetition();
  void ImportCompetition();

  int CurrentCompetitionID() const;
  int PreselectedCompetitionID() const { return FPreselectedID; }
  void SetPreselectedCompetitionID(int value) { FPreselectedID = value; }

  TVnNullableDateEdit *dtpFromDate() const { return FFromDate; }
  QAction *actExport() const { return FActExport; }
  QAction *actImport() const { return FActImport; }

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The proposed transport file in the user's export folder.
  static QString DefaultTransportFileName();

  TVnNullableDateEdit *FFromDate;
  QLabel *FLblFromDate;
  QAction *FActExport;
  QAction *FActImport;
  int FPreselectedID = 0;
  bool FValuesRestored = false;
};
