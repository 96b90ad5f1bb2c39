#pragma once

#include "app/target_reader_types.h"

#include <functional>

class QObject;

// A result form's hold on the workstation's target reader: taken when the
// form opens and given back when it goes, the same way for every form that
// takes shots from a reader.
class TFormReaderConnection
{
public:
  TFormReaderConnection() = default;
  TFormReaderConnection(const TFormReaderConnection &) = delete;
  TFormReaderConnection &operator=(const TFormReaderConnection &) = delete;
  // Takes the receiver back and closes a reader this connection opened.
  ~TFormReaderConnection();

  // Chooses the reader named in the local settings and opens it, when one is
  // named and the reader seam is filled. Shots reach onShot on the main
  // thread; one that arrives after the form has gone is dropped.
  void Connect(QObject &form, std::function<void(const TTargetReaderShot &)> onShot);
  // The reader was opened and reports itself connected.
  bool Active() const { return FActive; }
  // Hands the reader its start-up settings, when it is active.
  void Initialize(const TTargetReaderInitSettings &settings) const;

private:
  bool FActive = false;
  bool FReceiverSet = false;
};
