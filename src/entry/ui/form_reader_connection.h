#pragma once

#include "app/target_reader_types.h"

#include <functional>
#include <optional>

class QObject;

// A result form's hold on the workstation's target reader: taken when the
// form opens and given back when it goes, the same way for every form that
// takes shots from a reader. Forms can open over one another (a final's entry
// over a result form): the newest holder receives the shots, and when it goes
// the one below gets them back and the reader stays open for it.
class TFormReaderConnection
{
public:
  TFormReaderConnection() = default;
  TFormReaderConnection(const TFormReaderConnection &) = delete;
  TFormReaderConnection &operator=(const TFormReaderConnection &) = delete;
  // Hands the receiver to the holder below, or takes it back when none is
  // left; closes the reader when no other holder still uses it.
  ~TFormReaderConnection();

  // Chooses the reader named in the local settings and opens it, when one is
  // named and the reader seam is filled. Shots reach onShot on the main
  // thread; one that arrives after the form has gone is dropped.
  void Connect(QObject &form, std::function<void(const TTargetReaderShot &)> onShot);
  // The reader was opened and reports itself connected.
  bool Active() const { return FActive; }
  // Hands the reader its start-up settings, when it is active; they are
  // handed again when the reader comes back to this form.
  void Initialize(const TTargetReaderInitSettings &settings);

private:
  bool FActive = false;
  bool FReceiverSet = false;
  std::function<void(const TTargetReaderShot &)> FReceiver;
  std::optional<TTargetReaderInitSettings> FInitSettings;
};
