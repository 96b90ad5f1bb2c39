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

#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "exchange/participants_export.h"
#include "exchange/participants_mail_merge.h"
#include "exchange/ui/participants_export_form.h"
#include "exchange/word_mail_merge.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsWordMailMerge"));
const QString KTemplateFileName = QStringLiteral("feTemplateFileName.FileName");

QPushButton *NewButton(QWidget *parent, const QString &name, const QString &text)
{
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QTreeWidget *NewFieldList(QWidget *parent, const QString &name, const QStringList &headers)
{
  auto *list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setHeaderLabels(headers);
  list->setMinimumSize(260, 320);
  return list;
}

QString TemplatesFolder()
{
  return GetDocumentsFolder() + QStringLiteral("Templates/");
}
} // namespace

TfrmParticipantsWordMailMerge::TFileChooser &TfrmParticipantsWordMailMerge::TemplateFileChooser()
{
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

  FLvSource = NewFieldList(
      this, QStringLiteral("lvSource"),
      {KTexts.GetText(QStringLiteral("lvSource.ColumnSourceFields"), QStringLiteral("Bron velden"))});
  FLvDestination = NewFieldList(
      this, QStringLiteral("lvDestination"),
      {KTexts.GetText(QStringLiteral("lvDestination.ColumnMergeFields"), QStringLiteral("Samenvoegvelden")),
       KTexts.GetText(QStringLiteral("lvDestination.ColumnFieldName"), QStringLiteral("Veldnaam"))});
  FLvDestination->setColumnWidth(0, 170);
  FBtnSourceToDestination = NewButton(this, QStringLiteral("btnSourceToDestination"), QStringLiteral("-->"));
  FBtnDestinationToSource = NewButton(this, QStringLiteral("btnDestinationToSource"), QStringLiteral("<--"));
  FBtnDestinationUp =
      NewButton(this, QStringLiteral("btnDestinationUp"),
                KTexts.GetText(QStringLiteral("btnDestinationUp.Caption"), QStringLiteral("Omhoog")));
  FBtnDestinationDown =
      NewButton(this, QStringLiteral("btnDestinationDown"),
                KTexts.GetText(QStringLiteral("btnDestinationDown.Caption"), QStringLiteral("Omlaag")));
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

  auto *moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(FBtnSourceToDestination);
  moves->addWidget(FBtnDestinationToSource);
  moves->addSpacing(16);
  moves->addWidget(FBtnDestinationUp);
  moves->addWidget(FBtnDestinationDown);
  moves->addSpacing(16);
  moves->addWidget(FBtnCreateTemplate);
  moves->addStretch();
  auto *lists = new QHBoxLayout;
  lists->addWidget(FLvSource, 1);
  lists->addLayout(moves);
  lists->addWidget(FLvDestination, 1);
  auto *file = new QHBoxLayout;
  file->addWidget(FLblTemplateDocument);
  file->addWidget(FFeTemplateFileName, 1);
  file->addWidget(FBtnBrowse);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnExport);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(file);
  layout->addLayout(buttons);

  connect(FBtnSourceToDestination, &QPushButton::clicked, this,
          [this] { MoveSelectedFieldItems(*FLvSource, *FLvDestination); });
  connect(FLvSource, &QTreeWidget::itemDoubleClicked, this,
          [this] { MoveSelectedFieldItems(*FLvSource, *FLvDestination); });
  connect(FBtnDestinationToSource, &QPushButton::clicked, this,
          [this] { MoveSelectedFieldItems(*FLvDestination, *FLvSource); });
  connect(FLvDestination, &QTreeWidget::itemDoubleClicked, this,
          [this] { MoveSelectedFieldItems(*FLvDestination, *FLvSource); });
  connect(FBtnDestinationUp, &QPushButton::clicked, this,
          [this] { MoveSelectedFieldItemsUp(*FLvDestination); });
  connect(FBtnDestinationDown, &QPushButton::clicked, this,
          [this] { MoveSelectedFieldItemsDown(*FLvDestination); });
  connect(FBtnCreateTemplate, &QPushButton::clicked, this, [this] { CreateTemplate(); });
  connect(FBtnBrowse, &QPushButton::clicked, this, [this] { ChooseTemplate(); });
  connect(FBtnExport, &QPushButton::clicked, this,
          [this] { ExecuteMailMerge(QDir::fromNativeSeparators(FFeTemplateFileName->text())); });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KTemplateFileName, QString());
  FFormStorage->RestoreStoredValues();
  FFeTemplateFileName->setText(FFormStorage->StoredValue(KTemplateFileName).toString());
  FExport = std::make_unique<TParticipantsExport>();
}

TfrmParticipantsWordMailMerge::~TfrmParticipantsWordMailMerge()
{
  FFormStorage->SetStoredValue(KTemplateFileName, FFeTemplateFileName->text());
  FFormStorage->SaveStoredValues();
}

void TfrmParticipantsWordMailMerge::Prepare(TVnFilter *filter, const QString &sortText, bool ascending)
{
  FFilter = filter;
  FSortText = sortText;
  FAscending = ascending;
  FLvSource->clear();
  FLvDestination->clear();
  const TFieldLinks &links = FExport->FieldLinks();
  for (int i = 0; i < links.GetCount(); ++i)
  {
    const TFieldLink &link = links.GetItem(i);
    if (!link.Selectable)
      continue;
    auto *item = new QTreeWidgetItem(FLvSource, {link.Caption, link.FieldName});
    item->setData(0, Qt::UserRole, link.FieldName);
  }
}

void TfrmParticipantsWordMailMerge::Execute(TVnFilter *filter, const QString &sortText, bool ascending)
{
  TfrmParticipantsWordMailMerge form(QApplication::activeWindow());
  form.Prepare(filter, sortText, ascending);
  form.exec();
}

void TfrmParticipantsWordMailMerge::Merge(const QString &templateFile, TVnFilter *filter,
                                          const QString &sortText, bool ascending)
{
  TfrmParticipantsWordMailMerge form(QApplication::activeWindow());
  form.Prepare(filter, sortText, ascending);
  form.ExecuteMailMerge(templateFile);
}

QString TfrmParticipantsWordMailMerge::ExecuteMailMerge(const QString &templateFile)
{
  TParticipantsMailMerge merge(*FExport);
  QProgressDialog progress(this);
  progress.setObjectName(QStringLiteral("MailMergeProgress"));
  progress.setWindowTitle(windowTitle());
  progress.setCancelButton(nullptr);
  progress.setMinimumDuration(500);
  return merge.Execute(templateFile, FFilter, FSortText, FAscending,
                       [&progress](int done, int total)
                       {
                         progress.setMaximum(total);
                         progress.setValue(done);
                       });
}

QString TfrmParticipantsWordMailMerge::CreateTemplate()
{
  if (FLvDestination->topLevelItemCount() == 0)
    return QString();
  QStringList fields;
  for (int i = 0; i < FLvDestination->topLevelItemCount(); ++i)
    fields << FLvDestination->topLevelItem(i)->data(0, Qt::UserRole).toString();
  QDir().mkpath(TemplatesFolder());
  const QString file = TemplateFileChooser()(this, TemplatesFolder() + QStringLiteral("Sjabloon.docx"));
  if (file.isEmpty())
    return QString();
  WriteTemplateDocument(file, fields);
  if (TParticipantsMailMerge::DocumentOpener())
    TParticipantsMailMerge::DocumentOpener()(file);
  return file;
}

void TfrmParticipantsWordMailMerge::ChooseTemplate()
{
  const QString start =
      FFeTemplateFileName->text().isEmpty() ? TemplatesFolder() : FFeTemplateFileName->text();
  const QString file = QFileDialog::getOpenFileName(
      this, FLblTemplateDocument->text(), start,
      QStringLiteral("Microsoft Word (*.doc *.docx *.docm);;All files (*.*) (*)"));
  if (!file.isEmpty())
    FFeTemplateFileName->setText(QDir::toNativeSeparators(file));
}
