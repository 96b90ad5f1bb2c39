/*
 * Builds and runs the dialog that edits one competition discipline row in memory. The constructor
 * copies the master disciplines from the shared cache under its lock and builds the controls. It
 * ends with LoadRow, which puts the row and its three linked parts into them; UpdateLinkControls
 * then enables the part rows that the multi-discipline choice allows, and runs again on each
 * change of that choice. On OK, btnOkClick calls WriteRow, which writes every control back into
 * the row and the part choices into the links object. Only WriteRow changes the row, so cancelling
 * leaves it as it was. The part combos carry the addresses of other tree rows as item data, so
 * those rows must outlive the dialog.
 */
#include "setup/ui/competition_discipline_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "model/competition_disciplines_bo.h"
#include "model/disciplines.h"
#include "model/vn_cache.h"
#include "setup/discipline_links.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
// Each lookup is given a key under this section and a Dutch default text.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionDiscipline"));
// Used for the code-table texts, which live under the general section rather than this form's.
const TLanguageLazyValueLookup KGeneral(QStringLiteral("general"));

// One fixed combo choice: the number kept as item data, the text key looked up in KGeneral, and
// its Dutch default.
struct TCodeText
{
  int Code;
  const char *Key;
  const char *Dutch;
};

// The target-reader targets in the order offered; 10 to 15 are not.
constexpr TCodeText KTargets[] = {
    {0, "trdNB", ">general.None"},
    {1, "trdAR10M", "ISSF luchtgeweer 10m"},
    {2, "trdAR10M5B", "Luchtgeweer 10m 5-er band"},
    {3, "trdAR10M10B", "Luchtgeweer 10m 10-er band"},
    {4, "trdAP10M", "ISSF luchtpistool 10m"},
    {5, "trdAPR10M", "Luchtpistool 10m snelvuur"},
    {6, "trdSBP10M", "KNSA kleinkaliber pistool 10m"},
    {7, "trdSBR12M", "KNSA kleinkaliber geweer 12m"},
    {8, "trdRFP25M", "ISSF snelvuur pistool 25m"},
    {9, "trdSBP25M50M", "ISSF precisie pistool 25m en 50m"},
    {16, "trdSBR50M", "ISSF kleinkaliber geweer 50m"},
    {17, "trdRT10M", "ISSF lopende schijf 10m"},
    {18, "trdRT50M", "ISSF 50m lopende schijf"},
    {19, "trdSBG100M", "Klein- en grootkaliber 100m"},
    {20, "trdLBK100M", "KNSA grootkaliber geweer 100m schijf \"Woerden\""},
    {21, "trdSP_5V", "Sportpistool 5 visuelen"},
    {22, "trdRS", "Kamergeweer 15m"},
    {23, "trdKKK12M", "KNSA KK karabijn 12m"},
};

// Listed out of code order (4, 3, 5, 1, 2, 0), so an item's index is not its code; the code is
// kept as item data and read back through currentData in WriteRow.
constexpr TCodeText KTieBreakingMethods[] = {
    {4, "tbmISSFInnerTen2013", "ISSF Mouche/Inner Ten (2013)"},
    {3, "tbmISSFDecimal2013", "ISSF decimal (2013)"},
    {5, "tbmServicePistol2015", "Service Pistol"},
    {1, "tbmMilitairPistol", "Militair Pistool"},
    {2, "tbmInnerTen", "Mouche/Inner Ten (2009)"},
    {0, "tbmISSFGeneral", "ISSF algemeen (<= 2008)"},
};

// Adds one item per entry from begin up to but not including end, with the translated text as
// caption and the code as data; an empty range adds nothing.
void FillCodes(QComboBox *combo, const TCodeText *begin, const TCodeText *end)
{
  for (const TCodeText *entry = begin; entry != end; ++entry)
    combo->addItem(KGeneral.GetText(QLatin1String(entry->Key), QString::fromUtf8(entry->Dutch)), entry->Code);
}

// The text key is the name plus ".Caption", e.g. "lblCode" looks up "lblCode.Caption"; the name
// also becomes the object name.
QLabel *NewLabel(QWidget *parent, const char *name, const QString &dutch)
{
  auto *label = new QLabel(KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), dutch), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// The cap is in characters, e.g. 15 for the code and 40 for the descriptions.
QLineEdit *NewEdit(QWidget *parent, const QString &name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  return edit;
}

// Turns the current item's data back into the discipline pointer that LoadRow stored as a
// quintptr. With no item selected (index -1, as after Delete or Backspace in eventFilter) it
// returns null, which WriteRow passes on as no part.
TCompetitionDiscipline *LinkOf(const QComboBox *combo)
{
  if (combo->currentIndex() < 0)
    return nullptr;
  return reinterpret_cast<TCompetitionDiscipline *>(combo->currentData().value<quintptr>());
}
} // namespace

// Builds the dialog on the stack over the active window and runs it modally; true only when it was
// accepted.
bool TfrmCompetitionDiscipline::Execute(TCompetitionDisciplinesBO &tree, TCompetitionDiscipline &discipline,
                                        TCompetitionType kind, TDisciplineLinks &links)
{
  TfrmCompetitionDiscipline form(tree, discipline, kind, links, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmCompetitionDiscipline::TfrmCompetitionDiscipline(TCompetitionDisciplinesBO &tree,
                                                     TCompetitionDiscipline &discipline,
                                                     TCompetitionType kind, TDisciplineLinks &links,
                                                     QWidget *parent)
    : QDialog(parent), FTree(tree), FDiscipline(discipline), FLinks(links),
      FDisciplines(std::make_unique<TDisciplines>())
{
  setObjectName(QStringLiteral("frmCompetitionDiscipline"));
  setProperty("HelpKeyword", QStringLiteral("class-settings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Discipline")));

  {
    // The cache is locked only inside this block, just long enough to copy its disciplines into
    // the form's own list; the sorting and the combo below work on the copy.
    TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
  }

  FCbDiscipline = new QComboBox(this);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMaxVisibleItems(20);
  FEdCode = NewEdit(this, QStringLiteral("edCode"), 15);
  FEdCode->setMaximumWidth(120);
  FEdDescription = NewEdit(this, QStringLiteral("edDescription"), 40);
  FCbTargetReaderTarget = new QComboBox(this);
  FCbTargetReaderTarget->setObjectName(QStringLiteral("cbTargetReaderTarget"));
  FCbTieBreakingMethod = new QComboBox(this);
  FCbTieBreakingMethod->setObjectName(QStringLiteral("cbTieBreakingMethod"));
  FCbForceTenth = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbForceTenth.Caption"), QStringLiteral("Forceer tellen op tienden")),
      this);
  FCbForceTenth->setObjectName(QStringLiteral("cbForceTenth"));
  FCbMultiDiscipline = new QComboBox(this);
  FCbMultiDiscipline->setObjectName(QStringLiteral("cbMultiDiscipline"));
  // Index 0, 1 and 2 stand for the row values 0, 1 and 2, shown as "1", "2" and "3"; LoadRow and
  // WriteRow map by index, never by text, e.g. the text "2" is index 1 and value 1.
  FCbMultiDiscipline->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  // Both combos keep the code as item data, so the selection is found and read by code, not by
  // position.
  FillCodes(FCbTargetReaderTarget, std::begin(KTargets), std::end(KTargets));
  FillCodes(FCbTieBreakingMethod, std::begin(KTieBreakingMethods), std::end(KTieBreakingMethods));

  // The master disciplines alphabetically.
  std::vector<const TDiscipline *> masters;
  for (int i = 0; i < FDisciplines->GetCount(); ++i)
    masters.push_back(FDisciplines->GetItem(i));
  // stable_sort keeps the cache order between descriptions that compare equal ignoring case, e.g.
  // "Pistool" and "pistool" stay in the order the cache had them.
  std::stable_sort(masters.begin(), masters.end(),
                   [](const TDiscipline *a, const TDiscipline *b)
                   { return a->GetDescription().compare(b->GetDescription(), Qt::CaseInsensitive) < 0; });
  // The master ID is the item data, which LoadRow looks up with findData and WriteRow reads with
  // toInt.
  for (const TDiscipline *master : masters)
    FCbDiscipline->addItem(master->GetDescription(), master->GetDisciplineID());

  auto *grid = new QGridLayout;
  int row = 0;
  // Puts the label in column 0 and its control across columns 1 and 2, makes the control the
  // label's buddy for its shortcut, and moves to the next row.
  const auto addRow = [&](QLabel *label, QWidget *control)
  {
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1, 1, 2);
    ++row;
  };
  addRow(NewLabel(this, "lblDiscipline", QStringLiteral(">general.Discipline")), FCbDiscipline);
  addRow(NewLabel(this, "lblCode", QStringLiteral(">general.Code")), FEdCode);
  addRow(NewLabel(this, "lblDescription", QStringLiteral(">general.Description")), FEdDescription);
  addRow(NewLabel(this, "lblTargetReaderTarget", QStringLiteral("Kaartlezer schijf")), FCbTargetReaderTarget);
  addRow(NewLabel(this, "lblTieBreakingMethod", QStringLiteral("Gelijke stand bepaling")),
         FCbTieBreakingMethod);
  // The check box has no label, so it starts in column 1 under the other controls.
  grid->addWidget(FCbForceTenth, row++, 1, 1, 2);
  QLabel *multiLabel = NewLabel(this, "lblMultiDiscipline", QStringLiteral("Posities/doorgangen"));
  multiLabel->setBuddy(FCbMultiDiscipline);
  grid->addWidget(multiLabel, row, 0);
  grid->addWidget(FCbMultiDiscipline, row++, 1, Qt::AlignLeft);
  // One row per part 1 to 3, kept at index part - 1: a label, a combo of candidate disciplines and
  // the description for that part. The combos get this dialog as event filter so that Delete and
  // Backspace can clear them.
  for (int part = 1; part <= 3; ++part)
  {
    const QString number = IntToStr(part);
    FLblLinks[part - 1] = new QLabel(KTexts.GetText(QStringLiteral("lblDiscipline%1.Caption").arg(part),
                                                    QStringLiteral("Discipline ") + number),
                                     this);
    FLblLinks[part - 1]->setObjectName(QStringLiteral("lblDiscipline") + number);
    FCbLinks[part - 1] = new QComboBox(this);
    FCbLinks[part - 1]->setObjectName(QStringLiteral("cbDiscipline") + number);
    FCbLinks[part - 1]->installEventFilter(this);
    FEdLinkDescriptions[part - 1] = NewEdit(this, QStringLiteral("edDescriptionDiscipline") + number, 40);
    FLblLinks[part - 1]->setBuddy(FCbLinks[part - 1]);
    grid->addWidget(FLblLinks[part - 1], row, 0);
    grid->addWidget(FCbLinks[part - 1], row, 1);
    grid->addWidget(FEdLinkDescriptions[part - 1], row, 2);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  // The labels of the divisor panel line up with those above.
  grid->setColumnMinimumWidth(0, 180);
  grid->setColumnMinimumWidth(1, 200);
  grid->setColumnMinimumWidth(2, 200);

  // The divisor values that only an open match uses.
  FPnlDivisor = new QWidget(this);
  FPnlDivisor->setObjectName(QStringLiteral("pnlDivisor"));
  FEdDivisorMaximumScore = NewEdit(FPnlDivisor, QStringLiteral("edDivisorMaximumScore"), 5);
  FEdDivisorFactor = NewEdit(FPnlDivisor, QStringLiteral("edDivisorFactor"), 8);
  FEdDivisorMaximumScore->setMaximumWidth(80);
  FEdDivisorFactor->setMaximumWidth(80);
  SetDigitsOnly(FEdDivisorMaximumScore);
  SetDecimalOnly(FEdDivisorFactor);
  // Zero margins keep this grid's column 0 at the same left edge as the main grid's.
  auto *divisor = new QGridLayout(FPnlDivisor);
  divisor->setContentsMargins(0, 0, 0, 0);
  divisor->addWidget(NewLabel(FPnlDivisor, "lblDivisorMaximumScore", QStringLiteral("Maximum Teiler")), 0, 0);
  divisor->addWidget(FEdDivisorMaximumScore, 0, 1, Qt::AlignLeft);
  divisor->addWidget(
      NewLabel(FPnlDivisor, "lblDivisorFactor", QStringLiteral("Teiler vermenigvuldig factor")), 1, 0);
  divisor->addWidget(FEdDivisorFactor, 1, 1, Qt::AlignLeft);
  // The same 180 minimum as column 0 of the main grid, which is what lines the two sets of labels
  // up.
  divisor->setColumnMinimumWidth(0, 180);
  divisor->setColumnStretch(1, 1);

  // OK runs btnOkClick, the path that calls WriteRow.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(FPnlDivisor);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Fixed size following what is shown: the hidden divisor takes no room.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Shown only for an open match; WriteRow skips the divisor values while the panel is hidden, so
  // for any other kind they stay as they were.
  FPnlDivisor->setVisible(kind == ctOpenMatch);

  // addItems already made index 0 current, so LoadRow setting 0 again emits nothing; that is why
  // LoadRow also calls UpdateLinkControls itself.
  connect(FCbMultiDiscipline, &QComboBox::currentIndexChanged, this, [this] { UpdateLinkControls(); });

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Comes last so that every control it fills exists.
  LoadRow();
}

TfrmCompetitionDiscipline::~TfrmCompetitionDiscipline() = default;

void TfrmCompetitionDiscipline::LoadRow()
{
  const int master = FCbDiscipline->findData(FDiscipline.GetDisciplineID());
  // An ID not among the masters falls back to the first, alphabetically, master, or to no
  // selection when the cache had none; in the first case OK stores that first master's ID.
  FCbDiscipline->setCurrentIndex(master >= 0 ? master : (FCbDiscipline->count() > 0 ? 0 : -1));
  FEdCode->setText(FDiscipline.GetDisciplineCode());
  FEdDescription->setText(FDiscipline.GetDescription());
  SelectValueKeepingOthers(FCbTargetReaderTarget, FDiscipline.GetTargetReaderTargetID());
  SelectValueKeepingOthers(FCbTieBreakingMethod,
                           FDiscipline.TCompetitionDisciplineWrapper::GetTieBreakingMethod());
  FCbForceTenth->setChecked(FDiscipline.GetForceTenth());
  const int multi = FDiscipline.GetMultiDiscipline();
  // Values outside 0 to 2 show as index 0.
  FCbMultiDiscipline->setCurrentIndex(multi >= 0 && multi < FCbMultiDiscipline->count() ? multi : 0);

  // The parts: the other plain disciplines that are not marked deleted.
  for (int part = 1; part <= 3; ++part)
  {
    QComboBox *combo = FCbLinks[part - 1];
    // Each part combo is rebuilt from the tree, leaving out this row itself, rows marked deleted
    // and rows whose multi-discipline value is not 0, so every candidate is another plain
    // discipline.
    combo->clear();
    for (int i = 0; i < FTree.GetCount(); ++i)
    {
      TCompetitionDiscipline *other = FTree.GetDiscipline(i);
      if (other == &FDiscipline || other->IsDeleted() || other->GetMultiDiscipline() != 0)
        continue;
      // The item data is the row's address as a quintptr; LinkOf turns it back into a pointer.
      combo->addItem(other->GetDescription(), QVariant::fromValue(reinterpret_cast<quintptr>(other)));
    }
    const TCompetitionDiscipline *linked = FLinks.GetLinkedPart(FDiscipline, part);
    // No link, or a linked row that is not offered (e.g. one now marked deleted), gives index -1
    // and so no selection.
    combo->setCurrentIndex(linked ? combo->findData(QVariant::fromValue(reinterpret_cast<quintptr>(linked)))
                                  : -1);
  }
  FEdLinkDescriptions[0]->setText(FDiscipline.GetDescriptionDiscipline1());
  FEdLinkDescriptions[1]->setText(FDiscipline.GetDescriptionDiscipline2());
  FEdLinkDescriptions[2]->setText(FDiscipline.GetDescriptionDiscipline3());

  // A null value shows as an empty edit; WriteRow turns an empty edit back into null.
  FEdDivisorMaximumScore->setText(
      FDiscipline.IsDivisorMaximumScoreNull() ? QString() : IntToStr(FDiscipline.GetDivisorMaximumScore()));
  // Formatted with the user's number format, the same one WriteRow reads it back with.
  FEdDivisorFactor->setText(FDiscipline.IsDivisorFactorNull()
                                ? QString()
                                : FloatToStr(FDiscipline.GetDivisorFactor(), UserFormatSettings()));
  UpdateLinkControls();
}

// Index 0 enables no part, index 1 parts 1 and 2, index 2 all three; e.g. choosing "2" (index 1)
// leaves part 3 disabled. Disabling keeps a combo's selection, and WriteRow stores all three parts
// whether enabled or not.
void TfrmCompetitionDiscipline::UpdateLinkControls()
{
  const int index = FCbMultiDiscipline->currentIndex();
  for (int part = 1; part <= 3; ++part)
  {
    const bool enabled = part < 3 ? (index == 1 || index == 2) : index == 2;
    FLblLinks[part - 1]->setEnabled(enabled);
    FCbLinks[part - 1]->setEnabled(enabled);
    FEdLinkDescriptions[part - 1]->setEnabled(enabled);
  }
}

// Delete or Backspace on a part combo clears its selection and is consumed; every other event, and
// every key on any other watched object, goes on to QDialog's handling.
bool TfrmCompetitionDiscipline::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
      for (QComboBox *combo : FCbLinks)
        if (watched == combo)
        {
          combo->setCurrentIndex(-1);
          return true;
        }
  }
  return QDialog::eventFilter(watched, event);
}

// Writes without validation and always accepts.
void TfrmCompetitionDiscipline::btnOkClick()
{
  WriteRow();
  accept();
}

void TfrmCompetitionDiscipline::WriteRow()
{
  // With no master selected the row keeps its discipline ID.
  if (FCbDiscipline->currentIndex() >= 0)
    FDiscipline.SetDisciplineID(FCbDiscipline->currentData().toInt());
  FDiscipline.SetDisciplineCode(FEdCode->text());
  FDiscipline.SetDescription(FEdDescription->text());
  // With no current item currentData is invalid and toInt gives 0.
  FDiscipline.SetTargetReaderTargetID(FCbTargetReaderTarget->currentData().toInt());
  FDiscipline.SetTieBreakingMethod(FCbTieBreakingMethod->currentData().toInt());
  FDiscipline.SetForceTenth(FCbForceTenth->isChecked());
  const int index = FCbMultiDiscipline->currentIndex();
  // Maps -1 (no selection) and 0 both to 0.
  FDiscipline.SetMultiDiscipline(index < 1 ? 0 : index);
  for (int part = 1; part <= 3; ++part)
  {
    // Each part's link is written, null when its combo has no selection. An empty description
    // takes the linked row's own, e.g. part 2 linked to a row described "Luchtgeweer" with an
    // empty edit stores "Luchtgeweer"; without a link the typed text is stored, even when empty.
    TCompetitionDiscipline *linked = LinkOf(FCbLinks[part - 1]);
    FLinks.SetLinkedPart(FDiscipline, part, linked);
    const QString typed = FEdLinkDescriptions[part - 1]->text();
    const QString text = linked && typed.isEmpty() ? linked->GetDescription() : typed;
    if (part == 1)
      FDiscipline.SetDescriptionDiscipline1(text);
    else if (part == 2)
      FDiscipline.SetDescriptionDiscipline2(text);
    else
      FDiscipline.SetDescriptionDiscipline3(text);
  }
  // Outside an open match the divisor values are left as they were.
  if (FPnlDivisor->isHidden())
    return;
  int maximum = 0;
  const QString maximumText = FEdDivisorMaximumScore->text().trimmed();
  // Only a positive whole number is stored, after trimming, e.g. " 12 " stores 12; empty text,
  // text TryStrToInt cannot read, 0 or a negative number clears the value.
  if (!maximumText.isEmpty() && TryStrToInt(maximumText, maximum) && maximum > 0)
    FDiscipline.SetDivisorMaximumScore(maximum);
  else
    FDiscipline.ClearDivisorMaximumScore();
  const QString factorText = FEdDivisorFactor->text().trimmed();
  // -1 stands for no usable number. Because only a factor of at least 0 is stored, 0 and positive
  // factors are kept, while empty text or text StrToFloatDef cannot read under the user's format
  // clears the value.
  const double factor = factorText.isEmpty() ? -1.0 : StrToFloatDef(factorText, -1.0, UserFormatSettings());
  if (!factorText.isEmpty() && factor >= 0.0)
    FDiscipline.SetDivisorFactor(factor);
  else
    FDiscipline.ClearDivisorFactor();
}
