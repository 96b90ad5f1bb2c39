#include "entry/ui/extra_serie_result_edit_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shot_grid.h"
#include "entry/ui/shot_viewer_form.h"
#include "framework/exceptions.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"

namespace
{
const QString KShotViewVisible = QStringLiteral("ShotViewVisible");
} // namespace

TfrmExtraSerieResultEdit::TfrmExtraSerieResultEdit(TExtraSerieKind kind,
                                                   const TLanguageLazyValueLookup &texts,
                                                   const QString &objectName, const QString &helpKeyword)
    : QDialog(nullptr), FTexts(texts), FEntry(std::make_unique<TExtraSerieEntry>(kind))
{
  setObjectName(objectName);
  setProperty("HelpKeyword", helpKeyword);
  setWindowTitle(FTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.EditResult")));
  FMessageClassRequired =
      FTexts.GetText(QStringLiteral("MessageClassRequired"), QStringLiteral("Klasse niet ingevuld"));
  FMessageReady = FTexts.GetText(QStringLiteral("MessageReadyWithInputAndStore"),
                                 QStringLiteral("Klaar met invoer en deelnemer gegevens opslaan?"));
  CreateControls();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KShotViewVisible, false);

  VinterLocalSettings().Load();
  FShotViewer = std::make_unique<TfrmShotViewer>();
  FFormStorage->RestoreStoredValues();
  FShotViewVisible = FFormStorage->StoredValue(KShotViewVisible).toBool();

  FReader.Connect(*this, [this](const TTargetReaderShot &shot) { ReaderShot(shot); });
}

TfrmExtraSerieResultEdit::~TfrmExtraSerieResultEdit()
{
  if (FEntry->RequiredShots > 0)
  {
    FFormStorage->SetStoredValue(KShotViewVisible, FShotViewer->isVisible());
    FFormStorage->SaveStoredValues();
  }
}

void TfrmExtraSerieResultEdit::CreateControls()
{
  const auto text = [this](const char *name, const char *suffix, const char *dutch)
  { return FTexts.GetText(QLatin1String(name) + QLatin1String(suffix), QString::fromUtf8(dutch)); };
  QGridLayout *info = NewResultInfoRows(
      this,
      {{"lblShooter", "Schutter", &FLblShooterName, "lblShooterName"},
       {"lblDiscipline", ">general.Discipline", &FLblDisciplineDescription, "lblDisciplineDescription"},
       {"lblRegister", ">general.Startnumber", &FLblRegisterID, "lblRegisterID"},
       {"lblPersonal", ">general.Individual", &FLblClassPersonal, "lblClassPersonal"}},
      [&text](const char *name, const char *dutch) { return text(name, ".Caption", dutch); });

  FSgShots = NewShotGrid(this, QStringLiteral("sgShots"), this);
  FSgShots->viewport()->installEventFilter(this);
  FSgShots->viewport()->setMouseTracking(FEntry->Kind() == TExtraSerieKind::Divisor);
  connect(FSgShots, &QTableWidget::currentCellChanged, this, [this] { RefreshShotViewer(); });

  FStSubTotal = NewSubtotalLabel(this, QStringLiteral("stSubTotal"));
  FStSubTotalTenth = NewSubtotalLabel(this, QStringLiteral("stSubTotalTenth"));
  auto *middle = new QHBoxLayout;
  middle->addWidget(FSgShots, 0, Qt::AlignTop);
  auto *subtotals = new QHBoxLayout;
  subtotals->addWidget(FStSubTotal);
  subtotals->addWidget(FStSubTotalTenth);
  middle->addLayout(subtotals);
  middle->addStretch();

  FCbEditOnTenth = new QCheckBox(text("cbEditOnTenth", ".Caption", ">general.EditOnTenth"), this);
  FCbEditOnTenth->setObjectName(QStringLiteral("cbEditOnTenth"));
  FCbEditOnTenth->setFocusPolicy(Qt::NoFocus);
  connect(FCbEditOnTenth, &QCheckBox::toggled, this,
          [this](bool checked)
          {
            FEntry->DecimalEntry = checked;
            WriteCells();
            FSgShots->setFocus();
          });

  const auto button = [this, &text](const char *name, const char *dutch, const char *hint)
  {
    auto *b = new QPushButton(text(name, ".Caption", dutch), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    if (hint)
      b->setToolTip(text(name, ".Hint", hint));
    return b;
  };
  FBtnShotView = button("btnShotView", "Schotbeeld", "Toon schotbeeld");
  FBtnTargetReaderInit = button("btnTargetReaderInit", ">general.Reinit", "Kaartlezer herinitializeren");
  auto *btnOk = button("btnOk", ">general.Ok", nullptr);
  auto *btnCancel = button("btnCancel", ">general.Cancel", nullptr);
  connect(FBtnShotView, &QPushButton::clicked, this, &TfrmExtraSerieResultEdit::btnShotViewClick);
  connect(FBtnTargetReaderInit, &QPushButton::clicked, this,
          &TfrmExtraSerieResultEdit::btnTargetReaderInitClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmExtraSerieResultEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FBtnShotView);
  buttons->addWidget(FBtnTargetReaderInit);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(info);
  layout->addLayout(middle);
  layout->addWidget(FCbEditOnTenth);
  layout->addSpacing(8);
  layout->addLayout(buttons);
}

bool TfrmExtraSerieResultEdit::Prepare(int participantID, TShotList &shots)
{
  FEntry->Open(VnDatabase().GetConnection(), participantID, shots);
  ApplyLayout();
  if (FEntry->RequiredShots == 0)
  {
    ShowWarningMessage(FMessageClassRequired);
    return false;
  }
  InitTargetReader();
  return true;
}

void TfrmExtraSerieResultEdit::ApplyLayout()
{
  const TExtraSerieEntry &entry = *FEntry;
  FLblRegisterID->setText(entry.RegisterID);
  FLblShooterName->setText(entry.ShooterName);
  FLblDisciplineDescription->setText(entry.DisciplineDescription);
  FLblClassPersonal->setText(entry.ClassPersonal);
  {
    const QSignalBlocker blocker(FCbEditOnTenth);
    FCbEditOnTenth->setChecked(entry.DecimalEntry);
  }
  const int columns = std::max(1, entry.SerieSize);
  FSgShots->clear();
  FSgShots->setColumnCount(columns);
  FSgShots->setRowCount(1);
  QStringList headers;
  for (int c = 1; c <= columns; ++c)
    headers << QString::number(c);
  FSgShots->setHorizontalHeaderLabels(headers);
  const QString rowHeader = QStringLiteral("1 - ") + QString::number(entry.SerieSize);
  FSgShots->setVerticalHeaderLabels({rowHeader});
  const int headerWidth = std::max(
      KShotFirstColumnWidth + 1, FSgShots->verticalHeader()->fontMetrics().horizontalAdvance(rowHeader) + 10);
  FSgShots->verticalHeader()->setFixedWidth(headerWidth);
  for (int c = 0; c < columns; ++c)
  {
    FSgShots->setItem(0, c, new QTableWidgetItem);
    FSgShots->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  FSgShots->setFixedSize(headerWidth + columns * (KShotColumnWidth + 1) + 2 * FSgShots->frameWidth(),
                         KShotHeaderHeight + KShotRowHeight + 1 + 2 * FSgShots->frameWidth());
  WriteCells();
  FSgShots->setCurrentCell(0, 0);
  layout()->activate();
  resize(sizeHint());
}

void TfrmExtraSerieResultEdit::WriteCell(int shotNumber)
{
  if (shotNumber < 1 || shotNumber > FSgShots->columnCount())
    return;
  QTableWidgetItem *item = FSgShots->item(0, shotNumber - 1);
  if (!item)
    return;
  item->setText(FEntry->CellText(shotNumber));
  PaintShotCell(*item, FEntry->IsInnerTen(shotNumber), FEntry->IsHighValue(shotNumber));
}

void TfrmExtraSerieResultEdit::WriteCells()
{
  for (int n = 1; n <= FSgShots->columnCount(); ++n)
    WriteCell(n);
  UpdateSubtotals();
}

void TfrmExtraSerieResultEdit::UpdateSubtotals()
{
  const TExtraSerieSubtotal subtotal = FEntry->Subtotal();
  const auto show = [this](QLabel *label, const QString &text, bool blue)
  {
    label->setText(text);
    QPalette p = palette();
    if (blue)
      p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
  };
  show(FStSubTotal, subtotal.Whole, subtotal.WholeBlue);
  show(FStSubTotalTenth, subtotal.Tenth, subtotal.TenthBlue);
}

void TfrmExtraSerieResultEdit::ShotsChanged()
{
  UpdateSubtotals();
  RefreshShotViewer();
}

int TfrmExtraSerieResultEdit::CurrentShotNumber() const
{
  const int column = FSgShots->currentColumn();
  if (FSgShots->currentRow() != 0 || column < 0)
    return 0;
  return column + 1;
}

void TfrmExtraSerieResultEdit::SetCurrentShot(int shotNumber)
{
  if (shotNumber >= 1 && shotNumber <= FSgShots->columnCount())
    FSgShots->setCurrentCell(0, shotNumber - 1);
}

QString TfrmExtraSerieResultEdit::HintAt(int shotNumber) const
{
  if (FEntry->Kind() != TExtraSerieKind::Divisor)
    return QString();
  return FEntry->HintText(shotNumber);
}

void TfrmExtraSerieResultEdit::RefreshShotViewer()
{
  if (!FShotViewer->isVisible())
    return;
  FShotViewer->Shots().Assign(FEntry->Shots());
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->Refresh();
}

void TfrmExtraSerieResultEdit::AdvanceCursor()
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0)
    return;
  if (shotNumber < FSgShots->columnCount())
  {
    FSgShots->setCurrentCell(0, shotNumber);
    return;
  }
  AskOnce(FAsking, FMessageReady, [this] { Store(); });
}

bool TfrmExtraSerieResultEdit::GridKeyPress(QKeyEvent *key)
{
  const int column = FSgShots->currentColumn();
  switch (key->key())
  {
  case Qt::Key_Right:
    if (column + 1 < FSgShots->columnCount())
      FSgShots->setCurrentCell(0, column + 1);
    return true;
  case Qt::Key_Left:
    if (column > 0)
      FSgShots->setCurrentCell(0, column - 1);
    return true;
  case Qt::Key_Delete:
  {
    const int shotNumber = CurrentShotNumber();
    if (shotNumber <= 0)
      return true;
    FEntry->ClearShot(shotNumber);
    WriteCell(shotNumber);
    ShotsChanged();
    AdvanceCursor();
    return true;
  }
  default:
    break;
  }
  const QChar ch = ShotEntryKeyChar(*key);
  if (ch.isNull())
    return false;
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0)
    return true;
  if (ch == u'*')
  {
    const bool advance = FEntry->ProcessInnerTenKey(shotNumber);
    const QString typed = FSgShots->currentItem() ? FSgShots->currentItem()->text() : QString();
    WriteCell(shotNumber);
    // An entered ten shows as a whole number, ready for its tenth.
    if (FSgShots->currentItem() && (typed.isEmpty() || advance))
      FSgShots->currentItem()->setText(QString::number(FEntry->MaxScore));
    else if (FSgShots->currentItem())
      FSgShots->currentItem()->setText(typed);
    ShotsChanged();
    FSgShots->viewport()->update();
    if (advance)
      AdvanceCursor();
    return true;
  }
  if (ch == QChar(8) || ch == u',' || ch == u'-' || ch == u'.' || ch.isDigit())
  {
    QTableWidgetItem *item = FSgShots->currentItem();
    const TExtraSerieKey outcome = FEntry->ProcessKey(shotNumber, item ? item->text() : QString(), ch);
    if (outcome.Changed)
    {
      if (item)
      {
        PaintShotCell(*item, FEntry->IsInnerTen(shotNumber), FEntry->IsHighValue(shotNumber));
      }
      ShotsChanged();
    }
    if (item)
      item->setText(outcome.Text);
    if (outcome.Complete)
    {
      // The divisor dialog shows the entered value as stored; the
      // unlimited one keeps the text as typed.
      if (FEntry->Kind() == TExtraSerieKind::Divisor && outcome.Changed)
        WriteCell(shotNumber);
      AdvanceCursor();
    }
    return true;
  }
  // Every other printable character is swallowed.
  return true;
}

bool TfrmExtraSerieResultEdit::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FSgShots && event->type() == QEvent::KeyPress)
  {
    if (GridKeyPress(static_cast<QKeyEvent *>(event)))
      return true;
  }
  else if (watched == FSgShots->viewport() && event->type() == QEvent::MouseMove &&
           FEntry->Kind() == TExtraSerieKind::Divisor)
    ShowHint(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
  return QDialog::eventFilter(watched, event);
}

void TfrmExtraSerieResultEdit::ShowHint(const QPoint &globalPosition)
{
  if ((globalPosition - FLastHintPosition).manhattanLength() <= 1)
    return;
  FLastHintPosition = globalPosition;
  const QModelIndex index = FSgShots->indexAt(FSgShots->viewport()->mapFromGlobal(globalPosition));
  const QString hint = index.isValid() ? HintAt(index.column() + 1) : QString();
  if (hint.isEmpty())
  {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(globalPosition + QPoint(0, -10), hint, FSgShots->viewport(), QRect(), 2500);
}

void TfrmExtraSerieResultEdit::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (FShotViewVisible && !FShotViewer->isVisible())
    btnShotViewClick();
  FSgShots->setFocus();
}

void TfrmExtraSerieResultEdit::InitTargetReader()
{
  FReader.Initialize(FEntry->ReaderInitSettings(VinterLocalSettings().TargetReader.PrinterEnabled));
}

void TfrmExtraSerieResultEdit::ReaderShot(const TTargetReaderShot &shot)
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0 || !FEntry->ApplyReaderShot(shotNumber, shot))
    return;
  WriteCell(shotNumber);
  ShotsChanged();
  AdvanceCursor();
}

void TfrmExtraSerieResultEdit::btnShotViewClick()
{
  if (FShotViewer->isVisible())
  {
    FShotViewer->HideViewer();
    return;
  }
  FShotViewer->SetDiscipline(FEntry->DisciplineID());
  FShotViewer->Shots().Assign(FEntry->Shots());
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->setWindowTitle(FEntry->ShooterName);
  FShotViewer->ShowViewer();
}

void TfrmExtraSerieResultEdit::btnTargetReaderInitClick()
{
  InitTargetReader();
  FSgShots->setFocus();
}

void TfrmExtraSerieResultEdit::btnOkClick()
{
  Store();
}

void TfrmExtraSerieResultEdit::Store()
{
  try
  {
    StoreSerie();
  }
  catch (const Exception &error)
  {
    // The store was rolled back; the dialog stays open with what was typed.
    ShowExceptionMessage(error);
    return;
  }
  accept();
}
