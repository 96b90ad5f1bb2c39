/*
 * Edits one final in a modal dialog built over a private copy of the open competition's
 * disciplines. FillForm fills the discipline list, the class list of the chosen discipline and the
 * type list. While it does, FFilling is set so the change handlers neither refill the classes nor
 * apply a type's defaults. After that, a user's type change puts in that type's defaults, a
 * discipline change refills the classes, and a change in finalists may select another shot count.
 * btnOkClick copies the widgets into the final through StoreForm, collects every validation error
 * into one message, and stores the final in a transaction only when there are none.
 */
#include "finals/ui/final_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "finals/final_types.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/final_bo.h"
#include "scoring/competition_cache_copies.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Final"));

// Fills a list sorted by text (as the user reads it, without regard to
// case), with the empty entry first.
void FillSorted(QComboBox *combo, std::vector<std::pair<QString, int>> entries, const QString &none)
{
  // stable_sort keeps entries whose texts differ only in case in the order they came.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &a, const auto &b)
                   { return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0; });
  combo->clear();
  // The empty entry carries -1, so SelectedID gives -1 both for it and for no selection.
  combo->addItem(none, -1);
  for (const auto &[text, id] : entries)
    combo->addItem(text, id);
}

int SelectedID(const QComboBox *combo)
{
  // currentIndex is -1 when the list is empty or nothing is chosen.
  return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}
} // namespace

bool TfrmFinal::Execute(TFinalBO &final)
{
  TfrmFinal form(final);
  return form.exec() == QDialog::Accepted;
}

TfrmFinal::TfrmFinal(TFinalBO &final, QWidget *parent)
    : QDialog(parent), FFinal(final), FDisciplines(std::make_unique<TCompetitionDisciplinesBO>())
{
  setObjectName(QStringLiteral("frmFinal"));
  setProperty("HelpKeyword", QStringLiteral("finals"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Finale instellingen")));

  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  FEdDescription->setMaxLength(40);
  FEdDescription->setMinimumWidth(280);
  const auto list = [this](const char *name)
  {
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->setMaxVisibleItems(20);
    return combo;
  };
  FCbDiscipline = list("cbDiscipline");
  FCbClass = list("cbClass");
  FCbFinalType = list("cbFinalType");
  FEdParticipants = new QLineEdit(this);
  FEdParticipants->setObjectName(QStringLiteral("edParticipants"));
  // The edit takes at most two digits, so it can hold no count above 99.
  FEdParticipants->setMaxLength(2);
  FEdParticipants->setMaximumWidth(FEdParticipants->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                   12);
  SetDigitsOnly(FEdParticipants);
  FCbShots = list("cbShots");
  // These shot counts are fixed entries; FillForm and SelectShots append any other count that the
  // final or its type needs.
  for (const char *shots : {"5", "10", "20", "24", "45"})
    FCbShots->addItem(QLatin1String(shots));

  auto *fields = new QFormLayout;
  const struct
  {
    const char *Label;
    const char *Dutch;
    QWidget *Control;
  } rows[] = {{"lblDescription", ">general.Description", FEdDescription},
              {"lblDiscipline", ">general.Discipline", FCbDiscipline},
              {"lblClass", ">general.Class", FCbClass},
              {"lblFinalType", "Final type", FCbFinalType},
              {"lblParticipants", ">general.Participants", FEdParticipants},
              {"lblShots", ">general.Shots", FCbShots}};
  for (const auto &row : rows)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(row.Label) + QStringLiteral(".Caption"), QString::fromUtf8(row.Dutch)),
        this);
    label->setObjectName(QLatin1String(row.Label));
    // The buddy lets the label's mnemonic move focus to its control.
    label->setBuddy(row.Control);
    fields->addRow(label, row.Control);
  }
  FNone = KTexts.GetText(QStringLiteral("None"), QStringLiteral(">general.None"));
  FIncorrectNumberOfParticipants = KTexts.GetText(QStringLiteral("IncorrectNumberOfParticipants"),
                                                  QStringLiteral("Aantal deelnemers moet minimaal %s en "
                                                                 "maximaal %s zijn."));
  FClassIsRequired =
      KTexts.GetText(QStringLiteral("ClassIsRequired"), QStringLiteral("Klasse is verplicht."));
  // Each type entry keeps its type number as item data, which GetFinalType and the findData in
  // FillForm rely on.
  for (const TFinalTypeEntry &entry : FinalTypeList())
    FCbFinalType->addItem(KTexts.GetText(entry.Key, entry.DefaultText),
                          int(entry.Type));

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // A copy of the open competition's tree, so that a refresh of the cache
  // while the dialog is open changes nothing here.
  CopyCachedDisciplines(nullptr, *FDisciplines);

  // These signals also fire while FillForm sets the lists. The FFilling check keeps loading from
  // refilling the classes halfway through, or from putting a type's defaults over the final's
  // stored values.
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this,
          [this]
          {
            if (!FFilling)
              FillClasses();
          });
  connect(FCbFinalType, &QComboBox::currentIndexChanged, this,
          [this]
          {
            if (!FFilling)
              cbFinalTypeChange();
          });
  // This handler has no FFilling guard. Setting the participants in FillForm runs it, and it may
  // change the shot list before FillForm selects the final's own shot count.
  connect(FEdParticipants, &QLineEdit::textChanged, this, &TfrmFinal::edParticipantsChange);

  FillForm();
}

TfrmFinal::~TfrmFinal() = default;

void TfrmFinal::FillForm()
{
  FFilling = true;
  // The catch clears FFilling on any exception, so a failed fill does not leave the handlers
  // muted.
  try
  {
    FEdDescription->setText(FFinal.GetDescription());
    FillDisciplines();
    FillClasses();
    // The qualified call reads the type through TFinalWrapper's getter and bypasses any override
    // in TFinalBO.
    const int type = FFinal.TFinalWrapper::GetFinalType();
    const int typeIndex = FCbFinalType->findData(type);
    // A type number missing from the list falls back to the first type.
    FCbFinalType->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
  }
  catch (...)
  {
    FFilling = false;
    throw;
  }
  FFilling = false;

  // The finalists run the finalist rule of the type shown.
  FEdParticipants->setText(IntToStr(FFinal.GetParticipants()));
  const int type = GetFinalType();
  const QString shots = IntToStr(FFinal.GetShots());
  int index = FCbShots->findText(shots);
  // For example, an elimination final stored with 60 shots: 60 is not an entry, so it is appended
  // and selected, and the list is disabled.
  if (index < 0 && (type == ftElimination || type == ftElimination3P))
  {
    // A count of its own stays, and may not be changed here.
    FCbShots->addItem(shots);
    index = FCbShots->count() - 1;
    FCbShots->setEnabled(false);
  }
  else if (type == ftElimination2017 || type == ftEliminationMixedTeam)
    FCbShots->setEnabled(true);
  if (index >= 0)
    FCbShots->setCurrentIndex(index);
  // When nothing was found or appended, the first entry is taken so that some count is selected.
  if (FCbShots->currentIndex() < 0)
    FCbShots->setCurrentIndex(0);
}

void TfrmFinal::FillDisciplines()
{
  // The caller's FFilling is saved and restored. A call from FillForm keeps it set, and a call on
  // its own still mutes the discipline handler while the list is rebuilt.
  const bool filling = FFilling;
  FFilling = true;
  std::vector<std::pair<QString, int>> entries;
  for (int d = 0; d < FDisciplines->GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = FDisciplines->GetDiscipline(d);
    // Each entry reads as the description followed by the trimmed code in brackets.
    entries.emplace_back(discipline->GetDescription() + QStringLiteral("  (") +
                             discipline->GetDisciplineCode().trimmed() + QLatin1Char(')'),
                         discipline->GetCompetitionDisciplineID());
  }
  FillSorted(FCbDiscipline, std::move(entries), FNone);
  const int selected =
      FCbDiscipline->findData(FDisciplines->GetCompetitionDisciplineIDByClassID(FFinal.GetClassID()));
  // Not found (-1) and the empty entry (0) both end on index 0.
  FCbDiscipline->setCurrentIndex(selected > 0 ? selected : 0);
  FFilling = filling;
}

void TfrmFinal::FillClasses()
{
  std::vector<std::pair<QString, int>> entries;
  // When no discipline matches the chosen ID, the list keeps only the empty entry.
  if (const TCompetitionDiscipline *discipline =
          FDisciplines->FindByCompetitionDisciplineID(GetCompetitionDisciplineID()))
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      for (int k = 0; k < category->GetClassCount(); ++k)
      {
        const TCompetitionClass *cls = category->GetClass(k);
        QString text = category->GetDescription();
        // For example, category "Senior" with class "A" reads "Senior - A", and a class without a
        // description shows the category alone.
        if (!cls->GetDescription().isEmpty())
          text += QStringLiteral(" - ") + cls->GetDescription();
        entries.emplace_back(text, cls->GetClassID());
      }
    }
  FillSorted(FCbClass, std::move(entries), FNone);
  const int selected = FCbClass->findData(FFinal.GetClassID());
  // The final's class is selected when the current discipline holds it; otherwise the empty entry
  // is selected.
  FCbClass->setCurrentIndex(selected > 0 ? selected : 0);
}

int TfrmFinal::GetFinalType() const
{
  return FCbFinalType->currentIndex() < 0 ? 0 : FCbFinalType->currentData().toInt();
}

int TfrmFinal::GetClassID() const
{
  return SelectedID(FCbClass);
}

int TfrmFinal::GetCompetitionDisciplineID() const
{
  return SelectedID(FCbDiscipline);
}

int TfrmFinal::ParticipantsValue() const
{
  int value = 0;
  // Text that does not parse counts as 0 finalists, which btnOkClick then checks.
  return TryStrToInt(FEdParticipants->text(), value) ? value : 0;
}

void TfrmFinal::SelectShots(int shots)
{
  const QString text = IntToStr(shots);
  int index = FCbShots->findText(text);
  if (index < 0)
  {
    FCbShots->addItem(text);
    index = FCbShots->count() - 1;
  }
  FCbShots->setCurrentIndex(index);
}

void TfrmFinal::cbFinalTypeChange()
{
  const int type = GetFinalType();
  // A negative Participants in the defaults leaves the edit as it was typed.
  const TFinalTypeDefaults defaults = FinalTypeDefaults(type);
  if (defaults.Participants >= 0)
    FEdParticipants->setText(IntToStr(defaults.Participants));
  SelectShots(defaults.Shots);
  // Locking only disables the list; StoreForm still stores the chosen count.
  FCbShots->setEnabled(!defaults.ShotsLocked);
}

void TfrmFinal::edParticipantsChange()
{
  int shots = 0;
  // When ShotsForFinalists returns false, the shot list is left as it is.
  if (ShotsForFinalists(GetFinalType(), ParticipantsValue(), shots))
    SelectShots(shots);
}

void TfrmFinal::StoreForm()
{
  FFinal.SetDescription(FEdDescription->text());
  FFinal.SetClassID(GetClassID());
  FFinal.SetFinalType(GetFinalType());
  FFinal.SetParticipants(ParticipantsValue());
  int shots = 0;
  // Shot text that does not parse falls back to the type's default count.
  if (!TryStrToInt(FCbShots->currentText(), shots))
    shots = DefaultShotsOfType(GetFinalType());
  FFinal.SetShots(shots);
}

void TfrmFinal::btnOkClick()
{
  StoreForm();
  QStringList errors;
  // For example, 0 participants and no class chosen give both messages, joined by CR LF into one
  // text.
  if (!IsValidFinalistCount(FFinal.GetParticipants()))
    errors << Format(FIncorrectNumberOfParticipants,
                     {IntToStr(KMinimumFinalists), IntToStr(KMaximumFinalists)});
  if (FFinal.GetClassID() < 1)
    errors << FClassIsRequired;
  if (!errors.isEmpty())
  {
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }
  // accept follows only a commit, so a failed store never closes the dialog as confirmed.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FFinal);
  scope.Commit();
  accept();
}
