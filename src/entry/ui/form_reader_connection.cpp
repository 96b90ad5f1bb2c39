#include "entry/ui/form_reader_connection.h"

#include "app/local_settings.h"
#include "app/main_window_services.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace
{
// Every connection holding the reader, oldest first; forms live on the main
// thread only, so no lock is needed.
std::vector<TFormReaderConnection *> &Holders()
{
  static std::vector<TFormReaderConnection *> holders;
  return holders;
}
} // namespace

TFormReaderConnection::~TFormReaderConnection()
{
  std::vector<TFormReaderConnection *> &holders = Holders();
  const bool wasNewest = !holders.empty() && holders.back() == this;
  holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
  TVnTargetReaderServices &reader = TargetReaderServices();
  if (FReceiverSet && wasNewest && reader.SetShotReceiver)
    reader.SetShotReceiver(holders.empty() ? nullptr : holders.back()->FReceiver);
  const bool stillUsed =
      std::any_of(holders.begin(), holders.end(), [](const TFormReaderConnection *holder) { return holder->FActive; });
  if (FActive && !stillUsed && reader.Close)
    reader.Close();
  // The reader was set up for this form's discipline; the form below gets
  // its own settings back before its next card.
  if (FReceiverSet && wasNewest && !holders.empty() && holders.back()->FActive && holders.back()->FInitSettings &&
      reader.Initialize)
    reader.Initialize(*holders.back()->FInitSettings);
}

void TFormReaderConnection::Connect(QObject &form, std::function<void(const TTargetReaderShot &)> onShot)
{
  const QString readerName = VinterLocalSettings().TargetReader.TargetReaderName;
  TVnTargetReaderServices &reader = TargetReaderServices();
  if (readerName.isEmpty() || !reader.SelectReader || !reader.SetShotReceiver)
    return;
  // A reader may call from its own thread: the shot is queued to the form's
  // thread, and one for a form that has gone meanwhile is dropped.
  QPointer<QObject> guard(&form);
  FReceiver = [guard, onShot = std::move(onShot)](const TTargetReaderShot &shot)
      {
        if (!guard)
          return;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, onShot, shot]
            {
              if (guard)
                onShot(shot);
            },
            Qt::AutoConnection);
      };
  reader.SetShotReceiver(FReceiver);
  FReceiverSet = true;
  Holders().push_back(this);
  if (reader.SelectReader(readerName))
  {
    if (reader.SetComport)
      reader.SetComport(VinterLocalSettings().TargetReader.Comport);
    if (reader.Open)
      reader.Open();
    FActive = reader.Connected && reader.Connected();
  }
}

void TFormReaderConnection::Initialize(const TTargetReaderInitSettings &settings)
{
  if (!FActive)
    return;
  FInitSettings = settings;
  if (TargetReaderServices().Initialize)
    TargetReaderServices().Initialize(settings);
}
