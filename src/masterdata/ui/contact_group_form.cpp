/*
 * Implements the contact-group editor. The constructor copies the open competition's non-deleted
 * disciplines, categories and classes from the competition cache into FDisciplines. It then fills
 * three cascading lists from that copy: a discipline change refills categories and classes, and a
 * category change refills classes. The participants-group check box enables the lists. A double
 * click on the colour panel reaches ChooseColor through eventFilter. FColor holds the panel's
 * colour and is what btnOkClick stores, together with the other controls, into the caller's group
 * in one transaction.
 */
#include "masterdata/ui/contact_group_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/colors.h"
#include "model/competition_disciplines_bo.h"
#include "model/contact_group_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ContactGroup"));
// The panel shows this colour when the group has no stored colour.
constexpr int KWhite = 0xFFFFFF;
} // namespace

bool EditContactGroup(TContactGroupBO &group)
{
  TfrmContactGroup form(group);
  return form.exec() == QDialog::Accepted;
}

TfrmContactGroup::TfrmContactGroup(TContactGroupBO &group, QWidget *parent) : QDialog(parent), FGroup(group)
{
  setObjectName(QStringLiteral("frmContactGroup"));
  setProperty("HelpKeyword", QStringLiteral("contactgroup"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.ContactGroup")));
  FTextNone = KTexts.GetText(QStringLiteral("TextNone"), QStringLiteral(">general.None"));

  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  FEdDescription->setMaxLength(50);
  FEdDescription->setMinimumWidth(260);
  FCbParticipantsGroup = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbParticipantsGroup.Caption"), QStringLiteral("Deelnemers groep")),
      this);
  FCbParticipantsGroup->setObjectName(QStringLiteral("cbParticipantsGroup"));
  const auto combo = [this](const char *name)
  {
    auto *list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setMinimumWidth(260);
    return list;
  };
  FCbDiscipline = combo("cbDiscipline");
  FCbCategory = combo("cbCategory");
  FCbClass = combo("cbClass");
  FPnlAccreditationColor = new QFrame(this);
  FPnlAccreditationColor->setObjectName(QStringLiteral("pnlAccreditationColor"));
  FPnlAccreditationColor->setFrameShape(QFrame::Box);
  FPnlAccreditationColor->setMinimumSize(60, 24);
  FPnlAccreditationColor->setAutoFillBackground(true);
  // A frame sends no click signals, so the dialog filters the frame's events to catch the double
  // click.
  FPnlAccreditationColor->installEventFilter(this);

  auto *fields = new QFormLayout;
  const auto label = [this, fields](const char *name, const char *dutch, QWidget *field)
  {
    auto *text = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    text->setObjectName(QLatin1String(name));
    text->setBuddy(field);
    fields->addRow(text, field);
  };
  label("lblDescription", ">general.Description", FEdDescription);
  // A row with an empty label keeps the check box aligned with the fields.
  fields->addRow(QString(), FCbParticipantsGroup);
  label("lblDiscipline", ">general.Discipline", FCbDiscipline);
  label("lblCategory", ">general.Category", FCbCategory);
  label("lblClass", ">general.Class", FCbClass);
  label("lblAccreditationColor", "Accreditatie kleur", FPnlAccreditationColor);

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // Order matters here: the tree is copied first, then disciplines are filled, then categories,
  // which read the discipline's selection, then classes, which read both selections.
  CopyDisciplineTree();
  FillList(*FCbDiscipline, FDisciplines, FGroup.GetCompetitionDisciplineID());
  FillCategories(FGroup.GetCategoryID());
  FillClasses(FGroup.GetClassID());
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this,
          [this]
          {
            // A new discipline invalidates both lower selections, so both lists are refilled with
            // None selected. Classes come second because they read the newly filled category list.
            FillCategories(0);
            FillClasses(0);
          });
  connect(FCbCategory, &QComboBox::currentIndexChanged, this, [this] { FillClasses(0); });

  FEdDescription->setText(FGroup.GetDescription());
  FCbParticipantsGroup->setChecked(FGroup.GetParticipantsGroup());
  // A group without a colour shows white. Since btnOkClick always stores FColor, confirming such a
  // group stores white.
  SetPanelColor(FGroup.IsAccreditationColorNull() ? KWhite : FGroup.GetAccreditationColor());
  connect(FCbParticipantsGroup, &QCheckBox::toggled, this, [this] { UpdateListsEnabled(); });
  // Applies the initial state; the setChecked call above ran before toggled was connected.
  UpdateListsEnabled();
}

void TfrmContactGroup::CopyDisciplineTree()
{
  TVnCompetitionCache &cache = VnCompetitionCache();
  TVnCacheLocker<TVnCompetitionCache> lock(cache);
  const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
  for (int d = 0; d < disciplines.GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = disciplines.GetDiscipline(d);
    // Skipping a deleted entry also skips all of its children.
    if (discipline->IsDeleted())
      continue;
    TNode &disciplineNode = FDisciplines.emplace_back();
    disciplineNode.ID = discipline->GetCompetitionDisciplineID();
    // For example, the description X with the code "Y  " becomes "X  (Y)"; the code is trimmed.
    disciplineNode.Text = discipline->GetDescription() + QStringLiteral("  (") +
                          discipline->GetDisciplineCode().trimmed() + QLatin1Char(')');
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      if (category->IsDeleted())
        continue;
      TNode &categoryNode = disciplineNode.Children.emplace_back();
      categoryNode.ID = category->GetCategoryID();
      categoryNode.Text = category->GetDescription();
      for (int k = 0; k < category->GetClassCount(); ++k)
      {
        const TCompetitionClass *cls = category->GetClass(k);
        if (cls->IsDeleted())
          continue;
        categoryNode.Children.push_back({cls->GetClassID(), cls->GetDescription(), {}});
      }
    }
  }
}

void TfrmContactGroup::FillList(QComboBox &list, const std::vector<TNode> &nodes, int selectedID)
{
  // Pointers are sorted so the vector itself keeps its order; SelectedNode searches that vector by
  // ID.
  std::vector<const TNode *> sorted;
  for (const TNode &node : nodes)
    sorted.push_back(&node);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TNode *a, const TNode *b)
                   { return QString::localeAwareCompare(a->Text, b->Text) < 0; });
  // Signals are blocked while the list is refilled, so filling one list does not fire the cascade
  // handlers and reset the lists below it.
  const QSignalBlocker blocker(list);
  list.clear();
  // None, with key 0, is always item 0.
  list.addItem(FTextNone, 0);
  for (const TNode *node : sorted)
    list.addItem(node->Text, node->ID);
  // A key of 0, or one that is not found, selects None. For example, a stored category that was
  // skipped as deleted falls back to None.
  const int index = selectedID > 0 ? list.findData(selectedID) : -1;
  list.setCurrentIndex(index > 0 ? index : 0);
}

const TfrmContactGroup::TNode *TfrmContactGroup::SelectedNode(const QComboBox &list,
                                                              const std::vector<TNode> &nodes) const
{
  // Item 0 is None, so an index of 0 or below means no node. The node is found by ID rather than
  // by position, because the list is sorted while the vector is not.
  const int id = list.currentIndex() > 0 ? list.currentData().toInt() : 0;
  if (id <= 0)
    return nullptr;
  for (const TNode &node : nodes)
    if (node.ID == id)
      return &node;
  return nullptr;
}

void TfrmContactGroup::FillCategories(int selectedID)
{
  const TNode *discipline = SelectedNode(*FCbDiscipline, FDisciplines);
  // Without a selected discipline the category list holds only None.
  FillList(*FCbCategory, discipline ? discipline->Children : std::vector<TNode>(), selectedID);
}

void TfrmContactGroup::FillClasses(int selectedID)
{
  const TNode *discipline = SelectedNode(*FCbDiscipline, FDisciplines);
  // The category is searched only among the selected discipline's children.
  const TNode *category = discipline ? SelectedNode(*FCbCategory, discipline->Children) : nullptr;
  FillList(*FCbClass, category ? category->Children : std::vector<TNode>(), selectedID);
}

void TfrmContactGroup::UpdateListsEnabled()
{
  // Only the enabled state changes; the selections remain, and btnOkClick ignores them while the
  // box is off.
  const bool on = FCbParticipantsGroup->isChecked();
  FCbDiscipline->setEnabled(on);
  FCbCategory->setEnabled(on);
  FCbClass->setEnabled(on);
}

void TfrmContactGroup::SetPanelColor(int color)
{
  FColor = color;
  QPalette palette = FPnlAccreditationColor->palette();
  // The Window role is the one auto fill paints; all three groups are set, so the colour also
  // shows when the dialog is inactive or the panel is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Window, ColorToQColor(color));
  FPnlAccreditationColor->setPalette(palette);
}

bool TfrmContactGroup::eventFilter(QObject *watched, QEvent *event)
{
  // Returning true consumes the double click; every other event and widget goes to the default
  // handling.
  if (watched == FPnlAccreditationColor && event->type() == QEvent::MouseButtonDblClick)
  {
    ChooseColor();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmContactGroup::ChooseColor()
{
  // The stored colour stays at hand as a custom colour, also after the user
  // has tried others.
  if (!FGroup.IsAccreditationColorNull())
    QColorDialog::setCustomColor(0, ColorToQColor(FGroup.GetAccreditationColor()));
  // The dialog starts from the panel's current colour, which may differ from the stored one.
  QColorDialog dialog(ColorToQColor(FColor), this);
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Only the panel and FColor change here; the group receives the colour on OK.
  SetPanelColor(QColorToColor(dialog.selectedColor()));
}

void TfrmContactGroup::btnOkClick()
{
  FGroup.SetDescription(FEdDescription->text());
  const bool participants = FCbParticipantsGroup->isChecked();
  FGroup.SetParticipantsGroup(participants);
  // Only a participants group is narrowed; the group's BeforeStore clears
  // the keys of any other group as well.
  const auto key = [participants](const QComboBox &list)
  { return participants && list.currentIndex() > 0 ? list.currentData().toInt() : 0; };
  // A positive key sets the field and anything else clears it, so None or an unchecked box stores
  // no key rather than 0. For example, a checked box with a discipline and category but class None
  // sets two keys and clears the class.
  const auto setKey = [](int id, auto set, auto clear)
  {
    if (id > 0)
      set(id);
    else
      clear();
  };
  setKey(
      key(*FCbDiscipline), [this](int id) { FGroup.SetCompetitionDisciplineID(id); },
      [this] { FGroup.ClearCompetitionDisciplineID(); });
  setKey(
      key(*FCbCategory), [this](int id) { FGroup.SetCategoryID(id); }, [this] { FGroup.ClearCategoryID(); });
  setKey(
      key(*FCbClass), [this](int id) { FGroup.SetClassID(id); }, [this] { FGroup.ClearClassID(); });
  FGroup.SetAccreditationColor(FColor);
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FGroup);
  scope.Commit();
  accept();
}
