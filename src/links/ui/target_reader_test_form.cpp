/*
 * A test dialog for target readers. The constructor builds the controls and registers each kept
 * value with its default. FillForm then points the shared reader manager's data, shot and
 * init-message handlers, and the current reader's, at this window, fills the lists and restores
 * the kept values, all before the dialog runs. Connect closes the current reader, selects the
 * chosen one by name and opens its COM port; Initialize sends card settings built from the
 * controls. Raw data goes to the debug memo and shots to the results memo; hiding keeps the
 * values, and the destructor unhooks the handlers.
 */
#include "links/ui/target_reader_test_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/target_reader_types.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "links/comm_port_driver.h"
#include "links/target_reader.h"
#include "links/ui/choose_target_reader_form.h"
#include "links/ui/target_reader_form_parts.h"

namespace
{
// The test window's own texts are fixed; the connection state it reports
// is looked up like every other message on screen.
const TLanguageLazyValueLookup KTestTexts(QStringLiteral("forms.TargetReaderTest"));

// Looks the key up under forms.TargetReaderTest and passes the Dutch text as the fallback.
QString TestText(const char *key, const char *dutch)
{
  return KTestTexts.GetText(QLatin1String(key), QString::fromUtf8(dutch));
}

QString NotConnectedText()
{
  return TestText("NotConnected", "Niet verbonden");
}

// The number of ports offered in the port list; list index i stands for port number i + 1 when
// connecting.
constexpr int KTestPortCount = 4;

// Shared builder for the four lists: it sets an object name and shows up to 15 entries, which
// covers all 15 shot counts.
QComboBox *DropDown(QWidget *parent, const char *name)
{
  auto *result = new QComboBox(parent);
  result->setObjectName(QLatin1String(name));
  result->setMaxVisibleItems(15);
  return result;
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &caption)
{
  auto *result = new QCheckBox(caption, parent);
  result->setObjectName(QLatin1String(name));
  return result;
}

// Not auto-default, so Enter in the dialog does not click a button just because it has or had
// focus.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
  auto *result = new QPushButton(caption, parent);
  result->setObjectName(QLatin1String(name));
  result->setAutoDefault(false);
  return result;
}

QPlainTextEdit *Memo(QWidget *parent, const char *name)
{
  auto *result = new QPlainTextEdit(parent);
  result->setObjectName(QLatin1String(name));
  return result;
}

// The trimmed text as a number, else the fallback: " 40 " gives 40, while an empty or non-numeric
// text such as "4a" gives the fallback.
int IntOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// The kept values: each control with the value it has before one is kept.
const char *const KStoredIndexes[] = {"cbTargetReader", "cbComport", "cbDiscipline", "cbTargetShots"};

const char *const KStoredTexts[] = {"edSerie", "edDivisorLimit", "edPrintText"};

// Checks are kept as the text 1 or 0, so the empty default marks a check that was never kept, and
// FillForm leaves that check alone.
const char *const KStoredChecks[] = {"cbTenth", "cbDivisor", "cbPrinterEnabled"};
} // namespace

// The order matches the discipline list, and btnInitializeClick maps the chosen index back into
// this list, so the two must stay in step. The ids are not in sequence: index 4 sends 16.
const QList<QPair<QString, int>> &TfrmTargetReaderTest::Targets()
{
  static const QList<QPair<QString, int>> targets = {
      {QStringLiteral("Luchtgeweer enkele schijf"), 1},
      {QStringLiteral("Luchtgeweer 5-er band"), 2},
      {QStringLiteral("Luchtgeweer 10-er band"), 3},
      {QStringLiteral("Luchtpistool"), 4},
      {QStringLiteral("Kleinkaliber geweer 50m"), 16},
      {QStringLiteral("Kleinkaliber pistool 25m"), 9},
      {QStringLiteral("Kleinkaliber geweer 25m"), 7},
      {QStringLiteral("Kleinkaliber pistool 10m"), 6},
      {QStringLiteral("Geweer 100m (KNSA \"Woerden\")"), 20},
      {QStringLiteral("Kleinkaliber/Grootkaliber 100m"), 19},
      {QStringLiteral("Sportpistool 5 visuelen"), 21},
      {QStringLiteral("Lopende schijf"), 17},
      {QStringLiteral("Kamergeweer"), 22},
  };
  return targets;
}

TfrmTargetReaderTest::TfrmTargetReaderTest(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmTargetReaderTest"));
  // A tool of the administrator: its texts are fixed.
  setWindowTitle(QStringLiteral("Test kaartlezer"));
  FCbTargetReader = DropDown(this, "cbTargetReader");
  FCbTargetReader->setMinimumWidth(220);
  FCbComport = DropDown(this, "cbComport");
  FCbDiscipline = DropDown(this, "cbDiscipline");
  FCbTargetShots = DropDown(this, "cbTargetShots");
  FEdSerie = new QLineEdit(this);
  FEdSerie->setObjectName(QStringLiteral("edSerie"));
  // At most three digits, so a series runs up to 999; the divisor limit below allows four.
  FEdSerie->setMaxLength(3);
  SetDigitsOnly(FEdSerie);
  FEdDivisorLimit = new QLineEdit(this);
  FEdDivisorLimit->setObjectName(QStringLiteral("edDivisorLimit"));
  FEdDivisorLimit->setMaxLength(4);
  SetDigitsOnly(FEdDivisorLimit);
  FEdPrintText = new QLineEdit(this);
  FEdPrintText->setObjectName(QStringLiteral("edPrintText"));
  FEdPrintText->setMaxLength(50);
  FCbTenth = Check(this, "cbTenth", QStringLiteral("Tienden"));
  FCbDivisor = Check(this, "cbDivisor", QStringLiteral("Deler"));
  FCbPrinterEnabled = Check(this, "cbPrinterEnabled", QStringLiteral("Afdrukken ingeschakeld"));
  FBtnConnect = Button(this, "btnConnect", QStringLiteral("Verbinden"));
  FBtnDisconnect = Button(this, "btnDisconnect", QStringLiteral("Verbreken"));
  FBtnInitialize = Button(this, "btnInitialize", QStringLiteral("Initializeren"));
  FBtnClear = Button(this, "btnClear", QStringLiteral("Wissen"));
  // Both clear buttons read Wissen. The one under the results memo clears the shots, and this one
  // clears the debug memo (see the connections below).
  FBtnClearDebugInfo = Button(this, "btnClearDebugInfo", QStringLiteral("Wissen"));
  FMemoResults = Memo(this, "memoResults");
  FMemoResults->setReadOnly(true);
  FMemoDebugInfo = Memo(this, "memoDebugInfo");
  FMemoDebugInfo->setReadOnly(true);
  // Left editable: whatever the operator types here replaces the reader's own init message in
  // ShowInitMessage.
  FMemoInitMessage = Memo(this, "memoInitMessage");

  auto *grid = new QGridLayout;
  grid->addWidget(TargetReaderFormParts::Caption(this, QStringLiteral("Kaartlezer"), FCbTargetReader), 0, 0);
  grid->addWidget(FCbTargetReader, 0, 1);
  grid->addWidget(TargetReaderFormParts::Caption(this, QStringLiteral("Compoort"), FCbComport), 1, 0);
  grid->addWidget(FCbComport, 1, 1);
  grid->addWidget(TargetReaderFormParts::Caption(this, QStringLiteral("Discipline"), FCbDiscipline), 2, 0);
  grid->addWidget(FCbDiscipline, 2, 1);
  grid->addWidget(TargetReaderFormParts::Caption(this, QStringLiteral("Schoten per visueel"), FCbTargetShots),
                  3, 0);
  grid->addWidget(FCbTargetShots, 3, 1);
  grid->addWidget(TargetReaderFormParts::Caption(this, QStringLiteral("Serie"), FEdSerie), 4, 0);
  grid->addWidget(FEdSerie, 4, 1);
  grid->addWidget(FCbTenth, 5, 1);
  auto *divisor = new QHBoxLayout;
  divisor->addWidget(FCbDivisor);
  divisor->addWidget(FEdDivisorLimit);
  grid->addLayout(divisor, 6, 1);
  grid->addWidget(FCbPrinterEnabled, 7, 1);
  grid->addWidget(FEdPrintText, 8, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FBtnConnect);
  buttons->addWidget(FBtnDisconnect);
  buttons->addWidget(FBtnInitialize);
  buttons->addStretch();
  // Starts as not connected; ShowConnectionState rewrites it after each connect or disconnect.
  FLblConnectionState = new QLabel(NotConnectedText(), this);
  FLblConnectionState->setObjectName(QStringLiteral("lblConnectionState"));
  FLblConnectionState->setWordWrap(true);
  auto *left = new QVBoxLayout;
  left->addLayout(grid);
  left->addLayout(buttons);
  left->addWidget(FLblConnectionState);
  left->addWidget(FMemoInitMessage);

  auto *results = new QVBoxLayout;
  results->addWidget(FMemoResults);
  results->addWidget(FBtnClear, 0, Qt::AlignRight);
  auto *debug = new QVBoxLayout;
  debug->addWidget(FMemoDebugInfo);
  debug->addWidget(FBtnClearDebugInfo, 0, Qt::AlignRight);
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left);
  // Both memo columns get stretch 1 and the controls column gets 0, so widening the dialog grows
  // only the memos.
  layout->addLayout(results, 1);
  layout->addLayout(debug, 1);
  resize(900, 420);

  connect(FBtnConnect, &QPushButton::clicked, this, &TfrmTargetReaderTest::btnConnectClick);
  connect(FBtnDisconnect, &QPushButton::clicked, this, &TfrmTargetReaderTest::btnDisconnectClick);
  connect(FBtnInitialize, &QPushButton::clicked, this, &TfrmTargetReaderTest::btnInitializeClick);
  connect(FBtnClear, &QPushButton::clicked, FMemoResults, &QPlainTextEdit::clear);
  connect(FBtnClearDebugInfo, &QPushButton::clicked, FMemoDebugInfo, &QPlainTextEdit::clear);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Indexes default to -1, which FillForm's range check ignores, so the lists keep FillForm's own
  // selections until a value has been kept.
  for (const char *name : KStoredIndexes)
    FFormStorage->AddStoredValue(QLatin1String(name), -1);
  // Empty defaults for texts and checks likewise leave FillForm's own values in place.
  for (const char *name : KStoredTexts)
    FFormStorage->AddStoredValue(QLatin1String(name), QString());
  for (const char *name : KStoredChecks)
    FFormStorage->AddStoredValue(QLatin1String(name), QString());
}

void TfrmTargetReaderTest::HookReader()
{
  // Only a window that is run takes the reader's slots: one created for the
  // language register alone leaves a result-entry window's handlers alone.
  FHooked = true;
  TTargetReaderManager &manager = TargetReaderManager();
  // Each lambda captures this, which is why the destructor must empty these slots again.
  manager.OnData = [this](TCustomTargetReader &, const QString &text) { AddDataLine(text); };
  manager.OnShot = [this](TCustomTargetReader &, const TTargetReaderShot &shot) { AddShotLine(shot); };
  manager.OnInitMessage = [this](TCustomTargetReader &, QString &text) { ShowInitMessage(text); };
  // The reader that is already current is given the same three callables as well.
  TCustomTargetReader &reader = manager.CurrentReader();
  reader.OnData = manager.OnData;
  reader.OnShot = manager.OnShot;
  reader.OnInitMessage = manager.OnInitMessage;
}

TfrmTargetReaderTest::~TfrmTargetReaderTest()
{
  if (!FHooked)
    return;
  // Neither a reader selected later nor the one left open may call this
  // window once it is gone.
  TTargetReaderManager &manager = TargetReaderManager();
  manager.OnData = nullptr;
  manager.OnShot = nullptr;
  manager.OnInitMessage = nullptr;
  TCustomTargetReader &reader = manager.CurrentReader();
  reader.OnData = nullptr;
  reader.OnShot = nullptr;
  reader.OnInitMessage = nullptr;
}

void TfrmTargetReaderTest::FillForm()
{
  // Hooked first, which also marks the window for unhooking in the destructor.
  HookReader();
  FCbComport->clear();
  // Port texts for the four test ports; the first one is preselected.
  FCbComport->addItems(TargetReaderPortTexts(KTestPortCount));
  FCbComport->setCurrentIndex(0);
  FCbTargetReader->clear();
  // Entry 0 stands for no reader, and btnConnectClick refuses to connect while it is chosen. The
  // manager's reader names follow from index 1.
  FCbTargetReader->addItem(QStringLiteral("< GEEN >"));
  const TTargetReaderManager &manager = TargetReaderManager();
  for (int i = 0; i < manager.Count(); ++i)
  {
    QString name;
    manager.GetName(i, name);
    FCbTargetReader->addItem(name);
  }
  // The first real reader is preselected when there is one; otherwise the no-reader entry is.
  FCbTargetReader->setCurrentIndex(FCbTargetReader->count() > 1 ? 1 : 0);
  FCbDiscipline->clear();
  for (const auto &target : Targets())
    FCbDiscipline->addItem(target.first, target.second);
  FCbDiscipline->setCurrentIndex(0);
  FCbTargetShots->clear();
  // Index i means i + 1 shots per visual.
  for (int i = 1; i <= 15; ++i)
    FCbTargetShots->addItem(QString::number(i));
  FCbTargetShots->setCurrentIndex(0);
  // Defaults come first; the kept values below override them only where they are valid.
  FEdSerie->setText(QStringLiteral("40"));
  FCbTenth->setChecked(false);
  FCbDivisor->setChecked(false);
  FEdDivisorLimit->setText(QStringLiteral("100"));
  FCbPrinterEnabled->setChecked(true);
  FEdPrintText->clear();
  FMemoResults->clear();
  FMemoDebugInfo->clear();
  FMemoInitMessage->clear();

  // Kept values are checked before use. An index outside the list is ignored, for example port 7
  // when there are 4 ports, or the default -1; an empty text or check leaves the default.
  FFormStorage->RestoreStoredValues();
  const auto index = [this](QComboBox *box, const char *name)
  {
    const int stored = FFormStorage->StoredValue(QLatin1String(name)).toInt();
    if (stored >= 0 && stored < box->count())
      box->setCurrentIndex(stored);
  };
  index(FCbTargetReader, "cbTargetReader");
  index(FCbComport, "cbComport");
  index(FCbDiscipline, "cbDiscipline");
  index(FCbTargetShots, "cbTargetShots");
  const auto text = [this](QLineEdit *edit, const char *name)
  {
    const QVariant stored = FFormStorage->StoredValue(QLatin1String(name));
    if (!stored.toString().isEmpty())
      edit->setText(stored.toString());
  };
  text(FEdSerie, "edSerie");
  text(FEdDivisorLimit, "edDivisorLimit");
  text(FEdPrintText, "edPrintText");
  const auto check = [this](QCheckBox *box, const char *name)
  {
    const QString stored = FFormStorage->StoredValue(QLatin1String(name)).toString();
    if (!stored.isEmpty())
      box->setChecked(stored == QLatin1String("1"));
  };
  check(FCbTenth, "cbTenth");
  check(FCbDivisor, "cbDivisor");
  check(FCbPrinterEnabled, "cbPrinterEnabled");
}

void TfrmTargetReaderTest::SaveValues()
{
  // Every control is written back. An empty list writes -1, which FillForm ignores next time.
  FFormStorage->SetStoredValue(QStringLiteral("cbTargetReader"), FCbTargetReader->currentIndex());
  FFormStorage->SetStoredValue(QStringLiteral("cbComport"), FCbComport->currentIndex());
  FFormStorage->SetStoredValue(QStringLiteral("cbDiscipline"), FCbDiscipline->currentIndex());
  FFormStorage->SetStoredValue(QStringLiteral("cbTargetShots"), FCbTargetShots->currentIndex());
  FFormStorage->SetStoredValue(QStringLiteral("edSerie"), FEdSerie->text());
  FFormStorage->SetStoredValue(QStringLiteral("edDivisorLimit"), FEdDivisorLimit->text());
  FFormStorage->SetStoredValue(QStringLiteral("edPrintText"), FEdPrintText->text());
  const auto flag = [](const QCheckBox *box)
  { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
  FFormStorage->SetStoredValue(QStringLiteral("cbTenth"), flag(FCbTenth));
  FFormStorage->SetStoredValue(QStringLiteral("cbDivisor"), flag(FCbDivisor));
  FFormStorage->SetStoredValue(QStringLiteral("cbPrinterEnabled"), flag(FCbPrinterEnabled));
  // Persists the values just set.
  FFormStorage->SaveStoredValues();
}

// Runs when exec ends as well as on any other hide, so every way of closing keeps the values.
void TfrmTargetReaderTest::hideEvent(QHideEvent *event)
{
  SaveValues();
  QDialog::hideEvent(event);
}

void TfrmTargetReaderTest::btnConnectClick()
{
  TTargetReaderManager &manager = TargetReaderManager();
  // Index 0 is the no-reader entry and -1 means an empty list; both leave the current reader
  // untouched.
  if (FCbTargetReader->currentIndex() <= 0)
  {
    ShowConnectionState(QStringLiteral("Kies eerst een kaartlezer."));
    return;
  }
  // The old reader is closed before switching, so its connection is not left open behind the new
  // selection.
  manager.CurrentReader().Close();
  // Selected by the listed name, as GetName gave it in FillForm.
  manager.SelectReader(FCbTargetReader->currentText());
  // Only readers on a COM port get a port number and an explicit open; any other reader is
  // reported by its Connected state alone.
  if (auto *device = dynamic_cast<TCustomTargetReaderComDevice *>(&manager.CurrentReader()))
  {
    // Port list index 0 becomes port 1; the max guards against an empty list's -1.
    device->ComPortNumber = std::max(0, FCbComport->currentIndex()) + 1;
    device->Open();
    if (!device->Connected())
    {
      // The failure names the chosen port, the device and the port's error text, and the method
      // returns before the connected state is shown.
      ShowConnectionState(
          QStringLiteral("De poort %1 (%2) kan niet worden geopend: %3")
              .arg(FCbComport->currentText(), device->Port().DeviceName(), device->Port().ErrorText()));
      return;
    }
  }
  ShowConnectionState();
}

void TfrmTargetReaderTest::btnDisconnectClick()
{
  TargetReaderManager().CurrentReader().Close();
  ShowConnectionState();
}

void TfrmTargetReaderTest::ShowConnectionState(const QString &failure)
{
  // The reader says nothing itself when its port does not open.
  TCustomTargetReader &reader = TargetReaderManager().CurrentReader();
  // A failure text goes into the label after the not-connected prefix and also into a warning box.
  if (!failure.isEmpty())
  {
    FLblConnectionState->setText(Format(TestText("NotConnectedBecause", "Niet verbonden. %s"), {failure}));
    ShowWarningMessage(failure);
  }
  else if (reader.Connected())
  {
    // A COM reader also shows its port's device name.
    auto *device = dynamic_cast<TCustomTargetReaderComDevice *>(&reader);
    FLblConnectionState->setText(
        device ? Format(TestText("ConnectedOnPort", "Verbonden met %s op %s"),
                        {FCbTargetReader->currentText(), device->Port().DeviceName()})
               : Format(TestText("Connected", "Verbonden met %s"), {FCbTargetReader->currentText()}));
  }
  else
    FLblConnectionState->setText(NotConnectedText());
}

void TfrmTargetReaderTest::btnInitializeClick()
{
  TCustomTargetReader &reader = TargetReaderManager().CurrentReader();
  // Without a connection there is nothing to send to, so the click does nothing.
  if (!reader.Connected())
    return;
  TTargetReaderInitSettings settings;
  const int target = FCbDiscipline->currentIndex();
  // An index outside Targets leaves TargetType at the settings default.
  if (target >= 0 && target < Targets().size())
    settings.TargetType = Targets().at(target).second;
  // Shot count index i sends i + 1. The serie falls back to 1 and the divisor limit to 100 when
  // their text is not a number.
  settings.ShotsOnVisual = std::max(0, FCbTargetShots->currentIndex()) + 1;
  settings.Shots = IntOr(FEdSerie->text(), 1);
  settings.Tenth = FCbTenth->isChecked();
  settings.Divisor = FCbDivisor->isChecked();
  settings.DivisorLimit = IntOr(FEdDivisorLimit->text(), 100);
  settings.PrinterEnabled = FCbPrinterEnabled->isChecked();
  settings.PrintText = FEdPrintText->text();
  reader.Initialize(settings);
}

// Raw reader data goes to the debug memo; decoded shots go to the results memo.
void TfrmTargetReaderTest::AddDataLine(const QString &text)
{
  FMemoDebugInfo->appendPlainText(text);
}

// Each field ends in a blank. For number 3, value 10.4, divisor 23.5, X 1.234 and Y -0.5 the line
// reads N=3 S=10.4 D=23.5 X=1.23 Y=-0.50 followed by a blank. A missed shot shows Missed instead
// of S and D, and a number of 0 or less is left out.
QString TfrmTargetReaderTest::ShotLine(const TTargetReaderShot &shot)
{
  QString line;
  if (shot.GetNumber() > 0)
    line += QStringLiteral("N=%1 ").arg(shot.GetNumber());
  if (shot.GetMissed())
    line += QStringLiteral("Missed ");
  else
    line += QStringLiteral("S=%1 D=%2 ").arg(shot.GetValue(), 0, 'g', 15).arg(shot.GetDivisor(), 0, 'g', 15);
  line += QStringLiteral("X=%1 Y=%2 ").arg(shot.GetX(), 0, 'f', 2).arg(shot.GetY(), 0, 'f', 2);
  if (shot.GetDoCheck())
    line += QStringLiteral("Do check ");
  if (shot.GetUnknown())
    line += QStringLiteral("Unknown ");
  return line;
}

void TfrmTargetReaderTest::AddShotLine(const TTargetReaderShot &shot)
{
  FMemoResults->appendPlainText(ShotLine(shot));
}

void TfrmTargetReaderTest::ShowInitMessage(QString &text)
{
  // The lines as the operator typed them, each break a carriage return and
  // line feed, so that a typed command ends the way the readers expect.
  const QString replacement =
      FMemoInitMessage->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
  // The reader's own message is logged before any replacement, so the debug memo shows both.
  FMemoDebugInfo->appendPlainText(text);
  // An empty memo splits into one empty line and joins to an empty text, so the reader keeps its
  // own message. A memo holding the lines A and B becomes A, carriage return, line feed, B.
  if (replacement.isEmpty())
    return;
  FMemoDebugInfo->appendPlainText(QStringLiteral("replaced with init message:"));
  // text is the reader's message taken by reference, so this assignment changes the text the
  // reader handed in.
  text = replacement;
  FMemoDebugInfo->appendPlainText(text);
}

void TfrmTargetReaderTest::Execute()
{
  // FillForm runs before exec, so the window is hooked while it is shown, and the destructor
  // unhooks it when Execute returns.
  TfrmTargetReaderTest form;
  form.FillForm();
  form.exec();
}
