/*
 * Edits one discipline group in a modal dialog bound by reference to the caller's TDisciplineBO.
 * The constructor builds the edits with small layout helpers, loads the target to show its
 * description, and formats numbers with the user's format settings. The target is picked or
 * cleared by its own buttons, which write to the object at once. OK checks code and description,
 * copies the other edits back, stamps a changed row and stores it in one transaction.
 */
#include "masterdata/ui/discipline_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/targets_form.h"
#include "model/discipline_bo.h"
#include "model/target_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.DisciplineGroup"));
const QString KMillimetres = QStringLiteral("mm");

// An empty edit is no limit; text that is not a number counts as 0.
void ReadThreshold(const QLineEdit *edit, TDisciplineBO &discipline, void (TDisciplineBO::*clear)(),
                   void (TDisciplineWrapper::*set)(double))
{
  if (edit->text().isEmpty())
    (discipline.*clear)();
  else
    (discipline.*set)(StrToFloatDef(edit->text(), 0.0, UserFormatSettings()));
}
} // namespace

bool EditDiscipline(TDisciplineBO &discipline)
{
  TfrmDiscipline form(discipline);
  return form.exec() == QDialog::Accepted;
}

TfrmDiscipline::TfrmDiscipline(TDisciplineBO &discipline, QWidget *parent)
    : QDialog(parent), FDiscipline(discipline)
{
  setObjectName(QStringLiteral("frmDisciplineGroup"));
  setProperty("HelpKeyword", QStringLiteral("discipline"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Discipline groep")));

  // Helpers: edit makes a named line edit with an optional length cap (0 means none), label
  // fetches translated text under its name plus .Caption, unit makes a fixed-width unit label, and
  // withUnit puts a field and its unit in one left-aligned row.
  const auto edit = [this](const char *name, int maxLength)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
      edit->setMaxLength(maxLength);
    return edit;
  };
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
  };
  const auto unit = [this](const char *name, const QString &text)
  {
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(30);
    return label;
  };
  const auto withUnit = [](QWidget *field, QWidget *after)
  {
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(after);
    row->addStretch();
    return row;
  };

  FEdDisciplineCode = edit("edDisciplineCode", 15);
  FEdDescription = edit("edDescription", 40);
  FEdDescription->setMinimumWidth(260);
  FEdTarget = edit("edTarget", 0);
  // Read-only because the target is set only through the choose and clear buttons, which keep its
  // ID in the object; the edit just shows the description.
  FEdTarget->setReadOnly(true);
  auto *btnTarget = new QToolButton(this);
  btnTarget->setObjectName(QStringLiteral("btnTarget"));
  btnTarget->setText(QStringLiteral("..."));
  auto *btnClearTarget = new QToolButton(this);
  btnClearTarget->setObjectName(QStringLiteral("btnClearTarget"));
  btnClearTarget->setText(QStringLiteral("X"));
  connect(btnTarget, &QToolButton::clicked, this, &TfrmDiscipline::btnTargetClick);
  connect(btnClearTarget, &QToolButton::clicked, this, &TfrmDiscipline::btnClearTargetClick);
  auto *target = new QHBoxLayout;
  target->addWidget(FEdTarget, 1);
  target->addWidget(btnTarget);
  target->addWidget(btnClearTarget);

  FEdDistance = edit("edDistance", 0);
  FEdCaliber = edit("edCaliber", 0);
  FLblCaliberUnit = unit("lblCaliberUnit", KMillimetres);
  FEdInnerTenThresholdDistance = edit("edInnerTenThresholdDistance", 0);
  FEdInnerTenThresholdPoints = edit("edInnerTenThresholdPoints", 0);
  FEdMinScore = edit("edMinScore", 0);
  FEdMaxScore = edit("edMaxScore", 0);
  // Only the scores are whole numbers; the other numeric edits take decimals and get no key
  // filter.
  SetDigitsOnly(FEdMinScore);
  SetDigitsOnly(FEdMaxScore);
  for (QLineEdit *number : {FEdDistance, FEdCaliber, FEdInnerTenThresholdDistance, FEdInnerTenThresholdPoints,
                            FEdMinScore, FEdMaxScore})
    number->setMaximumWidth(90);

  auto *fields = new QFormLayout;
  fields->addRow(label("lblDisciplineCode", ">general.Code", FEdDisciplineCode), FEdDisciplineCode);
  fields->addRow(label("lblDescription", ">general.Description", FEdDescription), FEdDescription);
  fields->addRow(label("lblTarget", "Schijf", FEdTarget), target);
  fields->addRow(label("lblDistance", "Afstand", FEdDistance),
                 withUnit(FEdDistance, unit("lblDistanceUnit", QStringLiteral("m"))));
  fields->addRow(label("lblCaliber", "Kaliber", FEdCaliber), withUnit(FEdCaliber, FLblCaliberUnit));
  QLabel *heading = label("lblInnerTenThreshold", "Grens binnen-tien", nullptr);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  fields->addRow(heading);
  fields->addRow(label("lblInnerTenThresholdDistance", "Afstand (mm)", FEdInnerTenThresholdDistance),
                 FEdInnerTenThresholdDistance);
  fields->addRow(label("lblInnerTenThresholdPoints", "Punten", FEdInnerTenThresholdPoints),
                 FEdInnerTenThresholdPoints);
  fields->addRow(label("lblMinScore", "Minimale score", FEdMinScore), FEdMinScore);
  fields->addRow(label("lblMaxScore", "Maximale score", FEdMaxScore), FEdMaxScore);

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  const TFormatSettings user = UserFormatSettings();
  FEdDisciplineCode->setText(FDiscipline.GetDisciplineCode());
  FEdDescription->setText(FDiscipline.GetDescription());
  // A target ID of 0 or less means none; otherwise the description is loaded in its own short
  // transaction, and if no row is found the edit stays empty.
  if (FDiscipline.GetTargetID() > 0)
  {
    TTargetBO face;
    face.SetTargetID(FDiscipline.GetTargetID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const bool found = scope->Load(face);
    scope.Commit();
    if (found)
      FEdTarget->setText(face.GetDescription());
  }
  // "#0.##" drops trailing zeros, so 25 shows as 25 and 10.5 as 10.5; the threshold distance below
  // allows up to four decimals.
  FEdDistance->setText(FormatFloat(QStringLiteral("#0.##"), FDiscipline.GetDistance(), user));
  FEdCaliber->setText(FormatFloat(QStringLiteral("#0.##"), FDiscipline.GetCaliber(), user));
  const QString caliberUnit = FDiscipline.GetCaliberUnit();
  // The label stays "mm" when the stored unit is empty or mm in any letter case; any other unit
  // replaces it.
  if (!caliberUnit.isEmpty() && caliberUnit.compare(KMillimetres, Qt::CaseInsensitive) != 0)
    FLblCaliberUnit->setText(caliberUnit);
  // A NULL threshold shows as an empty edit, which ReadThreshold turns back into NULL on OK.
  FEdInnerTenThresholdDistance->setText(
      FDiscipline.IsInnerTenThresholdDistanceNull()
          ? QString()
          : FormatFloat(QStringLiteral("#0.####"), FDiscipline.GetInnerTenThresholdDistance(), user));
  FEdInnerTenThresholdPoints->setText(
      FDiscipline.IsInnerTenThresholdPointsNull()
          ? QString()
          : FormatFloat(QStringLiteral("#0.##"), FDiscipline.GetInnerTenThresholdPoints(), user));
  FEdMinScore->setText(IntToStr(FDiscipline.GetMinScore()));
  FEdMaxScore->setText(IntToStr(FDiscipline.GetMaxScore()));
}

void TfrmDiscipline::btnTargetClick()
{
  TTargetBO target;
  if (!ChooseTarget(target))
    return;
  // The choice goes into the object at once, not on OK; a cancelled chooser leaves the target as
  // it was.
  FDiscipline.SetTargetID(target.GetTargetID());
  FEdTarget->setText(target.GetDescription());
}

void TfrmDiscipline::btnClearTargetClick()
{
  // Clears the target in the object at once; OK does not read the target edit again.
  FDiscipline.ClearTargetID();
  FEdTarget->clear();
}

void TfrmDiscipline::btnOkClick()
{
  // A group is chosen by its code and shown by its name: without them the
  // competitions cannot use it.
  const struct
  {
    QLineEdit *Edit;
    const char *Key;
    const char *Dutch;
  } required[] = {
      {FEdDisciplineCode, "CodeIsRequired", "Vul de code van de discipline groep in."},
      {FEdDescription, "DescriptionIsRequired", "Vul de omschrijving van de discipline groep in."}};
  // Fields are checked in order, so a missing code is reported before a missing description;
  // spaces alone count as empty, yet the stored text keeps its surrounding spaces.
  for (const auto &field : required)
    if (field.Edit->text().trimmed().isEmpty())
    {
      ShowWarningMessage(KTexts.GetText(QLatin1String(field.Key), QString::fromUtf8(field.Dutch)));
      // Focus goes to the first empty field and the dialog stays open.
      field.Edit->setFocus();
      return;
    }
  const TFormatSettings user = UserFormatSettings();
  FDiscipline.SetDisciplineCode(FEdDisciplineCode->text());
  FDiscipline.SetDescription(FEdDescription->text());
  // Text that is not a number stores 0 for distance and caliber.
  FDiscipline.SetDistance(StrToFloatDef(FEdDistance->text(), 0.0, user));
  FDiscipline.SetCaliber(StrToFloatDef(FEdCaliber->text(), 0.0, user));
  // A row without a unit gets mm, matching what the dialog shows; an existing unit is kept, as the
  // dialog has no way to change it.
  if (FDiscipline.GetCaliberUnit().isEmpty())
    FDiscipline.SetCaliberUnit(KMillimetres);
  ReadThreshold(FEdInnerTenThresholdDistance, FDiscipline, &TDisciplineBO::ClearInnerTenThresholdDistance,
                &TDisciplineWrapper::SetInnerTenThresholdDistance);
  ReadThreshold(FEdInnerTenThresholdPoints, FDiscipline, &TDisciplineBO::ClearInnerTenThresholdPoints,
                &TDisciplineWrapper::SetInnerTenThresholdPoints);
  // The current value is the fallback, so an empty or invalid edit keeps the stored score: with 0
  // stored and the edit emptied, 0 stays.
  FDiscipline.SetMinScore(StrToIntDef(FEdMinScore->text(), FDiscipline.GetMinScore()));
  FDiscipline.SetMaxScore(StrToIntDef(FEdMaxScore->text(), FDiscipline.GetMaxScore()));
  // The row keeps its own time stamps: a changed group says when.
  if (FDiscipline.IsModified())
    FDiscipline.SetModified(Now());
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // Store and Commit come before accept, so the dialog closes only after the commit.
  scope->Store(FDiscipline);
  scope.Commit();
  accept();
}
