/*
 * A dialog where the user picks fields from the participant field catalogue, chooses a target
 * file, a delimiter and whether to write a header row, and then writes the participants as CSV.
 * Execute builds it over the active window, Prepare stores the filter and sort order passed in and
 * fills the pick lists, and exec runs it. ExportToCSV resolves the picked names against the
 * catalogue, runs the export query in a read-only transaction and hands the rows to
 * WriteParticipantsCSV. The delimiter and header option persist through the form storage: they are
 * read in the constructor and saved in the destructor.
 */
#include "exchange/ui/participants_export_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "exchange/participants_export.h"
#include "framework/number_format.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsExport"));
// Storage keys for the header option and the delimiter, which persist between sessions.
const QString KIncludingHeader = QStringLiteral("cbIncludingHeader.Checked");
const QString KDelimiter = QStringLiteral("edDelimiter.Text");

QPushButton *NewButton(QWidget *parent, const QString &name, const QString &text)
{
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}
} // namespace

TfrmParticipantsExport::TfrmParticipantsExport(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmParticipantsExport"));
  setProperty("HelpKeyword", QStringLiteral("exportparticipantsascsv"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Exporteren deelnemers")));

  FFields = TFieldPickLists::Create(
      this, KTexts,
      {{{QStringLiteral("lvDestination.ColumnExportFields"), QStringLiteral("Export velden")}},
       QStringLiteral("H"),
       QStringLiteral("L"),
       240});
  // Looked up so that the language file holds them; the buttons speak for themselves.
  KTexts.GetText(QStringLiteral("btnSourceToDestination.Hint"),
                 QStringLiteral("Kopieer bronvelden naar export"));
  KTexts.GetText(QStringLiteral("btnDestinationToSource.Hint"), QStringLiteral("Verwijder exportvelden"));
  KTexts.GetText(QStringLiteral("btnDestinationUp.Hint"), QStringLiteral("Verplaats export velden omhoog"));
  KTexts.GetText(QStringLiteral("btnDestinationDown.Hint"), QStringLiteral("Verplaats export velden omlaag"));

  FFeExportFileName = new QLineEdit(this);
  FFeExportFileName->setObjectName(QStringLiteral("feExportFileName"));
  FFeExportFileName->setMinimumWidth(420);
  FBtnBrowse = NewButton(this, QStringLiteral("btnBrowse"), QStringLiteral("..."));
  FLblExportDirectory = new QLabel(
      KTexts.GetText(QStringLiteral("lblExportDirectory.Caption"), QStringLiteral("Export map")), this);
  FLblExportDirectory->setObjectName(QStringLiteral("lblExportDirectory"));
  FLblExportDirectory->setBuddy(FFeExportFileName);
  FCbIncludingHeader = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbIncludingHeader.Caption"), QStringLiteral("Inclusief kopvelden")),
      this);
  FCbIncludingHeader->setObjectName(QStringLiteral("cbIncludingHeader"));
  // The delimiter is a single character because of the maximum length of 1; the "," set here is
  // replaced by the stored value below.
  FEdDelimiter = new QLineEdit(QStringLiteral(","), this);
  FEdDelimiter->setObjectName(QStringLiteral("edDelimiter"));
  FEdDelimiter->setMaxLength(1);
  FEdDelimiter->setMaximumWidth(40);
  FLblDelimiter = new QLabel(
      KTexts.GetText(QStringLiteral("lblDelimiter.Caption"), QStringLiteral("Scheidingsteken")), this);
  FLblDelimiter->setObjectName(QStringLiteral("lblDelimiter"));
  FLblDelimiter->setBuddy(FEdDelimiter);
  FBtnExport = NewButton(this, QStringLiteral("btnExport"),
                         KTexts.GetText(QStringLiteral("btnExport.Caption"), QStringLiteral("Export")));
  FBtnClose = NewButton(this, QStringLiteral("btnClose"),
                        KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")));

  auto *file = new QGridLayout;
  file->addWidget(FLblExportDirectory, 0, 0);
  file->addWidget(FFeExportFileName, 0, 1);
  file->addWidget(FBtnBrowse, 0, 2);
  file->addWidget(FLblDelimiter, 1, 0);
  auto *delimiterRow = new QHBoxLayout;
  delimiterRow->addWidget(FEdDelimiter);
  delimiterRow->addSpacing(16);
  delimiterRow->addWidget(FCbIncludingHeader);
  delimiterRow->addStretch();
  file->addLayout(delimiterRow, 1, 1, 1, 2);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnExport);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(FFields.Layout(), 1);
  layout->addLayout(file);
  layout->addLayout(buttons);

  FFields.Connect(this);
  connect(FBtnBrowse, &QPushButton::clicked, this, [this] { ChooseFile(); });
  connect(FBtnExport, &QPushButton::clicked, this, [this] { ExportToCSV(); });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KIncludingHeader, false);
  // Default only until a value has been stored: ";" where the locale writes decimals with a comma,
  // so a value such as 1,5 does not split a field, and "," elsewhere.
  FFormStorage->AddStoredValue(KDelimiter, QLocale().decimalPoint() == QStringLiteral(",")
                                               ? QStringLiteral(";")
                                               : QStringLiteral(","));
  // Restored before the controls read them; otherwise the defaults above would always show.
  FFormStorage->RestoreStoredValues();
  FCbIncludingHeader->setChecked(FFormStorage->StoredValue(KIncludingHeader).toBool());
  FEdDelimiter->setText(FFormStorage->StoredValue(KDelimiter).toString());
  // The file name is not stored: each opening proposes the documents folder and a name built from
  // the competition title.
  FFeExportFileName->setText(QDir::toNativeSeparators(DefaultParticipantsExportFileName(
      GetDocumentsFolder(), CompetitionManagement().GetCompetition().GetTitle())));
  // Created last; Prepare and ExportToCSV use it, and both only run after construction.
  FExport = std::make_unique<TParticipantsExport>();
}

// Saves the delimiter and header option also when the dialog is closed without exporting.
TfrmParticipantsExport::~TfrmParticipantsExport()
{
  FFormStorage->SetStoredValue(KIncludingHeader, FCbIncludingHeader->isChecked());
  FFormStorage->SetStoredValue(KDelimiter, FEdDelimiter->text());
  FFormStorage->SaveStoredValues();
}

// The filter pointer itself is kept, so it has to stay valid until the export has run.
void TfrmParticipantsExport::Prepare(TVnFilter *filter, const QString &sortText, bool ascending)
{
  FFilter = filter;
  FSortText = sortText;
  FAscending = ascending;
  FFields.Fill(FExport->FieldLinks(), false);
}

// A stack dialog, parented to the active window and freed when exec returns.
void TfrmParticipantsExport::Execute(TVnFilter *filter, const QString &sortText, bool ascending)
{
  TfrmParticipantsExport form(QApplication::activeWindow());
  form.Prepare(filter, sortText, ascending);
  form.exec();
}

void TfrmParticipantsExport::ChooseFile()
{
  // The current text serves as the starting name; a cancelled dialog returns an empty name, which
  // keeps the old text.
  const QString file = QFileDialog::getSaveFileName(
      this, FLblExportDirectory->text(), FFeExportFileName->text(), QStringLiteral("CSV (*.csv);;* (*)"));
  if (!file.isEmpty())
    FFeExportFileName->setText(QDir::toNativeSeparators(file));
}

void TfrmParticipantsExport::ExportToCSV()
{
  // Without a chosen column the query would select nothing at all.
  if (FFields.PickedFieldNames().isEmpty())
  {
    ShowWarningMessage(
        KTexts.GetText(QStringLiteral("MessageNoFieldsChosen"),
                       QStringLiteral("Kies eerst een of meer velden voor de export: zet ze met "
                                      "\"-->\" in de lijst Export velden.")));
    return;
  }
  std::vector<const TFieldLink *> links;
  QStringList captions;
  const TFieldLinks &catalogue = FExport->FieldLinks();
  // Picked names that are missing from the catalogue are skipped, so links and captions stay
  // paired one to one and in the picked order.
  for (const QString &fieldName : FFields.PickedFieldNames())
  {
    const int index = catalogue.Find(fieldName);
    if (index < 0)
      continue;
    links.push_back(&catalogue.GetItem(index));
    captions << catalogue.GetItem(index).ColumnCaption;
  }
  TParticipantsExportData data;
  {
    // The query runs in its own read-only transaction, which is committed before the file is
    // written, so writing the file holds no database transaction.
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    data = FExport->BuildExportQuery(*scope, links, FFilter, FAscending, FSortText);
    scope.Commit();
  }
  // The name goes back to forward slashes before it is written, undoing the native form shown in
  // the field.
  WriteParticipantsCSV(data, captions, QDir::fromNativeSeparators(FFeExportFileName->text()),
                       FEdDelimiter->text(), FCbIncludingHeader->isChecked());
  // The message gets the number of rows written and the file name as it is shown, e.g. 37 and that
  // path.
  ShowInformationMessage(Format(KTexts.GetText(QStringLiteral("MessageExportReady"),
                                               QStringLiteral("%d deelnemers geëxporteerd naar \"%s\".")),
                                {static_cast<int>(data.Rows.size()), FFeExportFileName->text()}));
}
