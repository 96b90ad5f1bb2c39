#pragma once

#include <QDialog>

class QPlainTextEdit;

// The "Voortgang" window of backup and restore: the server's verbose lines
// in a read-only text box. A double click copies the whole text.
class TfrmBackupRestoreProgress : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmBackupRestoreProgress(QWidget *parent = nullptr);

  // Stops repainting the text box for every line (a backup's many lines).
  void BeginProgress();
  // Appends a line; after every tenth line the box repaints and scrolls to
  // the end.
  void AddLine(const QString &text);
  // Appends "--END--", repaints, scrolls to the end and keeps the window
  // responsive for the end pause so that the user can read the last lines;
  // closing the window ends the pause.
  void EndProgress();

  int LineCount() const { return FLineCount; }
  QPlainTextEdit *Memo() const { return FMemoProgress; }

  // The pause of EndProgress in milliseconds (2000).
  static int EndPause();
  static void SetEndPause(int milliseconds);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ScrollToEnd();
  void ShowNow();

  QPlainTextEdit *FMemoProgress;
  int FLineCount = 0;
};
