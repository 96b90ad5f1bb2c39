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

void LetMessagesRun()
{
  QApplication::processEvents();
}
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

void TfrmBackupRestoreProgress::BeginProgress()
{
  FMemoProgress->setUpdatesEnabled(false);
  LetMessagesRun();
}

void TfrmBackupRestoreProgress::AddLine(const QString &text)
{
  ++FLineCount;
  LetMessagesRun();
  FMemoProgress->appendPlainText(text);
  if (FLineCount % 10 == 0)
  {
    const bool suspended = !FMemoProgress->updatesEnabled();
    FMemoProgress->setUpdatesEnabled(true);
    ScrollToEnd();
    if (suspended)
      FMemoProgress->setUpdatesEnabled(false);
  }
  LetMessagesRun();
}

void TfrmBackupRestoreProgress::EndProgress()
{
  FMemoProgress->appendPlainText(QStringLiteral("--END--"));
  FMemoProgress->setUpdatesEnabled(true);
  ScrollToEnd();
  LetMessagesRun();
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
