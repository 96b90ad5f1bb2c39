#include "entry/ui/result_edit_multi_discipline_form.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/multi_discipline_entry.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shot_grid.h"
#include "entry/ui/shot_viewer_form.h"
#include "model/participant_bo.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultEditMultiDiscipline"));

const QString KShotViewVisible = QStringLiteral("ShotViewVisible");

QString Caption(const QString &name, const char *dutch)
{
  return KTexts.GetText(name + QStringLiteral(".Caption"), dutch);
}
} // namespace

bool TfrmResultEditMultiDiscipline::Execute(TParticipantResult &result)
{
  TfrmResultEditMultiDiscipline form;
  if (!form.Prepare(result))
    return false;
  return form.exec() == QDialog::Accepted;
}

TfrmResultEditMultiDiscipline::TfrmResultEditMultiDiscipline()
    : QDialog(nullptr), FEntry(std::make_unique<TMultiDisciplineEntry>())
{
  setObjectName(QStringLiteral("frmResultEditMultiDiscipline"));
  setProperty("HelpKeyword", QStringLiteral("scoreedit"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), ">general.EditResult"));
  FMessageNoShots = KTexts.GetText(QStringLiteral("MessagePersonalOrTeamClassRequired"),
                                   "Klasse persoonlijk of Team niet ingevuld");
  FMessageReady = KTexts.GetText(QStringLiteral("MessageReadyWithInputAndStore"),
                                 "Klaar met invoer en deelnemer gegevens opslaan?");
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

TfrmResultEditMultiDiscipline::~TfrmResultEditMultiDiscipline()
{
  if (FEntry->Combined().ShotCount > 0)
  {
    FFormStorage->SetStoredValue(KShotViewVisible, FShotViewer->isVisible());
    FFormStorage->SaveStoredValues();
  }
}

void TfrmResultEditMultiDiscipline::CreateControls()
{
  const auto label = [this](const QString &name, const QString &text = QString(), QWidget *parent = nullptr)
  {
    auto *l = new QLabel(text, parent ? parent : this);
    l->setObjectName(name);
    return l;
  };
  QGridLayout *info = NewResultInfoRows(
      this,
      {{"lblShooter", "Schutter", &FLblShooterName, "lblShooterName"},
       {"lblDiscipline", ">general.Discipline", &FLblDisciplineDescription, "lblDisciplineDescription"},
       {"lblRegister", ">general.Startnumber", &FLblRegisterID, "lblRegisterID"},
       {"lblComment", ">general.Comment", &FLblCommentText, "lblCommentText"}},
      [](const char *name, const char *dutch) { return Caption(QLatin1String(name), dutch); });
  QFont bold = font();
  bold.setBold(true);
  FLblCommentText->setFont(bold);

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(info);

  for (int k = 0; k < KParts; ++k)
  {
    const QString n = QString::number(k + 1);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlShots") + n);
    FPnlShots[k] = panel;
    auto *panelLayout = new QGridLayout(panel);
    panelLayout->setContentsMargins(0, 4, 0, 4);
    FLblPartDescription[k] = label(QStringLiteral("lblDisciplineDescription") + n, QString(), panel);
    FLblPartDescription[k]->setFont(bold);
    panelLayout->addWidget(FLblPartDescription[k], 0, 0, 1, 3);
    auto *grid = NewShotGrid(panel, QStringLiteral("sgShots") + n, this);
    grid->verticalHeader()->setFixedWidth(KShotFirstColumnWidth + 1);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { RefreshShotViewer(); });
    FSgShots[k] = grid;
    panelLayout->addWidget(grid, 1, 0, Qt::AlignTop);
    auto *subtotals = new QGridLayout;
    subtotals->setVerticalSpacing(0);
    subtotals->setRowMinimumHeight(0, KShotHeaderHeight);
    for (int s = 0; s < 6; ++s)
    {
      FStSubTotal[k][s] = NewSubtotalLabel(panel, QStringLiteral("stSubTotal%1%2").arg(k + 1).arg(s + 1));
      FStSubTotalTenth[k][s] =
          NewSubtotalLabel(panel, QStringLiteral("stSubTotalTenth%1%2").arg(k + 1).arg(s + 1));
      for (QLabel *l : {FStSubTotal[k][s], FStSubTotalTenth[k][s]})
        l->setFixedHeight(KShotRowHeight + 1);
      subtotals->addWidget(FStSubTotal[k][s], s + 1, 0);
      subtotals->addWidget(FStSubTotalTenth[k][s], s + 1, 1);
    }
    subtotals->setRowStretch(7, 1);
    panelLayout->addLayout(subtotals, 1, 1);
    auto *partTotals = new QGridLayout;
    FStPartTotal[k] = label(QStringLiteral("stTotalPersonal") + n, QString(), panel);
    FStPartTotalTenth[k] = label(QStringLiteral("stTotalPersonalTenth") + n, QString(), panel);
    FStPartTeam[k] = label(QStringLiteral("stTotalTeam") + n, QString(), panel);
    FStPartTeamTenth[k] = label(QStringLiteral("stTotalTeamTenth") + n, QString(), panel);
    // Nothing fills the part's team figures: they stay hidden.
    FStPartTeam[k]->hide();
    FStPartTeamTenth[k]->hide();
    for (QLabel *l : {FStPartTotal[k], FStPartTotalTenth[k]})
    {
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setMinimumWidth(50);
      l->setFont(bold);
    }
    partTotals->addWidget(FStPartTotal[k], 0, 0);
    partTotals->addWidget(FStPartTotalTenth[k], 0, 1);
    auto *copy =
        new QPushButton(Caption(QStringLiteral("btnCopyResultsDiscipline") + n, ">general.Copy"), panel);
    copy->setObjectName(QStringLiteral("btnCopyResultsDiscipline") + n);
    copy->setAutoDefault(false);
    copy->setFocusPolicy(Qt::NoFocus);
    connect(copy, &QPushButton::clicked, this, [this, k] { btnCopyResultsClick(k); });
    partTotals->addWidget(copy, 1, 0, 1, 2);
    partTotals->setRowStretch(2, 1);
    panelLayout->addLayout(partTotals, 1, 2);
    panelLayout->setColumnStretch(3, 1);
    layout->addWidget(panel);
  }

  auto *totals = new QGridLayout;
  totals->addWidget(
      label(QStringLiteral("lblPersonal"), Caption(QStringLiteral("lblPersonal"), ">general.Individual")), 0,
      0);
  FLblShotsPersonal = label(QStringLiteral("lblShotsPersonal"));
  FLblClassPersonal = label(QStringLiteral("lblClassPersonal"));
  FStTotalPersonal = label(QStringLiteral("stTotalPersonal"));
  FStTotalPersonalTenth = label(QStringLiteral("stTotalPersonalTenth"));
  totals->addWidget(FLblShotsPersonal, 0, 1);
  totals->addWidget(FLblClassPersonal, 0, 2);
  totals->addWidget(FStTotalPersonal, 0, 3);
  totals->addWidget(FStTotalPersonalTenth, 0, 4);
  totals->addWidget(label(QStringLiteral("lblTeam"), Caption(QStringLiteral("lblTeam"), ">general.Team")), 1,
                    0);
  FLblShotsTeam = label(QStringLiteral("lblShotsTeam"));
  FLblClassTeam = label(QStringLiteral("lblClassTeam"));
  FStTotalTeam = label(QStringLiteral("stTotalTeam"));
  FStTotalTeamTenth = label(QStringLiteral("stTotalTeamTenth"));
  totals->addWidget(FLblShotsTeam, 1, 1);
  totals->addWidget(FLblClassTeam, 1, 2);
  totals->addWidget(FStTotalTeam, 1, 3);
  totals->addWidget(FStTotalTeamTenth, 1, 4);
  FLblUnlimitedSeries = label(QStringLiteral("lblUnlimitedSeries"),
                              Caption(QStringLiteral("lblUnlimitedSeries"), ">general.US"));
  FLblPersonalUnlimitedSeries = label(QStringLiteral("lblPersonalUnlimitedSeries"));
  totals->addWidget(FLblUnlimitedSeries, 2, 0);
  totals->addWidget(FLblPersonalUnlimitedSeries, 2, 1);
  for (QLabel *l : {FStTotalPersonal, FStTotalPersonalTenth, FStTotalTeam, FStTotalTeamTenth})
  {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(50);
    l->setFont(bold);
  }
  totals->setColumnStretch(2, 1);
  layout->addLayout(totals);

  FCbEditOnTenth = new QCheckBox(Caption(QStringLiteral("cbEditOnTenth"), ">general.EditOnTenth"), this);
  FCbEditOnTenth->setObjectName(QStringLiteral("cbEditOnTenth"));
  FCbEditOnTenth->setFocusPolicy(Qt::NoFocus);
  connect(FCbEditOnTenth, &QCheckBox::clicked, this,
          [this]
          {
            FEntry->DecimalEntry = FCbEditOnTenth->isChecked();
            for (int k = 0; k < KParts; ++k)
              WriteCells(k);
            FSgShots[FCurrentPart]->setFocus();
          });
  layout->addWidget(FCbEditOnTenth);

  const auto button = [this](const char *name, const char *dutch, const char *hint)
  {
    auto *b = new QPushButton(Caption(QLatin1String(name), dutch), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    if (hint)
      b->setToolTip(KTexts.GetText(QLatin1String(name) + QStringLiteral(".Hint"), hint));
    return b;
  };
  auto *btnShotView = button("btnShotView", "Schotbeeld", "Toon schotbeeld");
  auto *btnReader = button("btnTargetReaderInit", ">general.Reinit", "Kaartlezer herinitializeren");
  auto *btnOptions = button("btnOptions", "Opties", "Opties");
  auto *btnOk = button("btnOk", ">general.Ok", nullptr);
  btnOk->setDefault(true);
  auto *btnCancel = button("btnCancel", ">general.Cancel", nullptr);
  connect(btnShotView, &QPushButton::clicked, this, &TfrmResultEditMultiDiscipline::btnShotViewClick);
  connect(btnReader, &QPushButton::clicked, this,
          [this]
          {
            InitTargetReader();
            FSgShots[FCurrentPart]->setFocus();
          });
  connect(btnOptions, &QPushButton::clicked, this, &TfrmResultEditMultiDiscipline::btnOptionsClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmResultEditMultiDiscipline::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnShotView);
  buttons->addWidget(btnReader);
  buttons->addWidget(btnOptions);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addSpacing(8);
  layout->addLayout(buttons);
}

bool TfrmResultEditMultiDiscipline::Prepare(TParticipantResult &result)
{
  FEntry->Open(VnDatabase().GetConnection(), result);
  FCurrentPart = 0;
  ApplyLayout();
  if (FEntry->Combined().ShotCount == 0)
  {
    ShowWarningMessage(FMessageNoShots);
    return false;
  }
  InitTargetReader();
  return true;
}

void TfrmResultEditMultiDiscipline::ApplyLayout()
{
  const TResultEntry &combined = FEntry->Combined();
  FLblRegisterID->setText(combined.RegisterID);
  FLblShooterName->setText(combined.ShooterName);
  FLblCommentText->setText(combined.Comment);
  FLblDisciplineDescription->setText(combined.DisciplineDescription);
  FLblClassPersonal->setText(combined.ClassPersonal);
  FLblShotsPersonal->setText(FEntry->ShotsPersonalText);
  FLblClassTeam->setText(combined.ClassTeam);
  FLblShotsTeam->setText(FEntry->ShotsTeamText);
  FLblPersonalUnlimitedSeries->setText(combined.PersonalUnlimitedSeries);
  FCbEditOnTenth->setChecked(FEntry->DecimalEntry);
  const int serieSize = combined.SerieSize;
  for (int k = 0; k < KParts; ++k)
  {
    const TSerieCalculationInfo &part = FEntry->Part(k);
    QTableWidget *grid = FSgShots[k];
    FLblPartDescription[k]->setText(part.Description);
    grid->setEnabled(part.Active);
    FPnlShots[k]->setVisible(part.Active);
    grid->clear();
    const int rowsCount = part.Active ? part.SerieCount : 0;
    grid->setColumnCount(serieSize);
    grid->setRowCount(rowsCount);
    QStringList columns;
    for (int c = 1; c <= serieSize; ++c)
      columns << QString::number(c);
    grid->setHorizontalHeaderLabels(columns);
    QStringList rows;
    int headerWidth = KShotFirstColumnWidth + 1;
    for (int r = 1; r <= rowsCount; ++r)
    {
      rows << combined.RowHeader(r);
      headerWidth =
          std::max(headerWidth, grid->verticalHeader()->fontMetrics().horizontalAdvance(rows.last()) + 10);
    }
    grid->setVerticalHeaderLabels(rows);
    grid->verticalHeader()->setFixedWidth(headerWidth);
    for (int r = 0; r < rowsCount; ++r)
      for (int c = 0; c < serieSize; ++c)
      {
        auto *item = new QTableWidgetItem;
        if (!FEntry->IsShotCell(k, c + 1, r + 1))
          item->setFlags(Qt::NoItemFlags);
        grid->setItem(r, c, item);
      }
    grid->setFixedSize(
        headerWidth + std::max(10, serieSize) * (KShotColumnWidth + 1) + 2 * grid->frameWidth(),
        KShotHeaderHeight + std::max(rowsCount, 1) * (KShotRowHeight + 1) + 2 * grid->frameWidth());
    WriteCells(k);
    if (rowsCount > 0)
      grid->setCurrentCell(0, 0);
  }
  layout()->activate();
  adjustSize();
}

void TfrmResultEditMultiDiscipline::WriteCell(int part, int shotNumber)
{
  const int serieSize = FEntry->Combined().SerieSize;
  if (serieSize <= 0 || shotNumber < 1)
    return;
  QTableWidgetItem *item = FSgShots[part]->item((shotNumber - 1) / serieSize, (shotNumber - 1) % serieSize);
  if (!item)
    return;
  const TShotItem *shot = FEntry->FindShot(part, shotNumber);
  item->setText(FEntry->CellText(part, shotNumber));
  PaintShotCell(*item, shot && !shot->Empty && shot->InnerTen, shot && !shot->Empty && shot->Value >= 10.0);
}

void TfrmResultEditMultiDiscipline::WriteCells(int part)
{
  for (int n = 1; n <= FEntry->Part(part).ShotCount; ++n)
    WriteCell(part, n);
  UpdateSubtotals();
}

void TfrmResultEditMultiDiscipline::UpdateSubtotals()
{
  const TMultiDisciplineFigures figures = FEntry->UpdateSubtotals();
  const auto show = [this](QLabel *label, const TResultEntryFigure &figure)
  {
    label->setVisible(figure.Visible);
    label->setText(figure.Visible ? figure.Text : QString());
    QPalette p = palette();
    if (figure.Blue)
      p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
  };
  for (int k = 0; k < KParts; ++k)
  {
    for (int s = 0; s < 6; ++s)
    {
      show(FStSubTotal[k][s], figures.Whole[k][s]);
      show(FStSubTotalTenth[k][s], figures.Tenth[k][s]);
    }
    show(FStPartTotal[k], figures.PartWhole[k]);
    show(FStPartTotalTenth[k], figures.PartTenth[k]);
  }
  show(FStTotalPersonal, figures.PersonalWhole);
  show(FStTotalPersonalTenth, figures.PersonalTenth);
  show(FStTotalTeam, figures.TeamWhole);
  show(FStTotalTeamTenth, figures.TeamTenth);
}

int TfrmResultEditMultiDiscipline::CurrentShotNumber() const
{
  const QTableWidget *grid = FSgShots[FCurrentPart];
  const int row = grid->currentRow();
  const int column = grid->currentColumn();
  if (row < 0 || column < 0 || !FEntry->IsShotCell(FCurrentPart, column + 1, row + 1))
    return 0;
  return column + 1 + row * FEntry->Combined().SerieSize;
}

void TfrmResultEditMultiDiscipline::SetCurrentPart(int part)
{
  if (part < 0 || part >= KParts || !FEntry->Part(part).Active)
    return;
  FCurrentPart = part;
  // The reader and the shot picture follow the part being entered.
  InitTargetReader();
  if (FShotViewer->isVisible())
    FShotViewer->SetDiscipline(FEntry->Part(part).DisciplineID());
  RefreshShotViewer();
}

void TfrmResultEditMultiDiscipline::RefreshShotViewer()
{
  if (!FShotViewer->isVisible())
    return;
  FShotViewer->Shots().Assign(FEntry->Part(FCurrentPart).Shots);
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->Refresh();
}

void TfrmResultEditMultiDiscipline::AdvanceCursor()
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0)
    return;
  QTableWidget *grid = FSgShots[FCurrentPart];
  if (shotNumber < FEntry->Part(FCurrentPart).ShotCount)
  {
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (column + 1 < FEntry->Combined().SerieSize)
      grid->setCurrentCell(row, column + 1);
    else
      grid->setCurrentCell(row + 1, 0);
    return;
  }
  // The last cell of a part hands over to the next part; only the last
  // part asks whether the entry is done.
  if (FCurrentPart + 1 < FEntry->ActivePartCount())
  {
    const int next = FCurrentPart + 1;
    FSgShots[next]->setCurrentCell(0, 0);
    FSgShots[next]->setFocus();
    SetCurrentPart(next);
    return;
  }
  AskOnce(FAsking, FMessageReady, [this] { StoreResult(); });
}

bool TfrmResultEditMultiDiscipline::GridKeyPress(int part, QKeyEvent *key)
{
  if (part != FCurrentPart)
    SetCurrentPart(part);
  QTableWidget *grid = FSgShots[part];
  const int row = grid->currentRow();
  const int column = grid->currentColumn();
  const int lastColumn = FEntry->Combined().SerieSize - 1;
  switch (key->key())
  {
  case Qt::Key_Right:
    if (column == lastColumn && row < grid->rowCount() - 1)
    {
      if (FEntry->IsShotCell(part, 1, row + 2))
        grid->setCurrentCell(row + 1, 0);
    }
    else if (column < lastColumn && FEntry->IsShotCell(part, column + 2, row + 1))
      grid->setCurrentCell(row, column + 1);
    return true;
  case Qt::Key_Left:
    if (column == 0 && row > 0)
      grid->setCurrentCell(row - 1, lastColumn);
    else if (column > 0)
      grid->setCurrentCell(row, column - 1);
    return true;
  case Qt::Key_Delete:
  {
    const int shotNumber = CurrentShotNumber();
    if (shotNumber <= 0)
      return true;
    FEntry->ClearShot(part, shotNumber);
    WriteCell(part, shotNumber);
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
  if (shotNumber <= 0)
    return true;
  QTableWidgetItem *item = grid->currentItem();
  if (ch == u'*')
  {
    const QString typed = item ? item->text() : QString();
    const bool entered = typed.isEmpty();
    const bool advance = FEntry->ProcessInnerTenKey(part, shotNumber);
    WriteCell(part, shotNumber);
    if (item)
      item->setText(entered ? QString::number(FEntry->Part(part).MaxScore) : typed);
    UpdateSubtotals();
    RefreshShotViewer();
    if (advance)
      AdvanceCursor();
    return true;
  }
  if (ch == QChar(8) || ch == u',' || ch == u'-' || ch == u'.' || ch.isDigit())
  {
    const TResultEntryKey outcome = FEntry->ProcessKey(part, shotNumber, item ? item->text() : QString(), ch);
    if (outcome.Changed)
    {
      WriteCell(part, shotNumber);
      UpdateSubtotals();
      RefreshShotViewer();
    }
    if (item)
      item->setText(outcome.Text);
    if (outcome.Complete)
      AdvanceCursor();
  }
  return true;
}

int TfrmResultEditMultiDiscipline::PartOf(QObject *watched) const
{
  for (int k = 0; k < KParts; ++k)
    if (watched == FSgShots[k])
      return k;
  return -1;
}

bool TfrmResultEditMultiDiscipline::eventFilter(QObject *watched, QEvent *event)
{
  const int part = PartOf(watched);
  if (part >= 0)
  {
    if (event->type() == QEvent::KeyPress && GridKeyPress(part, static_cast<QKeyEvent *>(event)))
      return true;
    if (event->type() == QEvent::FocusIn && part != FCurrentPart)
      SetCurrentPart(part);
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmResultEditMultiDiscipline::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (FShotViewVisible)
    btnShotViewClick();
  FSgShots[FCurrentPart]->setFocus();
}

void TfrmResultEditMultiDiscipline::InitTargetReader()
{
  FReader.Initialize(
      FEntry->ReaderInitSettings(FCurrentPart, VinterLocalSettings().TargetReader.PrinterEnabled));
}

void TfrmResultEditMultiDiscipline::ReaderShot(const TTargetReaderShot &shot)
{
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0 || !FEntry->ApplyReaderShot(FCurrentPart, shotNumber, shot))
    return;
  WriteCell(FCurrentPart, shotNumber);
  UpdateSubtotals();
  RefreshShotViewer();
  AdvanceCursor();
}

void TfrmResultEditMultiDiscipline::btnShotViewClick()
{
  if (FShotViewer->isVisible())
  {
    FShotViewer->HideViewer();
    return;
  }
  FShotViewer->SetDiscipline(FEntry->Part(FCurrentPart).DisciplineID());
  FShotViewer->Shots().Assign(FEntry->Part(FCurrentPart).Shots);
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->setWindowTitle(FEntry->Combined().ShooterName);
  FShotViewer->ShowViewer();
}

void TfrmResultEditMultiDiscipline::btnOptionsClick()
{
  TfrmResultEditOptions::Execute(FEntry->Combined().Result());
  FSgShots[FCurrentPart]->setFocus();
}

void TfrmResultEditMultiDiscipline::btnCopyResultsClick(int part)
{
  TShotList shots;
  if (TfrmParticipantCopyResults::Execute(&FEntry->Combined().Participant(), shots))
  {
    const QTableWidget *grid = FSgShots[part];
    int start = 1;
    if (grid->currentRow() >= 0 && grid->currentColumn() >= 0)
      start = grid->currentColumn() + 1 + grid->currentRow() * FEntry->Combined().SerieSize;
    FEntry->CopyShots(part, shots, start);
    WriteCells(part);
    RefreshShotViewer();
  }
  FSgShots[FCurrentPart]->setFocus();
}

void TfrmResultEditMultiDiscipline::StoreResult()
{
  FEntry->StoreResult(VnDatabase().GetConnection());
  accept();
  FEntry->PrintAfterStore();
}

void TfrmResultEditMultiDiscipline::btnOkClick()
{
  StoreResult();
}
