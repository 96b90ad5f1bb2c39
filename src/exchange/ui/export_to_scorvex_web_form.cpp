/*
 * Lets the user clear or upload the open competition's entries at a web address typed in the
 * dialog. Each progress line of the upload object is appended to the log, and its current command
 * is shown at the bottom. The address is remembered between sessions through the form storage: the
 * constructor restores it and the destructor saves it. A click goes through Run, which blocks a
 * second start, asks once about an address that is neither https nor this machine, and disables
 * the buttons while the upload works. Run enables them again however it ends.
 */
#include "exchange/ui/export_to_scorvex_web_form.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "exchange/scorvex_upload.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
// The dialog's language texts; each lookup falls back to the default text passed with its key.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ExportToScorvexWeb"));
// Storage key of the remembered address; its default is the upload's own default address.
const QString KURLValue = QStringLiteral("edURL.Text");

bool SafeAddress(const QString &text)
{
  const QUrl url(text.trimmed());
  if (url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0)
    return true;
  const QString host = url.host();
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
    return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}
} // namespace

// Builds the widgets and the layout, then fills the address field from the form storage.
TfrmExportToScorvexWeb::TfrmExportToScorvexWeb(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmExportToScorvexWeb"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Export data to Scorvex web")));

  FEdURL = new QLineEdit(this);
  FEdURL->setObjectName(QStringLiteral("edURL"));
  FEdURL->setMinimumWidth(420);
  FLblURL = new QLabel(KTexts.GetText(QStringLiteral("lblURL.Caption"), QStringLiteral("URL")), this);
  FLblURL->setObjectName(QStringLiteral("lblURL"));
  FLblURL->setBuddy(FEdURL);

  FGbEntries =
      new QGroupBox(KTexts.GetText(QStringLiteral("gbEntries.Caption"), QStringLiteral("Entries")), this);
  FGbEntries->setObjectName(QStringLiteral("gbEntries"));
  FBtnEntriesClear = new QPushButton(
      KTexts.GetText(QStringLiteral("btnEntriesClear.Caption"), QStringLiteral("Clear")), FGbEntries);
  FBtnEntriesClear->setObjectName(QStringLiteral("btnEntriesClear"));
  // With autoDefault off, giving focus to these buttons does not make them the dialog's default
  // button for Enter.
  FBtnEntriesClear->setAutoDefault(false);
  FBtnEntriesUpload = new QPushButton(
      KTexts.GetText(QStringLiteral("btnEntriesUpload.Caption"), QStringLiteral("Upload")), FGbEntries);
  FBtnEntriesUpload->setObjectName(QStringLiteral("btnEntriesUpload"));
  FBtnEntriesUpload->setAutoDefault(false);
  auto *entries = new QHBoxLayout(FGbEntries);
  entries->addWidget(FBtnEntriesClear);
  entries->addWidget(FBtnEntriesUpload);
  entries->addStretch();

  FMemoLog = new QPlainTextEdit(this);
  FMemoLog->setObjectName(QStringLiteral("memoLog"));
  FMemoLog->setReadOnly(true);
  FMemoLog->setMinimumHeight(200);
  FLblLog = new QLabel(KTexts.GetText(QStringLiteral("lblLog.Caption"), QStringLiteral("Log")), this);
  FLblLog->setObjectName(QStringLiteral("lblLog"));
  FLblLog->setBuddy(FMemoLog);
  FLblCommand = new QLabel(this);
  FLblCommand->setObjectName(QStringLiteral("lblCommand"));

  FBtnClose = new QPushButton(
      KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  // Close only accepts; the destructor saves the address whichever way the dialog ends.
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(FBtnEntriesClear, &QPushButton::clicked, this, [this] { btnEntriesClearClick(); });
  connect(FBtnEntriesUpload, &QPushButton::clicked, this, [this] { btnEntriesUploadClick(); });

  auto *url = new QHBoxLayout;
  url->addWidget(FLblURL);
  url->addWidget(FEdURL, 1);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FLblCommand, 1);
  bottom->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(url);
  layout->addWidget(FGbEntries);
  layout->addWidget(FLblLog);
  layout->addWidget(FMemoLog, 1);
  layout->addLayout(bottom);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  FFormStorage->AddStoredValue(KURLValue, TScorvexEntryUpload::DefaultURL());
  FFormStorage->RestoreStoredValues();
  FEdURL->setText(FFormStorage->StoredValue(KURLValue).toString());
}

// Saves the address field exactly as it stands when the dialog is destroyed, including unconfirmed
// edits.
TfrmExportToScorvexWeb::~TfrmExportToScorvexWeb()
{
  FFormStorage->SetStoredValue(KURLValue, FEdURL->text());
  FFormStorage->SaveStoredValues();
}

void TfrmExportToScorvexWeb::Execute()
{
  // The form lives on the stack, so its destructor saves the address as soon as exec returns.
  TfrmExportToScorvexWeb form(QApplication::activeWindow());
  form.exec();
}

QString TfrmExportToScorvexWeb::RunningCommand() const
{
  return FLblCommand->text();
}

void TfrmExportToScorvexWeb::AddLog(const QString &line)
{
  FMemoLog->appendPlainText(line);
}

bool TfrmExportToScorvexWeb::ConfirmAddress()
{
  const QString url = FEdURL->text().trimmed();
  // The exact trimmed text confirmed before is not asked about again; any change to the address
  // brings the question back.
  if (SafeAddress(url) || url == FConfirmedURL)
    return true;
  const QString question =
      KTexts.GetText(QStringLiteral("msgUnsafeAddress"),
                     QStringLiteral("Het adres gebruikt geen https: de namen van de deelnemers worden "
                                    "onversleuteld verzonden. Doorgaan?"));
  if (AskQuestion(question, true) != mrYes)
    return false;
  // Remembered only for this dialog's lifetime.
  FConfirmedURL = url;
  return true;
}

void TfrmExportToScorvexWeb::btnEntriesClearClick()
{
  // Only an upload asks about the address; clearing goes straight to Run.
  Run(TCommand::Clear);
}

void TfrmExportToScorvexWeb::btnEntriesUploadClick()
{
  Run(TCommand::Upload);
}

void TfrmExportToScorvexWeb::Run(TCommand command)
{
  // The requests run the event loop while they wait: a second click must
  // not start a second sequence in between.
  if (FRunning)
    return;
  if (command == TCommand::Upload && !ConfirmAddress())
    return;
  // The flag and the disabled controls cover the whole sequence. The scope guard below undoes them
  // when Run returns, whether normally or after the catch.
  FRunning = true;
  FGbEntries->setEnabled(false);
  FBtnClose->setEnabled(false);
  const auto done = qScopeGuard(
      [this]
      {
        FRunning = false;
        FGbEntries->setEnabled(true);
        FBtnClose->setEnabled(true);
        FLblCommand->clear();
      });

  // The upload reads the open competition through the shared database connection. Its callbacks
  // write into this dialog's log and command label while it runs.
  TScorvexEntryUpload upload(VnDatabase().GetConnection());
  upload.URL = FEdURL->text();
  upload.CompetitionID = CompetitionManagement().GetCompetitionID();
  upload.Title = CompetitionManagement().GetCompetition().GetTitle();
  upload.OnLog = [this](const QString &line) { AddLog(line); };
  upload.OnCommand = [this](const QString &text)
  {
    FLblCommand->setText(text);
    // repaint draws the label at once, so the new command is visible before the request starts
    // waiting.
    FLblCommand->repaint();
  };
  try
  {
    if (command == TCommand::Clear)
      upload.Clear();
    else
      upload.Upload();
  }
  catch (const std::exception &error)
  {
    // Only std::exception is caught and shown; the guard then enables the buttons again and clears
    // the command label.
    ShowExceptionMessage(error);
  }
}
