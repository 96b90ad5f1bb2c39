/*
 * A modal dialog that edits one category held by reference. The constructor lays out three areas:
 * the top grid, the open-match tenths panel and the bottom panel. It then connects the
 * personal-shots combo and finally calls LoadRow, which sets FLoading while it fills the controls
 * so that the change handler stays quiet. When the personal shots change, SerieSizeFor recomputes
 * the hidden series-size edit and FExcludeWorstShots. FExcludeWorstShots is shared by LoadRow,
 * PersonalShotsChanged and WriteRow. On OK, btnOkClick runs every check and calls WriteRow only if
 * all of them pass.
 */
#include "setup/ui/category_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "model/category_bo.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Category"));

// These are the counts offered in both shots combos, in display order. Each of them lies within
// the 3 to 150 range that btnOkClick checks.
constexpr int KShotCounts[] = {3,  4,  5,  10, 12, 13, 15,  20,  24,  25, 30,
                               40, 50, 60, 75, 80, 90, 100, 125, 130, 150};

// The lookup key is passed separately from the object name because the two can differ, as with
// lblPersonal, which reads lblIndividual.Caption.
QLabel *NewLabel(QWidget *parent, const char *name, const char *key, const QString &dutch)
{
  auto *label = new QLabel(KTexts.GetText(QLatin1String(key), dutch), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QLineEdit *NewEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

QCheckBox *NewCheck(QWidget *parent, const char *name)
{
  auto *check = new QCheckBox(parent);
  check->setObjectName(QLatin1String(name));
  return check;
}

// The series size that a personal shot count gives, and the worst shots it
// leaves out; current is the size before.
void SerieSizeFor(int shots, int current, int &size, int &exclude)
{
  // Both outputs are reset on every call, so choosing any count other than 13 clears the excluded
  // shots again.
  exclude = 0;
  size = 10;
  // Examples: 24 shots gives a size of 6, 15 gives 5, and 40 gives the default of 10.
  if (shots == 12 || shots == 24)
    size = 6;
  if (shots == 15 || shots == 25)
    size = 5;
  if (shots == 13)
    exclude = 3;
  // This check comes after the size-5 rule, so 25 shots with a current size of 30 gives 30, while
  // 25 shots with a current size of 10 stays at 5. Likewise, 60 shots with a current size of 25
  // keeps 25.
  const bool keeps =
      shots == 25 || shots == 30 || shots == 50 || shots == 60 || shots == 75 || shots == 90 || shots == 100;
  if (keeps && (current == 25 || current == 30))
    size = current;
  // The counts 150 and 125 are not in the keeps set, so they always give 30 and 25 whatever the
  // current size.
  if (shots == 150)
    size = 30;
  if (shots == 125)
    size = 25;
  // This comes last, so counts below 10 use the count itself as the size: 3 gives 3 and 5 gives 5.
  if (shots > 0 && shots < 10)
    size = shots;
}
} // namespace

bool TfrmCategory::Execute(TCategoryBO &category, TCompetitionType kind)
{
  // The form lives on the stack, with the active window (possibly null) as its parent.
  TfrmCategory form(category, kind, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmCategory::TfrmCategory(TCategoryBO &category, TCompetitionType kind, QWidget *parent)
    : QDialog(parent), FCategory(category)
{
  setObjectName(QStringLiteral("frmCategory"));
  setProperty("HelpKeyword", QStringLiteral("class-settings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Category")));

  FEdCode = NewEdit(this, "edCode", 10);
  FEdDescription = NewEdit(this, "edDescription", 30);
  FEdDescription->setMinimumWidth(220);
  FCbPersonalShots = new QComboBox(this);
  FCbPersonalShots->setObjectName(QStringLiteral("cbPersonalShots"));
  FCbTeamShots = new QComboBox(this);
  FCbTeamShots->setObjectName(QStringLiteral("cbTeamShots"));
  FCbPersonalTenth = NewCheck(this, "cbPersonalTenth");
  FCbTeamTenth = NewCheck(this, "cbTeamTenth");

  auto *top = new QGridLayout;
  top->addWidget(NewLabel(this, "lblCode", "lblCode.Caption", QStringLiteral(">general.Code")), 0, 0);
  // The code and the description edits span both value columns.
  top->addWidget(FEdCode, 0, 1, 1, 2);
  top->addWidget(
      NewLabel(this, "lblDescription", "lblDescription.Caption", QStringLiteral(">general.Description")), 1,
      0);
  top->addWidget(FEdDescription, 1, 1, 1, 2);
  // The column headings are in row 2, above the personal column (1) and the team column (2).
  top->addWidget(
      NewLabel(this, "lblPersonal", "lblIndividual.Caption", QStringLiteral(">general.Individual")), 2, 1);
  top->addWidget(NewLabel(this, "lblTeam", "lblTeam.Caption", QStringLiteral(">general.Team")), 2, 2);
  top->addWidget(NewLabel(this, "lblShots", "lblShots.Caption", QStringLiteral(">general.Shots")), 3, 0);
  top->addWidget(FCbPersonalShots, 3, 1);
  top->addWidget(FCbTeamShots, 3, 2);
  top->addWidget(NewLabel(this, "lblTenth", "lblTenth.Caption", QStringLiteral("Tienden")), 4, 0);
  top->addWidget(FCbPersonalTenth, 4, 1);
  top->addWidget(FCbTeamTenth, 4, 2);

  // The tenths that only an open match uses.
  FPnlAdvancedOptions = new QWidget(this);
  FPnlAdvancedOptions->setObjectName(QStringLiteral("pnlAdvancedOptions"));
  // These checkboxes are children of the panel, so hiding the panel hides them while they keep
  // their checked state.
  FCbUnlimitedSerieTenth = NewCheck(FPnlAdvancedOptions, "cbUnlimitedSerieTenth");
  FCbChampionshipTenth = NewCheck(FPnlAdvancedOptions, "cbChampionshipTenth");
  auto *advanced = new QGridLayout(FPnlAdvancedOptions);
  advanced->setContentsMargins(0, 0, 0, 0);
  advanced->addWidget(NewLabel(FPnlAdvancedOptions, "lblUnlimitedSerie", "lblUnlimitedSerie.Caption",
                               QStringLiteral(">general.US")),
                      0, 1);
  advanced->addWidget(NewLabel(FPnlAdvancedOptions, "lblChampionship", "lblChampionship.Caption",
                               QStringLiteral(">general.Championship")),
                      0, 2);
  advanced->addWidget(FCbUnlimitedSerieTenth, 1, 1);
  advanced->addWidget(FCbChampionshipTenth, 1, 2);
  advanced->setColumnMinimumWidth(0, 0);

  FPnlBottom = new QWidget(this);
  FPnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  FEdShootersInTeam = NewEdit(FPnlBottom, "edShootersInTeam", 2);
  FEdMaxShootersInTeam = NewEdit(FPnlBottom, "edMaxShootersInTeam", 2);
  FCbSex = new QComboBox(FPnlBottom);
  FCbSex->setObjectName(QStringLiteral("cbSex"));
  FEdMinimumAge = NewEdit(FPnlBottom, "edMinimumAge", 2);
  FEdMaximumAge = NewEdit(FPnlBottom, "edMaximumAge", 3);
  FCbAgeMeasureType = new QComboBox(FPnlBottom);
  FCbAgeMeasureType->setObjectName(QStringLiteral("cbAgeMeasureType"));
  // The series size follows the shots; it is kept, not shown.
  FEdSerieSize = NewEdit(FPnlBottom, "edSerieSize", 2);
  FEdSerieSize->hide();
  // Each number edit gets SetDigitsOnly and a width limit. StrToIntDef still supplies the fallback
  // when an edit is empty.
  for (QLineEdit *edit :
       {FEdShootersInTeam, FEdMaxShootersInTeam, FEdMinimumAge, FEdMaximumAge, FEdSerieSize})
  {
    SetDigitsOnly(edit);
    edit->setMaximumWidth(60);
  }
  // The item data M, F and B is what WriteRow stores. LoadRow selects the item by index (0, 1, 2),
  // so this order has to stay as it is.
  FCbSex->addItem(KTexts.GetText(QStringLiteral("cstMale"), QStringLiteral(">general.Man")),
                  QStringLiteral("M"));
  FCbSex->addItem(KTexts.GetText(QStringLiteral("cstWoman"), QStringLiteral(">general.Woman")),
                  QStringLiteral("F"));
  FCbSex->addItem(KTexts.GetText(QStringLiteral("cstBoth"), QStringLiteral(">general.Both")),
                  QStringLiteral("B"));
  // These items carry no data. Index 0 means measured on the year and index 1 the other way, which
  // matches both LoadRow and WriteRow.
  FCbAgeMeasureType->addItem(KTexts.GetText(QStringLiteral("amtYear"), QStringLiteral("Jaar")));
  FCbAgeMeasureType->addItem(KTexts.GetText(QStringLiteral("amtKNSA"), QStringLiteral("KNSA")));

  auto *bottom = new QGridLayout;
  bottom->setContentsMargins(0, 0, 0, 0);
  // Each caption key is built from the name plus ".Caption", so lblSex looks up lblSex.Caption.
  const struct
  {
    const char *Name;
    const char *Dutch;
    QWidget *Control;
  } rows[] = {
      {"lblShootersInTeam", "Team deelnemers", FEdShootersInTeam},
      {"lblMaxShootersInTeam", "Maximum team deelnemers", FEdMaxShootersInTeam},
      {"lblSex", ">general.Sex", FCbSex},
      {"lblMinimumAge", "Van leeftijd", FEdMinimumAge},
      {"lblMaximumAge", "t/m leeftijd", FEdMaximumAge},
      {"lblAgeMeasureType", "Leeftijd meetmoment", FCbAgeMeasureType},
  };
  int row = 0;
  for (const auto &entry : rows)
  {
    // The temporary std::string lives until the end of this full expression, so c_str stays valid
    // for the whole NewLabel call.
    QLabel *label = NewLabel(FPnlBottom, entry.Name, (std::string(entry.Name) + ".Caption").c_str(),
                             QString::fromUtf8(entry.Dutch));
    label->setBuddy(entry.Control);
    bottom->addWidget(label, row, 0);
    // AlignLeft keeps each narrow control at the left of the stretching column.
    bottom->addWidget(entry.Control, row, 1, Qt::AlignLeft);
    ++row;
  }
  QLabel *serieLabel =
      NewLabel(FPnlBottom, "lblSerieSize", "lblSerieSize.Caption", QStringLiteral("Serie grootte"));
  serieLabel->hide();
  bottom->setColumnStretch(1, 1);

  TOkCancelOptions okCancelOptions;
  okCancelOptions.Parent = FPnlBottom;
  // The OK and Cancel row is built inside the bottom panel, and btnOkClick is reached through the
  // callback given to it.
  QHBoxLayout *buttons = NewOkCancelRow(
                             *this, KTexts, [this] { btnOkClick(); }, okCancelOptions)
                             .Row;
  auto *bottomPanel = new QVBoxLayout(FPnlBottom);
  bottomPanel->setContentsMargins(0, 0, 0, 0);
  bottomPanel->addLayout(bottom);
  bottomPanel->addSpacing(8);
  bottomPanel->addLayout(buttons);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(FPnlAdvancedOptions);
  layout->addWidget(FPnlBottom);
  // A fixed size that follows what is shown: hiding the open-match options
  // shrinks the dialog by their height.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The columns of the tenths line up with those of the shots.
  top->setColumnMinimumWidth(0, 180);
  advanced->setColumnMinimumWidth(0, 180);
  bottom->setColumnMinimumWidth(0, 180);
  top->setColumnMinimumWidth(1, 110);
  top->setColumnMinimumWidth(2, 110);
  advanced->setColumnMinimumWidth(1, 110);
  advanced->setColumnMinimumWidth(2, 110);

  // In other kinds the panel is hidden, but its checkboxes are still loaded and written back.
  FPnlAdvancedOptions->setVisible(kind == ctOpenMatch);

  // This is connected before LoadRow. Filling the combo emits currentIndexChanged, and FLoading
  // makes PersonalShotsChanged return early so that the stored series size survives.
  connect(FCbPersonalShots, &QComboBox::currentIndexChanged, this, [this] { PersonalShotsChanged(); });

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // LoadRow comes last, because it needs every control and the connection to exist.
  LoadRow();
}

void TfrmCategory::FillShots(QComboBox *combo, int shots)
{
  // Clearing the combo and refilling it both emit index changes, which the FLoading guard absorbs.
  combo->clear();
  for (const int count : KShotCounts)
    combo->addItem(IntToStr(count), count);
  // A stored count that the list does not offer stays what it is.
  SelectValueKeepingOthers(combo, shots);
}

void TfrmCategory::LoadRow()
{
  // FLoading stays set until every control is filled, so no signal raised while loading recomputes
  // the series size.
  FLoading = true;
  FEdCode->setText(FCategory.GetCategoryCode());
  FEdDescription->setText(FCategory.GetDescription());
  FillShots(FCbPersonalShots, FCategory.GetPersonalShots());
  FillShots(FCbTeamShots, FCategory.GetTeamShots());
  FCbPersonalTenth->setChecked(FCategory.GetPersonalTenth());
  FCbTeamTenth->setChecked(FCategory.GetTeamTenth());
  FCbUnlimitedSerieTenth->setChecked(FCategory.GetUnlimitedSerieTenth());
  FCbChampionshipTenth->setChecked(FCategory.GetChampionshipTenth());
  FEdShootersInTeam->setText(IntToStr(FCategory.GetShootersInTeam()));
  FEdMaxShootersInTeam->setText(IntToStr(FCategory.GetMaxShootersInTeam()));
  // The sex is trimmed and upper-cased before comparing, so " f" selects index 1. An empty value
  // or any other value selects Both.
  const QString sex = FCategory.GetSex().trimmed().toUpper();
  FCbSex->setCurrentIndex(sex == QLatin1String("M") ? 0 : (sex == QLatin1String("F") ? 1 : 2));
  // A null age shows as an empty edit, and WriteRow clears the age again when the edit is left
  // empty.
  FEdMinimumAge->setText(FCategory.IsMinimumAgeNull() ? QString() : IntToStr(FCategory.GetMinimumAge()));
  FEdMaximumAge->setText(FCategory.IsMaximumAgeNull() ? QString() : IntToStr(FCategory.GetMaximumAge()));
  FCbAgeMeasureType->setCurrentIndex(FCategory.GetAgeMeasuredOnYear() ? 0 : 1);
  FEdSerieSize->setText(IntToStr(FCategory.GetSerieSize()));
  // The stored number of excluded shots is kept until the personal shots change.
  FExcludeWorstShots = FCategory.GetExcludeWorstShots();
  FLoading = false;
}

void TfrmCategory::PersonalShotsChanged()
{
  if (FLoading)
    return;
  int size = 10;
  int exclude = 0;
  // The current series size is passed so that sizes of 25 and 30 can survive. An empty or
  // non-numeric edit counts as 0.
  SerieSizeFor(FCbPersonalShots->currentData().toInt(), StrToIntDef(FEdSerieSize->text(), 0), size, exclude);
  FExcludeWorstShots = exclude;
  FEdSerieSize->setText(IntToStr(size));
}

void TfrmCategory::btnOkClick()
{
  bool valid = true;
  const auto warn = [&valid](const QString &text)
  {
    ShowWarningMessage(text);
    valid = false;
  };
  // If nothing is selected, currentData is invalid and toInt gives 0, which fails the range check.
  const int personal = FCbPersonalShots->currentData().toInt();
  const int team = FCbTeamShots->currentData().toInt();
  // A stored count outside the list that the combo kept as it was, such as 200, is reported here.
  if (personal < 3 || personal > 150 || team < 3 || team > 150)
    warn(KTexts.GetText(QStringLiteral("MessageShotsOutOfRange"),
                        QStringLiteral("Het aantal schoten moet tussen 3 en 150 liggen")));
  // Here an empty edit counts as 10, so an empty series size passes this check.
  const int serieSize = StrToIntDef(FEdSerieSize->text(), 10);
  if (serieSize < 3 || serieSize > 30)
    warn(KTexts.GetText(QStringLiteral("MessageSerieSizeOutOfRange"),
                        QStringLiteral("De serie grootte moet tussen 3 en 30 liggen")));
  if (FEdCode->text().isEmpty())
    warn(KTexts.GetText(QStringLiteral("MessageCodeIsObligatory"), QStringLiteral("Code is verplicht")));
  // Both edits count as 0 when empty, so 2 team shooters with an empty maximum gives 2 > 0 and
  // warns. Equal values pass.
  if (StrToIntDef(FEdShootersInTeam->text(), 0) > StrToIntDef(FEdMaxShootersInTeam->text(), 0))
    warn(KTexts.GetText(
        QStringLiteral("MessageShootersInTeamHigherAsMax"),
        QStringLiteral("Aantal team deelnemers kan niet hoger zijn als maximum team deelnemers")));
  // All four checks run before this point, so several warnings can appear one after another.
  if (!valid)
    return;
  WriteRow();
  accept();
}

void TfrmCategory::WriteRow()
{
  FCategory.SetCategoryCode(FEdCode->text());
  FCategory.SetDescription(FEdDescription->text());
  FCategory.SetPersonalShots(FCbPersonalShots->currentData().toInt());
  FCategory.SetTeamShots(FCbTeamShots->currentData().toInt());
  FCategory.SetPersonalTenth(FCbPersonalTenth->isChecked());
  FCategory.SetTeamTenth(FCbTeamTenth->isChecked());
  // Hidden outside an open match: the loaded values go back unchanged.
  FCategory.SetUnlimitedSerieTenth(FCbUnlimitedSerieTenth->isChecked());
  FCategory.SetChampionshipTenth(FCbChampionshipTenth->isChecked());
  FCategory.SetShootersInTeam(StrToIntDef(FEdShootersInTeam->text(), 0));
  FCategory.SetMaxShootersInTeam(StrToIntDef(FEdMaxShootersInTeam->text(), 0));
  // The value written is the item data, M, F or B, rather than the shown text.
  FCategory.SetSex(FCbSex->currentData().toString());
  // Only an edit that is blank after trimming clears the age. Any other text is parsed, with 0 as
  // the fallback.
  if (FEdMinimumAge->text().trimmed().isEmpty())
    FCategory.ClearMinimumAge();
  else
    FCategory.SetMinimumAge(StrToIntDef(FEdMinimumAge->text(), 0));
  if (FEdMaximumAge->text().trimmed().isEmpty())
    FCategory.ClearMaximumAge();
  else
    FCategory.SetMaximumAge(StrToIntDef(FEdMaximumAge->text(), 0));
  FCategory.SetAgeMeasuredOnYear(FCbAgeMeasureType->currentIndex() == 0);
  // An empty series size is stored as 10, which is the same default the check used.
  FCategory.SetSerieSize(StrToIntDef(FEdSerieSize->text(), 10));
  // This is the value from loading, or from the last change of the personal shots.
  FCategory.SetExcludeWorstShots(FExcludeWorstShots);
}
