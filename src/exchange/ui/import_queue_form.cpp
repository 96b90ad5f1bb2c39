/*
 * Builds the queue window's log list, option row and buttons, and drives a TImportQueueProcessor
 * from a repeating timer. Start and Stop both go through SetRunning, which hands the processor its
 * disciplines, run state, removal option and chosen interval, then arms the timer at the
 * processor's Interval or stops it. Each tick stops the timer, runs one pass of ProcessQueues and
 * re-arms it afterwards, so passes never overlap. The processor reports through its Log callback
 * into AddLogLine, which puts the newest line on top and trims the list; copying and saving read
 * that list back through LogLines with the timer paused. The single window per process sits behind
 * GWindow.
 */
#include "exchange/ui/import_queue_form.h"

#include "app/database.h"
#include "app/file_write_errors.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/message_texts.h"
#include "app/ui/form_storage.h"
#include "exchange/import_queue_processor.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/vn_cache.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// All captions and messages of this window are looked up under the forms.ImportQueue language
// section.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ImportQueue"));

// The level of a log line is kept with its item.
constexpr int KLevelRole = Qt::UserRole;
// Raw start number of the line, kept in column 0's data even when column 1 shows nothing for 0 or
// less.
constexpr int KStartNumberRole = Qt::UserRole + 1;

// Background of a log line: information and any unknown level get white.
QColor LevelColor(int level)
{
  switch (level)
  {
  case TImportQueueProcessor::KWarning:
    return QColor(0xFF, 0xFF, 0xE0); // light yellow
  case TImportQueueProcessor::KError:
    return QColor(0xFF, 0xA0, 0xA0); // light red
  default:
    return QColor(0xFF, 0xFF, 0xFF);
  }
}

// Prefix used in copied and saved lines; anything that is neither a warning nor an error is tagged
// as information.
QString LevelTag(int level)
{
  switch (level)
  {
  case TImportQueueProcessor::KWarning:
    return QStringLiteral("[W]");
  case TImportQueueProcessor::KError:
    return QStringLiteral("[E]");
  default:
    return QStringLiteral("[I]");
  }
}

// QPointer becomes null once the window is deleted, so ImportQueueWindow builds a fresh one after
// FreeImportQueueWindow or any other deletion.
QPointer<TfrmImportQueue> GWindow;
} // namespace

// The processor is built from FConnection, which works because FConnection is declared, and
// therefore initialised, before FProcessor; a null connection falls back to the database's
// connection.
TfrmImportQueue::TfrmImportQueue(QWidget *parent, TFwCustomSQLConnection *connection,
                                 TCompetitionManagement *holder, TVnCompetitionCache *cache,
                                 TVnCache *masterData)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      FConnection(connection ? *connection : VnDatabase().GetConnection()), FMasterData(masterData),
      FProcessor(std::make_unique<TImportQueueProcessor>(FConnection, holder, cache))
{
  setObjectName(QStringLiteral("frmImportQueue"));
  setWindowTitle(KTexts.GetText("Caption", "Verwerken import wachtrij"));
  TImportQueueProcessor::RegisterTexts();

  FLvProgress = new QTreeWidget(this);
  FLvProgress->setObjectName(QStringLiteral("lvProgress"));
  FLvProgress->setColumnCount(3);
  FLvProgress->setHeaderLabels(
      {KTexts.GetText("lvProgress.ColumnTime", "Tijd"),
       KTexts.GetText("lvProgress.ColumnStartNumber", ">general.StartnumberAbbreviation"),
       KTexts.GetText("lvProgress.ColumnText", "Tekst")});
  FLvProgress->setRootIsDecorated(false);
  FLvProgress->setUniformRowHeights(true);
  FLvProgress->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FLvProgress->setSelectionBehavior(QAbstractItemView::SelectRows);
  FLvProgress->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FLvProgress->header()->setStretchLastSection(true);
  // The time and number columns fit their texts at the font in use.
  const QFontMetrics metrics = FLvProgress->fontMetrics();
  // At least 55 pixels, otherwise the width of a time text plus 16 for padding: an advance of 50
  // gives 66.
  FLvProgress->setColumnWidth(0, std::max(55, metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 16));
  // The number column is sized the same way from its header caption, with a floor of 75 pixels.
  FLvProgress->setColumnWidth(
      1, std::max(75, metrics.horizontalAdvance(FLvProgress->headerItem()->text(1)) + 16));
  FLvProgress->setContextMenuPolicy(Qt::CustomContextMenu);

  FPmImportQueue = new QMenu(this);
  FPmImportQueue->setObjectName(QStringLiteral("pmImportQueue"));
  QAction *copy = FPmImportQueue->addAction(
      KTexts.GetText("miCopyLogItemsToClipboard.Caption", "Kopieer geselecteerde log naar klembord"));
  copy->setObjectName(QStringLiteral("miCopyLogItemsToClipboard"));
  // Adding the action to the list as well as to the menu makes Ctrl+C work while the list or its
  // children have focus.
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  FLvProgress->addAction(copy);
  QAction *save = FPmImportQueue->addAction(KTexts.GetText("miSaveLog.Caption", "Log bestand opslaan"));
  save->setObjectName(QStringLiteral("miSaveLog"));
  connect(copy, &QAction::triggered, this, &TfrmImportQueue::miCopyLogItemsToClipboardClick);
  connect(save, &QAction::triggered, this, &TfrmImportQueue::miSaveLogClick);
  // The request position arrives in viewport coordinates, so it is mapped from the viewport, not
  // from the list, to place the menu.
  connect(FLvProgress, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at) { FPmImportQueue->popup(FLvProgress->viewport()->mapToGlobal(at)); });

  const auto button = [this](const char *name, const QString &text)
  {
    auto *result = new QPushButton(text, this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  FBtnStart = button("btnStart", KTexts.GetText("btnStart.Caption", ">general.Start"));
  FBtnStop = button("btnStop", KTexts.GetText("btnStop.Caption", ">general.Stop"));
  FBtnClearQueue = button("btnClearQueue", KTexts.GetText("btnClearQueue.Caption", "Wis wachtrij"));
  FBtnClearLog = button("btnClearLog", KTexts.GetText("btnClearLog.Caption", "Wis log"));
  FBtnClose = button("btnClose", KTexts.GetText("btnClose.Caption", ">general.Close"));
  FCbRemoveOnlySucceededImports = new QCheckBox(
      KTexts.GetText("cbRemoveOnlySucceededImports.Caption", "Verwijder alleen succesvolle imports"), this);
  FCbRemoveOnlySucceededImports->setObjectName(QStringLiteral("cbRemoveOnlySucceededImports"));
  FCbRemoveOnlySucceededImports->setChecked(true);
  FLblRefreshFrequency =
      new QLabel(KTexts.GetText("lblRefreshFrequency.Caption", "Vernieuwing frequentie"), this);
  FLblRefreshFrequency->setObjectName(QStringLiteral("lblRefreshFrequency"));
  FCbRefreshFrequency = new QComboBox(this);
  FCbRefreshFrequency->setObjectName(QStringLiteral("cbRefreshFrequency"));
  // Item data holds milliseconds and the text shows seconds in the user's number format, e.g. 2500
  // shows as 2.5 or 2,5; index 1 picks 2500, the same as the timer's starting interval.
  for (const int milliseconds : {1000, 2500, 5000, 10000})
    FCbRefreshFrequency->addItem(FloatToStr(milliseconds / 1000.0, UserFormatSettings()), milliseconds);
  FCbRefreshFrequency->setCurrentIndex(1);
  FLblSeconds = new QLabel(KTexts.GetText("lblSeconds.Caption", "seconden"), this);
  FLblSeconds->setObjectName(QStringLiteral("lblSeconds"));

  auto *options = new QHBoxLayout;
  options->addWidget(FCbRemoveOnlySucceededImports);
  options->addStretch();
  options->addWidget(FLblRefreshFrequency);
  options->addWidget(FCbRefreshFrequency);
  options->addWidget(FLblSeconds);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FBtnStart);
  buttons->addWidget(FBtnStop);
  buttons->addWidget(FBtnClearQueue);
  buttons->addWidget(FBtnClearLog);
  buttons->addStretch();
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FLvProgress, 1);
  layout->addLayout(options);
  layout->addLayout(buttons);
  resize(640, 420);

  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("ImportQueueTimer"));
  FTimer->setSingleShot(false);
  // Only the starting value; SetRunning replaces it with the processor's Interval on every start.
  FTimer->setInterval(2500);
  connect(FTimer, &QTimer::timeout, this, &TfrmImportQueue::ImportQueueTimerTimer);

  connect(FBtnStart, &QPushButton::clicked, this, &TfrmImportQueue::btnStartClick);
  connect(FBtnStop, &QPushButton::clicked, this, &TfrmImportQueue::btnStopClick);
  connect(FBtnClearQueue, &QPushButton::clicked, this, &TfrmImportQueue::btnClearQueueClick);
  connect(FBtnClearLog, &QPushButton::clicked, this, &TfrmImportQueue::btnClearLogClick);
  connect(FBtnClose, &QPushButton::clicked, this, &QWidget::close);

  // Every line the processor reports lands in this window's list.
  FProcessor->Log = [this](int startNumber, const QString &text, int level)
  { AddLogLine(startNumber, text, level); };
  // Default question for the save name, proposing vnimport.log; tests replace it to answer without
  // a dialog.
  AskLogFileName = [this]
  {
    return QFileDialog::getSaveFileName(this, QString(), QStringLiteral("vnimport.log"),
                                        QStringLiteral("Log files (*.log);;All files (*)"));
  };

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Puts the controls in the stopped state, as FRunning starts false.
  UpdateControls();
}

TfrmImportQueue::~TfrmImportQueue() = default;

// raise and activateWindow bring an already open window to the front again.
void TfrmImportQueue::ShowQueueWindow()
{
  UpdateControls();
  show();
  raise();
  activateWindow();
}

// While running only Stop and Close are usable; the interval choice is read only when starting, so
// changing options mid-run is blocked.
void TfrmImportQueue::UpdateControls()
{
  FBtnStart->setEnabled(!FRunning);
  FBtnStop->setEnabled(FRunning);
  for (QWidget *control :
       std::initializer_list<QWidget *>{FBtnClearQueue, FCbRemoveOnlySucceededImports, FLblRefreshFrequency,
                                        FCbRefreshFrequency, FLblSeconds})
    control->setEnabled(!FRunning);
  FBtnClose->setEnabled(true);
}

// Disciplines are handed over before the processor is switched on, and SetUserInterval comes
// before the timer reads Interval, so the first tick already follows the user's choice.
void TfrmImportQueue::SetRunning(bool running)
{
  if (running)
    FProcessor->TakeDisciplines(FMasterData ? *FMasterData : VnCache());
  FRunning = running;
  FProcessor->SetRunning(running);
  FProcessor->SetRemoveOnlySucceeded(FCbRemoveOnlySucceededImports->isChecked());
  UpdateControls();
  // currentIndex is -1 only for an empty combo box; then the processor keeps its own interval.
  if (running && FCbRefreshFrequency->currentIndex() >= 0)
    FProcessor->SetUserInterval(FCbRefreshFrequency->currentData().toInt());
  if (running)
  {
    FTimer->setInterval(FProcessor->Interval());
    FTimer->start();
  }
  else
    FTimer->stop();
}

// A new run may again report the empty queue once.
void TfrmImportQueue::btnStartClick()
{
  FEmptyReported = false;
  SetRunning(true);
}

void TfrmImportQueue::btnStopClick()
{
  SetRunning(false);
}

void TfrmImportQueue::ImportQueueTimerTimer()
{
  // Stopped first, so no tick can fire again until this pass is over and the guard re-arms it.
  FTimer->stop();
  // The next pass is timed from the end of this one, also after an error,
  // which the application shows.
  const auto restart = qScopeGuard(
      [this]
      {
        // Checked at the end of the pass: if the window is no longer running by then, the timer
        // stays off.
        if (FRunning)
        {
          FTimer->setInterval(FProcessor->Interval());
          FTimer->start();
        }
      });
  // One pass over the queues; if it throws, the guard above still re-arms the timer.
  FProcessor->ProcessQueues();
  // A pass over empty queues leaves no other trace: say once that the
  // window is working and waiting, not stuck.
  if (FProcessor->LastPassRowCount() > 0)
    FEmptyReported = false;
  else if (!FEmptyReported)
  {
    // Set here and cleared as soon as a pass sees rows, so a stretch of empty passes gives exactly
    // one line.
    FEmptyReported = true;
    AddLogLine(
        0,
        KTexts.GetText("MessageQueueEmpty",
                       "De import wachtrij is leeg; nieuwe rijen worden verwerkt zodra ze binnenkomen."),
        TImportQueueProcessor::KInformation);
  }
}

void TfrmImportQueue::btnClearQueueClick()
{
  // Anything but a Yes answer leaves the queues untouched.
  if (AskQuestion(TImportQueueProcessor::Text(QStringLiteral("AreYouSureToClearTheQueue")), true) != mrYes)
    return;
  FProcessor->ClearQueues();
}

void TfrmImportQueue::btnClearLogClick()
{
  // Clears only the displayed log; the queues and the processor are not touched.
  FLvProgress->clear();
}

void TfrmImportQueue::AddLogLine(int startNumber, const QString &text, int level)
{
  // Tests can fix the time through Clock; otherwise local time is used.
  const QDateTime now = Clock ? Clock() : QDateTime::currentDateTime();
  auto *item = new QTreeWidgetItem;
  item->setText(0, now.toString(QStringLiteral("HH:mm:ss")));
  // A start number of 0 or less leaves the column empty.
  item->setText(1, startNumber > 0 ? QString::number(startNumber) : QString());
  item->setText(2, text);
  item->setData(0, KLevelRole, level);
  item->setData(0, KStartNumberRole, startNumber);
  const QColor background = LevelColor(level);
  for (int column = 0; column < 3; ++column)
  {
    item->setBackground(column, background);
    // Dark text on the light level colours, whatever the style's palette.
    item->setForeground(column, QColor(Qt::black));
  }
  // Index 0 keeps the newest line on top.
  FLvProgress->insertTopLevelItem(0, item);
  // Trimming starts only at 2000 lines and then drops the oldest bottom lines down to 1800, so it
  // runs once every 200 new lines rather than on each one; takeTopLevelItem hands over ownership,
  // hence the delete.
  if (FLvProgress->topLevelItemCount() >= KLogLinesLimit)
    while (FLvProgress->topLevelItemCount() > KLogLinesKept)
      delete FLvProgress->takeTopLevelItem(FLvProgress->topLevelItemCount() - 1);
}

QStringList TfrmImportQueue::LogLines(bool selectedOnly) const
{
  QStringList lines;
  for (int i = 0; i < FLvProgress->topLevelItemCount(); ++i)
  {
    const QTreeWidgetItem *item = FLvProgress->topLevelItem(i);
    if (selectedOnly && !item->isSelected())
      continue;
    // A line without start number reads "[E] 14:03:22 () text", keeping the empty brackets.
    lines << LevelTag(item->data(0, KLevelRole).toInt()) + u' ' + item->text(0) + QStringLiteral(" (") +
                 item->text(1) + QStringLiteral(") ") + item->text(2);
  }
  return lines;
}

// Keeps passes from adding lines while the list is being read or a file dialog is open; the timer
// resumes only if it was active before and the window is still running.
void TfrmImportQueue::WithTimerPaused(const std::function<void()> &work)
{
  const bool wasActive = FTimer->isActive();
  FTimer->stop();
  const auto resume = qScopeGuard(
      [this, wasActive]
      {
        if (wasActive && FRunning)
          FTimer->start();
      });
  work();
}

void TfrmImportQueue::miCopyLogItemsToClipboardClick()
{
  // Selected lines in list order, newest first, joined with CRLF.
  WithTimerPaused([this]
                  { QGuiApplication::clipboard()->setText(LogLines(true).join(QStringLiteral("\r\n"))); });
}

void TfrmImportQueue::miSaveLogClick()
{
  WithTimerPaused(
      [this]
      {
        // With no question set, or when the user cancels, nothing is written.
        QString fileName = AskLogFileName ? AskLogFileName() : QString();
        if (fileName.isEmpty())
          return;
        // ".log" is added only when the name has no suffix at all, so "run.txt" stays as it is.
        if (QFileInfo(fileName).suffix().isEmpty())
          fileName += QStringLiteral(".log");
        QByteArray bytes;
        // Each line, the last one included, is written as UTF-8 ending in CRLF.
        for (const QString &line : LogLines(false))
          bytes += line.toUtf8() + "\r\n";
        WriteUserFile(fileName, bytes);
      });
}

void TfrmImportQueue::closeEvent(QCloseEvent *event)
{
  // Closing stops processing; the window is only hidden and keeps its log.
  if (FRunning)
    SetRunning(false);
  event->accept();
}

// The first call creates the window and ties its freeing to the application's aboutToQuit; each
// re-creation adds another such connection, and the extra calls at quit only delete a null
// pointer.
TfrmImportQueue &ImportQueueWindow()
{
  if (!GWindow)
  {
    GWindow = new TfrmImportQueue;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { FreeImportQueueWindow(); });
  }
  return *GWindow;
}

void FreeImportQueueWindow()
{
  // Deleting a null QPointer's data does nothing, so calling this more than once is harmless.
  delete GWindow.data();
}
