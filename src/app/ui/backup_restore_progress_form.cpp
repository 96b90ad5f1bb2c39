#include "app/ui/backup_restore_progress_form.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.BackupRestoreProgress"));
int gEndPause = 2000;
} // namespace

TfrmBackupRestoreProgress::TfrmBackupRestoreProgress(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmBackupRestoreProgress"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Voortgang")));
  FMemoProgress = new QPlainTextEdit(this);
  FMemoProgress->setObjectName(QStringLiteral("memoProgress"));
  FMemoProgress->setReadOnly(true);
  FMemoProgress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemoProgress->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemoProgress->viewport()->installEventFilter(this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FMemoProgress);
  resize(520, 360);
  FMemoProgress->clear();
  FLineCount = 0;
}

int TfrmBackupRestoreProgress::EndPause()
{
  return gEndPause;
}

void TfrmBackupRestoreProgress::SetEndPause(int milliseconds)
{
  gEndPause = milliseconds;
}

void TfrmBackupRestoreProgress::ScrollToEnd()
{
  QScrollBar *bar = FMemoProgress->verticalScrollBar();
  bar->setValue(bar->maximum());
}

// The lines come while the server works and this thread waits for it: the
// box is painted at once rather than by running the event loop, which would
// let the user start another action in the middle of the backup or restore.
void TfrmBackupRestoreProgress::ShowNow()
{
  FMemoProgress->viewport()->repaint();
  FMemoProgress->verticalScrollBar()->repaint();
}

void TfrmBackupRestoreProgress::BeginProgress()
{
  FMemoProgress->setUpdatesEnabled(false);
}

void TfrmBackupRestoreProgress::AddLine(const QString &text)
{
  ++FLineCount;
  FMemoProgress->appendPlainText(text);
  if (FLineCount % 10 == 0)
  {
    const bool suspended = !FMemoProgress->updatesEnabled();
    FMemoProgress->setUpdatesEnabled(true);
    ScrollToEnd();
    ShowNow();
    if (suspended)
      FMemoProgress->setUpdatesEnabled(false);
  }
  else if (FMemoProgress->updatesEnabled())
    ShowNow();
}

void TfrmBackupRestoreProgress::EndProgress()
{
  FMemoProgress->appendPlainText(QStringLiteral("--END--"));
  FMemoProgress->setUpdatesEnabled(true);
  ScrollToEnd();
  ShowNow();
  // The window stays responsive for the pause, which ends early when the
  // user closes it.
  QEventLoop pause;
  QTimer::singleShot(gEndPause, &pause, &QEventLoop::quit);
  connect(this, &QDialog::finished, &pause, &QEventLoop::quit);
  connect(this, &QObject::destroyed, &pause, &QEventLoop::quit);
  if (isVisible())
    pause.exec();
}

bool TfrmBackupRestoreProgress::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FMemoProgress->viewport() && event->type() == QEvent::MouseButtonDblClick)
  {
    QApplication::clipboard()->setText(FMemoProgress->toPlainText());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
