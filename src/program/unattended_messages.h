#pragma once

#include <QString>

#include "app/message_boxes.h"

// Writes a line to the program's error output.
void WriteErrorOutput(const QString &text);

// In an unattended run (backups from a scheduled job) nobody answers a
// message box. While an object of this class lives and was made active, the
// text of every box goes to the error output instead, and the box counts as
// answered with its safe button (OK, or No for a question). A job sees
// failures only by the exit code, so every error or warning is counted.
class TVnUnattendedMessages
{
public:
  explicit TVnUnattendedMessages(bool active);
  ~TVnUnattendedMessages();
  // An error or a warning was reported since this object was made (by it or
  // by another active one).
  bool ErrorReported() const;
  TVnUnattendedMessages(const TVnUnattendedMessages &) = delete;
  TVnUnattendedMessages &operator=(const TVnUnattendedMessages &) = delete;

private:
  bool FActive;
  int FErrorsBefore;
  TMessageBoxHandler FPrevious;
};
