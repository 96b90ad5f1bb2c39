/*
 * Edits one report footer: its discipline type, its class (chosen through a discipline), a
 * description and a sort key, and stores it when OK is pressed. The constructor reads the
 * competition type and, while the competition cache is locked, takes its disciplines into
 * FDisciplines and the competition's discipline type names. Execute fills the combos in order,
 * type, discipline, classes, because the class list is built from the selected discipline.
 * Discipline and class items hold raw pointers into FDisciplines, which the dialog owns.
 * btnOkClick writes the controls into the footer, refuses a footer without class, and stores it in
 * one transaction before closing.
 */
#include "reports/ui/report_footer_class_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/open_match_competition_settings.h"
#include "model/report_footer_class_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ReportFooterClass"));

// Discipline type IDs run from 1 to 6; StandardKindName indexes its table by kind minus one.
constexpr int KFirstKind = 1;
constexpr int KLastKind = 6;
constexpr int KDescriptionLength = 120;
// Up to 7 digits, so the largest sort key, 9999999, fits in an int.
constexpr int KSortKeyLength = 7;

// The names of the kinds where the competition has none of its own.
QString StandardKindName(int kind)
{
  static const char *const names[] = {"Personal",     "Team",     "Unlimited serie",
                                      "Championship", "Interval", "Divisor"};
  // Example: kind 3 gives names[2], "Unlimited serie"; kind 0 or 7 gives an empty string.
  return kind >= KFirstKind && kind <= KLastKind ? QString::fromLatin1(names[kind - 1]) : QString();
}

struct TComboItem
{
  QString Text;
  QVariant Data;
};

// Fills the combo box sorted by text, as the user reads it.
void FillSorted(QComboBox &combo, std::vector<TComboItem> items)
{
  std::stable_sort(items.begin(), items.end(),
                   [](const TComboItem &a, const TComboItem &b)
                   { return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0; });
  for (const TComboItem &item : items)
    combo.addItem(item.Text, item.Data);
}

// Casts the current item's pointer back to T; the caller must ask for the type that combo stores.
// No current item gives nullptr.
template <class T> T *ItemObject(const QComboBox &combo)
{
  const int index = combo.currentIndex();
  return index < 0 ? nullptr : static_cast<T *>(combo.itemData(index).value<void *>());
}

// The pointer is stored without const so QVariant holds a plain void pointer; findData then finds
// an object's item by comparing pointers.
QVariant ObjectData(const void *object)
{
  return QVariant::fromValue(const_cast<void *>(object));
}
} // namespace

// True only when OK stored the footer and closed the dialog.
bool ExecuteReportFooterClass(TReportFooterClassBO &footer)
{
  TfrmReportFooterClass form(footer);
  return form.Execute();
}

TfrmReportFooterClass::TfrmReportFooterClass(TReportFooterClassBO &footer, QWidget *parent)
    : QDialog(parent), FFooter(footer), FDisciplines(std::make_unique<TCompetitionDisciplinesBO>())
{
  setObjectName(QStringLiteral("frmReportFooterClass"));
  setProperty("HelpKeyword", QStringLiteral("reportfooterclass"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Rapport voet tekst")));

  const auto combo = [this](const char *name)
  {
    auto *result = new QComboBox(this);
    result->setObjectName(QLatin1String(name));
    result->setEditable(false);
    result->setMaxVisibleItems(20);
    result->setMinimumWidth(265);
    return result;
  };
  FCbDisciplineType = combo("cbDisciplineType");
  FCbDiscipline = combo("cbDiscipline");
  FCbClass = combo("cbClass");
  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  FEdDescription->setMaxLength(KDescriptionLength);
  FEdDescription->setMinimumWidth(389);
  FEdSortKeyID = new QLineEdit(this);
  FEdSortKeyID->setObjectName(QStringLiteral("edSortKeyID"));
  FEdSortKeyID->setMaxLength(KSortKeyLength);
  FEdSortKeyID->setMaximumWidth(60);
  SetDigitsOnly(FEdSortKeyID);

  auto *fields = new QGridLayout;
  // Each row's label name plus ".Caption" is its text key; the second field is the text passed as
  // default.
  const struct
  {
    const char *Label;
    const char *Dutch;
    QWidget *Control;
  } rows[] = {{"lblDisciplineType", ">general.DisciplineType", FCbDisciplineType},
              {"lblDiscipline", ">general.Discipline", FCbDiscipline},
              {"lblClass", ">general.Class", FCbClass},
              {"lblDescription", ">general.Description", FEdDescription},
              {"lblSortKeyID", "Sorteer sleutel", FEdSortKeyID}};
  int row = 0;
  for (const auto &entry : rows)
  {
    auto *label = new QLabel(KTexts.GetText(QLatin1String(entry.Label) + QStringLiteral(".Caption"),
                                            QString::fromUtf8(entry.Dutch)),
                             this);
    label->setObjectName(QLatin1String(entry.Label));
    label->setBuddy(entry.Control);
    fields->addWidget(label, row, 0);
    // Left alignment keeps each control at its own width instead of stretching it across the
    // column.
    fields->addWidget(entry.Control, row, 1, Qt::AlignLeft);
    ++row;
  }
  fields->setColumnStretch(1, 1);

  FBtnOk =
      new QPushButton(KTexts.GetText(QStringLiteral("btnOk.Caption"), QStringLiteral(">general.Ok")), this);
  FBtnOk->setObjectName(QStringLiteral("btnOk"));
  FBtnOk->setDefault(true);
  FBtnCancel = new QPushButton(
      KTexts.GetText(QStringLiteral("btnCancel.Caption"), QStringLiteral(">general.Cancel")), this);
  FBtnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnOk);
  buttons->addWidget(FBtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  FClassIsRequired =
      KTexts.GetText(QStringLiteral("ClassIsRequired"), QStringLiteral("Klasse is verplicht."));

  // A change of type or discipline rebuilds the class list; the Fill methods block their own
  // combo's signals, so filling never triggers this midway, and Execute calls FillClasses itself.
  connect(FCbDisciplineType, &QComboBox::currentIndexChanged, this, [this] { FillClasses(); });
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this, [this] { FillClasses(); });
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmReportFooterClass::btnOkClick);
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  FCompetitionType = CompetitionManagement().GetCompetition().GetCompetitionType();
  TVnCompetitionCache &cache = VnCompetitionCache();
  // The lock is held until the constructor returns, covering the disciplines and the type names
  // read from the cache.
  TVnCacheLocker<TVnCompetitionCache> locker(cache);
  FDisciplines->Assign(cache.GetCompetitionDisciplines());
  const TCompetitionDisciplineTypes &types = cache.GetSettings().GetCompetitionDisciplineTypes();
  // Only kinds the competition defines get a name here; the others stay empty and
  // FillDisciplineTypes falls back to StandardKindName.
  for (int kind = KFirstKind; kind <= KLastKind; ++kind)
    if (const TCompetitionDisciplineTypeBO *type = types.FindByDisciplineTypeID(kind))
      FDisciplineTypeNames[kind] = type->GetDescription();
}

TfrmReportFooterClass::~TfrmReportFooterClass() = default;

bool TfrmReportFooterClass::Execute()
{
  // A new footer starts with discipline type 1 and sort key 1.
  if (FFooter.IsNew())
  {
    FFooter.SetDisciplineTypeID(1);
    FFooter.SetSortKeyID(1);
  }
  FillDisciplineTypes();
  FillDisciplines();
  FillClasses();
  FEdDescription->setText(FFooter.GetDescription());
  FEdSortKeyID->setText(IntToStr(FFooter.GetSortKeyID()));
  return exec() == QDialog::Accepted;
}

void TfrmReportFooterClass::FillDisciplineTypes()
{
  const QSignalBlocker blocker(FCbDisciplineType);
  FCbDisciplineType->clear();
  const int own = FFooter.GetDisciplineTypeID();
  for (int kind = KFirstKind; kind <= KLastKind; ++kind)
  {
    // The kinds beyond personal and team belong to open matches; a footer
    // of such a kind keeps it in any competition.
    if (kind > 2 && FCompetitionType != ctOpenMatch && kind != own)
      continue;
    const QString name =
        FDisciplineTypeNames[kind].isEmpty() ? StandardKindName(kind) : FDisciplineTypeNames[kind];
    FCbDisciplineType->addItem(name, kind);
  }
  const int index = FCbDisciplineType->findData(own);
  // When the footer's own type is not listed, the first type is selected.
  FCbDisciplineType->setCurrentIndex(index >= 0 ? index : 0);
}

void TfrmReportFooterClass::FillDisciplines()
{
  const QSignalBlocker blocker(FCbDiscipline);
  FCbDiscipline->clear();
  std::vector<TComboItem> items;
  for (int d = 0; d < FDisciplines->GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = FDisciplines->GetDiscipline(d);
    // Example: description "Free pistol" with code "FP " gives "Free pistol  (FP)".
    items.push_back({discipline->GetDescription() + QStringLiteral("  (") +
                         discipline->GetDisciplineCode().trimmed() + QStringLiteral(")"),
                     ObjectData(discipline)});
  }
  FillSorted(*FCbDiscipline, std::move(items));
  // The discipline is found through the footer's class; with no match the first discipline is
  // selected, or none when the list is empty.
  const TCompetitionDiscipline *own = FDisciplines->FindDisciplineByClassID(FFooter.GetClassID());
  const int index = own ? FCbDiscipline->findData(ObjectData(own)) : -1;
  FCbDiscipline->setCurrentIndex(index >= 0 ? index : (FCbDiscipline->count() > 0 ? 0 : -1));
}

void TfrmReportFooterClass::FillClasses()
{
  const QSignalBlocker blocker(FCbClass);
  FCbClass->clear();
  const auto *discipline = ItemObject<TCompetitionDiscipline>(*FCbDiscipline);
  if (!discipline)
    return;
  std::vector<TComboItem> items;
  int ownIndex = -1;
  for (int c = 0; c < discipline->GetCategoryCount(); ++c)
  {
    const TCompetitionCategory *category = discipline->GetCategory(c);
    for (int k = 0; k < category->GetClassCount(); ++k)
    {
      const TCompetitionClass *cls = category->GetClass(k);
      // The text is the category, followed by " - " and the class only when the class has a
      // description.
      QString text = category->GetDescription();
      if (!cls->GetDescription().isEmpty())
        text += QStringLiteral(" - ") + cls->GetDescription();
      items.push_back({text, ObjectData(cls)});
    }
  }
  FillSorted(*FCbClass, std::move(items));
  // The footer's class is searched after sorting, because sorting changes the item positions.
  for (int i = 0; i < FCbClass->count(); ++i)
    if (static_cast<const TCompetitionClass *>(FCbClass->itemData(i).value<void *>())->GetClassID() ==
        FFooter.GetClassID())
    {
      ownIndex = i;
      break;
    }
  FCbClass->setCurrentIndex(ownIndex >= 0 ? ownIndex : (FCbClass->count() > 0 ? 0 : -1));
}

void TfrmReportFooterClass::btnOkClick()
{
  const auto *cls = ItemObject<TCompetitionClass>(*FCbClass);
  // The footer is written before the check, so after a refused OK and Cancel it still holds the
  // values from the controls; no selected class gives -1, which the check refuses.
  FFooter.SetClassID(cls ? cls->GetClassID() : -1);
  FFooter.SetDescription(FEdDescription->text());
  // Only digits can be typed, but a pasted text may hold anything else.
  int sortKey = 0;
  if (!TryStrToInt(FEdSortKeyID->text(), sortKey))
    sortKey = 0;
  FFooter.SetSortKeyID(sortKey);
  // The type is written only when a type is selected.
  if (FCbDisciplineType->currentIndex() >= 0)
    FFooter.SetDisciplineTypeID(FCbDisciplineType->currentData().toInt());

  // The messages are collected and shown together, one per line.
  QStringList errors;
  if (FFooter.GetClassID() < 1)
    errors << FClassIsRequired;
  if (!errors.isEmpty())
  {
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }

  // The dialog is accepted only after the commit; an exception from Store leaves it open.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FFooter);
  scope.Commit();
  accept();
}
