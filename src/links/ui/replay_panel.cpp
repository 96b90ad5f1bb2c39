/*
 * Loads a log file into a text box and replays it line by line through a TProcessLogThread. The
 * thread gets two steps: TakeLine removes and returns the top line of the text box, and ReplayLine
 * passes that line to Handlers.ProcessReplayLine. Start builds the thread from the delay
 * checkboxes and the delay field. Stop and the destructor call Stop on the thread, and the Start
 * and Stop buttons follow Replaying().
 */
#include "links/ui/replay_panel.h"

#include "app/folders.h"
#include "app/message_texts.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

TReplayPanel::TReplayPanel(QWidget *parent) : QWidget(parent)
{
  // Fixed captions: an admin tool, not in the language files.
  setObjectName(QStringLiteral("pnlProcessLogFile"));
  // The text box doubles as the replay queue: TakeLine consumes it from the top, so the text still
  // shown is the part not yet replayed.
  FMemoLogFile = new QPlainTextEdit(this);
  FMemoLogFile->setObjectName(QStringLiteral("memoLogFile"));
  FMemoLogFile->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemoLogFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemoLogFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const auto button = [this](const char *name, const char *text)
  {
    auto *result = new QPushButton(QLatin1String(text), this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  FBtnLoadLogFile = button("btnLoadLogFile", "Load...");
  FBtnStartLogProcess = button("btnStartLogProcess", "Start");
  FBtnStopLogProcess = button("btnStopLogProcess", "Stop");
  FBtnStopLogProcess->setEnabled(false);
  FCbOriginalDelays = new QCheckBox(QStringLiteral("Original delays"), this);
  FCbOriginalDelays->setObjectName(QStringLiteral("cbOriginalDelays"));
  FCbOriginalDelays->setChecked(true);
  FCbRandomDelays = new QCheckBox(QStringLiteral("Random delays"), this);
  FCbRandomDelays->setObjectName(QStringLiteral("cbRandomDelays"));
  FEdDelayTime = new QLineEdit(QStringLiteral("250"), this);
  FEdDelayTime->setObjectName(QStringLiteral("edDelayTime"));
  FEdDelayTime->setMaxLength(6);
  // Only digits, at most six, so the delay is 0 to 999999 ms. An empty field is accepted here,
  // fails toInt in btnStartLogProcessClick and falls back to 250.
  FEdDelayTime->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdDelayTime));
  FEdDelayTime->setMaximumWidth(FEdDelayTime->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  FLblMilliSeconds = new QLabel(QStringLiteral("mSec."), this);
  FLblMilliSeconds->setObjectName(QStringLiteral("lblMilliSeconds"));

  auto *controls = new QHBoxLayout;
  controls->addWidget(FBtnLoadLogFile);
  controls->addWidget(FBtnStartLogProcess);
  controls->addWidget(FBtnStopLogProcess);
  controls->addWidget(FCbOriginalDelays);
  controls->addWidget(FCbRandomDelays);
  controls->addWidget(FEdDelayTime);
  controls->addWidget(FLblMilliSeconds);
  controls->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FMemoLogFile, 1);
  layout->addLayout(controls);

  // The first dialog opens in the executable folder, later ones in the folder of the last loaded
  // file (set in LoadLogFile). Cancelling returns an empty name, which btnLoadLogFileClick
  // ignores.
  AskLogFileName = [this]
  {
    if (FOpenFolder.isEmpty())
      FOpenFolder = GetExecutableFolder();
    return QFileDialog::getOpenFileName(this, QString(), FOpenFolder,
                                        QStringLiteral("Log files (*.log);;All files (*)"));
  };
  connect(FBtnLoadLogFile, &QPushButton::clicked, this, &TReplayPanel::btnLoadLogFileClick);
  connect(FBtnStartLogProcess, &QPushButton::clicked, this, &TReplayPanel::btnStartLogProcessClick);
  connect(FBtnStopLogProcess, &QPushButton::clicked, this, &TReplayPanel::btnStopLogProcessClick);
  connect(FCbOriginalDelays, &QCheckBox::toggled, this, &TReplayPanel::UpdateDelayControls);
  // Run once at start so the fixed-delay controls begin disabled, matching the checked Original
  // delays box.
  UpdateDelayControls();
}

TReplayPanel::~TReplayPanel()
{
  // The thread's steps do nothing once the panel is gone; it ends itself.
  if (FThread)
    FThread->Stop();
}

void TReplayPanel::UpdateDelayControls()
{
  // Random delays and the delay time only apply when the original delays are not used.
  const bool fixed = !FCbOriginalDelays->isChecked();
  FCbRandomDelays->setEnabled(fixed);
  FEdDelayTime->setEnabled(fixed);
  FLblMilliSeconds->setEnabled(fixed);
}

void TReplayPanel::UpdateReplayButtons()
{
  FBtnStartLogProcess->setEnabled(!Replaying());
  FBtnStopLogProcess->setEnabled(Replaying());
}

void TReplayPanel::btnLoadLogFileClick()
{
  const QString fileName = AskLogFileName ? AskLogFileName() : QString();
  if (!fileName.isEmpty())
    LoadLogFile(fileName);
}

void TReplayPanel::LoadLogFile(const QString &fileName)
{
  QFile file(fileName);
  // Throws instead of returning, so a file that cannot be opened leaves the text box and the
  // remembered folder unchanged.
  if (!file.open(QIODevice::ReadOnly))
    throw Exception(Format(GetMessageText(QStringLiteral("FileCannotBeOpened"),
                                          QStringLiteral("Het bestand \"%s\" kan niet worden geopend: %s")),
                           {fileName, file.errorString()}));
  FOpenFolder = QFileInfo(fileName).absolutePath();
  // The whole file is read as UTF-8 and replaces any lines still waiting.
  FMemoLogFile->setPlainText(QString::fromUtf8(file.readAll()));
}

bool TReplayPanel::TakeLine(QString &line)
{
  QTextDocument *document = FMemoLogFile->document();
  // An empty document returns false, which tells the thread there are no lines left.
  if (document->isEmpty())
    return false;
  QTextBlock first = document->firstBlock();
  line = first.text();
  QTextCursor cursor(first);
  // If another block follows, the selection runs to its start, so the line and its line break go.
  // On the last block only its text goes, which leaves an empty document. Example: "a\nb" yields
  // "a" and leaves "b", then yields "b" and leaves "", and the next call returns false.
  if (first.next().isValid())
  {
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  }
  else
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  return true;
}

void TReplayPanel::btnStartLogProcessClick()
{
  // While a replay runs, Start creates no second thread and only refreshes the buttons.
  if (!Replaying())
  {
    bool ok = false;
    int fixedDelay = FEdDelayTime->text().toInt(&ok);
    // Same fallback as an empty field: the default 250 ms.
    if (!ok)
      fixedDelay = 250;
    TProcessLogThread::TSteps steps;
    steps.TakeLine = [this](QString &line) { return TakeLine(line); };
    steps.ReplayLine = [this](const QString &line) { Handlers.ProcessReplayLine(line); };
    auto *thread = new TProcessLogThread(this, std::move(steps), FCbOriginalDelays->isChecked(),
                                         FCbRandomDelays->isChecked(), fixedDelay);
    thread->TickCount = TickCount;
    FThread = thread;
    thread->Start();
  }
  UpdateReplayButtons();
}

void TReplayPanel::btnStopLogProcessClick()
{
  if (FThread)
    FThread->Stop();
  // The pointer is cleared even when no thread exists, so the destructor later finds nothing to
  // stop.
  FThread = nullptr;
  UpdateReplayButtons();
}
