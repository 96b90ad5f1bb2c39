#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "model/model_types.h"
#include "setup/competition_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCompetitionBO;
class TLicenseTypesBO;
class TVnFormStorage;
class TVnNullableDateEdit;

// The settings dialogs the editor's buttons open. Each edits the editor's
// objects in memory (nothing is stored before the editor's OK) and gets the
// kind selected in the editor. A button whose dialog is not there does
// nothing but its own preparation.
struct TCompetitionSettingsDialogs
{
  std::function<void(TCompetitionEditor &, TCompetitionType)> DisciplineTypes;
  std::function<void(TCompetitionEditor &, TCompetitionType, const QString &licenseType)> Disciplines;
  std::function<void(TCompetitionEditor &, TCompetitionType)> InputSettings;
  std::function<void(TCompetitionEditor &, TCompetitionType)> OutputSettings;
  std::function<void(TCompetitionEditor &, TCompetitionType)> ScoreFormSettings;
  std::function<void(TCompetitionEditor &)> OpenMatchSettings;
  std::function<void(TCompetitionEditor &)> PeriodSettings;
  std::function<void(TCompetitionEditor &)> StartCardSettings;
  std::function<void(TCompetitionEditor &)> BackNumberSettings;
};

TCompetitionSettingsDialogs &CompetitionSettingsDialogs();

// The competition editor: kind, title, organisation, dates and default
// licence type of one competition, with buttons to its settings groups and
// discipline tree, in the modes new, edit and copy. OK stores everything in
// one transaction and closes only after the commit; a store that fails
// keeps the dialog open with every edit.
class TfrmCompetitionSettings : public QDialog
{
  Q_OBJECT

public:
  // The competition is the caller's (see TCompetitionEditor).
  TfrmCompetitionSettings(TCompetitionBO &competition, TCompetitionEditMode mode, QWidget *parent = nullptr);
  ~TfrmCompetitionSettings() override;

  // Edits the competition in a dialog of its own; true on OK, the
  // competition then holding the stored values (its new key for new and
  // copy).
  static bool Execute(TCompetitionBO &competition, TCompetitionEditMode mode);

  // Loads or prepares the objects, shows the values and the dialog; true
  // on OK.
  bool EditCompetition();
  // The first part of EditCompetition, without showing the dialog.
  void PrepareEdit();

  // The copy routine of copy mode, run by the editor's store after the new
  // competition and its tree are stored: asks which parts to copy (modal,
  // while the store's transaction is open) and copies them in that
  // transaction. False when the options were cancelled: the store then
  // rolls everything back.
  static bool CopyCompetition(TFwCustomSQLTransaction &transaction, TCompetitionEditor &editor);

  TCompetitionEditor &Editor() const { return *FEditor; }
  TCompetitionType SelectedKind() const;
  // The kind's text of the interface language.
  static QString KindText(TCompetitionType kind);

  void UpdateButtons();
  void btnOkClick();
  void btnClassesClick();

  QComboBox *cbCompetitionType() const { return FCbCompetitionType; }
  QLineEdit *edCompetitionTitle() const { return FEdTitle; }
  QLineEdit *edCompetitionOrganisation() const { return FEdOrganisation; }
  TVnNullableDateEdit *deFromDate() const { return FDeFromDate; }
  TVnNullableDateEdit *deToDate() const { return FDeToDate; }
  QComboBox *cbDefaultLicenseType() const { return FCbLicenseType; }
  QLabel *lblNoLicenseTypes() const { return FLblNoLicenseTypes; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ReadTexts();
  void FillLicenseTypes();
  void ShowValues();
  void ReadControls();
  void FromDateChosen();
  void ToDateChosen();
  QPushButton *AddButton(const char *name);

  TCompetitionBO &FCompetition;
  std::unique_ptr<TCompetitionEditor> FEditor;
  std::unique_ptr<TLicenseTypesBO> FLicenseTypes;
  // Whole days from the from-date to the to-date, taken when the from-date
  // gets the focus.
  int FSpan = 0;

  QLabel *FLblCompetitionType;
  QLabel *FLblTitle;
  QLabel *FLblOrganisation;
  QLabel *FLblFromDate;
  QLabel *FLblToDate;
  QLabel *FLblLicenseType;
  QLabel *FLblNoLicenseTypes;
  QComboBox *FCbCompetitionType;
  QLineEdit *FEdTitle;
  QLineEdit *FEdOrganisation;
  TVnNullableDateEdit *FDeFromDate;
  TVnNullableDateEdit *FDeToDate;
  QComboBox *FCbLicenseType;
  QPushButton *FBtnDisciplineTypes;
  QPushButton *FBtnClasses;
  QPushButton *FBtnInputSettings;
  QPushButton *FBtnOpenMatchSettings;
  QPushButton *FBtnPeriodSettings;
  QPushButton *FBtnOutputSettings;
  QPushButton *FBtnScoreFormSettings;
  QPushButton *FBtnStartCardSettings;
  QPushButton *FBtnBackNumberSettings;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
