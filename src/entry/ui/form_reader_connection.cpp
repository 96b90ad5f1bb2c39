#include "entry/ui/form_reader_connection.h"

#include "app/local_settings.h"
#include "app/main_window_services.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

TFormReaderConnection::~TFormReaderConnection()
{
  TVnTargetReaderServices &reader = TargetReaderServices();
  if (FReceiverSet && reader.SetShotReceiver)
    reader.SetShotReceiver(nullptr);
  if (FActive && reader.Close)
    reader.Close();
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
  reader.SetShotReceiver(
      [guard, onShot = std::move(onShot)](const TTargetReaderShot &shot)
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
      });
  FReceiverSet = true;
  if (reader.SelectReader(readerName))
  {
    if (reader.SetComport)
      reader.SetComport(VinterLocalSettings().TargetReader.Comport);
    if (reader.Open)
      reader.Open();
    FActive = reader.Connected && reader.Connected();
  }
}

void TFormReaderConnection::Initialize(const TTargetReaderInitSettings &settings) const
{
  if (FActive && TargetReaderServices().Initialize)
    TargetReaderServices().Initialize(settings);
}
