/*
 * Dialog that edits a copy (FWorking) of a participant filter tree. Prepare copies the caller's
 * tree, Active flag and options in, or restores the last tree from form storage when the caller's
 * tree is empty. The list view shows one line per criterion, built by BuildLines and AddLines, and
 * FLineNodes maps each row to its node in FWorking. Add or Edit enables the criteria panel (field,
 * operator, value) through SetPanel, and CriteriaOk writes the panel into the tree and rebuilds
 * the lines. Finish copies the tree back only on OK and writes its text to form storage in either
 * case.
 */
#include "entry/ui/configure_participants_filter_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/vn_filter_text.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ConfigureParticipantsFilter"));
const QString KFilterTreeText = QStringLiteral("FilterTreeText");

// One row of the operator combo: Key and Dutch give the text lookup and its default, and Operator
// is stored as the item's data.
struct TOperatorEntry
{
  const char *Key;
  const char *Dutch;
  const char *Sign; // shown after the text, two blanks apart; none when empty
  TVnComparisonOperator Operator;
};

// The order here is the order of the operator combo; entry 0, Equal, is what BuildOperators falls
// back to.
constexpr TOperatorEntry KOperators[] = {
    {"Equal", "gelijk aan", "=", TVnComparisonOperator::Equal},
    {"LessOrGreatherThan", "ongelijk aan", "<>", TVnComparisonOperator::NotEqual},
    {"LessThan", "kleiner dan", "<", TVnComparisonOperator::Less},
    {"LessThanOrEqual", "kleiner dan en gelijk aan", "<=", TVnComparisonOperator::LessOrEqual},
    {"GreatherThan", "groter dan", ">", TVnComparisonOperator::Greater},
    {"GreatherThanOrEqual", "groter dan en gelijk aan", ">=", TVnComparisonOperator::GreaterOrEqual},
    {"Like", "zoals", "", TVnComparisonOperator::Like},
    {"Containing", "bevat", "", TVnComparisonOperator::Containing},
    {"StartingWith", "begint met", "", TVnComparisonOperator::StartingWith},
    {"Unknown", "onbekend", "", TVnComparisonOperator::IsNull},
};

QString OperatorWord(TVnBooleanOperator op)
{
  // Any operator other than Or is shown with the and-word.
  return op == TVnBooleanOperator::Or ? KTexts.GetText("Or", "of") : KTexts.GetText("And", "en");
}

QPushButton *Button(QWidget *parent, const char *name, const char *dutch)
{
  // The text key is the object name plus ".Caption", with the given default, so each button's
  // caption can be translated by its name.
  auto *button = new QPushButton(
      KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  button->setObjectName(QLatin1String(name));
  // Without auto-default a focused button does not take Enter, so Enter stays with btnOk, the only
  // default button.
  button->setAutoDefault(false);
  return button;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, const char *dutch)
{
  auto *box = new QCheckBox(
      KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}
} // namespace

TfrmConfigureParticipantsFilter::TfrmConfigureParticipantsFilter(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmConfigureParticipantsFilter"));
  setProperty("HelpKeyword", QStringLiteral("participantsfilter"));
  setWindowTitle(KTexts.GetText("Caption", "Configureer deelnemer filter"));
  // Read now, so that the language files list them.
  for (const TOperatorEntry &entry : KOperators)
    KTexts.GetText(entry.Key, entry.Dutch);
  KTexts.GetText("And", "en");
  KTexts.GetText("Or", "of");
  KTexts.GetText("Not", "niet");
  KTexts.GetText("NoFieldSelected", "Kies eerst een veld uit de lijst.");

  // The storage is owned by the dialog; FilterTreeText starts empty until a stored value is
  // restored.
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KFilterTreeText, QString());

  // FFields is the fixed list of fields the criteria can use; tree nodes are matched to it by
  // name.
  AddParticipantFilterFields(FFields, [](const QString &name, const QString &dutch)
                             { return KTexts.GetText(name, dutch); });

  auto *lblCriteria = new QLabel(KTexts.GetText("lblCriteria.Caption", "Criteria"), this);
  lblCriteria->setObjectName(QStringLiteral("lblCriteria"));
  FLvFilter = new QListWidget(this);
  FLvFilter->setObjectName(QStringLiteral("lvFilter"));
  FLvFilter->setMinimumSize(420, 180);
  FCbExpressions = new QComboBox(this);
  FCbExpressions->setObjectName(QStringLiteral("cbExpressions"));
  // Editable without insertion: typed text never becomes a new item, and SelectedField accepts it
  // only when it names an existing item.
  FCbExpressions->setEditable(true);
  FCbExpressions->setInsertPolicy(QComboBox::NoInsert);
  FCbExpressions->setMinimumWidth(180);
  FCbOperators = new QComboBox(this);
  FCbOperators->setObjectName(QStringLiteral("cbOperators"));
  FCbOperators->setMinimumWidth(170);
  FEdValue = new QLineEdit(this);
  FEdValue->setObjectName(QStringLiteral("edValue"));
  FEdValue->setMaxLength(80);
  FBtnCriteriaOk = Button(this, "btnCriteriaOk", ">general.Ok");
  FBtnCriteriaCancel = Button(this, "btnCriteriaCancel", ">general.Cancel");
  FBtnAdd = Button(this, "btnAdd", "Voeg toe (en)");
  FBtnAddOr = Button(this, "btnAddOr", "Voeg toe (of)");
  FBtnEdit = Button(this, "btnEdit", ">general.Edit");
  FBtnDelete = Button(this, "btnDelete", ">general.Delete");
  FBtnLoad = Button(this, "btnLoad", ">general.Load");
  FBtnSave = Button(this, "btnSave", ">general.Save");
  FBtnOk = Button(this, "btnOk", ">general.Ok");
  FBtnOk->setDefault(true);
  FBtnCancel = Button(this, "btnCancel", ">general.Cancel");
  FCbFilterActive = CheckBox(this, "cbFilterActive", "Filter actief");
  FCbUnusedLanes = CheckBox(this, "cbShowAlsoUnusedProgramLanes", "Ook lege banen uit programma's weergeven");
  FCbOnlyFinalists = CheckBox(this, "cbShowOnlyFinalists", "Alleen finalisten weergeven");

  auto *criteria = new QHBoxLayout;
  criteria->addWidget(FCbExpressions, 2);
  criteria->addWidget(FCbOperators, 2);
  criteria->addWidget(FEdValue, 2);
  criteria->addWidget(FBtnCriteriaOk);
  criteria->addWidget(FBtnCriteriaCancel);

  auto *side = new QVBoxLayout;
  for (QPushButton *button : {FBtnAdd, FBtnAddOr, FBtnEdit, FBtnDelete})
    side->addWidget(button);
  side->addStretch();
  side->addWidget(FBtnLoad);
  side->addWidget(FBtnSave);
  auto *list = new QHBoxLayout;
  list->addWidget(FLvFilter, 1);
  list->addLayout(side);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FCbFilterActive);
  buttons->addStretch();
  buttons->addWidget(FBtnOk);
  buttons->addWidget(FBtnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lblCriteria);
  layout->addLayout(list, 1);
  layout->addLayout(criteria);
  layout->addWidget(FCbUnusedLanes);
  layout->addWidget(FCbOnlyFinalists);
  layout->addLayout(buttons);
  resize(720, 420);

  // Default file prompt: a modal open or save dialog for .vnf files, returning the first chosen
  // file, or an empty string when cancelled.
  AskFileName = [this](bool save, const QString &folder, const QString &proposed)
  {
    QFileDialog dialog(this);
    dialog.setObjectName(save ? QStringLiteral("sdFilter") : QStringLiteral("odFilter"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromLatin1(VnFilterFileExtension));
    dialog.setNameFilter(QStringLiteral("Vinter Filter (*.vnf)"));
    dialog.setDirectory(folder);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return QString();
    return dialog.selectedFiles().constFirst();
  };

  connect(FLvFilter, &QListWidget::currentRowChanged, this,
          [this](int row)
          {
            // Choosing a row loads its criterion into the panel, which also sets FEditComparison;
            // negative rows, as sent while the list is cleared, are ignored.
            if (row >= 0 && row < static_cast<int>(FLineNodes.size()))
              LoadCriterion(FLineNodes[static_cast<size_t>(row)]);
          });
  // A new field rebuilds the operator list, keeping the previous operator when it is still
  // offered.
  connect(FCbExpressions, &QComboBox::currentTextChanged, this, [this] { BuildOperators(); });
  connect(FBtnAdd, &QPushButton::clicked, this, [this] { Add(false); });
  connect(FBtnAddOr, &QPushButton::clicked, this, [this] { Add(true); });
  connect(FBtnEdit, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(FBtnDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(FBtnCriteriaOk, &QPushButton::clicked, this, [this] { CriteriaOk(); });
  connect(FBtnCriteriaCancel, &QPushButton::clicked, this, [this] { CriteriaCancel(); });
  connect(FBtnLoad, &QPushButton::clicked, this, [this] { ChooseFile(false); });
  connect(FBtnSave, &QPushButton::clicked, this, [this] { ChooseFile(true); });
  connect(FBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // clicked fires only on the user's action, not on setChecked, so ShowOptions does not write back
  // here; the change goes into the working copy only.
  connect(FCbUnusedLanes, &QCheckBox::clicked, this,
          [this](bool on) { FWorking.GetSpecialOptions().ShowAlsoUnusedProgramLanes = on; });
  connect(FCbOnlyFinalists, &QCheckBox::clicked, this,
          [this](bool on) { FWorking.GetSpecialOptions().ShowOnlyFinalists = on; });
}

TfrmConfigureParticipantsFilter::~TfrmConfigureParticipantsFilter() = default;

bool TfrmConfigureParticipantsFilter::Execute(TVnFilter &filter)
{
  // Prepare, modal run and Finish must come in this order: Finish reads the controls that Prepare
  // filled.
  Prepare(filter);
  const bool ok = exec() == QDialog::Accepted;
  Finish(filter, ok);
  return ok;
}

void TfrmConfigureParticipantsFilter::Prepare(const TVnFilter &filter)
{
  // Assigned as a copy, so nothing reaches the caller's filter before Finish on OK.
  FWorking.GetRoot().Assign(filter.GetRoot());
  FWorking.SetActive(filter.GetActive());
  FWorking.GetSpecialOptions().Assign(filter.GetSpecialOptions());
  if (FWorking.GetRoot().GetCount() == 0)
  {
    FFormStorage->RestoreStoredValues();
    const QString text = FFormStorage->StoredValue(KFilterTreeText).toString();
    try
    {
      // Read as a tree only: fields are looked up by name in our own list.
      ReadFilterText(FWorking, FFields, text);
    }
    catch (const std::exception &)
    {
      // A stored tree that no longer reads starts the dialog empty.
    }
  }
  // Blocked so that clearing and refilling the fields calls BuildOperators only once, explicitly,
  // below.
  FCbExpressions->blockSignals(true);
  FCbExpressions->clear();
  for (int i = 0; i < FFields.GetCount(); ++i)
    FCbExpressions->addItem(FFields.GetItem(i)->GetCaption(), FFields.GetItem(i)->GetName());
  FCbExpressions->setCurrentIndex(0);
  FCbExpressions->blockSignals(false);
  BuildOperators();
  ShowOptions();
  // The dialog opens in list mode, with the criteria panel disabled.
  SetPanel(false);
  FCbFilterActive->setChecked(FWorking.GetActive());
  BuildLines();
  // Selecting row 0 loads the first criterion into the panel; an empty list selects nothing.
  SelectLine(0);
}

void TfrmConfigureParticipantsFilter::Finish(TVnFilter &filter, bool ok)
{
  if (ok)
  {
    // The Active flag is taken from its check box only here, on OK; the special options were
    // already written as they were clicked.
    FWorking.SetActive(FCbFilterActive->isChecked());
    filter.GetRoot().Assign(FWorking.GetRoot());
    filter.SetActive(FWorking.GetActive());
    filter.GetSpecialOptions().Assign(FWorking.GetSpecialOptions());
  }
  try
  {
    // Runs after Cancel as well, so the tree remembered for next time is the edited one, even when
    // it was not handed back.
    FFormStorage->SetStoredValue(KFilterTreeText, WriteFilterText(FWorking, FFields));
  }
  catch (const std::exception &)
  {
    // A value that cannot be written keeps the tree remembered before.
  }
  FFormStorage->SaveStoredValues();
}

// ---- The line list ---------------------------------------------------------------

QStringList TfrmConfigureParticipantsFilter::Lines() const
{
  QStringList lines;
  for (int i = 0; i < FLvFilter->count(); ++i)
    lines << FLvFilter->item(i)->text();
  return lines;
}

void TfrmConfigureParticipantsFilter::SelectLine(int index)
{
  if (index >= 0 && index < FLvFilter->count())
    FLvFilter->setCurrentRow(index);
}

int TfrmConfigureParticipantsFilter::SelectedLine() const
{
  return FLvFilter->currentRow();
}

TVnFilterBoolean *TfrmConfigureParticipantsFilter::SelectedNode() const
{
  const int row = FLvFilter->currentRow();
  if (row < 0 || row >= static_cast<int>(FLineNodes.size()))
    return nullptr;
  return FLineNodes[static_cast<size_t>(row)];
}

void TfrmConfigureParticipantsFilter::BuildLines()
{
  // The selected node and row are read before the list is cleared, so the same criterion can be
  // reselected afterwards.
  TVnFilterBoolean *selected = SelectedNode();
  const int selectedRow = FLvFilter->currentRow();
  // Signals stay blocked so that refilling does not call LoadCriterion and overwrite the panel.
  FLvFilter->blockSignals(true);
  FLvFilter->clear();
  FLineNodes.clear();
  AddLines(FWorking.GetRoot(), 0);
  int row = -1;
  const auto found = std::find(FLineNodes.begin(), FLineNodes.end(), selected);
  // The same node keeps its selection; otherwise the old row is clamped to the new last line, e.g.
  // old row 3 with 2 lines left selects row 1, and no lines leave nothing selected.
  if (selected && found != FLineNodes.end())
    row = static_cast<int>(found - FLineNodes.begin());
  else if (selectedRow >= 0)
    row = std::min(selectedRow, FLvFilter->count() - 1);
  if (row >= 0)
    FLvFilter->setCurrentRow(row);
  FLvFilter->blockSignals(false);
}

// Groups produce no line of their own: their members are flattened into the list one level deeper,
// and only non-group nodes get a line and an entry in FLineNodes.
void TfrmConfigureParticipantsFilter::AddLines(const TVnFilterBooleanList &group, int depth)
{
  for (int i = 0; i < group.GetCount(); ++i)
  {
    TVnFilterBoolean *node = group.GetItem(i);
    if (auto *nested = dynamic_cast<TVnFilterBooleanList *>(node))
    {
      AddLines(*nested, depth + 1);
      continue;
    }
    QString line;
    // Members after the first are prefixed with their group's operator, indented two blanks per
    // depth up to 8. The first member of a nested group takes the parent's operator, one level
    // less indented; the first member of the root has no prefix. E.g. root and-group [a, or-group
    // [b, c]] shows "a", "en b", "  of c".
    if (i > 0)
      line = QString(std::min(2 * depth, 8), u' ') + OperatorWord(group.GetOperator()) + u' ';
    else if (auto *parent = dynamic_cast<const TVnFilterBooleanList *>(group.GetParent()))
      line = QString(std::clamp(2 * depth - 2, 0, 8), u' ') + OperatorWord(parent->GetOperator()) + u' ';
    line += NodeText(node);
    FLvFilter->addItem(line);
    FLineNodes.push_back(node);
  }
}

QString TfrmConfigureParticipantsFilter::NodeText(const TVnFilterBoolean *node) const
{
  // A comparison whose field is not in FFields shows as ERROR; an IsNull comparison shows no
  // value.
  if (const auto *comparison = dynamic_cast<const TVnFilterComparison *>(node))
  {
    const TVnFilterExpression *field = FFields.FindByName(comparison->GetExpression().GetName());
    if (!field)
      return QStringLiteral("ERROR");
    QString text = field->GetCaption() + u' ' + VnComparisonOperatorWord(comparison->GetOperator());
    if (comparison->GetOperator() != TVnComparisonOperator::IsNull)
      text += u' ' + ValueText(*comparison);
    return text;
  }
  if (const auto *negation = dynamic_cast<const TVnFilterNot *>(node))
    return KTexts.GetText("Not", "niet") + u' ' + NodeText(negation->GetNode());
  return QString();
}

QString TfrmConfigureParticipantsFilter::ValueText(const TVnFilterComparison &comparison) const
{
  const QVariant &value = comparison.GetValue();
  switch (comparison.GetExpression().GetDataType())
  {
  case fdtText:
  {
    QString text = value.toString();
    // Quotes inside text are doubled and the whole is quoted, e.g. it's becomes 'it''s'.
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
  }
  case fdtInteger:
  case fdtFloat:
    return value.toString();
  case fdtDate:
  case fdtTime:
  case fdtDateTime:
  {
    // A value typed into the edit is stored as a string and shown as typed; any other value is
    // read as a number and formatted with the user's short date and long time format.
    if (value.typeId() == QMetaType::QString)
      return value.toString();
    const TFormatSettings settings = UserFormatSettings();
    return FormatDateTime(settings.ShortDateFormat + u' ' + settings.LongTimeFormat, value.toDouble(),
                          settings);
  }
  default:
    return value.toString() + QStringLiteral(" ERROR");
  }
}

// ---- The criteria panel -----------------------------------------------------------

const TVnFilterExpression *TfrmConfigureParticipantsFilter::SelectedField() const
{
  // MatchFixedString compares the whole text without regard to case, so a typed "name" finds the
  // item "Name"; the field is then found by the item's stored name.
  const int index = FCbExpressions->findText(FCbExpressions->currentText(), Qt::MatchFixedString);
  if (index < 0 || FCbExpressions->currentText().isEmpty())
    return nullptr;
  return FFields.FindByName(FCbExpressions->itemData(index).toString());
}

void TfrmConfigureParticipantsFilter::BuildOperators()
{
  // The operator data is saved before clearing, so a field change keeps the chosen operator where
  // possible.
  const QVariant previous = FCbOperators->currentData();
  FCbOperators->clear();
  // With no valid field the operator combo stays empty, which makes CriteriaOk refuse.
  if (!SelectedField())
    return;
  for (const TOperatorEntry &entry : KOperators)
  {
    QString text = KTexts.GetText(entry.Key, entry.Dutch);
    if (*entry.Sign)
      text += QStringLiteral("  ") + QString::fromLatin1(entry.Sign);
    FCbOperators->addItem(text, static_cast<int>(entry.Operator));
  }
  const int index = previous.isValid() ? FCbOperators->findData(previous) : -1;
  FCbOperators->setCurrentIndex(index < 0 ? 0 : index);
}

// Unwraps down to one comparison: a negation loads its node (the negation itself stays), a group
// loads only when it holds exactly one node, and other groups load nothing.
void TfrmConfigureParticipantsFilter::LoadCriterion(const TVnFilterBoolean *node)
{
  if (const auto *negation = dynamic_cast<const TVnFilterNot *>(node))
  {
    LoadCriterion(negation->GetNode());
    return;
  }
  if (const auto *group = dynamic_cast<const TVnFilterBooleanList *>(node))
  {
    if (group->GetCount() == 1)
      LoadCriterion(group->GetItem(0));
    return;
  }
  // The const is cast away because the node lives in FWorking, which the panel edits through
  // FEditComparison.
  auto *comparison = const_cast<TVnFilterComparison *>(dynamic_cast<const TVnFilterComparison *>(node));
  if (!comparison)
    return;
  // The field is set before the operator, since a new field rebuilds the operator list and would
  // otherwise undo the operator choice.
  const int field =
      FCbExpressions->findData(comparison->GetExpression().GetName(), Qt::UserRole, Qt::MatchFixedString);
  if (field >= 0)
    FCbExpressions->setCurrentIndex(field);
  const int op = FCbOperators->findData(static_cast<int>(comparison->GetOperator()));
  if (op >= 0)
    FCbOperators->setCurrentIndex(op);
  FEdValue->setText(comparison->GetValue().toString());
  FEditComparison = comparison;
}

// The list side and the criteria panel are never enabled together; while the panel is on, the
// dialog's own OK and Cancel are disabled too, so a criterion must be confirmed or cancelled
// first.
void TfrmConfigureParticipantsFilter::SetPanel(bool on)
{
  FPanelOn = on;
  for (QWidget *widget : std::initializer_list<QWidget *>{FLvFilter, FBtnAdd, FBtnAddOr, FBtnEdit, FBtnDelete,
                                                          FBtnLoad, FBtnSave, FBtnOk, FBtnCancel})
    widget->setEnabled(!on);
  for (QWidget *widget : std::initializer_list<QWidget *>{FCbExpressions, FCbOperators, FEdValue,
                                                          FBtnCriteriaOk, FBtnCriteriaCancel})
    widget->setEnabled(on);
}

void TfrmConfigureParticipantsFilter::ShowOptions()
{
  FCbUnusedLanes->setChecked(FWorking.GetSpecialOptions().ShowAlsoUnusedProgramLanes);
  FCbOnlyFinalists->setChecked(FWorking.GetSpecialOptions().ShowOnlyFinalists);
}

void TfrmConfigureParticipantsFilter::Add(bool orGroup)
{
  // The selected node, or null, is only remembered here as the anchor; CriteriaOk does the
  // inserting.
  FAddNode = SelectedNode();
  FAddOperator = orGroup ? TVnBooleanOperator::Or : TVnBooleanOperator::And;
  FAddMode = true;
  SetPanel(true);
  FCbExpressions->setFocus();
}

void TfrmConfigureParticipantsFilter::EditSelected()
{
  TVnFilterBoolean *node = SelectedNode();
  if (!node)
    return;
  // Cleared first, so that after LoadCriterion it is set only when the node resolved to a
  // comparison; groups of several nodes do not open the panel.
  FEditComparison = nullptr;
  LoadCriterion(node);
  if (!FEditComparison)
    return;
  FAddMode = false;
  SetPanel(true);
  FEdValue->setFocus();
}

void TfrmConfigureParticipantsFilter::CriteriaCancel()
{
  SetPanel(false);
}

void TfrmConfigureParticipantsFilter::CriteriaOk()
{
  const TVnFilterExpression *field = SelectedField();
  const QVariant opData = FCbOperators->currentData();
  if (!field || !opData.isValid())
  {
    // A typed text that names no field: nothing to add or change.
    ShowErrorMessage(KTexts.GetText("NoFieldSelected", "Kies eerst een veld uit de lijst."));
    return;
  }
  const auto op = static_cast<TVnComparisonOperator>(opData.toInt());
  if (FAddMode)
  {
    // The new criterion goes next to the anchor, in the anchor's group, or into the root when
    // there is no anchor.
    TVnFilterBooleanList *target = &FWorking.GetRoot();
    if (FAddNode)
      if (auto *parent = dynamic_cast<TVnFilterBooleanList *>(FAddNode->GetParent()))
        target = parent;
    TVnFilterBooleanList *receiver = target;
    // A group that already uses the chosen operator, or an empty one, which then adopts it, takes
    // the criterion directly. Otherwise a new subgroup with that operator is made and the anchor,
    // when it is in that group, moves into it. E.g. root and-group [a, b] with b selected and "add
    // (or)" gives a and, within the root, or-group [b, new].
    if (target->GetOperator() == FAddOperator || target->GetCount() == 0)
      target->SetOperator(FAddOperator);
    else
    {
      receiver = target->AddBooleanList(FAddOperator);
      if (FAddNode && FAddNode->GetParent() == target)
        receiver->Add(target->Extract(FAddNode));
    }
    TVnFilterComparison *comparison = receiver->AddComparison(op);
    comparison->GetExpression().Assign(*field);
    // The value is stored as the edit's text, whatever the field's data type.
    comparison->SetValue(FEdValue->text());
  }
  else if (FEditComparison)
  {
    FEditComparison->GetExpression().Assign(*field);
    FEditComparison->SetOperator(op);
    FEditComparison->SetValue(FEdValue->text());
  }
  SetPanel(false);
  // The anchor is cleared so that a later Add starts from the selection of that moment.
  FAddNode = nullptr;
  BuildLines();
}

void TfrmConfigureParticipantsFilter::DeleteSelected()
{
  // The panel closes first, so a deletion never leaves it editing the removed node.
  SetPanel(false);
  TVnFilterBoolean *node = SelectedNode();
  if (!node)
    return;
  auto *group = dynamic_cast<TVnFilterBooleanList *>(node->GetParent());
  // A node without a group as parent is left in place.
  if (!group)
    return;
  // It may point at the node about to be removed.
  FEditComparison = nullptr;
  group->Remove(node);
  TVnFilterBooleanList *root = &FWorking.GetRoot();
  // Empty groups go, upwards; the root stays.
  while (group != root && group->GetCount() == 0)
  {
    auto *parent = dynamic_cast<TVnFilterBooleanList *>(group->GetParent());
    if (!parent)
      break;
    parent->Remove(group);
    group = parent;
  }
  // A nested group of one node is no group any more: its node joins the parent.
  if (group != root && group->GetCount() == 1)
  {
    if (auto *parent = dynamic_cast<TVnFilterBooleanList *>(group->GetParent()))
    {
      parent->Add(group->Extract(group->GetItem(0)));
      parent->Remove(group);
    }
  }
  BuildLines();
  // When the removed line was the selected row and nothing could be reselected, the last line is
  // chosen.
  if (FLvFilter->currentRow() < 0 && FLvFilter->count() > 0)
    FLvFilter->setCurrentRow(FLvFilter->count() - 1);
}

// ---- Files ------------------------------------------------------------------------

QString TfrmConfigureParticipantsFilter::FilterFolder()
{
  const QString folder = GetDocumentsFolder() + QStringLiteral("Filter");
  // mkpath creates any missing folders; its result is not checked.
  QDir().mkpath(folder);
  return folder;
}

void TfrmConfigureParticipantsFilter::ChooseFile(bool save)
{
  const QString fileName = AskFileName(save, FilterFolder(), QString::fromLatin1(VnDefaultFilterFileName));
  // An empty name means the prompt was cancelled.
  if (fileName.isEmpty())
    return;
  if (save)
    SaveToFile(fileName);
  else
    LoadFromFile(fileName);
}

void TfrmConfigureParticipantsFilter::LoadFromFile(const QString &fileName)
{
  // The rows and FLineNodes point into FWorking's tree, which the load rewrites, so they are
  // dropped before loading.
  FLvFilter->clear();
  FLineNodes.clear();
  try
  {
    LoadFilterFile(FWorking, FFields, fileName, true);
  }
  catch (const std::exception &error)
  {
    // After a failed load the list and check boxes are rebuilt from whatever FWorking holds before
    // the error is shown.
    BuildLines();
    ShowOptions();
    ShowExceptionMessage(error);
    return;
  }
  BuildLines();
  ShowOptions();
  SelectLine(0);
}

void TfrmConfigureParticipantsFilter::SaveToFile(const QString &fileName)
{
  try
  {
    SaveFilterFile(FWorking, FFields, fileName);
  }
  catch (const std::exception &error)
  {
    // A failed save is only reported; the dialog and its tree stay as they were.
    ShowExceptionMessage(error);
  }
}

bool ExecuteParticipantsFilter(TVnFilter &filter)
{
  // Created without a parent, and freed when the call returns.
  TfrmConfigureParticipantsFilter form;
  return form.Execute(filter);
}
