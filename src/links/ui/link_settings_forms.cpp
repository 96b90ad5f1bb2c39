/*
 * Implements four settings dialogs for the lane links. The first holds a control directory, a lane
 * range, a poll delay and a default shooting time. The second lists lanes by number, address and
 * port and opens the last two, which edit one lane or add a range of lanes. Each dialog edits a
 * private copy filled by its SetSettings, SetLane or SetRange, checks it on OK and only then
 * accepts. Each static Execute shows its dialog modally and copies the result back to the caller's
 * object only when accepted. IntarsoLastAddressGroup reads the last numeric group of an address,
 * so that counting up stops at 255.
 */
#include "links/ui/link_settings_forms.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/message_texts.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "links/intarso_settings.h"
#include "links/link_registry_storage.h"

namespace
{
// The highest last address group a lane may get. Both adding after the selected lane and counting
// a range up are refused beyond it.
constexpr int KLastAddressGroup = 255;

// The storage keeps only the window position, under a per-form path in the given registry storage.
TVnFormStorage *FormStorage(QWidget *form, TVnRegistryStorage &storage)
{
  auto *result = new TVnFormStorage(form);
  result->SetAppStorage(&storage);
  result->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  result->SetOptions(fpPosition);
  return result;
}

// Edits with digits true get SetDigitsOnly. The address edits pass false and get their own
// validator.
QLineEdit *Edit(QWidget *parent, const char *name, int maxLength, bool digits)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  if (digits)
    SetDigitsOnly(edit);
  return edit;
}

// Only the OK buttons pass isDefault, so Enter in a dialog presses OK.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, bool isDefault = false)
{
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(isDefault);
  button->setDefault(isDefault);
  return button;
}

QHBoxLayout *OkCancelRow(QPushButton *ok, QPushButton *cancel)
{
  auto *row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// Example: " 7 " gives 7, while "" or "7a" gives the fallback. The control settings dialog passes
// the stored value as the fallback.
int IntOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// A whole number, or a message naming the field and false. The lane
// controllers are reached by these numbers: a guess would reach the wrong one.
bool StrictInt(QLineEdit *edit, const QString &name, int &value)
{
  bool ok = false;
  const int result = edit->text().trimmed().toInt(&ok);
  if (!ok)
  {
    ShowErrorMessage(Format(GetMessageText(QStringLiteral("FieldMustBeWholeNumber"),
                                           QStringLiteral("%s moet een geheel getal zijn.")),
                            {name}));
    edit->setFocus();
    return false;
  }
  value = result;
  return true;
}

// On false the message has been shown and the focus moved. The callers return at once and use the
// value only on true.
bool StrictPort(QLineEdit *edit, const QString &name, int &value)
{
  if (!StrictInt(edit, name, value))
    return false;
  if (value < 1 || value > 65535)
  {
    ShowErrorMessage(Format(GetMessageText(QStringLiteral("FieldMustBePortNumber"),
                                           QStringLiteral("%s moet een getal van 1 tot en met 65535 zijn.")),
                            {name}));
    edit->setFocus();
    return false;
  }
  return true;
}

// Reports the address together with 255, the limit it would pass.
QString NoNextAddressText(const QString &address)
{
  return Format(GetMessageText(QStringLiteral("AddressCannotCountUp"),
                               QStringLiteral("Het adres %s kan niet verder worden opgehoogd dan %d.")),
                {address, KLastAddressGroup});
}

// A lane number of 0 or less is shown as an empty field rather than as "0".
QString NumberText(int number)
{
  return number <= 0 ? QString() : QString::number(number);
}
} // namespace

// Returns the number after the last dot, -1 when there is none, capped at 1<<30. Example: text
// ending in ".20" gives 20, and a bare "12" gives 12, because nothing precedes it. "x12", "a.b"
// and "" give -1.
int IntarsoLastAddressGroup(const QString &address)
{
  qsizetype start = address.size();
  // isDigit alone would also accept digits of other scripts; the extra test keeps the group to 0
  // to 9.
  while (start > 0 && address[start - 1].isDigit() && address[start - 1].unicode() < 128)
    --start;
  // Either there are no digits at the end, or they follow a character other than a dot.
  if (start == address.size() || (start > 0 && address[start - 1] != QLatin1Char('.')))
    return -1;
  bool ok = false;
  const qlonglong group = address.mid(start).toLongLong(&ok);
  // A group too large for int is capped at 1<<30, so comparisons against 255 still treat it as too
  // large. A group too long for qlonglong fails to parse and gives -1.
  return ok ? static_cast<int>(std::min<qlonglong>(group, 1 << 30)) : -1;
}

// ---------------------------------------------------------------------------

TfrmHaeringControlSettings::TfrmHaeringControlSettings(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<THaeringControlSettings>())
{
  setObjectName(QStringLiteral("frmHaeringControlSettings"));
  setProperty("HelpKeyword", QStringLiteral("haeringcontrol"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.HaeringControlSettings"));
  // Looks up a text of this form's language section by key, falling back to the given text.
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  const auto label = [&](const char *name, const char *dutch)
  {
    // A label's text key is its object name followed by ".Caption".
    auto *result = new QLabel(text((QByteArray(name) + ".Caption").constData(), dutch), this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  setWindowTitle(text("Caption", "Haering control settings"));

  FDeControlDirectory = new QLineEdit(this);
  FDeControlDirectory->setObjectName(QStringLiteral("deControlDirectory"));
  auto *browse = new QToolButton(this);
  browse->setObjectName(QStringLiteral("btnControlDirectory"));
  browse->setText(QStringLiteral("..."));
  connect(browse, &QToolButton::clicked, this, &TfrmHaeringControlSettings::ChooseDirectory);
  auto *directoryRow = new QHBoxLayout;
  directoryRow->addWidget(FDeControlDirectory, 1);
  directoryRow->addWidget(browse);
  // The lane numbers take at most three digits and the poll delay and shooting time at most five.
  FEdLanesFrom = Edit(this, "edLanesFrom", 3, true);
  FEdLanesTo = Edit(this, "edLanesTo", 3, true);
  FEdThreadPollDelay = Edit(this, "edThreadPollDelay", 5, true);
  FEdDefaultShootingTime = Edit(this, "edDefaultShootingTime", 5, true);
  auto *lanesRow = new QHBoxLayout;
  lanesRow->addWidget(FEdLanesFrom);
  lanesRow->addWidget(label("lblLanesTo", "to"));
  lanesRow->addWidget(FEdLanesTo);
  lanesRow->addStretch();

  auto *form = new QFormLayout;
  form->addRow(label("lblControlDirectory", "Control directory"), directoryRow);
  form->addRow(label("lblLanesFrom", "Lanes from"), lanesRow);
  form->addRow(label("lblThreadPollDelay", "Thread poll delay"), FEdThreadPollDelay);
  form->addRow(label("lblDefaultShootingTime", "Standaard schiettijd"), FEdDefaultShootingTime);

  FBtnOk = Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmHaeringControlSettings::btnOkClick);
  FBtnCancel = Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(OkCancelRow(FBtnOk, FBtnCancel));
  setMinimumWidth(460);
  FFormStorage = FormStorage(this, IntarsoRegistryStorage());
}

TfrmHaeringControlSettings::~TfrmHaeringControlSettings() = default;

// FSettings keeps every value of the caller's settings. Its numbers also serve as the fallbacks
// when a number field is left empty or unparsable on OK.
void TfrmHaeringControlSettings::SetSettings(const THaeringControlSettings &settings)
{
  FSettings->Assign(settings);
  FDeControlDirectory->setText(settings.CommunicationPath);
  FEdLanesFrom->setText(QString::number(settings.LanesFrom));
  FEdLanesTo->setText(QString::number(settings.LanesTo));
  FEdThreadPollDelay->setText(QString::number(settings.ThreadPollDelay));
  FEdDefaultShootingTime->setText(QString::number(settings.DefaultShootingTime));
}

void TfrmHaeringControlSettings::ChooseDirectory()
{
  // A cancelled folder dialog returns an empty string, which leaves the field as it was.
  const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), FDeControlDirectory->text());
  if (!folder.isEmpty())
    FDeControlDirectory->setText(folder);
}

void TfrmHaeringControlSettings::btnOkClick()
{
  // The lanes exchange their files in the control folder and the window
  // builds one lane per number of the range: settings without either give
  // a link that cannot work.
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.HaeringControlSettings"));
  const QString folder = FDeControlDirectory->text().trimmed();
  // An empty field or a path that is not an existing directory stops OK, with the focus back on
  // the directory.
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
  {
    ShowWarningMessage(
        Format(texts.GetText(QStringLiteral("MessageNoControlDirectory"),
                             QStringLiteral("De map \"%s\" bestaat niet. Kies de map waarin de banen hun "
                                            "bestanden uitwisselen.")),
               {QDir::toNativeSeparators(folder)}));
    FDeControlDirectory->setFocus();
    return;
  }
  // Empty or unparsable lane fields fall back to the stored range before the check.
  const int from = IntOr(FEdLanesFrom->text(), FSettings->LanesFrom);
  const int to = IntOr(FEdLanesTo->text(), FSettings->LanesTo);
  // Example: 5 to 3 warns with 5 and 3 and focuses the To field; 0 to 3 focuses the From field. 3
  // to 3, a single lane, passes.
  if (from < 1 || to < from)
  {
    ShowWarningMessage(
        Format(texts.GetText(QStringLiteral("MessageWrongLaneRange"),
                             QStringLiteral("De banen %d tot %d vormen geen reeks: de eerste baan "
                                            "moet 1 of hoger zijn en de laatste baan mag niet "
                                            "lager zijn dan de eerste.")),
               {from, to}));
    (from < 1 ? FEdLanesFrom : FEdLanesTo)->setFocus();
    return;
  }
  THaeringControlSettings &settings = *FSettings;
  settings.CommunicationPath = FDeControlDirectory->text();
  // The lane fields are parsed again with the same fallbacks, so the stored range is the one just
  // checked.
  settings.LanesFrom = IntOr(FEdLanesFrom->text(), settings.LanesFrom);
  settings.LanesTo = IntOr(FEdLanesTo->text(), settings.LanesTo);
  settings.ThreadPollDelay = IntOr(FEdThreadPollDelay->text(), settings.ThreadPollDelay);
  settings.DefaultShootingTime = IntOr(FEdDefaultShootingTime->text(), settings.DefaultShootingTime);
  accept();
}

bool TfrmHaeringControlSettings::Execute(THaeringControlSettings &settings)
{
  TfrmHaeringControlSettings form;
  form.SetSettings(settings);
  if (form.exec() != QDialog::Accepted)
    return false;
  // The caller's settings change only on OK; Cancel leaves them untouched.
  settings.Assign(form.Settings());
  return true;
}

// ---------------------------------------------------------------------------

TfrmIntarsoControlSettings::TfrmIntarsoControlSettings(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<TIntarsoControlSettings>())
{
  setObjectName(QStringLiteral("frmIntarsoControlSettings"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.IntarsoControlSettings"));
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Intarso control settings"));

  FEdDefaultPort = Edit(this, "edDefaultPort", 5, true);
  auto *lblDefaultPort = new QLabel(text("lblDefaultPort.Caption", "Default port"), this);
  lblDefaultPort->setObjectName(QStringLiteral("lblDefaultPort"));
  auto *portRow = new QHBoxLayout;
  portRow->addWidget(lblDefaultPort);
  portRow->addWidget(FEdDefaultPort);
  portRow->addStretch();

  FLvLanes = new QTreeWidget(this);
  FLvLanes->setObjectName(QStringLiteral("lvLanes"));
  FLvLanes->setRootIsDecorated(false);
  // Extended selection lets Delete remove several lanes at once.
  FLvLanes->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FLvLanes->setSelectionBehavior(QAbstractItemView::SelectRows);
  FLvLanes->setHeaderLabels({QStringLiteral("Number"), QStringLiteral("IPAddress"), QStringLiteral("Port")});
  // The filter turns the Delete key in the list into btnLaneDeleteClick.
  FLvLanes->installEventFilter(this);
  connect(FLvLanes, &QTreeWidget::itemDoubleClicked, this, [this] { btnLaneEditClick(); });

  FBtnLaneAdd = Button(this, "btnLaneAdd", text("btnLaneAdd.Caption", ">general.Add"));
  connect(FBtnLaneAdd, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneAddClick);
  FBtnLaneEdit = Button(this, "btnLaneEdit", text("btnLaneEdit.Caption", ">general.Edit"));
  connect(FBtnLaneEdit, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneEditClick);
  FBtnLaneDelete = Button(this, "btnLaneDelete", text("btnLaneDelete.Caption", ">general.Delete"));
  connect(FBtnLaneDelete, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneDeleteClick);
  FBtnLaneAddRange = Button(this, "btnLaneAddRange", text("btnLaneAddRange.Caption", "Add range"));
  connect(FBtnLaneAddRange, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneAddRangeClick);
  auto *laneButtons = new QVBoxLayout;
  for (QPushButton *button : {FBtnLaneAdd, FBtnLaneEdit, FBtnLaneDelete, FBtnLaneAddRange})
    laneButtons->addWidget(button);
  laneButtons->addStretch();
  auto *lanes = new QHBoxLayout;
  lanes->addWidget(FLvLanes, 1);
  lanes->addLayout(laneButtons);

  FBtnOk = Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnOkClick);
  FBtnCancel = Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(portRow);
  layout->addLayout(lanes, 1);
  layout->addLayout(OkCancelRow(FBtnOk, FBtnCancel));
  resize(520, 420);
  FFormStorage = FormStorage(this, IntarsoRegistryStorage());
}

TfrmIntarsoControlSettings::~TfrmIntarsoControlSettings() = default;

void TfrmIntarsoControlSettings::SetSettings(const TIntarsoControlSettings &settings)
{
  // A fresh object is built with the caller's file name and filled from the caller's settings,
  // then sorted. Tree row i shows FSettings->Items(i) from here on.
  FSettings = std::make_unique<TIntarsoControlSettings>(settings.FileName());
  FSettings->Assign(settings);
  FSettings->SortLanes();
  FEdDefaultPort->setText(QString::number(FSettings->DefaultPort()));
  // The first lane is selected when there is one; with none, nothing is.
  FillList(FSettings->Count() > 0 ? 0 : -1);
}

// Rebuilds the tree from FSettings and selects selectRow. Example: with 3 lanes, 5 is clamped to
// 2. With no lanes it becomes -1 and nothing is selected.
void TfrmIntarsoControlSettings::FillList(int selectRow)
{
  FLvLanes->clear();
  for (int i = 0; i < FSettings->Count(); ++i)
  {
    const TIntarsoLaneSettings *lane = FSettings->Items(i);
    new QTreeWidgetItem(FLvLanes,
                        {QString::number(lane->Number), lane->IPAddress, QString::number(lane->Port)});
  }
  if (selectRow >= FLvLanes->topLevelItemCount())
    selectRow = FLvLanes->topLevelItemCount() - 1;
  if (selectRow >= 0)
  {
    QTreeWidgetItem *row = FLvLanes->topLevelItem(selectRow);
    FLvLanes->setCurrentItem(row);
    row->setSelected(true);
    FLvLanes->scrollToItem(row);
  }
}

// A port typed in the default port field but not yet confirmed with OK is proposed; an unparsable
// one falls back to the stored default.
int TfrmIntarsoControlSettings::ProposedPort() const
{
  return IntOr(FEdDefaultPort->text(), FSettings->DefaultPort());
}

bool TfrmIntarsoControlSettings::NextOfSelected(TIntarsoLaneSettings &lane) const
{
  // Both callers check for a current item first, so the row index here refers to an existing lane.
  const TIntarsoLaneSettings *selected = FSettings->Items(FLvLanes->indexOfTopLevelItem(FLvLanes->currentItem()));
  lane.Assign(*selected);
  // There is no address after .255: a lane there would never be reached.
  if (IntarsoLastAddressGroup(lane.IPAddress) >= KLastAddressGroup)
  {
    ShowErrorMessage(NoNextAddressText(lane.IPAddress));
    return false;
  }
  // Only a copy whose last group is below 255, or whose address has no numeric last group (-1),
  // gets here.
  lane.Next();
  return true;
}

void TfrmIntarsoControlSettings::btnLaneAddClick()
{
  // With a selected lane the proposal is the lane after it. Without one it is lane 1 on the
  // proposed port, with an empty address.
  TIntarsoLaneSettings lane;
  if (FLvLanes->currentItem())
  {
    if (!NextOfSelected(lane))
      return;
  }
  else
  {
    lane.Number = 1;
    lane.Port = ProposedPort();
  }
  if (!TfrmIntarsoLaneSettings::Execute(lane))
    return;
  // The new lane is appended and selected. The list is not sorted again until SetSettings runs.
  FSettings->Add()->Assign(lane);
  FillList(FSettings->Count() - 1);
}

void TfrmIntarsoControlSettings::btnLaneEditClick()
{
  const int row = FLvLanes->indexOfTopLevelItem(FLvLanes->currentItem());
  if (row < 0)
    return;
  TIntarsoLaneSettings *lane = FSettings->Items(row);
  // The dialog edits a copy, so Cancel leaves the stored lane as it was.
  TIntarsoLaneSettings copy;
  copy.Assign(*lane);
  if (!TfrmIntarsoLaneSettings::Execute(copy))
    return;
  lane->Assign(copy);
  FillList(row);
}

void TfrmIntarsoControlSettings::btnLaneDeleteClick()
{
  std::vector<int> rows;
  for (QTreeWidgetItem *item : FLvLanes->selectedItems())
    rows.push_back(FLvLanes->indexOfTopLevelItem(item));
  if (rows.empty())
    return;
  // Nothing is removed unless the question is answered with yes.
  if (AskQuestion(QStringLiteral("Are you sure to delete these lanes?"), true) != mrYes)
    return;
  std::sort(rows.begin(), rows.end());
  const int first = rows.front();
  // Rows are removed from the highest index down, so the indexes still to be removed stay valid.
  // Example: selected rows 4, 1 and 2 are sorted and removed as 4, 2, 1. FillList(1) then selects
  // whatever row now sits at index 1, clamped to the last row.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    FSettings->Remove(FSettings->Items(*row));
  FillList(first);
}

void TfrmIntarsoControlSettings::btnLaneAddRangeClick()
{
  TIntarsoSettingsLaneRange range;
  if (FLvLanes->currentItem())
  {
    TIntarsoLaneSettings lane;
    if (!NextOfSelected(lane))
      return;
    // The range dialog opens on a single lane, the one after the selected lane, starting from that
    // lane's address.
    range.LaneNumberFrom = lane.Number;
    range.LaneNumberTo = lane.Number;
    range.IPAddressFrom = lane.IPAddress;
  }
  else
  {
    range.LaneNumberFrom = 1;
    range.LaneNumberTo = 1;
  }
  // The port is always the proposed default, not the port of the selected lane.
  range.Port = ProposedPort();
  if (!TfrmIntarsoLaneSettingsRange::Execute(range))
    return;
  // The range dialog leaves IPAddressFixed empty when its Increment box is checked.
  const bool increment = range.IPAddressFixed.isEmpty();
  TIntarsoLaneSettings *previous = nullptr;
  // From and To are both included: 5 to 7 adds three lanes. The first gets the range's number,
  // address and port. Each further lane copies the previous one and calls Next, then takes its
  // number from the loop. With a fixed address the address is reset to the first one.
  for (int number = range.LaneNumberFrom; number <= range.LaneNumberTo; ++number)
  {
    TIntarsoLaneSettings *lane = FSettings->Add();
    if (!previous)
    {
      lane->Number = number;
      lane->IPAddress = range.IPAddressFrom;
      lane->Port = range.Port;
    }
    else
    {
      lane->Assign(*previous);
      lane->Next();
      lane->Number = number;
      if (!increment)
        lane->IPAddress = range.IPAddressFrom;
    }
    previous = lane;
  }
  // The last lane added is selected.
  FillList(FSettings->Count() - 1);
}

void TfrmIntarsoControlSettings::btnOkClick()
{
  int port = 0;
  // Only the default port is checked here; the lanes were already checked by their own dialogs as
  // they were added or edited.
  if (!StrictPort(FEdDefaultPort, QStringLiteral("Default port"), port))
    return;
  FSettings->SetDefaultPort(port);
  accept();
}

bool TfrmIntarsoControlSettings::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FLvLanes && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
  {
    btnLaneDeleteClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmIntarsoControlSettings::Execute(TIntarsoControlSettings &settings)
{
  TfrmIntarsoControlSettings form;
  form.SetSettings(settings);
  if (form.exec() != QDialog::Accepted)
    return false;
  settings.Assign(form.Settings());
  return true;
}

// ---------------------------------------------------------------------------

TfrmIntarsoLaneSettings::TfrmIntarsoLaneSettings(QWidget *parent)
    : QDialog(parent), FLane(std::make_unique<TIntarsoLaneSettings>())
{
  setObjectName(QStringLiteral("frmIntarsoLaneSettings"));
  setWindowTitle(QStringLiteral("Intarso lane"));
  FEdLaneNumber = Edit(this, "edLaneNumber", 3, true);
  FEdIPAddress = Edit(this, "edIPAddress", 15, false);
  // Only digits and dots can be typed, up to 15 characters; the shape of the address is not
  // checked further.
  FEdIPAddress->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), FEdIPAddress));
  // The port edit is not digits-only, but StrictPort checks it on OK.
  FEdPort = Edit(this, "edPort", 5, false);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Lane number"), FEdLaneNumber);
  form->addRow(QStringLiteral("IP address"), FEdIPAddress);
  form->addRow(QStringLiteral("Port"), FEdPort);
  FBtnOk = Button(this, "btnOk", QStringLiteral("Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmIntarsoLaneSettings::btnOkClick);
  FBtnCancel = Button(this, "btnCancel", QStringLiteral("Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(FBtnOk, FBtnCancel));
  setMinimumWidth(300);
  FFormStorage = FormStorage(this, HaeringRegistryStorage());
}

TfrmIntarsoLaneSettings::~TfrmIntarsoLaneSettings() = default;

void TfrmIntarsoLaneSettings::SetLane(const TIntarsoLaneSettings &lane)
{
  FLane->Assign(lane);
  FEdLaneNumber->setText(NumberText(lane.Number));
  FEdIPAddress->setText(lane.IPAddress);
  FEdPort->setText(QString::number(lane.Port));
}

void TfrmIntarsoLaneSettings::btnOkClick()
{
  int number = 0;
  int port = 0;
  // The checks run in order and stop at the first failure, so only one message is shown at a time.
  // The lane number must be a whole number but has no range check.
  if (!StrictInt(FEdLaneNumber, QStringLiteral("Lane number"), number) ||
      !StrictPort(FEdPort, QStringLiteral("Port"), port))
    return;
  FLane->Number = number;
  FLane->Port = port;
  // The address is stored as typed.
  FLane->IPAddress = FEdIPAddress->text();
  accept();
}

bool TfrmIntarsoLaneSettings::Execute(TIntarsoLaneSettings &lane)
{
  TfrmIntarsoLaneSettings form;
  form.SetLane(lane);
  if (form.exec() != QDialog::Accepted)
    return false;
  lane.Assign(form.Lane());
  return true;
}

// ---------------------------------------------------------------------------

namespace
{
// The text has two placeholders, filled with the last lane and then the first.
QString WrongLaneRangeText()
{
  return TLanguageLazyValueLookup(QStringLiteral("forms.IntarsoLaneSettingsRange"))
      .GetText(QStringLiteral("MessageWrongLaneRange"),
               QStringLiteral("De laatste baan (%d) ligt voor de eerste baan (%d); "
                              "zo worden er geen banen toegevoegd."));
}
} // namespace

TfrmIntarsoLaneSettingsRange::TfrmIntarsoLaneSettingsRange(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmIntarsoLaneSettingsRange"));
  // The message of OK is read now, so that the language files list it.
  WrongLaneRangeText();
  setWindowTitle(QStringLiteral("Intarso lanes"));
  FEdLaneNumberFrom = Edit(this, "edLaneNumberFrom", 3, true);
  FEdLaneNumberTo = Edit(this, "edLaneNumberTo", 3, true);
  FEdIPAddressFrom = Edit(this, "edIPAddressFrom", 15, false);
  FCbIPAddressIncrement = new QCheckBox(QStringLiteral("Increment"), this);
  FCbIPAddressIncrement->setObjectName(QStringLiteral("cbIPAddressIncrement"));
  FEdPort = Edit(this, "edPort", 5, false);
  auto *lanes = new QHBoxLayout;
  lanes->addWidget(new QLabel(QStringLiteral("from"), this));
  lanes->addWidget(FEdLaneNumberFrom);
  lanes->addWidget(new QLabel(QStringLiteral("to"), this));
  lanes->addWidget(FEdLaneNumberTo);
  auto *address = new QHBoxLayout;
  address->addWidget(FEdIPAddressFrom, 1);
  address->addWidget(FCbIPAddressIncrement);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Lane number"), lanes);
  form->addRow(QStringLiteral("IP address"), address);
  form->addRow(QStringLiteral("Port"), FEdPort);
  FBtnOk = Button(this, "btnOk", QStringLiteral("Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmIntarsoLaneSettingsRange::btnOkClick);
  FBtnCancel = Button(this, "btnCancel", QStringLiteral("Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(FBtnOk, FBtnCancel));
  setMinimumWidth(360);
  FFormStorage = FormStorage(this, HaeringRegistryStorage());
}

TfrmIntarsoLaneSettingsRange::~TfrmIntarsoLaneSettingsRange() = default;

void TfrmIntarsoLaneSettingsRange::SetRange(const TIntarsoSettingsLaneRange &range)
{
  FRange = range;
  FEdLaneNumberFrom->setText(NumberText(range.LaneNumberFrom));
  FEdLaneNumberTo->setText(NumberText(range.LaneNumberTo));
  FEdIPAddressFrom->setText(range.IPAddressFrom);
  // The Increment box is checked exactly when the range has no fixed address.
  FCbIPAddressIncrement->setChecked(range.IPAddressFixed.isEmpty());
  FEdPort->setText(QString::number(range.Port));
}

void TfrmIntarsoLaneSettingsRange::btnOkClick()
{
  int from = 0;
  int to = 0;
  int port = 0;
  // The fields are checked in the order From, To, Port, and the first failure stops OK.
  if (!StrictInt(FEdLaneNumberFrom, QStringLiteral("Lane number from"), from) ||
      !StrictInt(FEdLaneNumberTo, QStringLiteral("Lane number to"), to) ||
      !StrictPort(FEdPort, QStringLiteral("Port"), port))
    return;
  // Example: From 5 and To 3 warn with 3 and 5, in the order the message expects, and focus the To
  // field. From 5 and To 5 is one lane and passes.
  if (to < from)
  {
    // A backward range would add no lane at all.
    ShowWarningMessage(Format(WrongLaneRangeText(), {to, from}));
    FEdLaneNumberTo->setFocus();
    return;
  }
  const QString first = FEdIPAddressFrom->text();
  const bool increment = FCbIPAddressIncrement->isChecked();
  // Counting up never wraps: a lane past .255 would stay unreachable.
  const int group = IntarsoLastAddressGroup(first);
  // The check applies only when counting up over more than one lane from an address with a numeric
  // last group, and the sum is done in 64 bits. Example: a last group of 250 with lanes 1 to 10
  // gives 250 + 9 = 259 and is refused. Lanes 1 to 6 reach exactly 255 and pass.
  if (increment && to > from && group >= 0 && group + static_cast<qint64>(to - from) > KLastAddressGroup)
  {
    ShowErrorMessage(NoNextAddressText(first));
    FEdIPAddressFrom->setFocus();
    return;
  }
  FRange.LaneNumberFrom = from;
  FRange.LaneNumberTo = to;
  FRange.Port = port;
  FRange.IPAddressFrom = first;
  // An empty fixed address tells btnLaneAddRangeClick to count the address up; otherwise every
  // lane gets the first address.
  FRange.IPAddressFixed = increment ? QString() : first;
  accept();
}

bool TfrmIntarsoLaneSettingsRange::Execute(TIntarsoSettingsLaneRange &range)
{
  TfrmIntarsoLaneSettingsRange form;
  form.SetRange(range);
  if (form.exec() != QDialog::Accepted)
    return false;
  // The caller's range changes only when OK was accepted.
  range = form.Range();
  return true;
}
