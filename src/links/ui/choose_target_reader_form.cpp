/*
 * Builds the dialog that picks the target reader kind, its serial port and whether printing is on,
 * and keeps that choice in the local settings. Execute loads the settings into the controls, runs
 * the dialog modally and writes them back only on OK. The reader list is a leading none entry
 * followed by the manager's registered names, so index 0 means no reader. The port list holds COM1
 * upwards, where index i stands for port i + 1.
 */
#include "links/ui/choose_target_reader_form.h"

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
#include "links/ui/target_reader_form_parts.h"

namespace
{
// The port list offers COM1 to COM8.
constexpr int KChoicePortCount = 8;
} // namespace

QStringList TargetReaderPortTexts(int count)
{
  QStringList result;
  for (int number = 1; number <= count; ++number)
  {
    QString text = QStringLiteral("COM%1").arg(number);
    const QString device = SerialDeviceName(number);
    // When the device name is not empty it follows the port in parentheses, as in "COM3 (name)".
    if (!device.isEmpty())
      text += QStringLiteral(" (%1)").arg(device);
    result << text;
  }
  return result;
}

TfrmChooseTargetReader::TfrmChooseTargetReader(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmChooseTargetReader"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.ChooseTargetReader"));
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };

  setWindowTitle(text("Caption", "Kies kaartlezer"));
  // Kept in a member because StoreChoice writes this same text as the name when no reader is
  // chosen.
  FNoneText = text("None", "< GEEN >");
  FLblTargetReader = new QLabel(text("lblTargetReader.Caption", "Kaartlezer"), this);
  FLblTargetReader->setObjectName(QStringLiteral("lblTargetReader"));
  FLblComport = new QLabel(text("lblComport.Caption", "Compoort"), this);
  FLblComport->setObjectName(QStringLiteral("lblComport"));
  FCbTargetReader = new QComboBox(this);
  FCbTargetReader->setObjectName(QStringLiteral("cbTargetReader"));
  FCbTargetReader->setMinimumWidth(220);
  FCbComport = new QComboBox(this);
  FCbComport->setObjectName(QStringLiteral("cbComport"));
  FCbPrinterEnabled = new QCheckBox(text("cbPrinterEnabled.Caption", "Afdrukken ingeschakeld"), this);
  FCbPrinterEnabled->setObjectName(QStringLiteral("cbPrinterEnabled"));
  // OK accepts with no check; the values are saved only when Execute sees the dialog accepted.
  const TOkCancelRow buttons = NewOkCancelRow(*this, texts, [this] { accept(); });
  FBtnOk = buttons.Ok;
  FBtnCancel = buttons.Cancel;
  FLblTargetReader->setBuddy(FCbTargetReader);
  FLblComport->setBuddy(FCbComport);

  auto *grid = new QGridLayout;
  grid->addWidget(FLblTargetReader, 0, 0);
  grid->addWidget(FCbTargetReader, 0, 1);
  grid->addWidget(FLblComport, 1, 0);
  grid->addWidget(FCbComport, 1, 1);
  grid->addWidget(FCbPrinterEnabled, 2, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.Row);
  // The dialog sizes itself to its contents and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  FFormStorage->SetOptions(fpPosition);
}

TfrmChooseTargetReader::~TfrmChooseTargetReader() = default;

void TfrmChooseTargetReader::LoadChoice()
{
  TVinterLocalSettings &settings = VinterLocalSettings();
  // Loads the settings before reading them, so the controls show what is stored.
  settings.Load();
  const TVinterTargetReader &reader = settings.TargetReader;

  FCbComport->clear();
  FCbComport->addItems(TargetReaderPortTexts(KChoicePortCount));

  FCbTargetReader->clear();
  FCbTargetReader->addItem(FNoneText);
  const TTargetReaderManager &manager = TargetReaderManager();
  for (int i = 0; i < manager.Count(); ++i)
  {
    QString name;
    manager.GetName(i, name);
    FCbTargetReader->addItem(name);
  }
  int selected = 0;
  // Starts at 1 so the none entry is never matched by name; a saved name no longer registered
  // leaves the selection on none.
  for (int i = 1; i < FCbTargetReader->count(); ++i)
    if (FCbTargetReader->itemText(i).compare(reader.TargetReaderName, Qt::CaseInsensitive) == 0)
    {
      selected = i;
      break;
    }
  FCbTargetReader->setCurrentIndex(selected);

  const int port = reader.Comport - 1;
  // Comport 1 selects index 0; a stored 0, a negative number or one above the list's count also
  // falls back to index 0, that is COM1.
  FCbComport->setCurrentIndex(port >= 0 && port < FCbComport->count() ? port : 0);
  FCbPrinterEnabled->setChecked(reader.PrinterEnabled);
}

void TfrmChooseTargetReader::StoreChoice()
{
  TVinterLocalSettings &settings = VinterLocalSettings();
  TVinterTargetReader &reader = settings.TargetReader;
  // Index 0 or no selection at all (-1) stores the none text itself as the name.
  reader.TargetReaderName = FCbTargetReader->currentIndex() <= 0 ? FNoneText : FCbTargetReader->currentText();
  // No selection (-1) is clamped to index 0, so Comport is at least 1; index 2 stores 3.
  reader.Comport = std::max(0, FCbComport->currentIndex()) + 1;
  reader.PrinterEnabled = FCbPrinterEnabled->isChecked();
  settings.Save();
}

bool TfrmChooseTargetReader::Execute()
{
  TfrmChooseTargetReader form;
  form.LoadChoice();
  if (form.exec() != QDialog::Accepted)
    return false;
  form.StoreChoice();
  return true;
}
