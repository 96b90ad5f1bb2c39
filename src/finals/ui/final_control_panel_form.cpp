/*
 * Builds the operator's control panel for one final display row, and the process-wide register of
 * open panels. OpenPanel loads the final and the display row in one transaction, shows the row in
 * the controls and opens the window. From then on each control's signal leads to ApplyChange,
 * which reads every control into the row and stores it; for a linked panel, the register then
 * copies the display state into each other linked panel. FUpdating blocks that path while
 * ShowValues writes the row back into the controls, and FTypeClicking holds back the duration
 * box's own store while a display type click sets it. Panels join the register in the constructor
 * and leave it in the destructor.
 */
#include "finals/ui/final_control_panel_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "finals/final_control_rules.h"
#include "finals/final_display_channel.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"

namespace
{
// Looks each caption up under this section; the second argument of each GetText call below is the
// text used when the lookup has none.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.FinalControlPanel"));

// Milliseconds between two steps of the finalist auto loop, so each finalist stays shown for eight
// seconds.
constexpr int KLoopInterval = 8000;
// A stopped countdown lies this much further back than its length, so every
// monitor shows it as ended.
constexpr int KStopMarginSeconds = 60;

// The small arrow buttons beside the shot and shoot-off edits take no focus, so clicking one
// leaves the keyboard focus where it was.
QToolButton *StepButton(QWidget *parent, const char *name, Qt::ArrowType arrow)
{
  auto *button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Makes one hidden colour swatch; its colour is kept in the "Color" property that ShowValues sets
// and ReadControls reads back.
QLabel *ColorPanel(QWidget *parent, const char *name, const char *text, const QString &hint)
{
  auto *panel = new QLabel(QLatin1String(text), parent);
  panel->setObjectName(QLatin1String(name));
  panel->setToolTip(hint);
  panel->setVisible(false);
  return panel;
}

// Gives 0 when ShowValues has not yet set the property, because an invalid QVariant converts to 0.
int PanelColor(const QLabel *panel)
{
  return panel->property("Color").toInt();
}
} // namespace

// ---- the register of open panels --------------------------------------------------

TFinalControlPanels &FinalControlPanels()
{
  // A function-local static: made on the first call, and its initialisation is thread-safe under
  // C++11.
  static TFinalControlPanels panels;
  return panels;
}

void TFinalControlPanels::Add(TfrmFinalControlPanel *panel)
{
  const QMutexLocker lock(&FLock);
  // Duplicates are not checked; the same pointer added twice gets two entries.
  FItems.push_back({panel});
}

void TFinalControlPanels::Remove(TfrmFinalControlPanel *panel)
{
  const QMutexLocker lock(&FLock);
  // Searches from the back so that only the last entry of the panel goes.
  for (auto item = FItems.rbegin(); item != FItems.rend(); ++item)
    if (item->Panel == panel)
    {
      // A reverse iterator's base() points one element past it, so std::next(item).base()
      // addresses the very element item refers to.
      FItems.erase(std::next(item).base());
      return;
    }
}

// The lock is recursive, so code called under it on the same thread may lock the register again
// without deadlock.
void TFinalControlPanels::PropagateLinked(TfrmFinalControlPanel *sender)
{
  const QMutexLocker lock(&FLock);
  for (const TFinalControlPanelItem &item : FItems)
  {
    TfrmFinalControlPanel *panel = item.Panel;
    // The sender itself is skipped, and so is every panel that is not marked linked.
    if (panel == sender || !panel->Linked())
      continue;
    panel->Display().AssignDisplayState(sender->Display());
    panel->StoreRow();
    // RefreshFromRow runs ShowValues, which sets FUpdating, so the controls it changes do not
    // store again or propagate back.
    panel->RefreshFromRow();
  }
}

int TFinalControlPanels::Count() const
{
  const QMutexLocker lock(&FLock);
  return static_cast<int>(FItems.size());
}

bool TFinalControlPanels::Contains(const TfrmFinalControlPanel *panel) const
{
  const QMutexLocker lock(&FLock);
  return std::any_of(FItems.begin(), FItems.end(), [panel](const auto &item) { return item.Panel == panel; });
}

// ---- the panel --------------------------------------------------------------------------

TfrmFinalControlPanel::TfrmFinalControlPanel(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FFinal(std::make_unique<TFinalBO>()), FDisplay(std::make_unique<TFinalDisplayBO>()), FClock(&Now)
{
  setObjectName(QStringLiteral("frmFinalControlPanel"));
  setProperty("HelpKeyword", QStringLiteral("finals"));
  // The caption is kept apart because ShowValues appends the row's description to it for the
  // window title.
  FCaption = KTexts.GetText("Caption", "Finale weergave paneel");
  setWindowTitle(FCaption);

  FGbDisplayType = new QGroupBox(KTexts.GetText("gbDisplayType.Caption", "Weergave"), this);
  FGbDisplayType->setObjectName(QStringLiteral("gbDisplayType"));
  FDisplayTypes = new QButtonGroup(this);
  auto *typeLayout = new QVBoxLayout(FGbDisplayType);
  const struct
  {
    const char *Name;
    const char *Dutch;
    int Type;
  } types[] = {{"rbNoDisplay", ">general.None", fdtNone},
               {"rbSighters", "Proef", fdtSighters},
               {"rbPresentation", "Presentatie", fdtPresentation},
               {"rbResultList", "Resultaten", fdtResultList},
               {"rbVisuals", "Visuelen", fdtVisuals},
               {"rbShootOff", "ShootOff", fdtShootOff}};
  // Each radio button's id in the group is its display type constant, so checkedId() gives the
  // type directly.
  for (const auto &type : types)
  {
    auto *button = new QRadioButton(
        KTexts.GetText(QLatin1String(type.Name) + QStringLiteral(".Caption"), QString::fromUtf8(type.Dutch)),
        FGbDisplayType);
    button->setObjectName(QLatin1String(type.Name));
    FDisplayTypes->addButton(button, type.Type);
    typeLayout->addWidget(button);
    // Only clicked is connected, not toggled, so setChecked in ShowValues does not run
    // DisplayTypeClick.
    connect(button, &QRadioButton::clicked, this, &TfrmFinalControlPanel::DisplayTypeClick);
  }

  FGbZoomType = new QGroupBox(KTexts.GetText("gbZoomType.Caption", "Zoom"), this);
  FGbZoomType->setObjectName(QStringLiteral("gbZoomType"));
  FRbPerParticipant =
      new QRadioButton(KTexts.GetText("rbPerParticipant.Caption", "Per deelnemer"), FGbZoomType);
  FRbPerParticipant->setObjectName(QStringLiteral("rbPerParticipant"));
  FRbAllParticipants =
      new QRadioButton(KTexts.GetText("rbAllParticipants.Caption", "Over alle deelnemers"), FGbZoomType);
  FRbAllParticipants->setObjectName(QStringLiteral("rbAllParticipants"));
  auto *zoomLayout = new QVBoxLayout(FGbZoomType);
  zoomLayout->addWidget(FRbPerParticipant);
  zoomLayout->addWidget(FRbAllParticipants);
  connect(FRbPerParticipant, &QRadioButton::clicked, this, &TfrmFinalControlPanel::ApplyChange);
  connect(FRbAllParticipants, &QRadioButton::clicked, this, &TfrmFinalControlPanel::ApplyChange);

  FLblParticipant = new QLabel(KTexts.GetText("lblParticipant.Caption", ">general.Participant"), this);
  FLblParticipant->setObjectName(QStringLiteral("lblParticipant"));
  FSeFinalNumber = new QSpinBox(this);
  FSeFinalNumber->setObjectName(QStringLiteral("seFinalNumber"));
  // The range is widened in ShowValues once the finalist count is known.
  FSeFinalNumber->setRange(1, 1);
  FLblParticipant->setBuddy(FSeFinalNumber);
  connect(FSeFinalNumber, &QSpinBox::valueChanged, this, &TfrmFinalControlPanel::ApplyChange);
  FCbAutoLoop = new QCheckBox(KTexts.GetText("cbAutoLoop.Caption", "Auto loop"), this);
  FCbAutoLoop->setObjectName(QStringLiteral("cbAutoLoop"));
  FTmrFinalNumberLoop = new QTimer(this);
  FTmrFinalNumberLoop->setObjectName(QStringLiteral("tmrFinalNumberLoop"));
  FTmrFinalNumberLoop->setInterval(KLoopInterval);
  connect(FTmrFinalNumberLoop, &QTimer::timeout, this, &TfrmFinalControlPanel::tmrFinalNumberLoopTimer);
  // Unchecking ends the loop at its next tick.
  connect(FCbAutoLoop, &QCheckBox::toggled, this,
          [this](bool checked)
          {
            if (checked)
              FTmrFinalNumberLoop->start();
          });

  const auto numberEdit = [this](const char *name)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    // Two characters at most, so the shot and shoot-off numbers stay between 0 and 99.
    edit->setMaxLength(2);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    edit->setAlignment(Qt::AlignRight);
    SetDigitsOnly(edit);
    // Routes key presses to eventFilter, where Up and Down step the number.
    edit->installEventFilter(this);
    return edit;
  };
  FLblShotNumber = new QLabel(KTexts.GetText("lblShotNumber.Caption", "Schotnummer"), this);
  FLblShotNumber->setObjectName(QStringLiteral("lblShotNumber"));
  FEdShotNumber = numberEdit("edShotNumber");
  FLblShotNumber->setBuddy(FEdShotNumber);
  FBtnShotNumberUp = StepButton(this, "btnShotNumberUp", Qt::UpArrow);
  FBtnShotNumberDown = StepButton(this, "btnShotNumberDown", Qt::DownArrow);
  // The shot edit goes through edShotNumberChange, which may reset the duration first; the
  // shoot-off edit stores directly.
  connect(FEdShotNumber, &QLineEdit::textChanged, this, &TfrmFinalControlPanel::edShotNumberChange);
  connect(FBtnShotNumberUp, &QToolButton::clicked, this, [this] { ShotNumberStep(true); });
  connect(FBtnShotNumberDown, &QToolButton::clicked, this, [this] { ShotNumberStep(false); });

  FLblShootOffNumber = new QLabel(KTexts.GetText("lblShootOffNumber.Caption", "ShootOff nummer"), this);
  FLblShootOffNumber->setObjectName(QStringLiteral("lblShootOffNumber"));
  FEdShootOffNumber = numberEdit("edShootOffNumber");
  FLblShootOffNumber->setBuddy(FEdShootOffNumber);
  FBtnShootOffNumberUp = StepButton(this, "btnShootOffNumberUp", Qt::UpArrow);
  FBtnShootOffNumberDown = StepButton(this, "btnShootOffNumberDown", Qt::DownArrow);
  connect(FEdShootOffNumber, &QLineEdit::textChanged, this, &TfrmFinalControlPanel::ApplyChange);
  connect(FBtnShootOffNumberUp, &QToolButton::clicked, this, [this] { ShootOffNumberStep(true); });
  connect(FBtnShootOffNumberDown, &QToolButton::clicked, this, [this] { ShootOffNumberStep(false); });

  FCbShowCounter = new QCheckBox(KTexts.GetText("cbShowCounter.Caption", "Teller weergeven"), this);
  FCbShowCounter->setObjectName(QStringLiteral("cbShowCounter"));
  connect(FCbShowCounter, &QCheckBox::clicked, this,
          [this]
          {
            EnableControls();
            ApplyChange();
          });

  FLblCountdownDuration = new QLabel(KTexts.GetText("lblCountdownDuration.Caption", "Tijdsduur"), this);
  FLblCountdownDuration->setObjectName(QStringLiteral("lblCountdownDuration"));
  FCbCountdownDuration = new QComboBox(this);
  FCbCountdownDuration->setObjectName(QStringLiteral("cbCountdownDuration"));
  FCbCountdownDuration->setEditable(true);
  FCbCountdownDuration->setInsertPolicy(QComboBox::NoInsert);
  // Five digits at most, so a typed duration stays below 100000.
  FCbCountdownDuration->lineEdit()->setMaxLength(5);
  SetDigitsOnly(FCbCountdownDuration->lineEdit());
  FLblCountdownDuration->setBuddy(FCbCountdownDuration);
  connect(FCbCountdownDuration, &QComboBox::currentTextChanged, this,
          [this]
          {
            // Skips the store while DisplayTypeClick sets the duration, so that click stores once
            // with its final state.
            if (!FTypeClicking)
              ApplyChange();
          });

  FBtnStart = new QPushButton(KTexts.GetText("btnStart.Caption", ">general.Start"), this);
  FBtnStart->setObjectName(QStringLiteral("btnStart"));
  FBtnStop = new QPushButton(KTexts.GetText("btnStop.Caption", ">general.Stop"), this);
  FBtnStop->setObjectName(QStringLiteral("btnStop"));
  connect(FBtnStart, &QPushButton::clicked, this, &TfrmFinalControlPanel::btnStartClick);
  connect(FBtnStop, &QPushButton::clicked, this, &TfrmFinalControlPanel::btnStopClick);

  FCbLinked = new QCheckBox(KTexts.GetText("cbLinked.Caption", "Gekoppeld"), this);
  FCbLinked->setObjectName(QStringLiteral("cbLinked"));
  // Only the flag changes; nothing is stored or propagated until the next change of a control.
  connect(FCbLinked, &QCheckBox::toggled, this, [this](bool checked) { FLinked = checked; });

  // The colours are edited with the display's settings; the panel only
  // carries them.
  const QString hint = KTexts.GetText("pnlShotColor.Hint", "Dubbelklik om te bewerken");
  FPnlShotColorMax = ColorPanel(this, "pnlShotColorMax", "10", hint);
  FPnlShotColorBeforeMax = ColorPanel(this, "pnlShotColorBeforeMax", "9", hint);
  FPnlShotColorNormal = ColorPanel(this, "pnlShotColorNormal", "< 8", hint);

  FBtnClose = new QPushButton(KTexts.GetText("btnClose.Caption", ">general.Close"), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  connect(FBtnClose, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes the window like the close button, which with WA_DeleteOnClose frees the panel.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto *controls = new QGridLayout;
  controls->addWidget(FLblParticipant, 0, 0);
  auto *participant = new QHBoxLayout;
  participant->addWidget(FSeFinalNumber);
  participant->addWidget(FCbAutoLoop);
  participant->addStretch();
  controls->addLayout(participant, 0, 1);
  const auto stepRow = [](QLineEdit *edit, QToolButton *up, QToolButton *down)
  {
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(edit);
    row->addWidget(up);
    row->addWidget(down);
    row->addStretch();
    return row;
  };
  controls->addWidget(FLblShotNumber, 1, 0);
  controls->addLayout(stepRow(FEdShotNumber, FBtnShotNumberUp, FBtnShotNumberDown), 1, 1);
  controls->addWidget(FLblShootOffNumber, 2, 0);
  controls->addLayout(stepRow(FEdShootOffNumber, FBtnShootOffNumberUp, FBtnShootOffNumberDown), 2, 1);
  controls->addWidget(FCbShowCounter, 3, 0, 1, 2);
  controls->addWidget(FLblCountdownDuration, 4, 0);
  controls->addWidget(FCbCountdownDuration, 4, 1);
  auto *startStop = new QHBoxLayout;
  startStop->addWidget(FBtnStart);
  startStop->addWidget(FBtnStop);
  controls->addLayout(startStop, 5, 0, 1, 2);
  controls->addWidget(FCbLinked, 6, 0, 1, 2);
  controls->setRowStretch(7, 1);

  auto *left = new QVBoxLayout;
  left->addWidget(FGbDisplayType);
  left->addWidget(FGbZoomType);
  left->addStretch();
  auto *columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(controls);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FPnlShotColorMax);
  bottom->addWidget(FPnlShotColorBeforeMax);
  bottom->addWidget(FPnlShotColorNormal);
  bottom->addStretch();
  bottom->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(bottom);
  // Fixes the window to the layout's size hint, matching the fixed-size window hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // Registers last, once every control exists, because a linked panel may be driven through the
  // register from then on.
  FinalControlPanels().Add(this);
}

TfrmFinalControlPanel::~TfrmFinalControlPanel()
{
  // Leaves the register before the controls are destroyed, so a propagation never reaches a
  // half-destroyed panel.
  FinalControlPanels().Remove(this);
}

TfrmFinalControlPanel *TfrmFinalControlPanel::OpenPanel(int finalDisplayID, int finalID, int participants,
                                                        QWidget *parent)
{
  // Owned by the unique_ptr until the end, so every early nullptr return frees the panel and its
  // registration.
  auto panel = std::make_unique<TfrmFinalControlPanel>(parent);
  // The caller's finalist count is used when the final cannot be loaded; a loaded final replaces
  // it below.
  panel->FMaxFinalNumber = participants;
  if (finalDisplayID <= 0)
    return nullptr;
  panel->FFinal->SetFinalID(finalID);
  panel->FDisplay->SetFinalDisplayID(finalDisplayID);
  bool displayFound = false;
  bool finalFound = false;
  {
    // Both rows are read in one transaction; the final only when a key is given.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (finalID > 0)
      finalFound = scope->Load(*panel->FFinal);
    displayFound = scope->Load(*panel->FDisplay);
    scope.Commit();
  }
  // A row that another workstation deleted meanwhile is not made again.
  if (!displayFound)
    return nullptr;
  if (finalFound)
    panel->FMaxFinalNumber =
        MaximumFinalistNumber(panel->FFinal->TFinalWrapper::GetFinalType(), panel->FFinal->GetParticipants());
  // With a final key, the display row is pointed at that final and stored at once, so the monitors
  // switch to it.
  if (finalID > 0)
  {
    panel->FDisplay->SetFinalID(finalID);
    panel->StoreRow();
  }
  // The durations depend on the loaded row, so they are filled after the load and before the
  // values are shown.
  panel->FillDurations();
  panel->ShowValues();
  // The panel frees itself when closed, so ownership leaves the unique_ptr by release().
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->show();
  return panel.release();
}

QRadioButton *TfrmFinalControlPanel::DisplayTypeButton(int displayType) const
{
  return qobject_cast<QRadioButton *>(FDisplayTypes->button(displayType));
}

int TfrmFinalControlPanel::CheckedDisplayType() const
{
  const int id = FDisplayTypes->checkedId();
  // checkedId() is -1 while no button is checked; that case counts as no display.
  return id < 0 ? fdtNone : id;
}

int TfrmFinalControlPanel::EditNumber(const QLineEdit *edit, int fallback)
{
  int value = 0;
  // TryStrToInt leaves the fallback in charge for an empty or non-numeric text, e.g. "" with
  // fallback 3 gives 3.
  return TryStrToInt(edit->text(), value) ? value : fallback;
}

void TfrmFinalControlPanel::FillDurations()
{
  // Clearing the box also clears its edit text, so the typed duration is saved and put back
  // afterwards.
  const QString text = FCbCountdownDuration->currentText();
  // The previous flag is restored, not cleared, so a call from inside ShowValues keeps that call's
  // block.
  const bool updating = FUpdating;
  FUpdating = true;
  FCbCountdownDuration->clear();
  for (const int duration : CountdownDurationChoices(*FDisplay))
    FCbCountdownDuration->addItem(IntToStr(duration));
  FCbCountdownDuration->setEditText(text);
  FUpdating = updating;
}

void TfrmFinalControlPanel::ShowValues()
{
  // Every setter below fires signals that end in ApplyChange; the flag makes each of them return
  // without storing.
  const bool updating = FUpdating;
  FUpdating = true;
  try
  {
    setWindowTitle(FCaption + QLatin1Char(' ') + FDisplay->GetDescription());
    DisplayTypeButton(ShownDisplayType(FDisplay->GetDisplayType()))->setChecked(true);
    // The range is set before the value, otherwise a value above the old maximum would be clamped
    // to it.
    FSeFinalNumber->setRange(1, FMaxFinalNumber);
    FSeFinalNumber->setValue(FDisplay->GetFinalNumber());
    FEdShotNumber->setText(IntToStr(FDisplay->GetShotNumber()));
    FEdShootOffNumber->setText(IntToStr(FDisplay->GetShootOffNumber()));
    FCbCountdownDuration->setEditText(IntToStr(FDisplay->GetCountdownDuration()));
    (FDisplay->GetZoomType() == fztAllParticipants ? FRbAllParticipants : FRbPerParticipant)
        ->setChecked(true);
    FCbShowCounter->setChecked(FDisplay->GetShowCounter());
    const auto color = [](QLabel *panel, int value)
    {
      panel->setProperty("Color", value);
      // The low byte is red, the next green, the third blue: 0x0000FF shows as rgb(255, 0, 0),
      // 0xFF0000 as rgb(0, 0, 255).
      const int r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
      panel->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3)").arg(r).arg(g).arg(b));
    };
    color(FPnlShotColorMax, FDisplay->GetShotColorMax());
    color(FPnlShotColorBeforeMax, FDisplay->GetShotColorBeforeMax());
    color(FPnlShotColorNormal, FDisplay->GetShotColorNormal());
    EnableControls();
    // The loop timer follows the auto-loop box, so a refresh from a linked panel does not leave a
    // stale loop running.
    if (FCbAutoLoop->isChecked())
      FTmrFinalNumberLoop->start();
    else
      FTmrFinalNumberLoop->stop();
    FCbLinked->setChecked(FLinked);
  }
  catch (...)
  {
    FUpdating = updating;
    throw;
  }
  FUpdating = updating;
}

void TfrmFinalControlPanel::EnableControls()
{
  const int type = CheckedDisplayType();
  const bool presentation = type == fdtPresentation;
  const bool shootOff = type == fdtShootOff;
  FLblParticipant->setEnabled(presentation);
  // The finalist number is editable for sighters as well as presentation, but auto loop only for
  // presentation; the loop tick checks this same enabled state.
  FSeFinalNumber->setEnabled(presentation || type == fdtSighters);
  FCbAutoLoop->setEnabled(presentation);
  FLblShootOffNumber->setEnabled(shootOff);
  FEdShootOffNumber->setEnabled(shootOff);
  FBtnShootOffNumberUp->setEnabled(shootOff);
  FBtnShootOffNumberDown->setEnabled(shootOff);
  // Start and stop are usable only while the counter is shown.
  FBtnStart->setEnabled(FCbShowCounter->isChecked());
  FBtnStop->setEnabled(FBtnStart->isEnabled());
}

void TfrmFinalControlPanel::ReadControls()
{
  FDisplay->SetDisplayType(static_cast<TFinalDisplayType>(CheckedDisplayType()));
  FDisplay->SetFinalNumber(FSeFinalNumber->value());
  int value = 0;
  // An edit that holds no number leaves the row's value as it was, e.g. an emptied shot edit keeps
  // the stored shot.
  if (TryStrToInt(FEdShotNumber->text(), value))
    FDisplay->SetShotNumber(value);
  if (TryStrToInt(FEdShootOffNumber->text(), value))
    FDisplay->SetShootOffNumber(value);
  if (TryStrToInt(FCbCountdownDuration->currentText(), value))
    FDisplay->SetCountdownDuration(value);
  FDisplay->SetZoomType(FRbAllParticipants->isChecked() ? fztAllParticipants : fztPerParticipant);
  FDisplay->SetShowCounter(FCbShowCounter->isChecked());
  FDisplay->SetShotColorMax(PanelColor(FPnlShotColorMax));
  FDisplay->SetShotColorBeforeMax(PanelColor(FPnlShotColorBeforeMax));
  FDisplay->SetShotColorNormal(PanelColor(FPnlShotColorNormal));
}

void TfrmFinalControlPanel::StoreRow()
{
  // Passes how far before the server's time a waiting countdown start lies, 0 after a start and
  // the length plus a minute after a stop.
  StoreFinalDisplay(VnDatabase().GetConnection(), *FDisplay, FPendingSecondsBefore);
}

void TfrmFinalControlPanel::ApplyChange()
{
  if (FUpdating)
    return;
  ReadControls();
  StoreRow();
  // Unlinked panels store only their own row.
  if (FLinked)
    FinalControlPanels().PropagateLinked(this);
}

void TfrmFinalControlPanel::RefreshFromRow()
{
  ShowValues();
}

void TfrmFinalControlPanel::DisplayTypeClick()
{
  FTypeClicking = true;
  try
  {
    int duration = 0;
    // Only some display types give a preset length; otherwise the typed duration stays.
    if (DurationForDisplayType(*FDisplay, FFinal->TFinalWrapper::GetFinalType(), CheckedDisplayType(),
                               duration))
      FCbCountdownDuration->setEditText(IntToStr(duration));
    EnableControls();
  }
  catch (...)
  {
    FTypeClicking = false;
    throw;
  }
  // Reset before ApplyChange, so the store below is the one that records the whole click.
  FTypeClicking = false;
  ApplyChange();
}

void TfrmFinalControlPanel::edShotNumberChange()
{
  if (FUpdating)
    return;
  const int type = CheckedDisplayType();
  // Only for the result list and visuals does a new shot number set the countdown length for that
  // shot.
  if (type == fdtResultList || type == fdtVisuals)
  {
    // A non-numeric edit falls back to the row's shot number.
    const int shot = EditNumber(FEdShotNumber, FDisplay->GetShotNumber());
    FCbCountdownDuration->setEditText(
        IntToStr(DurationForShot(*FDisplay, FFinal->TFinalWrapper::GetFinalType(), shot)));
  }
  // Setting the duration above has already stored once through the box's signal; this call then
  // finds the row unchanged, unless the duration stayed the same.
  ApplyChange();
}

void TfrmFinalControlPanel::ShotNumberStep(bool up)
{
  const int type = FFinal->TFinalWrapper::GetFinalType();
  const int shot = EditNumber(FEdShotNumber, FDisplay->GetShotNumber());
  // Writing the text fires textChanged, so the step runs through edShotNumberChange and is stored
  // there.
  FEdShotNumber->setText(IntToStr(up ? ShotNumberUp(type, shot) : ShotNumberDown(type, shot)));
}

void TfrmFinalControlPanel::ShootOffNumberStep(bool up)
{
  const int number = EditNumber(FEdShootOffNumber, FDisplay->GetShootOffNumber());
  FEdShootOffNumber->setText(IntToStr(up ? ShootOffNumberUp(number) : ShootOffNumberDown(number)));
}

void TfrmFinalControlPanel::btnStartClick()
{
  int duration = 0;
  // A typed duration is taken before the start time is set, so the start stores both together.
  if (TryStrToInt(FCbCountdownDuration->currentText(), duration))
    FDisplay->SetCountdownDuration(duration);
  // The store puts in the server's time: every monitor counts from it.
  FDisplay->SetCounterStartTime(FClock());
  // The pending flag and FPendingSecondsBefore tell the store where the countdown starts.
  FDisplay->SetCounterStartPending(true);
  FPendingSecondsBefore = 0;
  ApplyChange();
}

void TfrmFinalControlPanel::btnStopClick()
{
  int duration = 0;
  // An unreadable box falls back to the row's duration.
  if (!TryStrToInt(FCbCountdownDuration->currentText(), duration))
    duration = FDisplay->GetCountdownDuration();
  // Placed in the server's time as well, so that the countdown has ended on
  // every monitor whatever this workstation's clock says.
  FPendingSecondsBefore = duration + KStopMarginSeconds;
  // TDateTime counts in days, so seconds are divided by 86400: a 120 second duration gives 180
  // seconds, 180 / 86400 ≈ 0.00208 days before now.
  FDisplay->SetCounterStartTime(FClock() - FPendingSecondsBefore / 86400.0);
  FDisplay->SetCounterStartPending(true);
  ApplyChange();
}

void TfrmFinalControlPanel::tmrFinalNumberLoopTimer()
{
  // The timer keeps running while the finalist box is disabled; the tick only waits until it is
  // enabled again.
  if (!FSeFinalNumber->isEnabled())
    return;
  // Stopped during the step, so a slow store does not queue further ticks.
  FTmrFinalNumberLoop->stop();
  // The loop goes on after a failed store of one step as well.
  const auto again = [this]
  {
    if (FCbAutoLoop->isChecked())
      FTmrFinalNumberLoop->start();
  };
  try
  {
    // Wraps at the top: with 8 finalists, 8 steps to 1, and 3 steps to 4.
    FSeFinalNumber->setValue(FSeFinalNumber->value() >= FSeFinalNumber->maximum()
                                 ? FSeFinalNumber->minimum()
                                 : FSeFinalNumber->value() + 1);
  }
  catch (...)
  {
    again();
    // The store's failure still reaches the caller after the loop has been restarted.
    throw;
  }
  again();
}

bool TfrmFinalControlPanel::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress && (watched == FEdShotNumber || watched == FEdShootOffNumber))
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Up and Down step the number and are consumed, so the edit never sees those keys.
    if (key == Qt::Key_Up || key == Qt::Key_Down)
    {
      if (watched == FEdShotNumber)
        ShotNumberStep(key == Qt::Key_Up);
      else
        ShootOffNumberStep(key == Qt::Key_Up);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
