/*
 * Builds the dialog that names a competition's discipline types, with one edit per kind. The
 * constructor first adds any of the six kinds 1 to 6 that types lacks, described with the matching
 * text from texts, so that every edit has a row to show and later write. btnOkClick copies each
 * edit back into the row of its kind and accepts. The four advanced kinds sit on a panel shown
 * only for an open match, but their rows are added and their edits written back whatever the kind,
 * with the loaded text when unchanged.
 */
#include "setup/ui/competition_discipline_types_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "model/competition_discipline_types.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionDisciplineTypes"));
} // namespace

TfrmCompetitionDisciplineTypes::TfrmCompetitionDisciplineTypes(TCompetitionDisciplineTypes &types,
                                                               TCompetitionType kind,
                                                               const TCompetitionEditorTexts &texts,
                                                               QWidget *parent)
    : QDialog(parent), FTypes(types)
{
  setObjectName(QStringLiteral("frmCompetitionDisciplineTypes"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Discipline vorm instellingen")));

  // One entry per kind: the kind number, the edit and label object names, the label's Dutch
  // default, the text used when the kind is missing, and whether it goes on the advanced panel.
  // Description refers into texts, which is used only inside this constructor.
  const struct
  {
    int Kind;
    const char *Edit;
    const char *Label;
    const char *Default;
    const QString &Description;
    bool Advanced;
  } rows[] = {
      {1, "edPersonalDescription", "lblPersonalDescription", "Omschrijving persoonlijk",
       texts.DescriptionIndividual, false},
      {2, "edTeamDescription", "lblTeamDescription", "Omschrijving team", texts.DescriptionTeam, false},
      {4, "edChampionshipDescription", "lblChampionshipDescription", "Omschrijving kampioenschap",
       texts.DescriptionChampionship, true},
      {3, "edUnlimitedSerieDescription", "lblUnlimitedSerieDescription", "Omschrijving vaste baan",
       texts.DescriptionUS, true},
      {5, "edIntervalDescription", "lblIntervalDescription", "Omschrijving interval",
       texts.DescriptionInterval, true},
      {6, "edDivisorDescription", "lblDivisorDescription", "Omschrijving teiler", texts.DescriptionDivisor,
       true},
  };

  FPnlAdvanced = new QWidget(this);
  FPnlAdvanced->setObjectName(QStringLiteral("pnlAdvancedOptions"));
  auto *basic = new QFormLayout;
  auto *advanced = new QFormLayout(FPnlAdvanced);
  advanced->setContentsMargins(0, 0, 0, 0);
  std::vector<QLabel *> labels;
  for (const auto &row : rows)
  {
    // Missing kinds are added before their edit is filled, so the lookup that fills the edit below
    // always finds a row.
    if (!FTypes.FindByDisciplineTypeID(row.Kind))
    {
      TCompetitionDisciplineTypeBO *type = FTypes.Add();
      type->SetCompetitionID(FTypes.GetCompetitionID());
      type->SetDisciplineTypeID(row.Kind);
      type->SetDescription(row.Description);
    }
    // Advanced rows are parented to the panel so that hiding it hides them too.
    QWidget *parentWidget = row.Advanced ? FPnlAdvanced : static_cast<QWidget *>(this);
    auto *label = new QLabel(parentWidget);
    label->setObjectName(QLatin1String(row.Label));
    ReadCaption(KTexts, label, QString::fromUtf8(row.Default));
    auto *edit = new QLineEdit(parentWidget);
    edit->setObjectName(QLatin1String(row.Edit));
    edit->setMaxLength(50);
    edit->setMinimumWidth(260);
    edit->setText(FTypes.FindByDisciplineTypeID(row.Kind)->GetDescription());
    label->setBuddy(edit);
    labels.push_back(label);
    (row.Advanced ? advanced : basic)->addRow(label, edit);
    // Pairs kind and edit for btnOkClick, in the order of rows.
    FEdits.push_back({row.Kind, edit});
  }

  // The edits of both parts line up.
  int labelWidth = 0;
  // The widest size hint over both layouts becomes every label's minimum width, e.g. hints of 150
  // and 190 give all labels 190.
  for (const QLabel *label : labels)
    labelWidth = std::max(labelWidth, label->sizeHint().width());
  for (QLabel *label : labels)
    label->setMinimumWidth(labelWidth);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(basic);
  layout->addWidget(FPnlAdvanced);
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));
  // Without the open-match kinds the dialog loses their height.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FPnlAdvanced->setVisible(kind == ctOpenMatch);
  // Lays out at once, so the fixed size follows the panel's visibility set just above.
  layout->activate();

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

// Writes each edit into the row of its kind, empty text included; a kind no longer found is
// skipped.
void TfrmCompetitionDisciplineTypes::btnOkClick()
{
  for (const TKindEdit &entry : FEdits)
    if (TCompetitionDisciplineTypeBO *type = FTypes.FindByDisciplineTypeID(entry.Kind))
      type->SetDescription(entry.Edit->text());
  accept();
}

// Runs the dialog modally over the active window; rows added by the constructor stay even when
// this returns false.
bool TfrmCompetitionDisciplineTypes::Execute(TCompetitionDisciplineTypes &types, TCompetitionType kind,
                                             const TCompetitionEditorTexts &texts)
{
  TfrmCompetitionDisciplineTypes form(types, kind, texts, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
