/*
 * The launch dialog of the lane monitor. It has four number edits (first lane, last lane, lanes
 * per page and seconds per page) and the choice between a normal window and full screen, and all
 * of these are kept between runs through the form storage. The constructor registers defaults,
 * restores the kept values, and the destructor saves them whether the dialog was run or closed.
 * Start parses the edits, refuses a backward range or fewer than one lane per page, and opens the
 * lane monitor on the screen nearest the Start button.
 */
#include "displays/ui/run_lane_monitor_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <limits>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "displays/ui/lane_monitor_form.h"
#include "displays/ui/run_form_parts.h"

namespace
{
// One lookup for the whole dialog; unlike the monitors' texts, no output language manager is set
// on it.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.RunLaneMonitor"));

struct TEditDefault
{
  const char *Name;
  const char *Text;
  int Fallback;
};

// Edit, its text when new, and what a text that is no number reads as.
constexpr TEditDefault KFromLane{"edFromLane", "1", 1};
constexpr TEditDefault KToLane{"edToLane", "10", 10};
constexpr TEditDefault KLanesPerPage{"edLanesPerPage", "10", 10};
constexpr TEditDefault KDelayPerPage{"edDelayPerPage", "15", 15};

// Spaces around the text are dropped before parsing, so " 12 " reads as 12, while a text with no
// number, such as "abc", gives the fallback.
int TrimmedIntOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

QLineEdit *NumberEdit(QWidget *parent, const TEditDefault &edit)
{
  auto *result = new QLineEdit(QString::fromLatin1(edit.Text), parent);
  result->setObjectName(QString::fromLatin1(edit.Name));
  // With at most 3 digits an edit reads as a value from 0 to 999, so toInt cannot overflow.
  result->setMaxLength(3);
  // Digits only, as the key handler of the edits lets through.
  result->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), result));
  return result;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &dutch, QWidget *buddy)
{
  return MakeLabel(parent, KTexts, name, dutch, buddy);
}

qint64 DistanceSquared(const QRect &area, const QPoint &point)
{
  // Distance along x from the point to the area, 0 when the point lies within its span: a point at
  // x = 50, with the area's left edge at 100, gives dx = 50.
  const qint64 dx = point.x() < area.left()    ? area.left() - point.x()
                    : point.x() > area.right() ? point.x() - area.right()
                                               : 0;
  const qint64 dy = point.y() < area.top()      ? area.top() - point.y()
                    : point.y() > area.bottom() ? point.y() - area.bottom()
                                                : 0;
  // Squared, so no root is needed for the comparison; qint64 keeps the products from overflowing
  // int.
  return dx * dx + dy * dy;
}
} // namespace

int NearestScreenNumber(const QPoint &point)
{
  const QList<QScreen *> screens = QGuiApplication::screens();
  // Starts at 1, so an empty screen list still yields screen 1.
  int number = 1;
  qint64 best = std::numeric_limits<qint64>::max();
  for (int i = 0; i < screens.size(); ++i)
  {
    const qint64 distance = DistanceSquared(screens[i]->geometry(), point);
    // A strict less-than: on a tie, for instance a point inside two overlapping screens, the
    // earlier screen wins.
    if (distance < best)
    {
      best = distance;
      // Screen numbers start at 1, so list index 0 is screen 1.
      number = i + 1;
    }
  }
  return number;
}

TfrmRunLaneMonitor::TfrmRunLaneMonitor(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmRunLaneMonitor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Baan monitor")));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  edFromLane = NumberEdit(this, KFromLane);
  edToLane = NumberEdit(this, KToLane);
  edLanesPerPage = NumberEdit(this, KLanesPerPage);
  edDelayPerPage = NumberEdit(this, KDelayPerPage);

  auto *grid = new QGridLayout;
  grid->addWidget(Label(this, QStringLiteral("lblFromLane"), QStringLiteral("Vanaf baan"), edFromLane), 0, 0);
  grid->addWidget(edFromLane, 0, 1);
  grid->addWidget(Label(this, QStringLiteral("lblToLane"), QStringLiteral("t/m baan"), edToLane), 1, 0);
  grid->addWidget(edToLane, 1, 1);
  grid->addWidget(
      Label(this, QStringLiteral("lblLanesPerPage"), QStringLiteral("Banen per pagina"), edLanesPerPage), 2,
      0);
  grid->addWidget(edLanesPerPage, 2, 1);
  grid->addWidget(
      Label(this, QStringLiteral("lblDelayPerPage"), QStringLiteral("Vertraging per pagina"), edDelayPerPage),
      3, 0);
  grid->addWidget(edDelayPerPage, 3, 1);

  const TViewMethodBox viewMethod = MakeViewMethodBox(this, KTexts);
  rbViewMethodNormal = viewMethod.Normal;
  rbViewMethodFull = viewMethod.Full;
  grid->addWidget(viewMethod.Box, 4, 0, 1, 2);

  const TRunButtons buttons = MakeRunButtons(this, KTexts);
  btnRun = buttons.Run;
  btnClose = buttons.Close;

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.Row);
  // The layout fixes the dialog's size to what its contents need.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnRun, &QPushButton::clicked, this, &TfrmRunLaneMonitor::btnRunClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  // Every value must be registered before RestoreStoredValues; the edits' current texts serve as
  // their defaults.
  for (QLineEdit *edit : {edFromLane, edToLane, edLanesPerPage, edDelayPerPage})
    FFormStorage->AddStoredValue(edit->objectName() + QStringLiteral(".Text"), edit->text());
  FFormStorage->AddStoredValue(QStringLiteral("rbViewMethodNormal.Checked"), false);
  FFormStorage->AddStoredValue(QStringLiteral("rbViewMethodFull.Checked"), true);
  FFormStorage->RestoreStoredValues();
  for (QLineEdit *edit : {edFromLane, edToLane, edLanesPerPage, edDelayPerPage})
    edit->setText(FFormStorage->StoredValue(edit->objectName() + QStringLiteral(".Text")).toString().left(3));
  // Normal is chosen only when its kept flag is true; in every other case, even when both flags
  // are false, Full is checked.
  if (FFormStorage->StoredValue(QStringLiteral("rbViewMethodNormal.Checked")).toBool())
    rbViewMethodNormal->setChecked(true);
  else
    rbViewMethodFull->setChecked(true);
}

TfrmRunLaneMonitor::~TfrmRunLaneMonitor()
{
  // Saves on every close, whether the monitor was started or the dialog was cancelled.
  SaveControls();
}

void TfrmRunLaneMonitor::SaveControls()
{
  for (QLineEdit *edit : {edFromLane, edToLane, edLanesPerPage, edDelayPerPage})
    FFormStorage->SetStoredValue(edit->objectName() + QStringLiteral(".Text"), edit->text());
  FFormStorage->SetStoredValue(QStringLiteral("rbViewMethodNormal.Checked"), rbViewMethodNormal->isChecked());
  FFormStorage->SetStoredValue(QStringLiteral("rbViewMethodFull.Checked"), rbViewMethodFull->isChecked());
  FFormStorage->SaveStoredValues();
}

int TfrmRunLaneMonitor::TargetScreenNumber() const
{
  // The global top-left corner of the Start button picks the screen, so the monitor opens where
  // the dialog was being used.
  return NearestScreenNumber(btnRun->mapToGlobal(QPoint(0, 0)));
}

void TfrmRunLaneMonitor::btnRunClick()
{
  // An edit holding no digits reads as its default, for example 15 seconds for the delay.
  const int lanesPerPage = TrimmedIntOr(edLanesPerPage->text(), KLanesPerPage.Fallback);
  const int seconds = TrimmedIntOr(edDelayPerPage->text(), KDelayPerPage.Fallback);
  const int toLane = TrimmedIntOr(edToLane->text(), KToLane.Fallback);
  const int fromLane = TrimmedIntOr(edFromLane->text(), KFromLane.Fallback);
  // A backward range or a page of no lanes opens a monitor that shows
  // nothing and covers the screen.
  if (toLane < fromLane)
  {
    // %1 is the last lane and %2 the first: from 10 to 5 reports last lane 5 before first lane 10.
    ShowWarningMessage(KTexts
                           .GetText(QStringLiteral("MessageWrongLaneRange"),
                                    QStringLiteral("De laatste baan (%1) ligt voor de eerste baan (%2)."))
                           .arg(toLane)
                           .arg(fromLane));
    edToLane->setFocus();
    return;
  }
  if (lanesPerPage < 1)
  {
    ShowWarningMessage(KTexts.GetText(QStringLiteral("MessageNoLanesPerPage"),
                                      QStringLiteral("Het aantal banen per pagina moet 1 of meer zijn.")));
    edLanesPerPage->setFocus();
    return;
  }
  // The full-screen choice is taken from the Full radio button.
  ShowLaneMonitor(fromLane, toLane, rbViewMethodFull->isChecked(), TargetScreenNumber(), seconds,
                  lanesPerPage);
  // Accepted only after the monitor has opened; a refused input keeps the dialog open, with focus
  // on the edit at fault.
  accept();
}

void RunLaneMonitor()
{
  // Modal and on the stack; its destructor saves the controls once exec returns.
  TfrmRunLaneMonitor form;
  form.exec();
}
