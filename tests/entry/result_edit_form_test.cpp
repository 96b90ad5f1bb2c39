#include "result_entry_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "entry/result_entry.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/shot_viewer_form.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace result_edit_form_test
{

namespace
{
// The print seam as a print layer fills it, counting its calls.
struct TPrintCounter
{
  TPrintCounter()
  {
    ResultPrintServices().PrintIndividualResult = [this](int, bool text, int)
    { (text ? TextCards : GraphicCards)++; };
    ResultPrintServices().PrintTeamResultForParticipant = [this](int) { ++TeamResults; };
  }
  ~TPrintCounter() { ResultPrintServices() = TVnResultPrintServices(); }
  int GraphicCards = 0;
  int TextCards = 0;
  int TeamResults = 0;
};

QLabel *Label(QWidget &form, const QString &name)
{
  return form.findChild<QLabel *>(name);
}

void Click(QWidget &form, const char *button)
{
  form.findChild<QPushButton *>(QLatin1String(button))->click();
}
} // namespace

class ResultEditFormTest : public ResultEntryTest
{
protected:
  // A form prepared for the participant's total 0.
  std::unique_ptr<TfrmResultEdit> OpenForm(int participant, bool live = false, bool show = true)
  {
    FResult = LoadResult(participant);
    auto form = std::make_unique<TfrmResultEdit>();
    EXPECT_TRUE(form->Prepare(*FResult, live));
    if (show)
      form->show();
    return form;
  }

  std::unique_ptr<TParticipantResult> FResult;
};

// Personal 40 and team 60 shots in series of 10: a cell for every shot of
// the larger count, the personal total over the first 40, the team total
// over all 60.
TEST_F(ResultEditFormTest, LayoutTakesTheLargerCountAndTotalsEachPart)
{
  const int participant = NewParticipant(true);
  StoreShots(participant, std::vector<double>(60, 9.0));
  auto form = OpenForm(participant);
  QTableWidget *grid = form->Grid();
  EXPECT_EQ(grid->rowCount(), 6);
  EXPECT_EQ(grid->columnCount(), 10);
  int cells = 0;
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->item(r, c)->flags() & Qt::ItemIsEnabled)
        ++cells;
  EXPECT_EQ(cells, 60);
  EXPECT_EQ(grid->verticalHeaderItem(5)->text(), QStringLiteral("51 - 60"));
  EXPECT_EQ(Label(*form, QStringLiteral("stTotalPersonal"))->text(), QStringLiteral("360 "));
  EXPECT_EQ(Label(*form, QStringLiteral("stTotalTeam"))->text(), QStringLiteral("540 "));
  EXPECT_EQ(Label(*form, QStringLiteral("stSubTotal6"))->text(), QStringLiteral("90 "));
  EXPECT_FALSE(Label(*form, QStringLiteral("stSubTotal7"))->isVisibleTo(form.get()));
  EXPECT_EQ(Label(*form, QStringLiteral("lblShooterName"))->text(), QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(Label(*form, QStringLiteral("lblDisciplineDescription"))->text(),
            QStringLiteral("LG - Luchtgeweer"));
}

// Twelve shots a series widen grid and form by two columns and their lines
// (before a stored placement applies).
TEST_F(ResultEditFormTest, LongSeriesWidenFormAndGrid)
{
  const int participant = NewParticipant(false);
  auto narrow = OpenForm(participant, false, false);
  const int gridWidth = narrow->Grid()->width();
  const int formWidth = narrow->width();
  narrow.reset();
  UpdateCategories(QStringLiteral("SerieSize = 12"));
  auto wide = OpenForm(participant, false, false);
  EXPECT_EQ(wide->Grid()->columnCount() + 1, 13);
  EXPECT_EQ(wide->Grid()->width() - gridWidth, 2 * (35 + 1));
  EXPECT_EQ(wide->width() - formWidth, 2 * (35 + 1));
}

TEST_F(ResultEditFormTest, LayoutWithoutShotsWarnsAndDoesNotOpen)
{
  UpdateCategories(QStringLiteral("PersonalShots = 0, TeamShots = 0"));
  const int participant = NewParticipant(false);
  auto result = LoadResult(participant);
  EXPECT_FALSE(TfrmResultEdit::Execute(*result, false));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Klasse persoonlijk of Team niet ingevuld")});
}

// What typed keys enter, with and without decimal entry (MaxScore 10).
TEST_F(ResultEditFormTest, KeysEnterShotsByTheShotRule)
{
  const QChar s = UserDecimalSeparator();
  const struct
  {
    bool Decimal;
    QString Keys;
    std::vector<double> Values;
    QString FirstCell;
  } cases[] = {{false, QStringLiteral("97-"), {9, 7, 10}, QStringLiteral("9")},
               {true, QStringLiteral("97-4"), {9.7, 10.4}, QStringLiteral("9") + s + QStringLiteral("7")},
               {true, QStringLiteral("-9"), {10.9}, QStringLiteral("10") + s + QStringLiteral("9")}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Keys.toStdString());
    const int participant = NewParticipant(false);
    auto form = OpenForm(participant);
    form->findChild<QCheckBox *>(QStringLiteral("cbEditOnTenth"))->setChecked(c.Decimal);
    form->Entry().DecimalEntry = c.Decimal;
    TypeText(form->Grid(), c.Keys);
    for (size_t i = 0; i < c.Values.size(); ++i)
    {
      EXPECT_FALSE(form->Entry().Shots().GetShot(int(i) + 1).Empty);
      EXPECT_DOUBLE_EQ(form->Entry().Shots().GetShot(int(i) + 1).Value, c.Values[i]);
    }
    EXPECT_EQ(form->CurrentShotNumber(), int(c.Values.size()) + 1);
    EXPECT_EQ(form->Grid()->item(0, 0)->text(), c.FirstCell);
  }
}

// "*" enters an inner ten in an empty cell and toggles the mark on a shot;
// Delete empties a shot and moves on.
TEST_F(ResultEditFormTest, InnerTenKeyAndDelete)
{
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  form->Entry().DecimalEntry = false;
  TypeText(form->Grid(), QStringLiteral("*"));
  const TShotItem &first = form->Entry().Shots().GetShot(1);
  EXPECT_DOUBLE_EQ(first.Value, 10.0);
  EXPECT_TRUE(first.InnerTen);
  EXPECT_EQ(form->CurrentShotNumber(), 2);
  TypeText(form->Grid(), QStringLiteral("9"));
  form->SetCurrentShot(2);
  TypeText(form->Grid(), QStringLiteral("*"));
  EXPECT_TRUE(form->Entry().Shots().GetShot(2).InnerTen);
  EXPECT_DOUBLE_EQ(form->Entry().Shots().GetShot(2).Value, 9.0);
  TypeText(form->Grid(), QStringLiteral("*"));
  EXPECT_FALSE(form->Entry().Shots().GetShot(2).InnerTen);
  EXPECT_EQ(form->CurrentShotNumber(), 2);
  TypeKey(form->Grid(), Qt::Key_Delete);
  EXPECT_TRUE(form->Entry().Shots().GetShot(2).Empty);
  EXPECT_TRUE(form->Grid()->item(0, 1)->text().isEmpty());
  EXPECT_EQ(form->CurrentShotNumber(), 3);
}

// The last shot asks before storing; No leaves the form open with nothing
// stored, Yes stores and closes.
TEST_F(ResultEditFormTest, LastShotAsksBeforeStoring)
{
  UpdateCategories(QStringLiteral("PersonalShots = 3"));
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  form->Entry().DecimalEntry = false;
  Answer = mrNo;
  TypeText(form->Grid(), QStringLiteral("987"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Klaar met invoer en deelnemer gegevens opslaan?")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(TotalsRows(participant), 0);
  EXPECT_FALSE(form->Asking());
  Answer = mrYes;
  TypeText(form->Grid(), QStringLiteral("7"));
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(StoredShots(participant), (QStringList{"1:9", "2:8", "3:7"}));
}

// A series of 100 is blue, 99 is not; the two worst of 40 shots count in no
// figure.
TEST_F(ResultEditFormTest, SubtotalColourAndWorstShots)
{
  const int participant = NewParticipant(false);
  std::vector<double> values(40, 10.0);
  values[19] = 9.0;
  StoreShots(participant, values);
  {
    auto form = OpenForm(participant);
    const QColor blue = Label(*form, QStringLiteral("stSubTotal1"))->palette().color(QPalette::WindowText);
    const QColor plain = Label(*form, QStringLiteral("stSubTotal2"))->palette().color(QPalette::WindowText);
    EXPECT_EQ(Label(*form, QStringLiteral("stSubTotal1"))->text(), QStringLiteral("100 "));
    EXPECT_EQ(Label(*form, QStringLiteral("stSubTotal2"))->text(), QStringLiteral("99 "));
    EXPECT_EQ(blue, QColor(Qt::blue));
    EXPECT_NE(plain, QColor(Qt::blue));
  }
  values[5] = 5.0;
  values[30] = 6.0;
  StoreShots(participant, values);
  UpdateCategories(QStringLiteral("ExcludeWorstShots = 2"));
  auto form = OpenForm(participant);
  // 37 tens and a 9 are left: 379.
  EXPECT_EQ(Label(*form, QStringLiteral("stTotalPersonal"))->text(), QStringLiteral("379 "));
}

// OK stores the total with its shots and recalculates it in the same
// transaction; the prints follow only for a completed total.
TEST_F(ResultEditFormTest, OkStoresRecalculatesAndPrintsCompletedTotals)
{
  TPrintCounter prints;
  // Two personal shots make a personal total; the team's 60 keep the total
  // from being complete.
  Exec(QStringLiteral("UPDATE Categories SET PersonalShots = 2 WHERE CategoryID = (SELECT CategoryID FROM "
                      "Classes WHERE ClassID = %1)")
           .arg(PersonalClass));
  RefreshCaches();
  const int participant = NewParticipant(true);
  {
    auto form = OpenForm(participant);
    form->Entry().DecimalEntry = false;
    TypeText(form->Grid(), QStringLiteral("98"));
    Click(*form, "btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  EXPECT_EQ(StoredShots(participant), (QStringList{"1:9", "2:8"}));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Total FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toDouble(),
      17.0);
  EXPECT_FALSE(
      Value(QStringLiteral("SELECT Sortkey FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toString()
          .isEmpty());
  EXPECT_EQ(prints.GraphicCards + prints.TextCards + prints.TeamResults, 0);

  // Completed by hand: score card, text card, team result twice.
  auto form = OpenForm(participant);
  FResult->SetCompleted(true);
  Click(*form, "btnOk");
  EXPECT_EQ(prints.GraphicCards, 1);
  EXPECT_EQ(prints.TextCards, 1);
  EXPECT_EQ(prints.TeamResults, 2);
}

// Clearing every shot removes a total that is not completed; a completed
// one stays as an empty completed total.
TEST_F(ResultEditFormTest, EmptiedTotalIsRemovedUnlessCompleted)
{
  for (const bool completed : {false, true})
  {
    SCOPED_TRACE(completed);
    const int participant = NewParticipant(false);
    StoreShots(participant, {9, 8}, completed);
    auto form = OpenForm(participant);
    form->SetCurrentShot(1);
    TypeKey(form->Grid(), Qt::Key_Delete);
    TypeKey(form->Grid(), Qt::Key_Delete);
    Click(*form, "btnOk");
    EXPECT_EQ(TotalsRows(participant), completed ? 1 : 0);
    EXPECT_TRUE(StoredShots(participant).isEmpty());
  }
}

// Live mode stores at every advance; Cancel removes a total that is new and
// gives an existing one back exactly the shots it had.
TEST_F(ResultEditFormTest, LiveModeStoresAsItGoesAndCancelRestores)
{
  const int fresh = NewParticipant(false);
  {
    auto form = OpenForm(fresh, true);
    form->Entry().DecimalEntry = false;
    TypeText(form->Grid(), QStringLiteral("987"));
    EXPECT_EQ(StoredShots(fresh), (QStringList{"1:9", "2:8", "3:7"}));
    Click(*form, "btnCancel");
    EXPECT_EQ(form->result(), QDialog::Rejected);
  }
  EXPECT_EQ(TotalsRows(fresh), 0);
  EXPECT_TRUE(StoredShots(fresh).isEmpty());

  const int existing = NewParticipant(false);
  StoreShots(existing, {5, 6});
  auto form = OpenForm(existing, true);
  form->Entry().DecimalEntry = false;
  form->SetCurrentShot(1);
  TypeText(form->Grid(), QStringLiteral("9999"));
  EXPECT_EQ(StoredShots(existing), (QStringList{"1:9", "2:9", "3:9", "4:9"}));
  Click(*form, "btnCancel");
  EXPECT_EQ(StoredShots(existing), (QStringList{"1:5", "2:6"}));
  EXPECT_EQ(TotalsRows(existing), 1);
}

// A reader filled into the seam delivers shots to the current cell.
TEST_F(ResultEditFormTest, ReaderShotsGoToTheCurrentCell)
{
  Exec(QStringLiteral("UPDATE Disciplines SET InnerTenThresholdPoints = 10.2 WHERE DisciplineID = 801"));
  RefreshCaches();
  VinterLocalSettings().TargetReader.TargetReaderName = QStringLiteral("Testlezer");
  VinterLocalSettings().TargetReader.Comport = 3;
  VinterLocalSettings().Save();
  std::function<void(const TTargetReaderShot &)> receiver;
  QStringList calls;
  TTargetReaderInitSettings initialised;
  TVnTargetReaderServices &reader = TargetReaderServices();
  reader.SelectReader = [&](const QString &name)
  {
    calls << QStringLiteral("select ") + name;
    return true;
  };
  reader.SetComport = [&](int port) { calls << QStringLiteral("port %1").arg(port); };
  reader.Open = [&] { calls << QStringLiteral("open"); };
  reader.Connected = [] { return true; };
  reader.Close = [&] { calls << QStringLiteral("close"); };
  reader.Initialize = [&](const TTargetReaderInitSettings &settings) { initialised = settings; };
  reader.SetShotReceiver = [&](std::function<void(const TTargetReaderShot &)> r) { receiver = std::move(r); };

  const int participant = NewParticipant(true);
  {
    auto form = OpenForm(participant);
    ASSERT_TRUE(form->ReaderActive());
    ASSERT_TRUE(receiver);
    EXPECT_EQ(initialised.Shots, 60);
    EXPECT_EQ(initialised.SerieSize, 10);
    TTargetReaderShot shot;
    shot.SetValue(10.4);
    shot.SetX(0.5);
    shot.SetY(-0.5);
    receiver(shot);
    TTargetReaderShot invalid;
    receiver(invalid);
    TTargetReaderShot tooHigh;
    tooHigh.SetValue(11.0);
    receiver(tooHigh);
    const TShotList &shots = form->Entry().Shots();
    EXPECT_DOUBLE_EQ(shots.GetShot(1).Value, 10.4);
    EXPECT_TRUE(shots.GetShot(1).InnerTen);
    EXPECT_FALSE(shots.GetShot(1).NoPosition);
    EXPECT_DOUBLE_EQ(shots.GetShot(2).Value, 0.0);
    EXPECT_FALSE(shots.GetShot(2).Empty);
    EXPECT_FALSE(shots.GetShot(2).InnerTen);
    EXPECT_EQ(shots.GetCount(), 3);
    EXPECT_EQ(form->CurrentShotNumber(), 3);
  }
  EXPECT_EQ(calls, (QStringList{"select Testlezer", "port 3", "open", "close"}));
  EXPECT_FALSE(receiver);
  TargetReaderServices() = TVnTargetReaderServices();
  VinterLocalSettings().TargetReader.TargetReaderName.clear();
  VinterLocalSettings().Save();
}

// Dragging the current shot with Ctrl and Alt moves it and scores it anew.
TEST_F(ResultEditFormTest, DraggingTheCurrentShotMovesAndRescoresIt)
{
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  form->Entry().DecimalEntry = false;
  TypeText(form->Grid(), QStringLiteral("9"));
  form->SetCurrentShot(1);
  Click(*form, "btnShotView");
  TfrmShotViewer &viewer = form->ShotViewer();
  ASSERT_TRUE(viewer.isVisible());
  viewer.sbZoomFullTargetClick();
  QWidget *box = viewer.PaintBox();
  const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
  const QPointF start(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, start, box->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                    both);
  QApplication::sendEvent(box, &press);
  // A shot without position starts at the centre; moved by 20 mm it lies in
  // ring 7 (rings 5 mm apart from 10 at the centre, calibre 4.5).
  const double scale = 60.0 / box->width();
  const QPointF end(10 + 20.0 / scale, 10);
  QMouseEvent move(QEvent::MouseMove, end, box->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, both);
  QApplication::sendEvent(box, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, end, box->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                      both);
  QApplication::sendEvent(box, &release);
  const TShotItem &shot = form->Entry().Shots().GetShot(1);
  EXPECT_FALSE(shot.NoPosition);
  EXPECT_NEAR(shot.XOffset, 20.0, scale);
  EXPECT_NE(shot.Value, 9.0);
  EXPECT_EQ(form->CurrentShotNumber(), 1);
  EXPECT_FALSE(viewer.Picture().isNull());
}

TEST_F(ResultEditFormTest, ViewerWithoutTargetDrawsNothing)
{
  Exec(QStringLiteral("UPDATE Disciplines SET TargetID = NULL WHERE DisciplineID = 801"));
  RefreshCaches();
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  Click(*form, "btnShotView");
  EXPECT_EQ(form->ShotViewer().Target(), nullptr);
  EXPECT_TRUE(form->ShotViewer().Picture().isNull());
}

// A decimal entry completed over a cell holding text keeps the operator's
// inner-ten mark where the discipline decides by distance; a whole entry
// is decided by the discipline (no position: no inner ten).
TEST_F(ResultEditFormTest, CompletedDecimalEntryKeepsTheMarkedInnerTen)
{
  Exec(QStringLiteral("UPDATE Disciplines SET InnerTenThresholdDistance = 5 WHERE DisciplineID = 801"));
  RefreshCaches();
  const struct
  {
    bool Decimal;
    QString Keys;
    bool InnerTen;
  } cases[] = {{true, QStringLiteral("-*4"), true}, {false, QStringLiteral("-"), false}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Keys.toStdString());
    const int participant = NewParticipant(false);
    auto form = OpenForm(participant);
    form->Entry().DecimalEntry = c.Decimal;
    TypeText(form->Grid(), c.Keys);
    EXPECT_EQ(form->Entry().Shots().GetShot(1).InnerTen, c.InnerTen);
    EXPECT_EQ(form->CurrentShotNumber(), 2);
  }
}

// While the closing question is on screen a reader shot may land on the
// last shot: it asks no second question.
TEST_F(ResultEditFormTest, ReaderShotDuringTheClosingQuestionAsksNoSecond)
{
  UpdateCategories(QStringLiteral("PersonalShots = 2"));
  VinterLocalSettings().TargetReader.TargetReaderName = QStringLiteral("Testlezer");
  VinterLocalSettings().Save();
  std::function<void(const TTargetReaderShot &)> receiver;
  TVnTargetReaderServices &reader = TargetReaderServices();
  reader.SelectReader = [](const QString &) { return true; };
  reader.Connected = [] { return true; };
  reader.SetShotReceiver = [&](std::function<void(const TTargetReaderShot &)> r) { receiver = std::move(r); };
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  TTargetReaderShot shot;
  shot.SetValue(9.0);
  SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        Messages << request.Text;
        receiver(shot);
        return mrNo;
      });
  receiver(shot);
  receiver(shot);
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_FALSE(form->Asking());
  EXPECT_TRUE(form->isVisible());
  form.reset();
  TargetReaderServices() = TVnTargetReaderServices();
  VinterLocalSettings().TargetReader.TargetReaderName.clear();
  VinterLocalSettings().Save();
}

// A live Cancel whose store fails keeps the form open and says that the
// shots stored meanwhile are still in the database.
TEST_F(ResultEditFormTest, FailingLiveCancelKeepsTheFormOpen)
{
  const int participant = NewParticipant(false);
  StoreShots(participant, {5, 6});
  auto form = OpenForm(participant, true);
  form->Entry().DecimalEntry = false;
  form->SetCurrentShot(3);
  TypeText(form->Grid(), QStringLiteral("99"));
  ASSERT_EQ(StoredShots(participant).size(), 4);
  // The database refuses to give the shots up.
  Exec(QStringLiteral("CREATE EXCEPTION E_KEEPSHOTS 'Schoten blijven'"));
  Exec(QStringLiteral(
      "CREATE TRIGGER T_KEEPSHOTS FOR Shots BEFORE DELETE AS BEGIN EXCEPTION E_KEEPSHOTS; END"));
  TypeKey(form.get(), Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(StoredShots(participant).size(), 4);
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].endsWith(
      QStringLiteral("De tijdens de invoer opgeslagen schoten staan nog in de database.")))
      << Messages[0].toStdString();
}

// The recalculation runs in the store's transaction: when it fails nothing
// is stored, the error shows and the form stays open with the shots.
TEST_F(ResultEditFormTest, FailingRecalculationStoresNothing)
{
  TPrintCounter prints;
  UpdateCategories(QStringLiteral("PersonalShots = 2"));
  Exec(QStringLiteral("CREATE EXCEPTION E_NOTOTALS 'Geen totalen'"));
  Exec(QStringLiteral(
      "CREATE TRIGGER T_NOTOTALS FOR PersonalTotals BEFORE INSERT AS BEGIN EXCEPTION E_NOTOTALS; "
      "END"));
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  form->Entry().DecimalEntry = false;
  Answer = mrYes;
  TypeText(form->Grid(), QStringLiteral("98"));
  ASSERT_EQ(Messages.size(), 2);
  EXPECT_TRUE(Messages[1].contains(QStringLiteral("Geen totalen"))) << Messages[1].toStdString();
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(TotalsRows(participant), 0);
  EXPECT_DOUBLE_EQ(form->Entry().Shots().GetShot(2).Value, 8.0);
  EXPECT_EQ(prints.GraphicCards, 0);
}

// A key the shot rule refuses changes nothing: a read shot keeps its
// position.
TEST_F(ResultEditFormTest, RefusedKeyLeavesTheShot)
{
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  form->Entry().DecimalEntry = true;
  TTargetReaderShot read;
  read.SetValue(9.7);
  read.SetX(1.0);
  read.SetY(2.0);
  ASSERT_TRUE(form->Entry().ApplyReaderShot(1, read));
  form->SetCurrentShot(1);
  form->Grid()->currentItem()->setText(form->Entry().CellText(1));
  TypeText(form->Grid(), QStringLiteral(","));
  const TShotItem &shot = form->Entry().Shots().GetShot(1);
  EXPECT_DOUBLE_EQ(shot.Value, 9.7);
  EXPECT_FALSE(shot.NoPosition);
  EXPECT_EQ(form->CurrentShotNumber(), 1);
}

} // namespace result_edit_form_test
