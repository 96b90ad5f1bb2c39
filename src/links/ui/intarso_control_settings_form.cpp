/*
 * Edits a copy of the Intarso control settings: a default port and a list of lanes, each with a
 * number, address and port. SetSettings copies and sorts the lanes, and FillList mirrors them so
 * that list row i is always lane i. Add, range add and edit open the lane dialogs and change the
 * copy directly; delete removes the selected lanes. OK checks and stores only the default port.
 * Execute hands the copy back to the caller.
 */
#include "links/ui/intarso_control_settings_form.h"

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
#include "links/ui/intarso_lane_settings_form.h"
#include "links/ui/intarso_lane_settings_range_form.h"
#include "links/ui/link_settings_form_parts.h"

int IntarsoLastAddressGroup(const QString &address)
{
  qsizetype start = address.size();
  while (start > 0 && address[start - 1].isDigit() && address[start - 1].unicode() < 128)
    --start;
  if (start == address.size() || (start > 0 && address[start - 1] != QLatin1Char('.')))
    return -1;
  bool ok = false;
  const qlonglong group = address.mid(start).toLongLong(&ok);
  return ok ? static_cast<int>(std::min<qlonglong>(group, 1 << 30)) : -1;
}

TfrmIntarsoControlSettings::TfrmIntarsoControlSettings(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<TIntarsoControlSettings>())
{
  setObjectName(QStringLiteral("frmIntarsoControlSettings"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.IntarsoControlSettings"));
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Intarso control settings"));

  FEdDefaultPort = LinkSettingsFormParts::Edit(this, "edDefaultPort", 5, true);
  auto *lblDefaultPort = new QLabel(text("lblDefaultPort.Caption", "Default port"), this);
  lblDefaultPort->setObjectName(QStringLiteral("lblDefaultPort"));
  auto *portRow = new QHBoxLayout;
  portRow->addWidget(lblDefaultPort);
  portRow->addWidget(FEdDefaultPort);
  portRow->addStretch();

  FLvLanes = new QTreeWidget(this);
  FLvLanes->setObjectName(QStringLiteral("lvLanes"));
  FLvLanes->setRootIsDecorated(false);
  FLvLanes->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FLvLanes->setSelectionBehavior(QAbstractItemView::SelectRows);
  FLvLanes->setHeaderLabels({QStringLiteral("Number"), QStringLiteral("IPAddress"), QStringLiteral("Port")});
  FLvLanes->installEventFilter(this);
  // A double click edits the clicked lane, because the click makes it the current item.
  connect(FLvLanes, &QTreeWidget::itemDoubleClicked, this, [this] { btnLaneEditClick(); });

  FBtnLaneAdd = LinkSettingsFormParts::Button(this, "btnLaneAdd", text("btnLaneAdd.Caption", ">general.Add"));
  connect(FBtnLaneAdd, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneAddClick);
  FBtnLaneEdit =
      LinkSettingsFormParts::Button(this, "btnLaneEdit", text("btnLaneEdit.Caption", ">general.Edit"));
  connect(FBtnLaneEdit, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneEditClick);
  FBtnLaneDelete =
      LinkSettingsFormParts::Button(this, "btnLaneDelete", text("btnLaneDelete.Caption", ">general.Delete"));
  connect(FBtnLaneDelete, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneDeleteClick);
  FBtnLaneAddRange =
      LinkSettingsFormParts::Button(this, "btnLaneAddRange", text("btnLaneAddRange.Caption", "Add range"));
  connect(FBtnLaneAddRange, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnLaneAddRangeClick);
  auto *laneButtons = new QVBoxLayout;
  for (QPushButton *button : {FBtnLaneAdd, FBtnLaneEdit, FBtnLaneDelete, FBtnLaneAddRange})
    laneButtons->addWidget(button);
  laneButtons->addStretch();
  auto *lanes = new QHBoxLayout;
  lanes->addWidget(FLvLanes, 1);
  lanes->addLayout(laneButtons);

  FBtnOk = LinkSettingsFormParts::Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmIntarsoControlSettings::btnOkClick);
  FBtnCancel = LinkSettingsFormParts::Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(portRow);
  layout->addLayout(lanes, 1);
  layout->addLayout(LinkSettingsFormParts::OkCancelRow(FBtnOk, FBtnCancel));
  resize(520, 420);
  FFormStorage = LinkSettingsFormParts::FormStorage(this, IntarsoRegistryStorage());
}

TfrmIntarsoControlSettings::~TfrmIntarsoControlSettings() = default;

void TfrmIntarsoControlSettings::SetSettings(const TIntarsoControlSettings &settings)
{
  // Kept under the same file name, so handing it back through Assign does not change where the
  // caller's settings live.
  FSettings = std::make_unique<TIntarsoControlSettings>(settings.FileName());
  FSettings->Assign(settings);
  // Sorted before the list is filled; rows added later are appended at the end and stay there
  // until the next SetSettings.
  FSettings->SortLanes();
  FEdDefaultPort->setText(QString::number(FSettings->DefaultPort()));
  FillList(FSettings->Count() > 0 ? 0 : -1);
}

// Rebuilt from FSettings each time, so row indexes equal lane indexes, which edit and delete rely
// on. A selectRow past the end is clamped to the last row: deleting rows 3 and 4 of five selects
// row 2. A value of -1 or an empty list selects nothing.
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

int TfrmIntarsoControlSettings::ProposedPort() const
{
  return LinkSettingsFormParts::TextToIntOr(FEdDefaultPort->text(), FSettings->DefaultPort());
}

bool TfrmIntarsoControlSettings::NextOfSelected(TIntarsoLaneSettings &lane) const
{
  // Callers check currentItem first; without a current item the index would be -1.
  const TIntarsoLaneSettings *selected =
      FSettings->Items(FLvLanes->indexOfTopLevelItem(FLvLanes->currentItem()));
  lane.Assign(*selected);
  // There is no address after .255: a lane there would never be reached.
  if (IntarsoLastAddressGroup(lane.IPAddress) >= LinkSettingsFormParts::KLastAddressGroup)
  {
    ShowErrorMessage(LinkSettingsFormParts::NoNextAddressText(lane.IPAddress));
    return false;
  }
  lane.Next();
  return true;
}

void TfrmIntarsoControlSettings::btnLaneAddClick()
{
  // Without a selection the new lane starts at number 1 with the proposed port. With a selection
  // it follows the selected lane, and a failed address check ends here without a dialog.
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
  // Added only after the dialog is accepted, then selected as the last row.
  FSettings->Add()->Assign(lane);
  FillList(FSettings->Count() - 1);
}

void TfrmIntarsoControlSettings::btnLaneEditClick()
{
  const int row = FLvLanes->indexOfTopLevelItem(FLvLanes->currentItem());
  if (row < 0)
    return;
  TIntarsoLaneSettings *lane = FSettings->Items(row);
  // The dialog works on a copy, so Cancel leaves the lane exactly as it was.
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
  if (AskQuestion(QStringLiteral("Are you sure to delete these lanes?"), true) != mrYes)
    return;
  // Sorted and removed from the highest index down, so removing one lane never shifts the indexes
  // still to be removed.
  std::sort(rows.begin(), rows.end());
  const int first = rows.front();
  // Items is read before each Remove, while the lower indexes are still the ones shown in the
  // list.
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
    // The range starts at the selected lane's successor; From and To both start at that number,
    // and the dialog widens them.
    range.LaneNumberFrom = lane.Number;
    range.LaneNumberTo = lane.Number;
    range.IPAddressFrom = lane.IPAddress;
  }
  else
  {
    range.LaneNumberFrom = 1;
    range.LaneNumberTo = 1;
  }
  range.Port = ProposedPort();
  if (!TfrmIntarsoLaneSettingsRange::Execute(range))
    return;
  const bool increment = range.IPAddressFixed.isEmpty();
  TIntarsoLaneSettings *previous = nullptr;
  // From 3 to 5 adds lanes 3, 4 and 5. When From is greater than To, nothing is added. No address
  // check runs here, unlike NextOfSelected.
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
      // Each later lane copies the one before and calls Next, then takes its number from the loop.
      // With IPAddressFixed set, it gets IPAddressFrom back instead of the address Next gave.
      lane->Assign(*previous);
      lane->Next();
      lane->Number = number;
      if (!increment)
        lane->IPAddress = range.IPAddressFrom;
    }
    previous = lane;
  }
  FillList(FSettings->Count() - 1);
}

void TfrmIntarsoControlSettings::btnOkClick()
{
  int port = 0;
  // When the text is not a valid port, the dialog stays open and nothing is stored. The lanes were
  // already changed in place by the buttons.
  if (!LinkSettingsFormParts::StrictPort(FEdDefaultPort, QStringLiteral("Default port"), port))
    return;
  FSettings->SetDefaultPort(port);
  accept();
}

bool TfrmIntarsoControlSettings::eventFilter(QObject *watched, QEvent *event)
{
  // Delete on the list runs the same path as the button, including the question, and the key goes
  // no further.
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
  // Cancel leaves the caller's settings untouched, because the form worked on its own copy.
  if (form.exec() != QDialog::Accepted)
    return false;
  settings.Assign(form.Settings());
  return true;
}
