#include "app/ui/backup_restore_progress_form.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.BackupRestoreProgress"));
int gEndPause = 2000;
// How often a window whose pause is over looks again for its box to close.
constexpr int KChildWindowCheck = 200;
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
  FEndPause = new QTimer(this);
  FEndPause->setSingleShot(true);
  connect(FEndPause, &QTimer::timeout, this, &TfrmBackupRestoreProgress::EndPauseOver);
  // Closed before the pause is over: nothing is left to wait for.
  connect(this, &QDialog::finished, FEndPause, &QTimer::stop);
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
  // The caller goes on at once; the window stays open on the normal event
  // loop for the pause and then closes itself. The user may close it sooner.
  if (gEndPause > 0 && isVisible())
    FEndPause->start(gEndPause);
}

bool TfrmBackupRestoreProgress::EndPausing() const
{
  return FEndPause->isActive() && isVisible();
}

void TfrmBackupRestoreProgress::EndPauseOver()
{
  // A box that the work after the backup opened on this window (the
  // confirmation) would go with it: the window waits for it to close.
  for (const QObject *child : children())
  {
    const auto *widget = qobject_cast<const QWidget *>(child);
    if (widget && widget->isWindow() && widget->isVisible())
    {
      FEndPause->start(KChildWindowCheck);
      return;
    }
  }
  close();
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
