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

#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "exchange/participants_export.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsExport"));
const QString KIncludingHeader = QStringLiteral("cbIncludingHeader.Checked");
const QString KDelimiter = QStringLiteral("edDelimiter.Text");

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
  list->setMinimumSize(240, 320);
  return list;
}
} // namespace

void MoveSelectedFieldItems(QTreeWidget &from, QTreeWidget &to)
{
  QList<QTreeWidgetItem *> moving;
  for (int i = 0; i < from.topLevelItemCount(); ++i)
    if (from.topLevelItem(i)->isSelected())
      moving << from.topLevelItem(i);
  for (QTreeWidgetItem *item : moving)
  {
    from.takeTopLevelItem(from.indexOfTopLevelItem(item));
    item->setSelected(false);
    to.addTopLevelItem(item);
  }
}

void MoveSelectedFieldItemsUp(QTreeWidget &list)
{
  for (int i = 0; i < list.topLevelItemCount(); ++i)
  {
    QTreeWidgetItem *item = list.topLevelItem(i);
    if (!item->isSelected())
      continue;
    if (i == 0)
      break;
    list.takeTopLevelItem(i);
    list.insertTopLevelItem(i - 1, item);
    item->setSelected(true);
  }
}

void MoveSelectedFieldItemsDown(QTreeWidget &list)
{
  for (int i = list.topLevelItemCount() - 1; i >= 0; --i)
  {
    QTreeWidgetItem *item = list.topLevelItem(i);
    if (!item->isSelected())
      continue;
    if (i == list.topLevelItemCount() - 1)
      break;
    list.takeTopLevelItem(i);
    list.insertTopLevelItem(i + 1, item);
    item->setSelected(true);
  }
}

TfrmParticipantsExport::TfrmParticipantsExport(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmParticipantsExport"));
  setProperty("HelpKeyword", QStringLiteral("exportparticipantsascsv"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Exporteren deelnemers")));

  FLvSource = NewFieldList(
      this, QStringLiteral("lvSource"),
      {KTexts.GetText(QStringLiteral("lvSource.ColumnSourceFields"), QStringLiteral("Bron velden"))});
  FLvDestination = NewFieldList(
      this, QStringLiteral("lvDestination"),
      {KTexts.GetText(QStringLiteral("lvDestination.ColumnExportFields"), QStringLiteral("Export velden"))});
  FBtnSourceToDestination = NewButton(this, QStringLiteral("btnSourceToDestination"), QStringLiteral("-->"));
  FBtnDestinationToSource = NewButton(this, QStringLiteral("btnDestinationToSource"), QStringLiteral("<--"));
  FBtnDestinationUp =
      NewButton(this, QStringLiteral("btnDestinationUp"),
                KTexts.GetText(QStringLiteral("btnDestinationUp.Caption"), QStringLiteral("H")));
  FBtnDestinationDown =
      NewButton(this, QStringLiteral("btnDestinationDown"),
                KTexts.GetText(QStringLiteral("btnDestinationDown.Caption"), QStringLiteral("L")));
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

  auto *moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(FBtnSourceToDestination);
  moves->addWidget(FBtnDestinationToSource);
  moves->addSpacing(16);
  moves->addWidget(FBtnDestinationUp);
  moves->addWidget(FBtnDestinationDown);
  moves->addStretch();
  auto *lists = new QHBoxLayout;
  lists->addWidget(FLvSource, 1);
  lists->addLayout(moves);
  lists->addWidget(FLvDestination, 1);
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
  connect(FBtnBrowse, &QPushButton::clicked, this, [this] { ChooseFile(); });
  connect(FBtnExport, &QPushButton::clicked, this, [this] { ExportToCSV(); });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KIncludingHeader, false);
  FFormStorage->AddStoredValue(KDelimiter, QLocale().decimalPoint() == QStringLiteral(",")
                                               ? QStringLiteral(";")
                                               : QStringLiteral(","));
  FFormStorage->RestoreStoredValues();
  FCbIncludingHeader->setChecked(FFormStorage->StoredValue(KIncludingHeader).toBool());
  FEdDelimiter->setText(FFormStorage->StoredValue(KDelimiter).toString());
  FFeExportFileName->setText(QDir::toNativeSeparators(DefaultParticipantsExportFileName(
      GetDocumentsFolder(), CompetitionManagement().GetCompetition().GetTitle())));
  FExport = std::make_unique<TParticipantsExport>();
}

TfrmParticipantsExport::~TfrmParticipantsExport()
{
  FFormStorage->SetStoredValue(KIncludingHeader, FCbIncludingHeader->isChecked());
  FFormStorage->SetStoredValue(KDelimiter, FEdDelimiter->text());
  FFormStorage->SaveStoredValues();
}

void TfrmParticipantsExport::Prepare(TVnFilter *filter, const QString &sortText, bool ascending)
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
    auto *item = new QTreeWidgetItem(FLvSource, {link.Caption});
    item->setData(0, Qt::UserRole, link.FieldName);
  }
}

void TfrmParticipantsExport::Execute(TVnFilter *filter, const QString &sortText, bool ascending)
{
  TfrmParticipantsExport form(QApplication::activeWindow());
  form.Prepare(filter, sortText, ascending);
  form.exec();
}

void TfrmParticipantsExport::ChooseFile()
{
  const QString file = QFileDialog::getSaveFileName(
      this, FLblExportDirectory->text(), FFeExportFileName->text(), QStringLiteral("CSV (*.csv);;* (*)"));
  if (!file.isEmpty())
    FFeExportFileName->setText(QDir::toNativeSeparators(file));
}

void TfrmParticipantsExport::ExportToCSV()
{
  std::vector<const TFieldLink *> links;
  QStringList captions;
  const TFieldLinks &catalogue = FExport->FieldLinks();
  for (int i = 0; i < FLvDestination->topLevelItemCount(); ++i)
  {
    const int index = catalogue.Find(FLvDestination->topLevelItem(i)->data(0, Qt::UserRole).toString());
    if (index < 0)
      continue;
    links.push_back(&catalogue.GetItem(index));
    captions << catalogue.GetItem(index).ColumnCaption;
  }
  const TParticipantsExportData data = FExport->BuildExportQuery(links, FFilter, FAscending, FSortText);
  WriteParticipantsCSV(data, captions, QDir::fromNativeSeparators(FFeExportFileName->text()),
                       FEdDelimiter->text(), FCbIncludingHeader->isChecked());
}
