/*
 * Exports the open competition's results to files in a folder, in one of seven formats picked by
 * radio buttons. The results are calculated for one chosen result view. Load reads the
 * competition's result views into the combo and restores the remembered settings, and Store writes
 * them back. Execute runs Load, the modal loop and Store in that order. On the Run button,
 * RunExport calculates the selected view's result tree once in a read-only transaction and hands
 * it to the writer of the first format that is both checked and enabled. rbExportAsXClick enables
 * each option widget only for the formats whose writer reads it.
 */
#include "exchange/ui/export_results_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "app/ui/wait_cursor.h"
#include "exchange/export_result_lists_csv.h"
#include "exchange/export_result_lists_html.h"
#include "exchange/export_result_lists_knsa.h"
#include "exchange/export_result_lists_sdf_xml.h"
#include "exchange/export_result_lists_text.h"
#include "exchange/export_result_lists_uuf.h"
#include "exchange/export_result_lists_winners.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"
#include "scoring/ui/result_view_form.h"

namespace
{
// Captions and status texts are looked up here by key, and each GetText call gives its own
// fallback text.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ExportResults"));

// Keys of the form storage. The checkbox and radio button keys are built from the object name plus
// ".Checked" instead, so renaming a widget's object name loses its remembered value.
const QString KResultViewID = QStringLiteral("ResultViewID");
const QString KCompetitionID = QStringLiteral("CompetitionID");
const QString KHeaderLines = QStringLiteral("memoHeaderText.Lines");
const QString KExportDirectory = QStringLiteral("deExportDirectory.Text");
const QString KDelimiter = QStringLiteral("edDelimiter.Text");

// Qt knows no list separator of the locale: the one spreadsheets expect is
// ";" where the decimal separator is a comma, else ",".
QString DefaultDelimiter()
{
  // Example: a locale that writes 3,5 gives ";", and one that writes 3.5 gives ",".
  return QLocale().decimalPoint() == QStringLiteral(",") ? QStringLiteral(";") : QStringLiteral(",");
}

// Sets the object name and returns the same pointer, so creation, naming and assignment fit in one
// expression. The names matter because the storage keys and RememberedProperties are built from
// them.
template <class T> T *Named(T *widget, const QString &name)
{
  widget->setObjectName(name);
  return widget;
}

// The competition is fetched again at each use and never kept in a field of the dialog.
const TCompetitionBO &Competition()
{
  return CompetitionManagement().GetCompetition();
}
} // namespace

// Builds the widgets and layouts, wires the signals, fills in the default delimiter and folder,
// and then registers each remembered value. Registration comes last because the values registered
// are read from the widgets' initial state.
TfrmExportResultsAsWeb::TfrmExportResultsAsWeb(QWidget *parent)
    : QDialog(parent), FResultViews(std::make_unique<TResultViews>())
{
  setObjectName(QStringLiteral("frmExportResultsAsWeb"));
  setProperty("HelpKeyword", QStringLiteral("exportresults"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Export resultaten")));

  FCbResultView = Named(new QComboBox(this), QStringLiteral("cbResultView"));
  FCbResultView->setEditable(false);
  FCbResultView->setMaxVisibleItems(12);
  FCbResultView->setMinimumWidth(237);
  FLblResultView = Named(new QLabel(KTexts.GetText("lblResultView.Caption", ">general.ResultView"), this),
                         QStringLiteral("lblResultView"));
  FLblResultView->setBuddy(FCbResultView);
  FBtnEditResultView =
      Named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("btnEditResultView"));
  // Square button: its width is set to its own preferred height.
  FBtnEditResultView->setFixedWidth(FBtnEditResultView->sizeHint().height());
  // Not auto-default, so Enter in a field triggers Run, which is the default button.
  FBtnEditResultView->setAutoDefault(false);

  FGbExportType = Named(new QGroupBox(KTexts.GetText("gbExportType.Caption", "Export soort"), this),
                        QStringLiteral("gbExportType"));
  // Each radio button is parented to the group box, so Qt's auto-exclusivity makes them one
  // exclusive set among themselves.
  const auto radio = [this](const QString &name, const QString &text)
  {
    return Named(new QRadioButton(KTexts.GetText(name + QStringLiteral(".Caption"), text), FGbExportType),
                 name);
  };
  FRbExportAsWeb = radio(QStringLiteral("rbExportAsWeb"), QStringLiteral("Voor het web"));
  FRbExportAsCSVKNSA = radio(QStringLiteral("rbExportAsCSVKNSA"), QStringLiteral("KNSA CSV formaat"));
  FRbExportAsCSVUUF = radio(QStringLiteral("rbExportAsCSVUUF"), QStringLiteral("KNSA UUF CSV formaat"));
  FRbExportAsCSV = radio(QStringLiteral("rbExportAsCSV"), QStringLiteral("CSV formaat"));
  FRbExportAsText = radio(QStringLiteral("rbExportAsText"), QStringLiteral("Tekst formaat"));
  FRbExportAsWinnersCSV =
      radio(QStringLiteral("rbExportAsWinnersCSV"), QStringLiteral("Winnaars CSV formaat"));
  FRbExportAsSDFOpenXML = radio(QStringLiteral("rbExportAsSDFOpenXML"), QStringLiteral("SDF Open XML"));
  // Web is the starting kind until RestoreRemembered replaces it.
  FRbExportAsWeb->setChecked(true);
  // The federation's old file is only written for a user who chose it before.
  FRbExportAsCSVKNSA->setVisible(false);
  auto *kinds = new QVBoxLayout(FGbExportType);
  for (QRadioButton *rb : {FRbExportAsWeb, FRbExportAsCSVKNSA, FRbExportAsCSVUUF, FRbExportAsCSV,
                           FRbExportAsText, FRbExportAsWinnersCSV, FRbExportAsSDFOpenXML})
  {
    kinds->addWidget(rb);
    // toggled fires for the button turned off and for the one turned on, so the handler runs twice
    // per switch. It only reads the current states, so the second run gives the same result.
    connect(rb, &QRadioButton::toggled, this, &TfrmExportResultsAsWeb::rbExportAsXClick);
  }

  FEdDelimiter = Named(new QLineEdit(this), QStringLiteral("edDelimiter"));
  // At most one character. The writers get the text as it stands, and that text may also be empty.
  FEdDelimiter->setMaxLength(1);
  FEdDelimiter->setFixedWidth(40);
  FLblDelimiter = Named(new QLabel(KTexts.GetText("lblDelimiter.Caption", "Scheidingsteken"), this),
                        QStringLiteral("lblDelimiter"));
  FLblDelimiter->setBuddy(FEdDelimiter);
  const auto check = [this](const QString &name, const QString &text)
  { return Named(new QCheckBox(KTexts.GetText(name + QStringLiteral(".Caption"), text), this), name); };
  FCbIncludingStartNumber =
      check(QStringLiteral("cbIncludingStartNumber"), QStringLiteral("Inclusief startnummer"));
  FCbIncludingLicense = check(QStringLiteral("cbIncludingLicense"), QStringLiteral("Inclusief licentie"));
  FCbIncludingInnerTens =
      check(QStringLiteral("cbIncludingInnerTens"), QStringLiteral("Inclusief Mouche (inner ten)"));
  FCbIncludingPersonalPricePreference = check(QStringLiteral("cbIncludingPersonalPricePreference"),
                                              QStringLiteral("Inclusief persoonlijke prijs voorkeur"));
  FCbExportSeriesFromStages =
      check(QStringLiteral("cbExportSeriesFromStages"), QStringLiteral("Export series van stages/houdingen"));
  // Starts checked; the remembered value replaces this once Load runs.
  FCbExportSeriesFromStages->setChecked(true);

  FMemoHeaderText = Named(new QPlainTextEdit(this), QStringLiteral("memoHeaderText"));
  FMemoHeaderText->setMinimumHeight(80);
  FLblHeaderText = Named(new QLabel(KTexts.GetText("lblHeaderText.Caption", "Kop tekst"), this),
                         QStringLiteral("lblHeaderText"));
  FLblHeaderText->setBuddy(FMemoHeaderText);
  FDeExportDirectory = Named(new QLineEdit(this), QStringLiteral("deExportDirectory"));
  FDeExportDirectory->setMinimumWidth(320);
  FBtnChooseDirectory =
      Named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("btnChooseDirectory"));
  FBtnChooseDirectory->setFixedWidth(FBtnChooseDirectory->sizeHint().height());
  FBtnChooseDirectory->setAutoDefault(false);
  FLblExportDirectory = Named(new QLabel(KTexts.GetText("lblExportDirectory.Caption", "Export map"), this),
                              QStringLiteral("lblExportDirectory"));
  FLblExportDirectory->setBuddy(FDeExportDirectory);

  FLblStatus = Named(new QLabel(this), QStringLiteral("lblStatus"));
  FBtnRun = Named(new QPushButton(KTexts.GetText("btnRun.Caption", ">general.Start"), this),
                  QStringLiteral("btnRun"));
  FBtnRun->setDefault(true);
  FBtnClose = Named(new QPushButton(KTexts.GetText("btnClose.Caption", ">general.Close"), this),
                    QStringLiteral("btnClose"));
  FBtnClose->setAutoDefault(false);

  FRunningText =
      KTexts.GetText(QStringLiteral("StatusExportRunning"), QStringLiteral("Bezig met exporteren..."));
  FReadyText = KTexts.GetText(QStringLiteral("StatusExportReady"), QStringLiteral("Klaar met exporteren"));
  FNothingText =
      KTexts.GetText(QStringLiteral("StatusNothingExported"), QStringLiteral("Er is niets geëxporteerd"));

  auto *fields = new QGridLayout;
  int row = 0;
  fields->addWidget(FLblResultView, row, 0);
  auto *view = new QHBoxLayout;
  view->addWidget(FCbResultView, 1);
  view->addWidget(FBtnEditResultView);
  fields->addLayout(view, row++, 1);
  fields->addWidget(FGbExportType, row++, 0, 1, 2);
  fields->addWidget(FLblDelimiter, row, 0);
  fields->addWidget(FEdDelimiter, row++, 1, Qt::AlignLeft);
  for (QCheckBox *cb : {FCbIncludingStartNumber, FCbIncludingLicense, FCbIncludingInnerTens,
                        FCbIncludingPersonalPricePreference, FCbExportSeriesFromStages})
    fields->addWidget(cb, row++, 1);
  fields->addWidget(FLblHeaderText, row, 0, Qt::AlignTop);
  fields->addWidget(FMemoHeaderText, row++, 1);
  fields->addWidget(FLblExportDirectory, row, 0);
  auto *folder = new QHBoxLayout;
  folder->addWidget(FDeExportDirectory, 1);
  folder->addWidget(FBtnChooseDirectory);
  fields->addLayout(folder, row++, 1);
  fields->setColumnStretch(1, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FLblStatus, 1);
  buttons->addWidget(FBtnRun);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Fixed size: the dialog takes its layout's size hint and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(FBtnEditResultView, &QPushButton::clicked, this, &TfrmExportResultsAsWeb::btnEditResultViewClick);
  connect(FBtnChooseDirectory, &QPushButton::clicked, this, &TfrmExportResultsAsWeb::btnChooseDirectoryClick);
  connect(FBtnRun, &QPushButton::clicked, this, &TfrmExportResultsAsWeb::RunExport);
  // Close accepts the dialog, but Execute stores the settings however the dialog ends.
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);

  // Defaults for a first use. RestoreRemembered in Load overwrites them with the remembered
  // values.
  FEdDelimiter->setText(DefaultDelimiter());
  FMemoHeaderText->clear();
  FDeExportDirectory->setText(DefaultExportDirectory(Competition().GetTitle()));

  // The storage gets the fpPosition option. Every other value is registered below and copied
  // between widgets and storage by RestoreRemembered and SaveRemembered.
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->SetOptions(fpPosition);
  // The SDF XML button is not registered, so that kind is not remembered. This list and the one in
  // SaveRemembered must name the same buttons.
  for (QRadioButton *rb : {FRbExportAsWeb, FRbExportAsCSVKNSA, FRbExportAsCSV, FRbExportAsText,
                           FRbExportAsCSVUUF, FRbExportAsWinnersCSV})
    FFormStorage->AddStoredValue(rb->objectName() + QStringLiteral(".Checked"), rb->isChecked());
  FFormStorage->AddStoredValue(KHeaderLines, QString());
  FFormStorage->AddStoredValue(KExportDirectory, FDeExportDirectory->text());
  for (QCheckBox *cb : {FCbIncludingInnerTens, FCbIncludingStartNumber, FCbIncludingLicense,
                        FCbIncludingPersonalPricePreference, FCbExportSeriesFromStages})
    FFormStorage->AddStoredValue(cb->objectName() + QStringLiteral(".Checked"), cb->isChecked());
  FFormStorage->AddStoredValue(KDelimiter, FEdDelimiter->text());
  // With 0 stored, Load matches no view unless one has ID 0, and falls back to the first view.
  FFormStorage->AddStoredValue(KResultViewID, 0);
  FFormStorage->AddStoredValue(KCompetitionID, 0);
}

TfrmExportResultsAsWeb::~TfrmExportResultsAsWeb() = default;

// The keys this dialog remembers. Like the storage, the list leaves out the SDF XML button and the
// two IDs.
QStringList TfrmExportResultsAsWeb::RememberedProperties()
{
  return {QStringLiteral("rbExportAsWeb.Checked"),
          KHeaderLines,
          QStringLiteral("rbExportAsCSVKNSA.Checked"),
          QStringLiteral("rbExportAsCSV.Checked"),
          QStringLiteral("rbExportAsText.Checked"),
          KExportDirectory,
          QStringLiteral("cbIncludingInnerTens.Checked"),
          QStringLiteral("cbIncludingStartNumber.Checked"),
          QStringLiteral("cbIncludingLicense.Checked"),
          QStringLiteral("cbIncludingPersonalPricePreference.Checked"),
          KDelimiter,
          QStringLiteral("rbExportAsCSVUUF.Checked"),
          QStringLiteral("rbExportAsWinnersCSV.Checked"),
          QStringLiteral("cbExportSeriesFromStages.Checked")};
}

// Joins the documents folder, "Export/" and the title turned into a valid file name. No separator
// is added between the documents folder and "Export/".
QString TfrmExportResultsAsWeb::DefaultExportDirectory(const QString &competitionTitle)
{
  return GetDocumentsFolder() + QStringLiteral("Export/") + MakeValidFileName(competitionTitle);
}

// Copies the stored values back into the widgets. The folder is checked last, once the stored text
// is in place.
void TfrmExportResultsAsWeb::RestoreRemembered()
{
  FFormStorage->RestoreStoredValues();
  const auto checked = [this](QAbstractButton *button)
  { return FFormStorage->StoredValue(button->objectName() + QStringLiteral(".Checked")).toBool(); };
  // A remembered set may have no kind at all (the last run wrote SDF XML),
  // which exclusive radio buttons cannot show.
  const QList<QRadioButton *> remembered = {FRbExportAsWeb,  FRbExportAsCSVKNSA, FRbExportAsCSV,
                                            FRbExportAsText, FRbExportAsCSVUUF,  FRbExportAsWinnersCSV};
  const QList<QRadioButton *> all = remembered + QList<QRadioButton *>{FRbExportAsSDFOpenXML};
  // An auto-exclusive button refuses setChecked(false) while it is the checked one. So exclusivity
  // is turned off first, every button is cleared, and then at most one stored kind is checked.
  for (QRadioButton *rb : all)
    rb->setAutoExclusive(false);
  for (QRadioButton *rb : all)
    rb->setChecked(false);
  // If more than one kind is stored as checked, the first one in this list's order wins.
  for (QRadioButton *rb : remembered)
    if (checked(rb))
    {
      rb->setChecked(true);
      break;
    }
  // Exclusivity comes back so that the user's clicks switch kinds again.
  for (QRadioButton *rb : all)
    rb->setAutoExclusive(true);
  FMemoHeaderText->setPlainText(FFormStorage->StoredValue(KHeaderLines).toString());
  FDeExportDirectory->setText(FFormStorage->StoredValue(KExportDirectory).toString());
  for (QCheckBox *cb : {FCbIncludingInnerTens, FCbIncludingStartNumber, FCbIncludingLicense,
                        FCbIncludingPersonalPricePreference, FCbExportSeriesFromStages})
    cb->setChecked(checked(cb));
  FEdDelimiter->setText(FFormStorage->StoredValue(KDelimiter).toString());

  // A folder chosen for one competition is kept only while it is open.
  const TCompetitionBO &competition = Competition();
  // Example: a blank folder, or stored competition 7 while 9 is open, gives the default folder for
  // competition 9's title. The stored ID is written only by Store, and only when a view is
  // selected.
  if (FDeExportDirectory->text().trimmed().isEmpty() ||
      FFormStorage->StoredValue(KCompetitionID).toInt() != competition.GetCompetitionID())
    FDeExportDirectory->setText(DefaultExportDirectory(competition.GetTitle()));
}

// Copies the widgets into the storage's values. Store calls SaveStoredValues after this.
void TfrmExportResultsAsWeb::SaveRemembered()
{
  for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
           FRbExportAsWeb, FRbExportAsCSVKNSA, FRbExportAsCSV, FRbExportAsText, FRbExportAsCSVUUF,
           FRbExportAsWinnersCSV, FCbIncludingInnerTens, FCbIncludingStartNumber, FCbIncludingLicense,
           FCbIncludingPersonalPricePreference, FCbExportSeriesFromStages})
    FFormStorage->SetStoredValue(button->objectName() + QStringLiteral(".Checked"), button->isChecked());
  FFormStorage->SetStoredValue(KHeaderLines, FMemoHeaderText->toPlainText());
  FFormStorage->SetStoredValue(KExportDirectory, FDeExportDirectory->text());
  FFormStorage->SetStoredValue(KDelimiter, FEdDelimiter->text());
}

// Reads the open competition's result views in a transaction, lists them in the combo, restores
// the settings, selects the remembered view and narrows the widgets for a period competition. Must
// run before exec, because RunExport and Store read the combo.
void TfrmExportResultsAsWeb::Load()
{
  const TCompetitionBO &competition = Competition();
  FResultViews->Clear();
  FResultViews->SetCompetitionID(competition.GetCompetitionID());
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FResultViews);
    scope.Commit();
  }
  FCbResultView->clear();
  for (int i = 0; i < FResultViews->GetCount(); ++i)
  {
    TResultView *view = FResultViews->GetItem(i);
    // Each item keeps a raw pointer into FResultViews and SelectedView casts it back, so the combo
    // must be refilled whenever FResultViews is cleared.
    FCbResultView->addItem(view->GetDescription(), QVariant::fromValue(static_cast<void *>(view)));
  }
  RestoreRemembered();

  const int storedID = FFormStorage->StoredValue(KResultViewID).toInt();
  // Falls back to the first view, or to -1 when there is none. Example: stored ID 15, with only
  // views 3 and 4 listed, selects index 0.
  int selected = FCbResultView->count() > 0 ? 0 : -1;
  for (int i = 0; i < FResultViews->GetCount(); ++i)
    if (FResultViews->GetItem(i)->GetResultViewID() == storedID)
    {
      selected = i;
      break;
    }
  FCbResultView->setCurrentIndex(selected);

  // When the competition type equals KPeriodCompetitionKind, these widgets stay disabled, and
  // RunWriters skips a disabled kind even when it is checked.
  if (static_cast<int>(competition.GetCompetitionType()) == KPeriodCompetitionKind)
    for (QWidget *widget : std::initializer_list<QWidget *>{FLblResultView, FCbResultView, FBtnEditResultView,
                                                            FRbExportAsCSVKNSA, FRbExportAsCSVUUF,
                                                            FRbExportAsText, FRbExportAsSDFOpenXML})
      widget->setEnabled(false);
  // Run needs a selected view, except when the view combo is disabled.
  FBtnRun->setEnabled(selected >= 0 || !FCbResultView->isEnabled());
  // Brings the option widgets in line with the kind restored above, even if no toggled signal
  // fired.
  rbExportAsXClick();
}

// Saves the widgets, and saves the view and competition IDs only when a view is selected, then
// persists everything. Without a selection, the previously stored IDs stay.
void TfrmExportResultsAsWeb::Store()
{
  SaveRemembered();
  if (const TResultView *view = SelectedView())
  {
    FFormStorage->SetStoredValue(KResultViewID, view->GetResultViewID());
    FFormStorage->SetStoredValue(KCompetitionID, Competition().GetCompetitionID());
  }
  FFormStorage->SaveStoredValues();
}

void TfrmExportResultsAsWeb::Execute()
{
  // Lives on the stack, so it is freed when Execute returns, after Store.
  TfrmExportResultsAsWeb form;
  form.Load();
  form.exec();
  form.Store();
}

// Returns the view behind the current combo item, or null when nothing is selected. FResultViews
// owns the pointer.
TResultView *TfrmExportResultsAsWeb::SelectedView() const
{
  const int index = FCbResultView->currentIndex();
  if (index < 0)
    return nullptr;
  return static_cast<TResultView *>(FCbResultView->itemData(index).value<void *>());
}

// Enables the delimiter for the three CSV kinds, and the price preference for CSV and winners.
// Start number, license and inner tens are enabled for all kinds but UUF, whose writer gets them
// fixed in RunWriters.
void TfrmExportResultsAsWeb::rbExportAsXClick()
{
  const bool csv = FRbExportAsCSV->isChecked();
  const bool uuf = FRbExportAsCSVUUF->isChecked();
  const bool winners = FRbExportAsWinnersCSV->isChecked();
  FLblDelimiter->setEnabled(csv || uuf || winners);
  FEdDelimiter->setEnabled(csv || uuf || winners);
  FCbIncludingStartNumber->setEnabled(!uuf);
  FCbIncludingLicense->setEnabled(!uuf);
  FCbIncludingInnerTens->setEnabled(!uuf);
  FCbIncludingPersonalPricePreference->setEnabled(csv || winners);
  FCbExportSeriesFromStages->setEnabled(csv || FRbExportAsText->isChecked());
}

void TfrmExportResultsAsWeb::btnEditResultViewClick()
{
  if (TResultView *view = SelectedView())
    EditResultView(*view, true);
}

void TfrmExportResultsAsWeb::btnChooseDirectoryClick()
{
  const QString folder =
      QFileDialog::getExistingDirectory(this, FLblExportDirectory->text(), FDeExportDirectory->text());
  // An empty result means the user cancelled, and the folder text is then left as it was.
  if (!folder.isEmpty())
    FDeExportDirectory->setText(QDir::toNativeSeparators(folder));
}

// Runs one export with Run and Close disabled and the status showing progress. Afterwards it shows
// the ready text if a writer ran, or the nothing text otherwise. Without a selected view it
// returns right after clearing the status.
void TfrmExportResultsAsWeb::RunExport()
{
  // A second run never starts inside the first.
  if (FRunning)
    return;
  FLblStatus->clear();
  TResultView *view = SelectedView();
  if (!view)
    return;
  // Set before any work, so a call that arrives during the run stops at the guard above.
  FRunning = true;
  FBtnRun->setEnabled(false);
  FBtnClose->setEnabled(false);
  FLblStatus->setText(FRunningText);
  // The writers hold this thread: the changed widgets are painted now, not
  // by running the event loop, where the user could start another action
  // in the middle of this one.
  FLblStatus->repaint();
  FBtnRun->repaint();
  FBtnClose->repaint();
  bool written = false;
  try
  {
    // The guard lives only inside the try, so it is gone before the catch or the final status
    // update runs.
    TWaitCursorGuard cursor;
    written = RunWriters(*view);
  }
  catch (...)
  {
    // A failed run never reads as done: the status goes and the
    // application shows the error.
    FLblStatus->clear();
    FBtnRun->setEnabled(true);
    FBtnClose->setEnabled(true);
    FRunning = false;
    // Rethrown unchanged, so the caller's handler sees the original exception.
    throw;
  }
  FBtnRun->setEnabled(true);
  FBtnClose->setEnabled(true);
  FLblStatus->setText(written ? FReadyText : FNothingText);
  FRunning = false;
}

// Calculates the tree for the view, then runs the writer of the first kind that is checked and
// enabled, in the order web, old federation CSV, UUF, CSV, winners, text, SDF XML. Returns false
// when no kind qualifies or the user cancels a question dialog.
bool TfrmExportResultsAsWeb::RunWriters(const TResultView &view)
{
  const TCompetitionBO &competition = Competition();
  const QString folder = FDeExportDirectory->text();
  const int kind = static_cast<int>(competition.GetCompetitionType());
  // CalculateResultView fills the tree inside the read, and the writers use it after the
  // transaction is committed.
  TDisciplineTypeList tree;
  {
    // The export only reads: the whole view in one read-only transaction.
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    TCompetitionResultList resultList(*scope, competition);
    resultList.LoadCompetitionSettings();
    resultList.CalculateResultView(tree, view);
    scope.Commit();
  }
  // A kind that is checked but disabled, as on a period competition, does not count.
  const auto active = [](const QRadioButton *rb) { return rb->isChecked() && rb->isEnabled(); };

  if (active(FRbExportAsWeb))
  {
    TExportResultListsAsHtml writer;
    writer.SetExportDirectory(folder);
    const QStringList lines = FMemoHeaderText->toPlainText().split(u'\n');
    // Example: memo text "A\nB" becomes "A\r\nB\r\n". An empty memo gives an empty header, not a
    // lone line break.
    writer.HeaderText = FMemoHeaderText->toPlainText().isEmpty()
                            ? QString()
                            : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    writer.IncludingInnerTens = FCbIncludingInnerTens->isChecked();
    writer.SetIncludingLicense(FCbIncludingLicense->isChecked());
    writer.SetIncludingStartNumber(FCbIncludingStartNumber->isChecked());
    writer.CompetitionTitle = competition.GetTitle();
    writer.CompetitionOrganisation = competition.GetOrganisation();
    writer.CompetitionKind = kind;
    writer.DataFolder = GetProgramFolder();
    writer.LanguageCode = OutputLanguageManager().GetLanguageCode();
    writer.Execute(tree);
    return true;
  }
  if (active(FRbExportAsCSVKNSA))
  {
    TKnsaCsvInfo info;
    // A blank or whitespace-only memo gives the competition title as the only comment line.
    // Otherwise each memo line becomes one comment line.
    info.Comment = FMemoHeaderText->toPlainText().trimmed().isEmpty()
                       ? QStringList{competition.GetTitle()}
                       : FMemoHeaderText->toPlainText().split(u'\n');
    // The user may edit the info or cancel. A cancel writes nothing, and RunExport then shows the
    // nothing text.
    if (!TfrmAskForKnsaCsvInfo::Ask(info))
      return false;
    TExportResultListsAsCsvKNSA writer;
    writer.SetExportDirectory(folder);
    writer.CommentLines = info.Comment;
    writer.AssociationLicense = info.ClubLicense;
    writer.AssociationName = info.ClubName;
    writer.AssociationPlace = info.ClubCity;
    writer.Execute(tree);
    return true;
  }
  if (active(FRbExportAsCSVUUF))
  {
    TKnsaCsvUUFInfo info;
    // The dialog starts from the competition's title and dates, and the writer takes whatever the
    // user left in them.
    info.CompetitionName = competition.GetTitle();
    info.BeginDate = competition.GetBeginDate();
    info.EndDate = competition.GetEndDate();
    if (!TfrmAskForKnsaCsvUUFInfo::Ask(info))
      return false;
    TExportResultListsAsCsvUUF writer;
    writer.SetExportDirectory(folder);
    writer.AssociationLicense = info.ClubLicense;
    writer.AssociationName = info.ClubName;
    writer.AssociationPlace = info.ClubCity;
    writer.CompetitionName = info.CompetitionName;
    writer.CompetitionDate = info.CompetitionDate;
    writer.SenderName = info.SenderName;
    writer.SenderLicense = info.SenderLicense;
    writer.SenderPhone = info.SenderPhone;
    writer.SenderEmail = info.SenderEmail;
    // The delimiter text as typed, which may be empty because the edit allows zero or one
    // character.
    writer.Delimiter = FEdDelimiter->text();
    // The federation's format fixes these columns.
    writer.IncludingInnerTens = true;
    writer.IncludingLicense = true;
    writer.IncludingPersonalPricePreference = false;
    writer.IncludingStartNumber = false;
    writer.CompetitionKind = kind;
    writer.Execute(tree);
    return true;
  }
  if (active(FRbExportAsCSV))
  {
    TExportResultListsAsCsv writer;
    writer.SetExportDirectory(folder);
    writer.Delimiter = FEdDelimiter->text();
    writer.IncludingInnerTens = FCbIncludingInnerTens->isChecked();
    writer.IncludingStartNumber = FCbIncludingStartNumber->isChecked();
    writer.IncludingLicense = FCbIncludingLicense->isChecked();
    writer.IncludingPersonalPricePreference = FCbIncludingPersonalPricePreference->isChecked();
    writer.ExportSeriesFromStages = FCbExportSeriesFromStages->isChecked();
    writer.CompetitionTitle = competition.GetTitle();
    writer.CompetitionKind = kind;
    writer.Execute(tree);
    return true;
  }
  if (active(FRbExportAsWinnersCSV))
  {
    // The export reads the winners' details in one read of its own.
    TFwTransactionScope read(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    TExportResultListsWinnersAsCsv writer(*read);
    writer.SetExportDirectory(folder);
    writer.Delimiter = FEdDelimiter->text();
    writer.IncludingInnerTens = FCbIncludingInnerTens->isChecked();
    writer.IncludingStartNumber = FCbIncludingStartNumber->isChecked();
    writer.IncludingLicense = FCbIncludingLicense->isChecked();
    writer.IncludingPersonalPricePreference = FCbIncludingPersonalPricePreference->isChecked();
    writer.CompetitionTitle = competition.GetTitle();
    writer.CompetitionKind = kind;
    writer.Execute(tree);
    read.Commit();
    return true;
  }
  if (active(FRbExportAsText))
  {
    TExportResultListsAsText writer;
    writer.SetExportDirectory(folder);
    writer.IncludingInnerTens = FCbIncludingInnerTens->isChecked();
    writer.CompetitionTitle = competition.GetTitle();
    writer.Execute(tree);
    return true;
  }
  if (active(FRbExportAsSDFOpenXML))
  {
    TExportResultListsAsSDFOpenXML writer;
    writer.SetExportDirectory(folder);
    writer.Execute(tree);
    return true;
  }
  // Reached when the only checked kind is disabled, or when no kind is checked, as after a run
  // remembered with SDF XML.
  return false;
}

// Entry point for callers outside the class: runs the whole dialog once.
void ExecuteExportResultsAsWeb()
{
  TfrmExportResultsAsWeb::Execute();
}
