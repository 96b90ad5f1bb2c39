/*
 * Runs the Word mail merge dialog of a participants panel. The constructor builds the shared pick
 * lists, the template line and the buttons, and restores the last template name; the destructor
 * saves that name again. Prepare stores the filter and sort that ExecuteMailMerge hands to
 * TParticipantsMailMerge, and it fills the lists from FExport's field links, so it must run before
 * a merge. Execute shows the dialog modally, while Merge runs the merge at once without showing
 * it. CreateTemplate writes a document from the fields picked into the destination list and puts
 * its name in the template line.
 */
#include "exchange/ui/participants_word_mail_merge_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "exchange/participants_export.h"
#include "exchange/participants_mail_merge.h"
#include "exchange/word_mail_merge.h"
#include "framework/number_format.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsWordMailMerge"));
// Key under which the form storage keeps the template path from one use of the dialog to the next.
const QString KTemplateFileName = QStringLiteral("feTemplateFileName.FileName");

QPushButton *NewButton(QWidget *parent, const QString &name, const QString &text)
{
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// GetDocumentsFolder's result is joined without a separator, so it is expected to end in one.
QString TemplatesFolder()
{
  return GetDocumentsFolder() + QStringLiteral("Templates/");
}
} // namespace

TfrmParticipantsWordMailMerge::TFileChooser &TfrmParticipantsWordMailMerge::TemplateFileChooser()
{
  // A function-local static, so one chooser lives for the whole program; the returned reference
  // lets it be replaced, and CreateTemplate calls whatever it holds at that moment. The default
  // asks with a save dialog filtered to .docx, starting at the proposal.
  static TFileChooser chooser = [](QWidget *parent, const QString &proposal)
  {
    return QFileDialog::getSaveFileName(parent, QString(), proposal,
                                        QStringLiteral("Microsoft Word (*.docx)"));
  };
  return chooser;
}

TfrmParticipantsWordMailMerge::TfrmParticipantsWordMailMerge(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmParticipantsWordMailMerge"));
  setProperty("HelpKeyword", QStringLiteral("mergeparticipants"));
  setWindowTitle(
      KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Samenvoegen deelnemers m.b.v. MS Word")));

  // The destination list gets two columns, merge field and field name, plus the up and down
  // captions; each text pair is a language key with its fallback.
  FFields = TFieldPickLists::Create(
      this, KTexts,
      {{{QStringLiteral("lvDestination.ColumnMergeFields"), QStringLiteral("Samenvoegvelden")},
        {QStringLiteral("lvDestination.ColumnFieldName"), QStringLiteral("Veldnaam")}},
       QStringLiteral("Omhoog"),
       QStringLiteral("Omlaag"),
       260});
  // The merge field column starts 170 pixels wide.
  FFields.Destination->setColumnWidth(0, 170);
  FBtnCreateTemplate = NewButton(
      this, QStringLiteral("btnCreateTemplate"),
      KTexts.GetText(QStringLiteral("btnCreateTemplate.Caption"), QStringLiteral("Aanmaken sjabloon")));
  // Looked up so that the language file holds them; the buttons speak for themselves.
  KTexts.GetText(QStringLiteral("btnSourceToDestination.Hint"),
                 QStringLiteral("Voeg toe aan samenvoegvelden"));
  KTexts.GetText(QStringLiteral("btnDestinationToSource.Hint"),
                 QStringLiteral("Verwijder van samenvoegvelden"));
  KTexts.GetText(QStringLiteral("btnDestinationUp.Hint"), QStringLiteral("Verplaats samenvoegvelden omhoog"));
  KTexts.GetText(QStringLiteral("btnDestinationDown.Hint"),
                 QStringLiteral("Verplaats samenvoegvelden omlaag"));
  KTexts.GetText(QStringLiteral("btnCreateTemplate.Hint"), QStringLiteral("Aanmaken sjabloon"));

  FFeTemplateFileName = new QLineEdit(this);
  FFeTemplateFileName->setObjectName(QStringLiteral("feTemplateFileName"));
  FFeTemplateFileName->setMinimumWidth(420);
  FBtnBrowse = NewButton(this, QStringLiteral("btnBrowse"), QStringLiteral("..."));
  FLblTemplateDocument = new QLabel(
      KTexts.GetText(QStringLiteral("lblTemplateDocument.Caption"), QStringLiteral("Sjabloon document")),
      this);
  FLblTemplateDocument->setObjectName(QStringLiteral("lblTemplateDocument"));
  FLblTemplateDocument->setBuddy(FFeTemplateFileName);
  FBtnExport = NewButton(this, QStringLiteral("btnExport"),
                         KTexts.GetText(QStringLiteral("btnExport.Caption"), QStringLiteral("Samenvoegen")));
  FBtnClose = NewButton(this, QStringLiteral("btnClose"),
                        KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")));

  auto *file = new QHBoxLayout;
  file->addWidget(FLblTemplateDocument);
  file->addWidget(FFeTemplateFileName, 1);
  file->addWidget(FBtnBrowse);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnExport);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  // Only the pick lists get a stretch factor, so resizing the dialog grows them; the
  // create-template button joins their layout.
  layout->addLayout(FFields.Layout(FBtnCreateTemplate), 1);
  layout->addLayout(file);
  layout->addLayout(buttons);

  FFields.Connect(this);
  connect(FBtnCreateTemplate, &QPushButton::clicked, this, [this] { CreateTemplate(); });
  connect(FBtnBrowse, &QPushButton::clicked, this, [this] { ChooseTemplate(); });
  connect(FBtnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // The value must be registered before RestoreStoredValues so the restore fills it; a name never
  // saved comes back as the empty default.
  FFormStorage->AddStoredValue(KTemplateFileName, QString());
  FFormStorage->RestoreStoredValues();
  FFeTemplateFileName->setText(FFormStorage->StoredValue(KTemplateFileName).toString());
  FExport = std::make_unique<TParticipantsExport>();
}

TfrmParticipantsWordMailMerge::~TfrmParticipantsWordMailMerge()
{
  // Runs on every close, also after Merge, which never shows the dialog; the line then still holds
  // the restored name, so that same value is written back.
  FFormStorage->SetStoredValue(KTemplateFileName, FFeTemplateFileName->text());
  FFormStorage->SaveStoredValues();
}

void TfrmParticipantsWordMailMerge::Prepare(TVnFilter *filter, const QString &sortText, bool ascending)
{
  FFilter = filter;
  FSortText = sortText;
  FAscending = ascending;
  // Both the lists and the merge use FExport, so the fields offered for a template are the ones
  // the merge knows.
  FFields.Fill(FExport->FieldLinks(), true);
}

void TfrmParticipantsWordMailMerge::Execute(TVnFilter *filter, const QString &sortText, bool ascending)
{
  // The dialog lives on the stack over the active window; it is destroyed as exec returns, and
  // that saves the template name.
  TfrmParticipantsWordMailMerge form(QApplication::activeWindow());
  form.Prepare(filter, sortText, ascending);
  form.exec();
}

void TfrmParticipantsWordMailMerge::Merge(const QString &templateFile, TVnFilter *filter,
                                          const QString &sortText, bool ascending)
{
  // No exec here: the template comes from the argument and not from the line, and the dialog is
  // never shown.
  TfrmParticipantsWordMailMerge form(QApplication::activeWindow());
  form.Prepare(filter, sortText, ascending);
  form.ExecuteMailMerge(templateFile);
}

QString TfrmParticipantsWordMailMerge::ExecuteMailMerge(const QString &templateFile)
{
  // The merge gets the same export whose field links filled the lists, and the database
  // connection.
  TParticipantsMailMerge merge(*FExport, VnDatabase().GetConnection());
  QProgressDialog progress(this);
  progress.setObjectName(QStringLiteral("MailMergeProgress"));
  progress.setWindowTitle(windowTitle());
  // With no cancel button the merge always runs to its end, and the progress only shows if it
  // lasts longer than 500 ms.
  progress.setCancelButton(nullptr);
  progress.setMinimumDuration(500);
  // The callback sets the maximum again at every step, so the total may change while the merge
  // runs; done 3 of total 40 shows 3 of 40.
  return merge.Execute(templateFile, FFilter, FSortText, FAscending,
                       [&progress](int done, int total)
                       {
                         progress.setMaximum(total);
                         progress.setValue(done);
                       });
}

void TfrmParticipantsWordMailMerge::btnExportClick()
{
  // Blanks around the name are ignored, so a line of only blanks counts as no template.
  const QString templateFile = FFeTemplateFileName->text().trimmed();
  if (templateFile.isEmpty())
  {
    ShowWarningMessage(KTexts.GetText(QStringLiteral("MessageNoTemplate"),
                                      QStringLiteral("Kies eerst een sjabloon document, of maak er een met "
                                                     "\"Aanmaken sjabloon\".")));
    return;
  }
  // The line holds native separators, because both dialogs put them there, so they are turned back
  // into forward slashes before the merge.
  const QString merged = ExecuteMailMerge(QDir::fromNativeSeparators(templateFile));
  // An empty result is how ExecuteMailMerge reports a template without participant merge fields.
  if (merged.isEmpty())
    ShowWarningMessage(
        KTexts.GetText(QStringLiteral("MessageNoMergeFields"),
                       QStringLiteral("Het sjabloon bevat geen samenvoegvelden van de deelnemers; "
                                      "er is niets samengevoegd.")));
  else
    ShowInformationMessage(Format(KTexts.GetText(QStringLiteral("MessageMergeReady"),
                                                 QStringLiteral("Samengevoegd document geschreven: \"%s\".")),
                                  {QDir::toNativeSeparators(merged)}));
}

QString TfrmParticipantsWordMailMerge::CreateTemplate()
{
  // The names come in the destination list's order; if none are picked, it stops before any dialog
  // opens.
  const QStringList fields = FFields.PickedFieldNames();
  if (fields.isEmpty())
  {
    ShowWarningMessage(
        KTexts.GetText(QStringLiteral("MessageNoMergeFieldsChosen"),
                       QStringLiteral("Kies eerst de samenvoegvelden voor het sjabloon: zet ze met "
                                      "\"-->\" in de lijst Samenvoegvelden.")));
    return QString();
  }
  // Makes the templates folder, parents included, so the proposed Sjabloon.docx points into a
  // folder that exists.
  QDir().mkpath(TemplatesFolder());
  const QString file = TemplateFileChooser()(this, TemplatesFolder() + QStringLiteral("Sjabloon.docx"));
  // An empty name means the chooser was cancelled, and then nothing is written.
  if (file.isEmpty())
    return QString();
  WriteTemplateDocument(file, fields);
  // The new template is the one the next merge uses.
  FFeTemplateFileName->setText(QDir::toNativeSeparators(file));
  // The opener may be empty, so it is called only when set, and then it gets the new file.
  if (TParticipantsMailMerge::DocumentOpener())
    TParticipantsMailMerge::DocumentOpener()(file);
  return file;
}

void TfrmParticipantsWordMailMerge::ChooseTemplate()
{
  // An empty line starts in the templates folder; otherwise the dialog starts at the current
  // template.
  const QString start =
      FFeTemplateFileName->text().isEmpty() ? TemplatesFolder() : FFeTemplateFileName->text();
  const QString file = QFileDialog::getOpenFileName(
      this, FLblTemplateDocument->text(), start,
      QStringLiteral("Microsoft Word (*.doc *.docx *.docm);;All files (*.*) (*)"));
  // Cancelling leaves the line as it was.
  if (!file.isEmpty())
    FFeTemplateFileName->setText(QDir::toNativeSeparators(file));
}
