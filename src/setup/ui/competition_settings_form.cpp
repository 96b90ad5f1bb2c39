/*
 * Edits a competition's general settings: kind, title, organisation, date range and default
 * licence type, with buttons that open further settings dialogs through the
 * CompetitionSettingsDialogs hooks. All edits go through a TCompetitionEditor owned by the dialog.
 * PrepareEdit starts the editor and fills the controls; btnOkClick checks the title, adds default
 * disciplines, copies the controls back with ReadControls and stores through the editor. The
 * chosen kind decides which buttons are shown and enabled, and eventFilter and the two date
 * handlers share FSpan to keep the dates in order.
 */
#include "setup/ui/competition_settings_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "app/ui/nullable_date_edit.h"
#include "app/ui/wait_cursor.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "setup/competition_copy.h"
#include "setup/ui/competition_copy_options_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionSettings"));

// One combo entry: a competition kind with the language key and Dutch default of its name.
struct TKindText
{
  TCompetitionType Kind;
  const char *Key;
  const char *Default;
};

// The kinds in the order the combo offers them.
constexpr TKindText KKinds[] = {
    {ctSimpleMatch, "general.Competition.SimpleMatch", "Eenvoudige Wedstrijd"},
    {ctTeamMatch, "general.Competition.GEBMatch", "GEB Wedstrijd"},
    {ctOpenMatch, "general.Competition.OpenMatch", "Open Wedstrijd"},
    {ctPeriodCompetition, "general.Competition.Period", "Periode Competitie"},
    {ctInternationalMatch, "general.Competition.International", "Internationale Wedstrijd"},
    {ctLeagueMatch, "general.Competition.Liga", "LIGA Wedstrijd"},
};

// Signed whole days from one date to the other: a to-date three days after the from-date gives 3,
// the other way round gives -3.
int WholeDays(const QDate &from, const QDate &to)
{
  return static_cast<int>(from.daysTo(to));
}
} // namespace

// A function-local static, so the form and the connect functions share one set of hooks, created
// on first use and empty until connected.
TCompetitionSettingsDialogs &CompetitionSettingsDialogs()
{
  static TCompetitionSettingsDialogs dialogs;
  return dialogs;
}

// Looks the kind up in KKinds and translates its key; a kind missing from the table gives an empty
// string.
QString TfrmCompetitionSettings::KindText(TCompetitionType kind)
{
  for (const TKindText &entry : KKinds)
    if (entry.Kind == kind)
      return LanguageManager().GetText(QLatin1String(entry.Key), QString::fromUtf8(entry.Default));
  return QString();
}

// The editor is built on the competition, the mode and the database connection; it and the licence
// list live as long as the dialog.
TfrmCompetitionSettings::TfrmCompetitionSettings(TCompetitionBO &competition, TCompetitionEditMode mode,
                                                 QWidget *parent)
    : QDialog(parent), FCompetition(competition),
      FEditor(std::make_unique<TCompetitionEditor>(competition, mode, VnDatabase().GetConnection())),
      FLicenseTypes(std::make_unique<TLicenseTypesBO>())
{
  setObjectName(QStringLiteral("frmCompetitionSettings"));
  setProperty("HelpKeyword", QStringLiteral("competitionsettings"));

  // Labels get only an object name here; ReadTexts fills in every caption later.
  const auto label = [this](const char *name)
  {
    auto *result = new QLabel(this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  FLblCompetitionType = label("lblCompetitionType");
  FLblTitle = label("lblCompetitionTitle");
  FLblOrganisation = label("lblCompetitionOrganisation");
  FLblFromDate = label("lblFromDate");
  FLblToDate = label("lblToDate");
  FLblLicenseType = label("lblDefaultLicenseType");

  FCbCompetitionType = new QComboBox(this);
  FCbCompetitionType->setObjectName(QStringLiteral("cbCompetitionType"));
  FEdTitle = new QLineEdit(this);
  FEdTitle->setObjectName(QStringLiteral("edCompetitionTitle"));
  FEdTitle->setMaxLength(60);
  FEdOrganisation = new QLineEdit(this);
  FEdOrganisation->setObjectName(QStringLiteral("edCompetitionOrganisation"));
  FEdOrganisation->setMaxLength(60);
  FDeFromDate = new TVnNullableDateEdit(this);
  FDeFromDate->setObjectName(QStringLiteral("deFromDate"));
  FDeToDate = new TVnNullableDateEdit(this);
  FDeToDate->setObjectName(QStringLiteral("deToDate"));
  FCbLicenseType = new QComboBox(this);
  FCbLicenseType->setObjectName(QStringLiteral("cbDefaultLicenseType"));
  FCbLicenseType->setMaxVisibleItems(12);
  FLblCompetitionType->setBuddy(FCbCompetitionType);
  FLblTitle->setBuddy(FEdTitle);
  FLblOrganisation->setBuddy(FEdOrganisation);
  FLblFromDate->setBuddy(FDeFromDate);
  FLblToDate->setBuddy(FDeToDate);
  FLblLicenseType->setBuddy(FCbLicenseType);

  FBtnDisciplineTypes = AddButton("btnCompetitionDisciplineTypes");
  FBtnClasses = AddButton("btnClasses");
  FBtnInputSettings = AddButton("btnInputSettings");
  FBtnOpenMatchSettings = AddButton("btnOpenMatchSettings");
  FBtnPeriodSettings = AddButton("btnPeriodSettings");
  FBtnOutputSettings = AddButton("btnOutputSettings");
  FBtnScoreFormSettings = AddButton("btnScoreFormSettings");
  FBtnStartCardSettings = AddButton("btnStartCardSettings");
  FBtnBackNumberSettings = AddButton("btnBackNumberSettings");
  FBtnOk = AddButton("btnOk");
  FBtnCancel = AddButton("btnCancel");
  FBtnOk->setDefault(true);

  // Four columns: labels in 0 and 2, fields in 1 and 3. Type, title and organisation span columns
  // 1 to 3, and the two dates share row 3.
  auto *fields = new QGridLayout;
  fields->addWidget(FLblCompetitionType, 0, 0);
  fields->addWidget(FCbCompetitionType, 0, 1, 1, 3);
  fields->addWidget(FLblTitle, 1, 0);
  fields->addWidget(FEdTitle, 1, 1, 1, 3);
  fields->addWidget(FLblOrganisation, 2, 0);
  fields->addWidget(FEdOrganisation, 2, 1, 1, 3);
  fields->addWidget(FLblFromDate, 3, 0);
  fields->addWidget(FDeFromDate, 3, 1);
  fields->addWidget(FLblToDate, 3, 2);
  fields->addWidget(FDeToDate, 3, 3);
  fields->addWidget(FLblLicenseType, 4, 0);
  fields->addWidget(FCbLicenseType, 4, 1);
  // Only visible licence types are offered, and the built-in ones start
  // hidden: an empty list tells where to change that.
  FLblNoLicenseTypes = new QLabel(this);
  FLblNoLicenseTypes->setObjectName(QStringLiteral("lblNoLicenseTypes"));
  FLblNoLicenseTypes->setWordWrap(true);
  FLblNoLicenseTypes->setStyleSheet(QStringLiteral("color: #b00000;"));
  fields->addWidget(FLblNoLicenseTypes, 5, 1, 1, 3);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);
  fields->setRowStretch(6, 1);
  FEdTitle->setMinimumWidth(320);

  // The period button takes the open-match button's place: the two are
  // never visible together.
  auto *settings = new QVBoxLayout;
  for (QPushButton *button : {FBtnDisciplineTypes, FBtnClasses, FBtnInputSettings, FBtnOpenMatchSettings,
                              FBtnPeriodSettings, FBtnOutputSettings, FBtnScoreFormSettings})
    settings->addWidget(button);
  settings->addWidget(FBtnStartCardSettings);
  settings->addWidget(FBtnBackNumberSettings);
  settings->addStretch();

  auto *top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addSpacing(12);
  top->addLayout(settings);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnOk);
  buttons->addWidget(FBtnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  // Items start with empty text and the kind as data; ReadTexts names them from that data, so it
  // must follow this loop.
  for (const TKindText &entry : KKinds)
    FCbCompetitionType->addItem(QString(), static_cast<int>(entry.Kind));
  ReadTexts();
  // The licence combo is filled before ShowValues picks an entry in it.
  FillLicenseTypes();

  // Every kind change re-applies which buttons are shown and enabled.
  connect(FCbCompetitionType, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmCompetitionSettings::btnOkClick);
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FBtnClasses, &QPushButton::clicked, this, &TfrmCompetitionSettings::btnClassesClick);
  connect(FBtnDisciplineTypes, &QPushButton::clicked, this,
          [this]
          {
            // Each hook is checked first: an unconnected hook leaves its button without effect.
            if (CompetitionSettingsDialogs().DisciplineTypes)
              CompetitionSettingsDialogs().DisciplineTypes(*FEditor, SelectedKind());
          });
  connect(FBtnInputSettings, &QPushButton::clicked, this,
          [this]
          {
            if (CompetitionSettingsDialogs().InputSettings)
              CompetitionSettingsDialogs().InputSettings(*FEditor, SelectedKind());
          });
  connect(FBtnOutputSettings, &QPushButton::clicked, this,
          [this]
          {
            // The title as currently typed goes to the editor before the output dialog opens,
            // since the competition only gets the title in ReadControls on OK.
            FEditor->SyncTitleTexts(FEdTitle->text());
            if (CompetitionSettingsDialogs().OutputSettings)
              CompetitionSettingsDialogs().OutputSettings(*FEditor, SelectedKind());
          });
  connect(FBtnScoreFormSettings, &QPushButton::clicked, this,
          [this]
          {
            // Same title sync as for the output settings.
            FEditor->SyncTitleTexts(FEdTitle->text());
            if (CompetitionSettingsDialogs().ScoreFormSettings)
              CompetitionSettingsDialogs().ScoreFormSettings(*FEditor, SelectedKind());
          });
  connect(FBtnOpenMatchSettings, &QPushButton::clicked, this,
          [this]
          {
            if (CompetitionSettingsDialogs().OpenMatchSettings)
              CompetitionSettingsDialogs().OpenMatchSettings(*FEditor);
          });
  connect(FBtnPeriodSettings, &QPushButton::clicked, this,
          [this]
          {
            if (CompetitionSettingsDialogs().PeriodSettings)
              CompetitionSettingsDialogs().PeriodSettings(*FEditor);
          });
  connect(FBtnStartCardSettings, &QPushButton::clicked, this,
          [this]
          {
            if (CompetitionSettingsDialogs().StartCardSettings)
              CompetitionSettingsDialogs().StartCardSettings(*FEditor);
          });
  connect(FBtnBackNumberSettings, &QPushButton::clicked, this,
          [this]
          {
            if (CompetitionSettingsDialogs().BackNumberSettings)
              CompetitionSettingsDialogs().BackNumberSettings(*FEditor);
          });

  // The dates keep their order: a from-date after the to-date moves the
  // to-date along (keeping the span), a to-date before the from-date pulls
  // the from-date back.
  FDeFromDate->installEventFilter(this);
  // Both a calendar pick and finished typing run the same check; the span it uses is recorded by
  // eventFilter when the from-date gains focus.
  connect(FDeFromDate, &TVnNullableDateEdit::CalendarDateChosen, this, [this] { FromDateChosen(); });
  connect(FDeFromDate, &TVnNullableDateEdit::editingFinished, this, [this] { FromDateChosen(); });
  connect(FDeToDate, &TVnNullableDateEdit::CalendarDateChosen, this, [this] { ToDateChosen(); });
  connect(FDeToDate, &TVnNullableDateEdit::editingFinished, this, [this] { ToDateChosen(); });

  // Runs with the stored competition's ID; an ID of 0 or less never triggers a reload.
  FEditor->OnCompetitionStored = [](int competitionID)
  {
    // Only the open competition lives in the holder and the cache; both
    // follow it when it was the one edited (also from the competition list).
    if (competitionID > 0 && competitionID == CompetitionManagement().GetCompetitionID())
    {
      CompetitionManagement().LoadCompetition(competitionID);
      VnCompetitionCache().Refresh();
    }
  };

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Called once now so the buttons match the first kind before ShowValues sets the real one.
  UpdateButtons();
}

TfrmCompetitionSettings::~TfrmCompetitionSettings() = default;

QPushButton *TfrmCompetitionSettings::AddButton(const char *name)
{
  auto *button = new QPushButton(this);
  button->setObjectName(QLatin1String(name));
  // Off for every button so Enter presses only OK, the one default button.
  button->setAutoDefault(false);
  return button;
}

void TfrmCompetitionSettings::ReadTexts()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Competitie instellingen")));
  // Captions are set by widget type: a label gets setText as a label, a push button as a button,
  // and any other widget is skipped.
  const struct
  {
    QWidget *Widget;
    const char *Key;
    QString Default;
  } captions[] = {
      {FLblCompetitionType, "lblCompetitionType.Caption", QStringLiteral("Competitie soort")},
      {FLblTitle, "lblCompetitionTitle.Caption", QStringLiteral("Titel")},
      {FLblOrganisation, "lblCompetitionOrganisation.Caption", QStringLiteral("Organisatie")},
      {FLblFromDate, "lblFromDate.Caption", QStringLiteral("Vanaf datum")},
      {FLblToDate, "lblToDate.Caption", QStringLiteral("tot en met")},
      {FLblLicenseType, "lblDefaultLicenseType.Caption", QStringLiteral("Standaard licentie soort")},
      {FBtnPeriodSettings, "btnPeriodSettings.Caption", QStringLiteral("Periode")},
      {FBtnDisciplineTypes, "btnCompetitionDisciplineTypes.Caption", QStringLiteral("Discipline vormen")},
      {FBtnClasses, "btnClasses.Caption", QStringLiteral("Klassen")},
      {FBtnInputSettings, "btnInputSettings.Caption", QStringLiteral("Invoer")},
      {FBtnOutputSettings, "btnOutputSettings.Caption", QStringLiteral("Uitvoer")},
      {FBtnScoreFormSettings, "btnScoreFormSettings.Caption", QStringLiteral(">general.Result")},
      {FBtnOpenMatchSettings, "btnOpenMatchSettings.Caption", KindText(ctOpenMatch)},
      {FBtnStartCardSettings, "btnStartCardSettings.Caption", QStringLiteral("Startkaart")},
      {FBtnBackNumberSettings, "btnBackNumberSettings.Caption", QStringLiteral("Rugnummers")},
      {FBtnOk, "btnOk.Caption", QStringLiteral(">general.Ok")},
      {FBtnCancel, "btnCancel.Caption", QStringLiteral(">general.Cancel")},
  };
  for (const auto &caption : captions)
  {
    const QString text = KTexts.GetText(QLatin1String(caption.Key), caption.Default);
    if (auto *lbl = qobject_cast<QLabel *>(caption.Widget))
      lbl->setText(text);
    else if (auto *button = qobject_cast<QPushButton *>(caption.Widget))
      button->setText(text);
  }
  // Combo texts come from each item's kind data, so they follow the language the same way as
  // KindText.
  for (int i = 0; i < FCbCompetitionType->count(); ++i)
    FCbCompetitionType->setItemText(
        i, KindText(static_cast<TCompetitionType>(FCbCompetitionType->itemData(i).toInt())));
}

void TfrmCompetitionSettings::FillLicenseTypes()
{
  {
    // The cache's licence types are copied under its lock; the combo is then filled from this copy
    // after the lock is released.
    TVnCacheLocker<TVnCache> lock(VnCache());
    FLicenseTypes->Assign(VnCache().GetLicenseTypes());
  }
  FCbLicenseType->clear();
  for (int i = 0; i < FLicenseTypes->GetCount(); ++i)
  {
    const TLicenseTypeBO *type = FLicenseTypes->GetItem(i);
    // Hidden types are left out, so a stored default that is hidden matches no entry in
    // ShowValues.
    if (type->GetIsVisible())
    {
      // Codes are padded with blanks in the table.
      FCbLicenseType->addItem(type->GetLicenseType().trimmed(), type->GetLicenseType());
    }
  }
  FLblNoLicenseTypes->setText(KTexts.GetText(
      QStringLiteral("NoVisibleLicenseTypes"),
      QStringLiteral("Er zijn geen zichtbare licentie soorten. Maak een licentie soort zichtbaar "
                     "onder Stamgegevens, Licentie soorten.")));
  // The hint shows only when no type made it into the combo.
  FLblNoLicenseTypes->setVisible(FCbLicenseType->count() == 0);
}

TCompetitionType TfrmCompetitionSettings::SelectedKind() const
{
  const QVariant data = FCbCompetitionType->currentData();
  // With no current item the data is invalid and the kind falls back to simple match.
  return data.isValid() ? static_cast<TCompetitionType>(data.toInt()) : ctSimpleMatch;
}

// Period competitions disable input settings and swap the open-match button for the period button.
// Other kinds keep the open-match button visible but enable it only for an open match, so a team
// match shows it greyed out and hides the period button.
void TfrmCompetitionSettings::UpdateButtons()
{
  const TCompetitionType kind = SelectedKind();
  const bool period = kind == ctPeriodCompetition;
  FBtnInputSettings->setEnabled(!period);
  FBtnOpenMatchSettings->setVisible(!period);
  FBtnOpenMatchSettings->setEnabled(kind == ctOpenMatch);
  FBtnPeriodSettings->setVisible(period);
  FBtnPeriodSettings->setEnabled(period);
}

void TfrmCompetitionSettings::PrepareEdit()
{
  // The editor starts before ShowValues, which reads the licence type back from it.
  FEditor->Start(Now());
  ShowValues();
}

bool TfrmCompetitionSettings::EditCompetition()
{
  PrepareEdit();
  return exec() == QDialog::Accepted;
}

bool TfrmCompetitionSettings::Execute(TCompetitionBO &competition, TCompetitionEditMode mode)
{
  // Modal over the active window; true only when btnOkClick accepted.
  TfrmCompetitionSettings form(competition, mode, QApplication::activeWindow());
  return form.EditCompetition();
}

void TfrmCompetitionSettings::ShowValues()
{
  FEdTitle->setText(FCompetition.GetTitle());
  FEdOrganisation->setText(FCompetition.GetOrganisation());
  if (FCompetition.IsBeginDateNull())
    FDeFromDate->Clear();
  else
    FDeFromDate->SetDateValue(DateOf(FCompetition.GetBeginDate()));
  if (FCompetition.IsEndDateNull())
    FDeToDate->Clear();
  else
    FDeToDate->SetDateValue(DateOf(FCompetition.GetEndDate()));

  const int kindIndex = FCbCompetitionType->findData(static_cast<int>(FCompetition.GetCompetitionType()));
  // A kind the combo lacks falls back to its first entry, simple match.
  FCbCompetitionType->setCurrentIndex(kindIndex >= 0 ? kindIndex : 0);

  // The default is the first licence, or none (-1) when the combo is empty. A match compares codes
  // with trailing blanks cut and case ignored, so a stored 'ab' selects an item whose code is 'AB
  // '.
  int licenseIndex = FCbLicenseType->count() > 0 ? 0 : -1;
  const QString license = FEditor->GetLicenseType();
  const auto trimRight = [](const QString &text)
  {
    // Cuts trailing whitespace only; leading blanks stay part of the code.
    int end = static_cast<int>(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
      --end;
    return text.left(end);
  };
  for (int i = 0; i < FCbLicenseType->count(); ++i)
    if (trimRight(FCbLicenseType->itemData(i).toString()).compare(trimRight(license), Qt::CaseInsensitive) ==
        0)
    {
      licenseIndex = i;
      break;
    }
  FCbLicenseType->setCurrentIndex(licenseIndex);
  UpdateButtons();
}

void TfrmCompetitionSettings::ReadControls()
{
  // The title goes to the editor's title texts as well as to the competition.
  FEditor->SyncTitleTexts(FEdTitle->text());
  FCompetition.SetTitle(FEdTitle->text());
  FCompetition.SetOrganisation(FEdOrganisation->text());
  // An empty date edit clears the date rather than storing a value.
  if (FDeFromDate->IsNull())
    FCompetition.ClearBeginDate();
  else
    FCompetition.SetBeginDate(FDeFromDate->DateValue());
  if (FDeToDate->IsNull())
    FCompetition.ClearEndDate();
  else
    FCompetition.SetEndDate(FDeToDate->DateValue());
  FCompetition.SetCompetitionType(SelectedKind());
  // With no licence selected the editor gets an empty code; a selected one passes its untrimmed
  // code.
  FEditor->SetLicenseType(FCbLicenseType->currentIndex() >= 0 ? FCbLicenseType->currentData().toString()
                                                              : QString());
}

void TfrmCompetitionSettings::btnOkClick()
{
  // A competition without a title would be a blank row in every list and
  // on every print: it is not stored.
  if (FEdTitle->text().trimmed().isEmpty())
  {
    FEdTitle->setFocus();
    throw Exception(KTexts.GetText(QStringLiteral("TitleRequired"), QStringLiteral("Titel is verplicht.")));
  }
  // Default disciplines for the chosen kind are added before the controls are read and stored.
  FEditor->AddDefaultDisciplines(SelectedKind(), LanguageManager().GetLanguageCode());
  ReadControls();
  // An error before the commit leaves here before the dialog closes: it
  // stays open with every edit, and OK stores them all again. After the
  // commit the competition exists: the dialog closes confirmed and the
  // error is shown all the same, so a second OK cannot store it twice.
  bool stored = false;
  try
  {
    stored = FEditor->Store();
  }
  catch (...)
  {
    if (FEditor->IsCommitted())
      accept();
    throw;
  }
  // A cancelled copy stored nothing: the dialog stays open with the input,
  // and OK asks again.
  if (!stored)
    return;
  accept();
}

// The parent is the active modal widget, normally this dialog while it is open, or else the active
// window. Cancelling the options copies nothing and returns false. Otherwise the copy runs under a
// wait cursor and true is returned, while any error from the copy propagates.
bool TfrmCompetitionSettings::CopyCompetition(TFwCustomSQLTransaction &transaction,
                                              TCompetitionEditor &editor)
{
  TCompetitionCopyOptions options;
  QWidget *parent = QApplication::activeModalWidget();
  if (!TfrmCompetitionCopyOptions::Execute(options, parent ? parent : QApplication::activeWindow()))
    return false;
  {
    // Copying a large competition takes a while: show that it works.
    const TWaitCursorGuard wait;
    CopyCompetitionData(transaction, editor, options);
  }
  return true;
}

void TfrmCompetitionSettings::btnClassesClick()
{
  // Default disciplines are added first, so the disciplines editor opens on them for the chosen
  // kind; the licence code is passed untrimmed, or empty when none is selected.
  FEditor->AddDefaultDisciplines(SelectedKind(), LanguageManager().GetLanguageCode());
  if (CompetitionSettingsDialogs().Disciplines)
    CompetitionSettingsDialogs().Disciplines(
        *FEditor, SelectedKind(),
        FCbLicenseType->currentIndex() >= 0 ? FCbLicenseType->currentData().toString() : QString());
}

bool TfrmCompetitionSettings::eventFilter(QObject *watched, QEvent *event)
{
  // The span is recorded on focus-in only when both dates are set; otherwise FSpan keeps its last
  // value. The event is always passed on.
  if (watched == FDeFromDate && event->type() == QEvent::FocusIn && !FDeFromDate->IsNull() &&
      !FDeToDate->IsNull())
    FSpan = WholeDays(FDeFromDate->Date(), FDeToDate->Date());
  return QDialog::eventFilter(watched, event);
}

void TfrmCompetitionSettings::FromDateChosen()
{
  // Nothing to order while either date is empty. For example, with a span of 2 recorded on focus,
  // moving the from-date past the to-date sets the to-date two days after the new from-date.
  if (FDeFromDate->IsNull() || FDeToDate->IsNull())
    return;
  if (FDeFromDate->Date() > FDeToDate->Date())
    FDeToDate->SetDate(FDeFromDate->Date().addDays(FSpan));
}

void TfrmCompetitionSettings::ToDateChosen()
{
  if (FDeFromDate->IsNull() || FDeToDate->IsNull())
    return;
  // The from-date moves to the to-date itself, so the span is 0 at the next focus-in.
  if (FDeToDate->Date() < FDeFromDate->Date())
    FDeFromDate->SetDate(FDeToDate->Date());
}
