/*
 * Edits one final display row in a modal dialog: the constructor builds the widgets and
 * ShowDisplay copies the row's description, six countdown durations, three shot colours and
 * counter switch into them. Each colour panel keeps its colour as an integer in a dynamic
 * property, and SetPanelColor also paints that colour as the panel's background. A double click on
 * a panel or on its caption is caught by eventFilter and opens EditColor. btnOkClick writes every
 * field back into the caller's row and stores it in a transaction scope before it accepts, so the
 * row changes in memory before the store is tried.
 */
#include "finals/ui/final_display_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
#include "model/colors.h"
#include "model/final_display_bo.h"

namespace
{
// Every text of the dialog is looked up in this section, and each lookup passes a Dutch default
// next to its key.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.FinalDisplay"));
// Name of the dynamic property where each colour panel keeps its colour integer. PanelColor reads
// it and SetPanelColor writes it, so until OK the panel is the only place the chosen colour is
// held.
const char *const KColorProperty = "ShotColor";

// An edit left empty (or not a number) keeps the value the row has.
int DurationOf(const QLineEdit *edit, int current)
{
  int value = 0;
  // value is used only when the parse succeeds. For example, text "45" with current 30 gives 45,
  // and text that does not parse gives 30.
  return TryStrToInt(edit->text(), value) ? value : current;
}
} // namespace

bool TfrmFinalDisplay::Execute(TFinalDisplayBO &display)
{
  // The form lives on the stack, so its widgets go with it when Execute returns; exec blocks until
  // the dialog is closed.
  TfrmFinalDisplay form(display);
  return form.exec() == QDialog::Accepted;
}

TfrmFinalDisplay::TfrmFinalDisplay(TFinalDisplayBO &display, QWidget *parent)
    : QDialog(parent), FDisplay(display)
{
  setObjectName(QStringLiteral("frmFinalDisplay"));
  setProperty("HelpKeyword", QStringLiteral("finaldisplay"));
  setWindowTitle(KTexts.GetText("Caption", "Finale weergave"));
  setMinimumSize(463, 279);
  FDescriptionIsRequired = KTexts.GetText("DescriptionIsRequired", "Omschrijving is verplicht.");

  // A label's object name is also its text key with ".Caption" appended, so renaming a label
  // changes which text is looked up.
  const auto label = [this](const char *name, const char *dutch)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  const auto duration = [this](const char *name)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    SetDigitsOnly(edit);
    // Each duration edit is about seven digits wide plus 12 pixels of frame.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    return edit;
  };
  // One hint is shared by all three panels; the panel lambda captures it by reference, and both
  // end with the constructor.
  const QString hint = KTexts.GetText("pnlShotColor.Hint", "Dubbelklik om te bewerken");
  const auto panel = [this, &hint](const char *name, const char *caption)
  {
    auto *frame = new QFrame(this);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    // autoFillBackground makes the panel paint itself with its palette's Window colour, which is
    // what SetPanelColor sets.
    frame->setAutoFillBackground(true);
    frame->setToolTip(hint);
    frame->setMinimumSize(60, 28);
    auto *text = new QLabel(QString::fromUtf8(caption), frame);
    text->setAlignment(Qt::AlignCenter);
    auto *inner = new QHBoxLayout(frame);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(text);
    // The filter is installed on both the frame and its caption label, because a double click on
    // the label goes to the label and not to the frame. eventFilter matches the label through its
    // parent.
    frame->installEventFilter(this);
    text->installEventFilter(this);
    return frame;
  };

  QLabel *lblDescription = label("lblDescription", ">general.Description");
  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  FEdDescription->setMaxLength(30);
  lblDescription->setBuddy(FEdDescription);

  QLabel *lblCountdownDuration = label("lblCountdownDuration", "Duur van aftellen");
  QFont heading = lblCountdownDuration->font();
  heading.setBold(true);
  lblCountdownDuration->setFont(heading);
  QLabel *lblPreparation = label("lblCountdownDurationPreparation", "Voorbereidingstijd");
  QLabel *lblSighters = label("lblCountdownDurationSighters", "Proeftijd");
  QLabel *lblSeries = label("lblCountdownDurationSeries", "Serietijd");
  QLabel *lblShot = label("lblCountdownDurationShot", "Schottijd");
  FEdPreparation = duration("edCountdownDurationPreparation");
  FEdSighters = duration("edCountdownDurationSighters");
  // The second and third sighting times have no label of their own; they sit to the right of the
  // first one in row 3.
  FEdSighters2 = duration("edCountdownDurationSighters2");
  FEdSighters3 = duration("edCountdownDurationSighters3");
  FEdSeries = duration("edCountdownDurationSeries");
  FEdShot = duration("edCountdownDurationShot");
  lblPreparation->setBuddy(FEdPreparation);
  lblSighters->setBuddy(FEdSighters);
  lblSeries->setBuddy(FEdSeries);
  lblShot->setBuddy(FEdShot);

  // The panel captions are fixed text and are not looked up in KTexts.
  FPnlMax = panel("pnlShotColorMax", "10");
  FPnlBeforeMax = panel("pnlShotColorBeforeMax", "9");
  FPnlNormal = panel("pnlShotColorNormal", "<= 8");
  FCbShowCounter = new QCheckBox(KTexts.GetText("cbShowCounter.Caption", "Teller weergeven"), this);
  FCbShowCounter->setObjectName(QStringLiteral("cbShowCounter"));

  auto *grid = new QGridLayout;
  grid->addWidget(lblDescription, 0, 0);
  grid->addWidget(FEdDescription, 0, 1, 1, 4);
  grid->addWidget(lblCountdownDuration, 1, 0, 1, 5);
  grid->addWidget(lblPreparation, 2, 0);
  grid->addWidget(FEdPreparation, 2, 1);
  grid->addWidget(lblSighters, 3, 0);
  // The three sighting times side by side: the panel offers all three.
  grid->addWidget(FEdSighters, 3, 1);
  grid->addWidget(FEdSighters2, 3, 2);
  grid->addWidget(FEdSighters3, 3, 3);
  grid->addWidget(lblSeries, 4, 0);
  grid->addWidget(FEdSeries, 4, 1);
  grid->addWidget(lblShot, 5, 0);
  grid->addWidget(FEdShot, 5, 1);
  // Column 4 stays empty and takes the spare width, so the duration edits keep their fixed widths
  // at the left.
  grid->setColumnStretch(4, 1);
  auto *colors = new QHBoxLayout;
  colors->addWidget(FPnlMax);
  colors->addWidget(FPnlBeforeMax);
  colors->addWidget(FPnlNormal);
  colors->addStretch();

  // OK goes to btnOkClick, which decides for itself whether to accept.
  QHBoxLayout *buttons = AddOkCancel(*this, KTexts, [this] { btnOkClick(); });
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(colors);
  layout->addWidget(FCbShowCounter);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // The fill comes last, once every widget it writes to exists.
  ShowDisplay();
}

TfrmFinalDisplay::~TfrmFinalDisplay() = default;

void TfrmFinalDisplay::ShowDisplay()
{
  FEdDescription->setText(FDisplay.GetDescription());
  // Durations are shown as plain integers, the same form that DurationOf parses back.
  FEdPreparation->setText(IntToStr(FDisplay.GetCountdownDurationPreparation()));
  FEdSighters->setText(IntToStr(FDisplay.GetCountdownDurationSighters()));
  FEdSighters2->setText(IntToStr(FDisplay.GetCountdownDurationSighters2()));
  FEdSighters3->setText(IntToStr(FDisplay.GetCountdownDurationSighters3()));
  FEdSeries->setText(IntToStr(FDisplay.GetCountdownDurationSeries()));
  FEdShot->setText(IntToStr(FDisplay.GetCountdownDurationShot()));
  // SetPanelColor both keeps the integer on the panel and paints it, so PanelColor returns exactly
  // the row's value unless a new colour is picked.
  SetPanelColor(FPnlMax, FDisplay.GetShotColorMax());
  SetPanelColor(FPnlBeforeMax, FDisplay.GetShotColorBeforeMax());
  SetPanelColor(FPnlNormal, FDisplay.GetShotColorNormal());
  FCbShowCounter->setChecked(FDisplay.GetShowCounter());
}

void TfrmFinalDisplay::btnOkClick()
{
  // Only an empty description blocks OK, and text made only of spaces passes. When OK is blocked,
  // the row is left untouched and the dialog stays open.
  if (FEdDescription->text().isEmpty())
  {
    ShowErrorMessage(FDescriptionIsRequired);
    return;
  }
  // From here the caller's row is overwritten field by field before the store, so if the store
  // fails the row still holds the entered values.
  FDisplay.SetDescription(FEdDescription->text());
  FDisplay.SetCountdownDurationPreparation(
      DurationOf(FEdPreparation, FDisplay.GetCountdownDurationPreparation()));
  FDisplay.SetCountdownDurationSighters(DurationOf(FEdSighters, FDisplay.GetCountdownDurationSighters()));
  FDisplay.SetCountdownDurationSighters2(DurationOf(FEdSighters2, FDisplay.GetCountdownDurationSighters2()));
  FDisplay.SetCountdownDurationSighters3(DurationOf(FEdSighters3, FDisplay.GetCountdownDurationSighters3()));
  FDisplay.SetCountdownDurationSeries(DurationOf(FEdSeries, FDisplay.GetCountdownDurationSeries()));
  FDisplay.SetCountdownDurationShot(DurationOf(FEdShot, FDisplay.GetCountdownDurationShot()));
  FDisplay.SetShotColorMax(PanelColor(FPnlMax));
  FDisplay.SetShotColorBeforeMax(PanelColor(FPnlBeforeMax));
  FDisplay.SetShotColorNormal(PanelColor(FPnlNormal));
  FDisplay.SetShowCounter(FCbShowCounter->isChecked());
  // Commit is reached only when Store returns, and accept only after the commit, so the dialog is
  // accepted only with the row committed.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FDisplay);
  scope.Commit();
  accept();
}

void TfrmFinalDisplay::EditColor(QFrame *panel)
{
  // The colour dialog opens on the panel's current colour, converted from the stored integer.
  QColorDialog dialog(ColorToQColor(PanelColor(panel)), this);
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Cancel leaves the panel unchanged, and so the row as well.
  if (dialog.exec() != QDialog::Accepted)
    return;
  SetPanelColor(panel, QColorToColor(dialog.selectedColor()));
}

int TfrmFinalDisplay::PanelColor(const QFrame *panel)
{
  // A panel that was never given a colour has no such property, and toInt on the empty QVariant
  // gives 0.
  return panel->property(KColorProperty).toInt();
}

void TfrmFinalDisplay::SetPanelColor(QFrame *panel, int color)
{
  panel->setProperty(KColorProperty, color);
  // The palette is copied, changed and set back. Only Window matters, because autoFillBackground
  // paints with it.
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, ColorToQColor(color));
  panel->setPalette(palette);
}

bool TfrmFinalDisplay::eventFilter(QObject *watched, QEvent *event)
{
  // Only double clicks are taken; everything else, single clicks included, goes on to the base
  // filter.
  if (event->type() == QEvent::MouseButtonDblClick)
    for (QFrame *panel : {FPnlMax, FPnlBeforeMax, FPnlNormal})
      if (watched == panel || watched->parent() == panel)
      {
        EditColor(panel);
        return true;
      }
  return QDialog::eventFilter(watched, event);
}
