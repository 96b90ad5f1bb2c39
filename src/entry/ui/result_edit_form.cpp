#include "entry/ui/result_edit_form.h"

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
#include "entry/result_entry.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shot_grid.h"
#include "entry/ui/shot_viewer_form.h"
#include "framework/exceptions.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultEdit"));

const QString KShotViewVisible = QStringLiteral("ShotViewVisible");

QString Caption(const char *name, const char *dutch)
{
  return KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), dutch);
}
} // namespace

bool TfrmResultEdit::Execute(TParticipantResult &result, bool live)
{
  TfrmResultEdit form;
  if (!form.Prepare(result, live))
    return false;
  return form.exec() == QDialog::Accepted;
}

TfrmResultEdit::TfrmResultEdit() : TfrmResultEdit(true, QStringLiteral("frmResultEdit"))
{
}

TfrmResultEdit::TfrmResultEdit(bool useReader, const QString &formName)
    : QDialog(nullptr), FEntry(std::make_unique<TResultEntry>())
{
  setObjectName(formName);
  setProperty("HelpKeyword", QStringLiteral("scoreedit"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), ">general.EditResult"));
  FMessageNoShots = KTexts.GetText(QStringLiteral("MessagePersonalOrTeamClassRequired"),
                                   "Klasse persoonlijk of Team niet ingevuld");
  FMessageReady = KTexts.GetText(QStringLiteral("MessageReadyWithInputAndStore"),
                                 "Klaar met invoer en deelnemer gegevens opslaan?");
  FMessageLiveShotsStored =
      KTexts.GetText(QStringLiteral("MessageLiveShotsStillStored"),
                     "De tijdens de invoer opgeslagen schoten staan nog in de database.");
  CreateControls();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KShotViewVisible, false);

  VinterLocalSettings().Load();
  FShotViewer = std::make_unique<TfrmShotViewer>();
  connect(FShotViewer.get(), &TfrmShotViewer::ShotChanged, this, &TfrmResultEdit::ShotViewerShotChanged);
  FFormStorage->RestoreStoredValues();
  FShotViewVisible = FFormStorage->StoredValue(KShotViewVisible).toBool();

  if (useReader)
    FReader.Connect(*this, [this](const TTargetReaderShot &shot) { ReaderShot(shot); });
}

TfrmResultEdit::~TfrmResultEdit()
{
  if (FEntry->ShotCount > 0)
  {
    FFormStorage->SetStoredValue(KShotViewVisible, FShotViewer->isVisible());
    FFormStorage->SaveStoredValues();
  }
}

void TfrmResultEdit::CreateControls()
{
  const auto label = [this](const char *name, const QString &text = QString())
  {
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  QGridLayout *info = NewResultInfoRows(
      this,
      {{"lblShooter", "Schutter", &FLblShooterName, "lblShooterName"},
       {"lblDiscipline", ">general.Discipline", &FLblDisciplineDescription, "lblDisciplineDescription"},
       {"lblRegister", ">general.Startnumber", &FLblRegisterID, "lblRegisterID"},
       {"lblComment", ">general.Comment", &FLblCommentText, "lblCommentText"}},
      Caption);
  QFont bold = font();
  bold.setBold(true);
  FLblCommentText->setFont(bold);

  FSgShots = NewShotGrid(this, QStringLiteral("sgShots"), this);
  FSgShots->verticalHeader()->setFixedWidth(KShotFirstColumnWidth + 1);
  FSgShots->viewport()->installEventFilter(this);
  FSgShots->viewport()->setMouseTracking(true);
  FBaseGridWidth = KShotFirstColumnWidth + 1 + 10 * (KShotColumnWidth + 1) + 2 * FSgShots->frameWidth();
  FBaseGridHeight = KShotHeaderHeight + 2 * FSgShots->frameWidth();
  FSgShots->setFixedSize(FBaseGridWidth, FBaseGridHeight);
  connect(FSgShots, &QTableWidget::currentCellChanged, this, [this] { RefreshShotViewer(); });

  auto *subtotals = new QGridLayout;
  subtotals->setVerticalSpacing(0);
  subtotals->setRowMinimumHeight(0, KShotHeaderHeight + FSgShots->frameWidth());
  for (int n = 0; n < 10; ++n)
  {
    FStSubTotal[n] = NewSubtotalLabel(this, QStringLiteral("stSubTotal%1").arg(n + 1));
    FStSubTotalTenth[n] = NewSubtotalLabel(this, QStringLiteral("stSubTotalTenth%1").arg(n + 1));
    for (QLabel *l : {FStSubTotal[n], FStSubTotalTenth[n]})
      l->setFixedHeight(KShotRowHeight + 1);
    subtotals->addWidget(FStSubTotal[n], n + 1, 0);
    subtotals->addWidget(FStSubTotalTenth[n], n + 1, 1);
  }
  subtotals->setRowStretch(11, 1);
  auto *middle = new QHBoxLayout;
  middle->addWidget(FSgShots, 0, Qt::AlignTop);
  middle->addLayout(subtotals);
  middle->addStretch();

  auto *totals = new QGridLayout;
  totals->addWidget(label("lblPersonal", Caption("lblPersonal", ">general.Individual")), 0, 0);
  FLblShotsPersonal = label("lblShotsPersonal");
  FLblClassPersonal = label("lblClassPersonal");
  FStTotalPersonal = label("stTotalPersonal");
  FStTotalPersonalTenth = label("stTotalPersonalTenth");
  totals->addWidget(FLblShotsPersonal, 0, 1);
  totals->addWidget(FLblClassPersonal, 0, 2);
  totals->addWidget(FStTotalPersonal, 0, 3);
  totals->addWidget(FStTotalPersonalTenth, 0, 4);
  totals->addWidget(label("lblTeam", Caption("lblTeam", ">general.Team")), 1, 0);
  FLblShotsTeam = label("lblShotsTeam");
  FLblClassTeam = label("lblClassTeam");
  FStTotalTeam = label("stTotalTeam");
  FStTotalTeamTenth = label("stTotalTeamTenth");
  totals->addWidget(FLblShotsTeam, 1, 1);
  totals->addWidget(FLblClassTeam, 1, 2);
  totals->addWidget(FStTotalTeam, 1, 3);
  totals->addWidget(FStTotalTeamTenth, 1, 4);
  FLblUnlimitedSeries = label("lblUnlimitedSeries", Caption("lblUnlimitedSeries", ">general.US"));
  FLblPersonalUnlimitedSeries = label("lblPersonalUnlimitedSeries");
  FLblDivisor = label("lblDivisor", Caption("lblDivisor", ">general.Divisor"));
  FLblPersonalDivisorSeries = label("lblPersonalDivisorSeries");
  totals->addWidget(FLblUnlimitedSeries, 2, 0);
  totals->addWidget(FLblPersonalUnlimitedSeries, 2, 1);
  totals->addWidget(FLblDivisor, 3, 0);
  totals->addWidget(FLblPersonalDivisorSeries, 3, 1);
  for (QLabel *l : {FStTotalPersonal, FStTotalPersonalTenth, FStTotalTeam, FStTotalTeamTenth})
  {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(50);
  }
  totals->setColumnStretch(2, 1);

  FCbEditOnTenth = new QCheckBox(Caption("cbEditOnTenth", ">general.EditOnTenth"), this);
  FCbEditOnTenth->setObjectName(QStringLiteral("cbEditOnTenth"));
  FCbEditOnTenth->setFocusPolicy(Qt::NoFocus);
  connect(FCbEditOnTenth, &QCheckBox::clicked, this,
          [this]
          {
            FEntry->DecimalEntry = FCbEditOnTenth->isChecked();
            WriteCells();
            FSgShots->setFocus();
          });

  const auto button = [this](const char *name, const char *dutch, const char *hint)
  {
    auto *b = new QPushButton(Caption(name, dutch), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    if (hint)
      b->setToolTip(KTexts.GetText(QLatin1String(name) + QStringLiteral(".Hint"), hint));
    return b;
  };
  FBtnShotView = button("btnShotView", "Schotbeeld", "Toon schotbeeld");
  FBtnTargetReaderInit = button("btnTargetReaderInit", ">general.Reinit", "Kaartlezer herinitializeren");
  auto *btnOptions = button("btnOptions", "Opties", "Opties");
  auto *btnCopyResults = button("btnCopyResults", ">general.Copy", nullptr);
  auto *btnOk = button("btnOk", ">general.Ok", nullptr);
  btnOk->setDefault(true);
  auto *btnCancel = button("btnCancel", ">general.Cancel", nullptr);
  connect(FBtnShotView, &QPushButton::clicked, this, &TfrmResultEdit::btnShotViewClick);
  connect(FBtnTargetReaderInit, &QPushButton::clicked, this, &TfrmResultEdit::btnTargetReaderInitClick);
  connect(btnOptions, &QPushButton::clicked, this, &TfrmResultEdit::btnOptionsClick);
  connect(btnCopyResults, &QPushButton::clicked, this, &TfrmResultEdit::btnCopyResultsClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmResultEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmResultEdit::btnCancelClick);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FBtnShotView);
  buttons->addWidget(FBtnTargetReaderInit);
  buttons->addWidget(btnOptions);
  buttons->addWidget(btnCopyResults);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(info);
  layout->addLayout(middle);
  layout->addLayout(totals);
  layout->addWidget(FCbEditOnTenth);
  layout->addSpacing(8);
  layout->addLayout(buttons);
}

bool TfrmResultEdit::Prepare(TParticipantResult &result, bool live)
{
  FEntry->Open(VnDatabase().GetConnection(), result, live);
  ApplyLayout();
  if (FEntry->ShotCount == 0)
  {
    ShowWarningMessage(FMessageNoShots);
    return false;
  }
  InitTargetReader();
  return true;
}

void TfrmResultEdit::ApplyLayout()
{
  const TResultEntry &entry = *FEntry;
  FLblRegisterID->setText(entry.RegisterID);
  FLblShooterName->setText(entry.ShooterName);
  FLblCommentText->setText(entry.Comment);
  FLblDisciplineDescription->setText(entry.DisciplineDescription);
  FLblClassPersonal->setText(entry.ClassPersonal);
  FLblShotsPersonal->setText(entry.ShotsPersonalText);
  FLblClassTeam->setText(entry.ClassTeam);
  FLblShotsTeam->setText(entry.ShotsTeamText);
  FLblPersonalUnlimitedSeries->setText(entry.PersonalUnlimitedSeries);
  FLblUnlimitedSeries->setVisible(entry.ShowUnlimitedSeries);
  FLblPersonalUnlimitedSeries->setVisible(entry.ShowUnlimitedSeries);
  FLblPersonalDivisorSeries->setText(entry.PersonalDivisorSeries);
  FLblDivisor->setVisible(entry.ShowDivisor);
  FLblPersonalDivisorSeries->setVisible(entry.ShowDivisor);
  FCbEditOnTenth->setChecked(entry.DecimalEntry);

  // The form as laid out for ten columns, then grown by what the grid
  // grows.
  const int baseFormWidth = sizeHint().width();
  int widthGrowth = 0;
  if (entry.SerieSize > 10 && KShotColumnWidth * (entry.SerieSize + 1) > FBaseGridWidth)
    widthGrowth = (entry.SerieSize - 10) * (KShotColumnWidth + 1);
  const int heightGrowth = entry.SerieCount * (KShotRowHeight + 1);
  FSgShots->clear();
  FSgShots->setColumnCount(entry.SerieSize);
  FSgShots->setRowCount(entry.SerieCount);
  QStringList columns;
  for (int c = 1; c <= entry.SerieSize; ++c)
    columns << QString::number(c);
  FSgShots->setHorizontalHeaderLabels(columns);
  QStringList rows;
  // The row headers ("31 - 40") are never cut off.
  int headerWidth = KShotFirstColumnWidth + 1;
  for (int r = 1; r <= entry.SerieCount; ++r)
  {
    rows << entry.RowHeader(r);
    headerWidth =
        std::max(headerWidth, FSgShots->verticalHeader()->fontMetrics().horizontalAdvance(rows.last()) + 10);
  }
  FSgShots->setVerticalHeaderLabels(rows);
  FSgShots->verticalHeader()->setFixedWidth(headerWidth);
  for (int r = 1; r <= entry.SerieCount; ++r)
    for (int c = 1; c <= entry.SerieSize; ++c)
    {
      auto *item = new QTableWidgetItem;
      if (!entry.IsShotCell(c, r))
      {
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(palette().button());
      }
      FSgShots->setItem(r - 1, c - 1, item);
    }
  for (int c = 0; c < FSgShots->columnCount(); ++c)
    FSgShots->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  const int headerGrowth = headerWidth - (KShotFirstColumnWidth + 1);
  FSgShots->setFixedSize(FBaseGridWidth + headerGrowth + widthGrowth, FBaseGridHeight + heightGrowth);
  WriteCells();
  layout()->activate();
  resize(std::max(baseFormWidth + headerGrowth + widthGrowth, sizeHint().width()), sizeHint().height());
  if (entry.ShotCount > 0)
    FSgShots->setCurrentCell(0, 0);
}

void TfrmResultEdit::WriteCell(int shotNumber)
{
  const TResultEntry &entry = *FEntry;
  if (entry.SerieSize <= 0 || shotNumber < 1 || shotNumber > entry.ShotCount)
    return;
  QTableWidgetItem *item =
      FSgShots->item((shotNumber - 1) / entry.SerieSize, (shotNumber - 1) % entry.SerieSize);
  if (!item)
    return;
  item->setText(entry.CellText(shotNumber));
  PaintShotCell(*item, entry.IsInnerTen(shotNumber), entry.IsHighValue(shotNumber));
}

void TfrmResultEdit::WriteCells()
{
  for (int n = 1; n <= FEntry->ShotCount; ++n)
    WriteCell(n);
  UpdateSubtotals();
}

void TfrmResultEdit::UpdateSubtotals()
{
  const TResultEntrySubtotals totals = FEntry->UpdateSubtotals();
  const auto show = [this](QLabel *label, const TResultEntryFigure &figure)
  {
    label->setVisible(figure.Visible);
    label->setText(figure.Text);
    QFont f = font();
    f.setBold(figure.Bold);
    label->setFont(f);
    QPalette p = palette();
    if (figure.Blue)
      p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
  };
  for (int n = 0; n < 10; ++n)
  {
    show(FStSubTotal[n], totals.Whole[n]);
    show(FStSubTotalTenth[n], totals.Tenth[n]);
  }
  show(FStTotalPersonal, totals.PersonalWhole);
  show(FStTotalPersonalTenth, totals.PersonalTenth);
  show(FStTotalTeam, totals.TeamWhole);
  show(FStTotalTeamTenth, totals.TeamTenth);
}

int TfrmResultEdit::CurrentShotNumber() const
{
  const int row = FSgShots->currentRow();
  const int column = FSgShots->currentColumn();
  if (row < 0 || column < 0 || !FEntry->IsShotCell(column + 1, row + 1))
    return 0;
  return FEntry->ShotNumberAt(column + 1, row + 1);
}

void TfrmResultEdit::SetCurrentShot(int shotNumber)
{
  if (FEntry->SerieSize <= 0 || shotNumber < 1 || shotNumber > FEntry->ShotCount)
    return;
  FSgShots->setCurrentCell((shotNumber - 1) / FEntry->SerieSize, (shotNumber - 1) % FEntry->SerieSize);
}

void TfrmResultEdit::RefreshShotViewer()
{
  if (!FShotViewer->isVisible())
    return;
  FShotViewer->Shots().Assign(FEntry->Shots());
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->Refresh();
}

void TfrmResultEdit::AdvanceCursor()
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0)
    return;
  if (shotNumber != FEntry->ShotCount)
  {
    if (FEntry->Live)
      FEntry->StoreLive(VnDatabase().GetConnection());
    const int row = FSgShots->currentRow();
    const int column = FSgShots->currentColumn();
    if (column + 1 < FEntry->SerieSize)
      FSgShots->setCurrentCell(row, column + 1);
    else
      FSgShots->setCurrentCell(row + 1, 0);
    return;
  }
  AskOnce(FAsking, FMessageReady, [this] { StoreResult(); });
}

bool TfrmResultEdit::GridKeyPress(QKeyEvent *key)
{
  const int row = FSgShots->currentRow();
  const int column = FSgShots->currentColumn();
  const int lastColumn = FEntry->SerieSize - 1;
  switch (key->key())
  {
  case Qt::Key_Right:
    if (column == lastColumn && row < FSgShots->rowCount() - 1)
    {
      if (FEntry->IsShotCell(1, row + 2))
        FSgShots->setCurrentCell(row + 1, 0);
    }
    else if (column < lastColumn && FEntry->IsShotCell(column + 2, row + 1))
      FSgShots->setCurrentCell(row, column + 1);
    return true;
  case Qt::Key_Left:
    if (column == 0 && row > 0)
      FSgShots->setCurrentCell(row - 1, lastColumn);
    else if (column > 0)
      FSgShots->setCurrentCell(row, column - 1);
    return true;
  case Qt::Key_Delete:
  {
    const int shotNumber = CurrentShotNumber();
    if (shotNumber <= 0)
      return true;
    FEntry->ClearShot(shotNumber);
    WriteCell(shotNumber);
    UpdateSubtotals();
    RefreshShotViewer();
    AdvanceCursor();
    return true;
  }
  case Qt::Key_Return:
  case Qt::Key_Enter:
    StoreResult();
    return true;
  default:
    break;
  }
  const QChar ch = ShotEntryKeyChar(*key);
  if (ch.isNull())
    return false;
  const int shotNumber = CurrentShotNumber();
  if (ch == u'*')
  {
    if (shotNumber > 0)
    {
      const QString typed = FSgShots->currentItem() ? FSgShots->currentItem()->text() : QString();
      const bool entered = typed.isEmpty();
      const bool advance = FEntry->ProcessInnerTenKey(shotNumber);
      WriteCell(shotNumber);
      // A toggled mark leaves the text typed so far; an entered ten shows
      // as a whole number, ready for its tenth.
      if (FSgShots->currentItem())
        FSgShots->currentItem()->setText(entered ? QString::number(FEntry->MaxScore) : typed);
      UpdateSubtotals();
      RefreshShotViewer();
      FSgShots->viewport()->update();
      if (advance)
        AdvanceCursor();
    }
    return true;
  }
  if (ch == QChar(8) || ch == u',' || ch == u'-' || ch == u'.' || ch.isDigit())
  {
    if (shotNumber <= 0)
      return true;
    QTableWidgetItem *item = FSgShots->currentItem();
    const TResultEntryKey outcome = FEntry->ProcessKey(shotNumber, item ? item->text() : QString(), ch);
    if (outcome.Changed)
    {
      WriteCell(shotNumber);
      UpdateSubtotals();
      RefreshShotViewer();
    }
    // The cell shows the text as typed so far (a whole number waiting for
    // its tenth).
    if (item)
      item->setText(outcome.Text);
    if (outcome.Complete)
      AdvanceCursor();
    return true;
  }
  // Every other printable character is swallowed.
  return true;
}

bool TfrmResultEdit::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FSgShots && event->type() == QEvent::KeyPress)
  {
    if (GridKeyPress(static_cast<QKeyEvent *>(event)))
      return true;
  }
  else if (watched == FSgShots->viewport() && event->type() == QEvent::MouseMove)
    ShowHint(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
  return QDialog::eventFilter(watched, event);
}

void TfrmResultEdit::ShowHint(const QPoint &globalPosition)
{
  if ((globalPosition - FLastHintPosition).manhattanLength() <= 1)
    return;
  FLastHintPosition = globalPosition;
  const QPoint local = FSgShots->viewport()->mapFromGlobal(globalPosition);
  const QModelIndex index = FSgShots->indexAt(local);
  const QString hint = index.isValid() && FEntry->IsShotCell(index.column() + 1, index.row() + 1)
                           ? FEntry->HintText(FEntry->ShotNumberAt(index.column() + 1, index.row() + 1))
                           : QString();
  if (hint.isEmpty())
  {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(globalPosition + QPoint(0, -10), hint, FSgShots->viewport(), QRect(), 2500);
}

void TfrmResultEdit::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (FShotViewVisible && FBtnShotView->isVisibleTo(this))
    btnShotViewClick();
  FSgShots->setFocus();
  // The cursor goes to the first cell without a shot: first its row, then
  // its column (a cell beyond the last shot keeps the old column).
  const TResultEntry &entry = *FEntry;
  for (int r = 1; r <= entry.SerieCount; ++r)
    for (int c = 1; c <= entry.SerieSize; ++c)
    {
      const bool shotCell = entry.IsShotCell(c, r);
      if (shotCell && !entry.CellText(entry.ShotNumberAt(c, r)).isEmpty())
        continue;
      const int oldColumn = std::max(0, FSgShots->currentColumn());
      if (FEntry->IsShotCell(oldColumn + 1, r))
        FSgShots->setCurrentCell(r - 1, oldColumn);
      if (shotCell)
        FSgShots->setCurrentCell(r - 1, c - 1);
      return;
    }
}

void TfrmResultEdit::InitTargetReader()
{
  FReader.Initialize(FEntry->ReaderInitSettings(VinterLocalSettings().TargetReader.PrinterEnabled));
}

void TfrmResultEdit::ReaderShot(const TTargetReaderShot &shot)
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0 || !FEntry->ApplyReaderShot(shotNumber, shot))
    return;
  WriteCell(shotNumber);
  UpdateSubtotals();
  RefreshShotViewer();
  AdvanceCursor();
}

void TfrmResultEdit::ShotViewerShotChanged(int, const TShotItem &shot)
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0)
    return;
  FEntry->ApplyChangedShot(shotNumber, shot);
  WriteCell(shotNumber);
  UpdateSubtotals();
  FShotViewer->Shots().Assign(FEntry->Shots());
}

void TfrmResultEdit::btnShotViewClick()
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

void TfrmResultEdit::btnTargetReaderInitClick()
{
  InitTargetReader();
  FSgShots->setFocus();
}

void TfrmResultEdit::btnOptionsClick()
{
  TfrmResultEditOptions::Execute(FEntry->Result());
  FSgShots->setFocus();
}

void TfrmResultEdit::btnCopyResultsClick()
{
  TShotList shots;
  if (TfrmParticipantCopyResults::Execute(&FEntry->Participant(), shots))
  {
    const int start = std::max(1, CurrentShotNumber());
    const int last = FEntry->CopyShots(shots, start);
    WriteCells();
    if (FShotViewer->isVisible())
    {
      FShotViewer->Shots().Assign(FEntry->Shots());
      FShotViewer->CurrentShot = last;
      FShotViewer->Refresh();
    }
  }
  FSgShots->setFocus();
}

void TfrmResultEdit::StoreResult()
{
  FEntry->StoreResult(VnDatabase().GetConnection());
  accept();
  FEntry->PrintAfterStore();
}

void TfrmResultEdit::btnOkClick()
{
  StoreResult();
}

void TfrmResultEdit::btnCancelClick()
{
  reject();
}

void TfrmResultEdit::reject()
{
  if (FEntry->Live && FEntry->ShotCount > 0)
  {
    try
    {
      FEntry->CancelLive(VnDatabase().GetConnection());
    }
    catch (const Exception &e)
    {
      // The form stays open: the shots stored while typing are still there.
      throw Exception(e.Message() + QStringLiteral("\r\n") + FMessageLiveShotsStored);
    }
  }
  QDialog::reject();
}
