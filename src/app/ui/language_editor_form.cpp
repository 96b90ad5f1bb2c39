#include "app/ui/language_editor_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/file_write_errors.h"
#include "app/folders.h"
#include "app/language_collection.h"
#include "app/language_key_register.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/choose_language_form.h"
#include "app/ui/language_edit_form.h"
#include "app/ui/language_key_editor_form.h"
#include "framework/exceptions.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LanguageEditor"));

const QColor KNewKeyColor(0xFF, 0xFF, 0xE0);
const QColor KLinkColor(0xE0, 0xE0, 0xFF);
constexpr int KKeyRole = Qt::UserRole;

// Rows sort by the clicked column without regard to case.
class TLanguageRow : public QTreeWidgetItem
{
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem &other) const override
  {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
  }
};

QPushButton *Button(const QString &name, const QString &caption, QWidget *parent)
{
  auto *button = new QPushButton(KTexts.GetText(name + QStringLiteral(".Caption"), caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// A failed save leaves the former language file as it was.
void WriteFile(const QString &fileName, const QByteArray &content)
{
  WriteUserFile(fileName, content);
}
} // namespace

TfrmLanguageEditor::TfrmLanguageEditor(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmLanguageEditor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Language editor")));
  resize(741, 520);

  FCbLanguages = new QComboBox(this);
  FCbLanguages->setObjectName(QStringLiteral("cbLanguages"));
  FEdKeyContains = new QLineEdit(this);
  FEdKeyContains->setObjectName(QStringLiteral("edKeyContains"));
  FCbShowOnlyNewKeys = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbShowOnlyNewKeys.Caption"), QStringLiteral("Show only new keys")),
      this);
  FCbShowOnlyNewKeys->setObjectName(QStringLiteral("cbShowOnlyNewKeys"));
  FCbIgnoreLinks = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbIgnoreLinks.Caption"), QStringLiteral("Ignore links")), this);
  FCbIgnoreLinks->setObjectName(QStringLiteral("cbIgnoreLinks"));
  FLvLanguages = new QTreeWidget(this);
  FLvLanguages->setObjectName(QStringLiteral("lvLanguages"));
  FLvLanguages->setRootIsDecorated(false);
  FLvLanguages->setHeaderLabels(
      {KTexts.GetText(QStringLiteral("lvLanguages.ColumnKey"), QStringLiteral("Key")),
       KTexts.GetText(QStringLiteral("lvLanguages.ColumnText"), QStringLiteral("Text")),
       KTexts.GetText(QStringLiteral("lvLanguages.ColumnCompareText"), QStringLiteral("Text"))});
  FLvLanguages->setColumnWidth(0, 400);
  FLvLanguages->setColumnWidth(2, 160);
  FLvLanguages->header()->setStretchLastSection(false);
  FLvLanguages->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  FLvLanguages->setSortingEnabled(true);
  FLvLanguages->sortByColumn(0, Qt::AscendingOrder);
  // The text is edited in place; the key editor opens on a double click.
  FLvLanguages->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  FLvLanguages->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(FLvLanguages, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem *row, int column)
          {
            if (!FFilling && column == 1)
              StoreText(row, row->text(1));
          });
  connect(FLvLanguages, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *row) { EditRow(row); });

  const auto popup = [this](const QString &name, const QString &caption, std::function<void()> run)
  {
    auto *action = new QAction(KTexts.GetText(name + QStringLiteral(".Caption"), caption), this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, run);
    FLvLanguages->addAction(action);
  };
  popup(QStringLiteral("miSaveAsCsv"), QStringLiteral("Save as CSV file"), [this] { Export(true); });
  popup(QStringLiteral("miSaveAsText"), QStringLiteral("Save as textfile"), [this] { Export(false); });
  popup(QStringLiteral("miSetAllAsNew"), QStringLiteral("Set all as new!"), [this] { SetAllAsNew(); });

  QPushButton *btnLoad = Button(QStringLiteral("btnLoad"), QStringLiteral("Load"), this);
  QPushButton *btnNew = Button(QStringLiteral("btnNew"), QStringLiteral("New"), this);
  QPushButton *btnEdit = Button(QStringLiteral("btnEdit"), QStringLiteral("Edit"), this);
  QPushButton *btnRefresh = Button(QStringLiteral("btnRefresh"), QStringLiteral("Refresh"), this);
  QPushButton *btnSetLinksAsDone =
      Button(QStringLiteral("btnSetLinksAsDone"), QStringLiteral("Set links as done"), this);
  QPushButton *btnCompareLanguage =
      Button(QStringLiteral("btnCompareLanguage"), QStringLiteral("Compare with"), this);
  QPushButton *btnSave = Button(QStringLiteral("btnSave"), QStringLiteral("Save"), this);
  QPushButton *btnClose = Button(QStringLiteral("btnClose"), QStringLiteral("Close"), this);
  const auto handle = [this](QPushButton *button, void (TfrmLanguageEditor::*routine)())
  { connect(button, &QPushButton::clicked, this, routine); };
  handle(btnLoad, &TfrmLanguageEditor::btnLoadClick);
  handle(btnNew, &TfrmLanguageEditor::btnNewClick);
  handle(btnEdit, &TfrmLanguageEditor::btnEditClick);
  handle(btnRefresh, &TfrmLanguageEditor::FillKeyList);
  handle(btnSetLinksAsDone, &TfrmLanguageEditor::btnSetLinksAsDoneClick);
  handle(btnCompareLanguage, &TfrmLanguageEditor::btnCompareLanguageClick);
  handle(btnSave, &TfrmLanguageEditor::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmLanguageEditor::reject);
  connect(FEdKeyContains, &QLineEdit::returnPressed, this, [this] { FillKeyList(); });
  connect(FCbShowOnlyNewKeys, &QCheckBox::toggled, this, [this] { FillKeyList(); });
  connect(FCbIgnoreLinks, &QCheckBox::toggled, this, [this] { FillKeyList(); });

  auto *top = new QHBoxLayout;
  top->addWidget(FCbLanguages, 1);
  top->addWidget(btnLoad);
  top->addWidget(btnNew);
  top->addWidget(btnEdit);
  auto *filter = new QHBoxLayout;
  auto *lblKeyContains = new QLabel(
      KTexts.GetText(QStringLiteral("lblKeyContains.Caption"), QStringLiteral("Key contains")), this);
  lblKeyContains->setObjectName(QStringLiteral("lblKeyContains"));
  lblKeyContains->setBuddy(FEdKeyContains);
  filter->addWidget(lblKeyContains);
  filter->addWidget(FEdKeyContains, 1);
  filter->addWidget(FCbShowOnlyNewKeys);
  filter->addWidget(FCbIgnoreLinks);
  filter->addWidget(btnRefresh);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(btnSetLinksAsDone);
  bottom->addWidget(btnCompareLanguage);
  bottom->addStretch();
  bottom->addWidget(btnSave);
  bottom->addWidget(btnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(filter);
  layout->addWidget(FLvLanguages, 1);
  layout->addLayout(bottom);
}

TfrmLanguageEditor::~TfrmLanguageEditor()
{
  if (!FLoaded)
    return;
  try
  {
    LanguageManager().SetLanguage(FSavedInterfaceCode);
    OutputLanguageManager().SetLanguage(FSavedOutputCode);
  }
  catch (const std::exception &error)
  {
    ShowExceptionMessage(error);
  }
}

void TfrmLanguageEditor::FillLanguages()
{
  TLanguageCollection &collection = LanguageManager().Collection();
  FCbLanguages->clear();
  for (int i = 0; i < collection.GetCount(); ++i)
    FCbLanguages->addItem(collection.GetList(i)->GetDisplayName(), collection.GetList(i)->Code());
  const int current = FCbLanguages->findData(LanguageManager().GetLanguageCode());
  FCbLanguages->setCurrentIndex(current);
}

void TfrmLanguageEditor::SelectLanguage(const QString &code)
{
  FillLanguages();
  FCbLanguages->setCurrentIndex(FCbLanguages->findData(code));
}

void TfrmLanguageEditor::btnLoadClick()
{
  if (!FLoaded)
  {
    FLoaded = true;
    FSavedInterfaceCode = LanguageManager().GetLanguageCode();
    FSavedOutputCode = OutputLanguageManager().GetLanguageCode();
  }
  if (FCbLanguages->currentIndex() < 0)
    return;
  const QString code = FCbLanguages->currentData().toString();
  LanguageManager().SetLanguage(code);
  OutputLanguageManager().SetLanguage(code);
  RegisterAllLanguageKeys(LanguageManager());
  FillKeyList();
}

TLanguageItem *TfrmLanguageEditor::ItemOf(QTreeWidgetItem *row) const
{
  TLanguageList *language = LanguageManager().GetLanguageList();
  return row && language ? language->FindItem(row->data(0, KKeyRole).toString()) : nullptr;
}

void TfrmLanguageEditor::PaintRow(QTreeWidgetItem *row)
{
  const TLanguageItem *item = ItemOf(row);
  if (!item)
    return;
  const QColor background = item->IsNew() ? KNewKeyColor : QColor(Qt::white);
  for (int c = 0; c < 3; ++c)
    row->setBackground(c, background);
  if (item->IsLink())
    row->setBackground(1, KLinkColor);
}

void TfrmLanguageEditor::FillKeyList()
{
  FLvLanguages->clearSelection();
  FLvLanguages->clear();
  TLanguageList *language = LanguageManager().GetLanguageList();
  // Without a current language there are no keys to list.
  if (!language)
    return;
  FFilling = true;
  FLvLanguages->setSortingEnabled(false);
  const QString contains = FEdKeyContains->text().toLower();
  for (int i = 0; i < language->GetCount(); ++i)
  {
    const QString key = language->GetKey(i);
    const TLanguageItem *item = language->GetItem(i);
    if (FCbShowOnlyNewKeys->isChecked() && !item->IsNew())
      continue;
    if (!contains.isEmpty() && !key.toLower().contains(contains))
      continue;
    if (FCbIgnoreLinks->isChecked() && item->IsLink())
      continue;
    auto *row = new TLanguageRow(FLvLanguages);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setText(0, key);
    row->setText(1, item->Text());
    if (FCompareManager && FCompareManager->GetLanguageList())
      row->setText(2, FCompareManager->GetText(key, QString()));
    row->setData(0, KKeyRole, key);
    PaintRow(row);
  }
  FLvLanguages->setSortingEnabled(true);
  FFilling = false;
}

void TfrmLanguageEditor::StoreText(QTreeWidgetItem *row, const QString &text)
{
  TLanguageItem *item = ItemOf(row);
  if (!item)
    return;
  if (item->Text() != text)
  {
    item->SetText(text);
    item->SetNew(false);
    LanguageManager().GetLanguageList()->SetModified();
    FUserChanged = true;
  }
  FFilling = true;
  row->setText(1, item->Text());
  PaintRow(row);
  FFilling = false;
}

void TfrmLanguageEditor::EditRow(QTreeWidgetItem *row)
{
  const TLanguageItem *item = ItemOf(row);
  if (!item)
    return;
  QString value = item->Text();
  if (TfrmLanguageKeyEditor::Execute(value, row->text(0), row->text(2)))
    StoreText(row, value);
}

void TfrmLanguageEditor::btnSetLinksAsDoneClick()
{
  TLanguageList *language = LanguageManager().GetLanguageList();
  if (!language)
    return;
  for (int i = 0; i < language->GetCount(); ++i)
    if (language->GetItem(i)->IsLink())
    {
      language->GetItem(i)->SetEdited(true);
      language->GetItem(i)->SetNew(false);
      FUserChanged = true;
    }
  for (int i = 0; i < FLvLanguages->topLevelItemCount(); ++i)
    PaintRow(FLvLanguages->topLevelItem(i));
}

void TfrmLanguageEditor::SetAllAsNew()
{
  TLanguageList *language = LanguageManager().GetLanguageList();
  if (!language)
    return;
  for (int i = 0; i < language->GetCount(); ++i)
  {
    language->GetItem(i)->SetNew(true);
    language->GetItem(i)->SetEdited(false);
    FUserChanged = true;
  }
  for (int i = 0; i < FLvLanguages->topLevelItemCount(); ++i)
    PaintRow(FLvLanguages->topLevelItem(i));
}

void TfrmLanguageEditor::btnNewClick()
{
  TLanguageList edited;
  if (!TfrmLanguageEdit::Execute(edited))
    return;
  TLanguageList *language = LanguageManager().Collection().AddList();
  language->SetCode(edited.Code());
  language->SetName(edited.Name());
  FUserChanged = true;
  SelectLanguage(language->Code());
}

void TfrmLanguageEditor::btnEditClick()
{
  TLanguageList *language = LanguageManager().GetLanguageList();
  if (!language || !TfrmLanguageEdit::Execute(*language))
    return;
  language->SetModified();
  FUserChanged = true;
  SelectLanguage(language->Code());
}

void TfrmLanguageEditor::btnCompareLanguageClick()
{
  QString code;
  if (!TfrmChooseLanguage::Execute(code) || code.isEmpty())
    return;
  if (!FCompareManager)
    FCompareManager = std::make_unique<TLanguageManager>(&LanguageManager().Collection());
  FCompareManager->SetLanguage(code);
  FillKeyList();
}

QString TfrmLanguageEditor::CompareLanguageCode() const
{
  return FCompareManager ? FCompareManager->GetLanguageCode() : QString();
}

void TfrmLanguageEditor::btnSaveClick()
{
  TLanguageList *language = LanguageManager().GetLanguageList();
  if (!language)
    return;
  language->ClearNewOfEdited();
  language->SaveToFile();
  FUserChanged = false;
  FillKeyList();
}

void TfrmLanguageEditor::reject()
{
  const TLanguageList *language = LanguageManager().GetLanguageList();
  if (language && language->GetModified() && FUserChanged &&
      AskQuestion(KTexts.GetText(QStringLiteral("CloseWithoutSaving"),
                                 QStringLiteral("Are you sure to close without saving?"))) != mrYes)
    return;
  QDialog::reject();
}

std::vector<TLanguageExportRow> TfrmLanguageEditor::ListedRows() const
{
  std::vector<TLanguageExportRow> rows;
  TLanguageList *compare = FCompareManager ? FCompareManager->GetLanguageList() : nullptr;
  for (int i = 0; i < FLvLanguages->topLevelItemCount(); ++i)
  {
    const QTreeWidgetItem *row = FLvLanguages->topLevelItem(i);
    const QString key = row->data(0, KKeyRole).toString();
    const TLanguageItem *compareItem = compare ? compare->FindItem(key) : nullptr;
    rows.push_back({key, row->text(1), compareItem ? compareItem->Text() : QString()});
  }
  return rows;
}

void TfrmLanguageEditor::SaveAsTextFile(const QString &fileName)
{
  WriteFile(fileName, LanguageTextExport(ListedRows()));
}

void TfrmLanguageEditor::SaveAsCsvFile(const QString &fileName)
{
  const TLanguageList *language = LanguageManager().GetLanguageList();
  WriteFile(fileName,
            LanguageCsvExport(language ? language->Code() : QString(), CompareLanguageCode(), ListedRows()));
}

void TfrmLanguageEditor::Export(bool csv)
{
  const QString fileName = QFileDialog::getSaveFileName(this, QString(), GetDocumentsFolder(),
                                                        QStringLiteral("Text files (*.txt);;All files (*)"));
  if (fileName.isEmpty())
    return;
  if (csv)
    SaveAsCsvFile(fileName);
  else
    SaveAsTextFile(fileName);
}

void TfrmLanguageEditor::Execute()
{
  TfrmLanguageEditor form(QApplication::activeWindow());
  form.FillLanguages();
  form.exec();
}
