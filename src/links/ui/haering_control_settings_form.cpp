/*
 * Builds and runs the dialog that edits the lane link's control settings: the control folder with
 * a browse button, the first and last lane, the thread poll delay and the default shooting time.
 * SetSettings copies the caller's values into a private settings object and into the edits.
 * btnOkClick checks the folder and the lane range, writes the edits back into the private object
 * and accepts. Execute ties these together and copies the private object back to the caller only
 * when the dialog is accepted.
 */
#include "links/ui/haering_control_settings_form.h"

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
#include "links/ui/link_settings_form_parts.h"

TfrmHaeringControlSettings::TfrmHaeringControlSettings(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<THaeringControlSettings>())
{
  setObjectName(QStringLiteral("frmHaeringControlSettings"));
  setProperty("HelpKeyword", QStringLiteral("haeringcontrol"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.HaeringControlSettings"));
  // Looks a key up in the dialog's text section, passing the given text as the second argument of
  // GetText.
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  // Builds a label whose object name is the given name and whose caption comes from the key
  // "<name>.Caption", for example "lblLanesTo.Caption".
  const auto label = [&](const char *name, const char *dutch)
  {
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
  FEdLanesFrom = LinkSettingsFormParts::Edit(this, "edLanesFrom", 3, true);
  FEdLanesTo = LinkSettingsFormParts::Edit(this, "edLanesTo", 3, true);
  FEdThreadPollDelay = LinkSettingsFormParts::Edit(this, "edThreadPollDelay", 5, true);
  FEdDefaultShootingTime = LinkSettingsFormParts::Edit(this, "edDefaultShootingTime", 5, true);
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

  FBtnOk = LinkSettingsFormParts::Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmHaeringControlSettings::btnOkClick);
  FBtnCancel = LinkSettingsFormParts::Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(LinkSettingsFormParts::OkCancelRow(FBtnOk, FBtnCancel));
  setMinimumWidth(460);
  FFormStorage = LinkSettingsFormParts::FormStorage(this, IntarsoRegistryStorage());
}

TfrmHaeringControlSettings::~TfrmHaeringControlSettings() = default;

void TfrmHaeringControlSettings::SetSettings(const THaeringControlSettings &settings)
{
  // The private copy holds every value, so a field that the OK handler cannot parse falls back to
  // the value given here.
  FSettings->Assign(settings);
  FDeControlDirectory->setText(settings.CommunicationPath);
  FEdLanesFrom->setText(QString::number(settings.LanesFrom));
  FEdLanesTo->setText(QString::number(settings.LanesTo));
  FEdThreadPollDelay->setText(QString::number(settings.ThreadPollDelay));
  FEdDefaultShootingTime->setText(QString::number(settings.DefaultShootingTime));
}

void TfrmHaeringControlSettings::ChooseDirectory()
{
  // Starts in the folder now typed; a cancelled folder dialog returns an empty string, which
  // leaves the edit as it was.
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
  // The trimmed text must name an existing directory; an empty text fails too, and the message
  // shows the folder with native separators.
  const QString folder = FDeControlDirectory->text().trimmed();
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
  // Text that is not an integer counts as the current value, so "x" in the first lane edit with a
  // stored LanesFrom of 1 passes the check as 1.
  const int from = LinkSettingsFormParts::TextToIntOr(FEdLanesFrom->text(), FSettings->LanesFrom);
  const int to = LinkSettingsFormParts::TextToIntOr(FEdLanesTo->text(), FSettings->LanesTo);
  // For example 3 to 2 is refused because to < from, 0 to 5 is refused because from < 1, and 4 to
  // 4 is accepted as a single lane.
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
  // Only from here on is the private object changed, so a refused OK leaves it as SetSettings set
  // it.
  THaeringControlSettings &settings = *FSettings;
  settings.CommunicationPath = FDeControlDirectory->text();
  // Parsed again with the same fallback, which gives the same numbers that just passed the range
  // check.
  settings.LanesFrom = LinkSettingsFormParts::TextToIntOr(FEdLanesFrom->text(), settings.LanesFrom);
  settings.LanesTo = LinkSettingsFormParts::TextToIntOr(FEdLanesTo->text(), settings.LanesTo);
  // The delay and the shooting time get no range check; text that is not an integer keeps the
  // previous value.
  settings.ThreadPollDelay =
      LinkSettingsFormParts::TextToIntOr(FEdThreadPollDelay->text(), settings.ThreadPollDelay);
  settings.DefaultShootingTime =
      LinkSettingsFormParts::TextToIntOr(FEdDefaultShootingTime->text(), settings.DefaultShootingTime);
  accept();
}

bool TfrmHaeringControlSettings::Execute(THaeringControlSettings &settings)
{
  // A modal dialog on the stack with no parent, destroyed when Execute returns.
  TfrmHaeringControlSettings form;
  form.SetSettings(settings);
  if (form.exec() != QDialog::Accepted)
    return false;
  // On Cancel the function returns before this line, so the caller's object is left as it was.
  settings.Assign(form.Settings());
  return true;
}
