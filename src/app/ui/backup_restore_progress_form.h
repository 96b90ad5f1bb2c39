#pragma once

#include <QDialog>

class QPlainTextEdit;
class QTimer;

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
  // Appends "--END--", repaints, scrolls to the end and returns at once; a
  // shown window stays for the end pause so that the user can read the last
  // lines, and then closes itself (the user may close it sooner).
  void EndProgress();
  // True while a shown window waits out its end pause.
  bool EndPausing() const;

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
  void EndPauseOver();

  QPlainTextEdit *FMemoProgress;
  int FLineCount = 0;
  QTimer *FEndPause;
};
