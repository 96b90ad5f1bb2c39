/*
 * Tests three result-entry forms against the fixture's database. The multi-discipline form enters
 * two parts of 20 shots; its second part can follow a discipline of MaxScore 100 and can fill
 * from, and write back to, a linked participant of its own. The single shotgun form maps keys to
 * hits and misses, draws them as circles and, in live mode, stores as the cursor moves on. The
 * squad form puts one participant per row in rounds of 25 out of 75 targets, stores every row on
 * OK and rolls back only the row that fails. Fixtures set the category shot counts before
 * participants are created.
 */
#include "result_entry_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "entry/multi_discipline_entry.h"
#include "entry/result_entry.h"
#include "app/client_dataset.h"
#include "entry/ui/discipline_participants_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "entry/ui/result_edit_shotgun_form.h"
#include "entry/ui/result_edit_shotgun_squad_form.h"
#include "model/competition_discipline_bo.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace multi_discipline_shotgun_test
{

namespace
{
// Finds a push button by its object name and calls click() directly, without key or mouse events.
void Click(QWidget &form, const char *button)
{
  form.findChild<QPushButton *>(QLatin1String(button))->click();
}
} // namespace

// A competition discipline of two parts of 20 shots in series of 10; its
// second part may follow a discipline scored up to 100, with a participant
// of its own there.
class MultiDisciplineFormTest : public ResultEntryTest
{
protected:
  // Makes the fixture's discipline a multi-discipline with two described parts. With PersonalShots
  // = 20 per part, a full result stores 40 shots.
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = 1, DescriptionDiscipline1 = "
                        "'Staand', DescriptionDiscipline2 = 'Knielend' WHERE CompetitionDisciplineID = %1")
             .arg(Discipline));
    UpdateCategories(QStringLiteral("PersonalShots = 20"));
  }

  // The second part follows a discipline of MaxScore 100; the combined
  // participant gets a participant of its own there when asked.
  int LinkSecondPart(int combined, bool withParticipant)
  {
    // Discipline 802 uses target 901 and a MaxScore of 100, which becomes the bound of the second
    // part.
    Exec(QStringLiteral(
        "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, "
        "MaxScore, Caliber) VALUES (802, 'GR', 'Grote punten', 901, 0, 100, 4.5)"));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDisciplineID(802);
    discipline.SetDisciplineCode(QStringLiteral("GR"));
    discipline.SetDescription(QStringLiteral("Grote punten"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(4);
    EXPECT_TRUE(Store(discipline));
    // The competition discipline ID is only known after Store assigns it.
    const int linkedDiscipline = discipline.GetCompetitionDisciplineID();
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET LinkDisciplineID2 = %1 WHERE "
                        "CompetitionDisciplineID = %2")
             .arg(linkedDiscipline)
             .arg(Discipline));
    // This stays 0 when no participant of its own is asked for.
    int linked = 0;
    if (withParticipant)
    {
      // Discipline is switched for a moment so that NewCategory and NewClass build the class under
      // the linked discipline. It is restored before NewParticipant, and the participant is then
      // moved there by UPDATE.
      const int own = Discipline;
      Discipline = linkedDiscipline;
      const int cls = NewClass(NewCategory(QStringLiteral("Los"), 20, 0));
      Discipline = own;
      linked = NewParticipant(false, QStringLiteral("Los"));
      Exec(QStringLiteral("UPDATE Participants SET CompetitionDisciplineID = %1, ClassID = %2 WHERE "
                          "ParticipantID = %3")
               .arg(linkedDiscipline)
               .arg(cls)
               .arg(linked));
      // The combined participant points to the linked one through LinkParticipantID2.
      Exec(QStringLiteral("UPDATE Participants SET LinkParticipantID2 = %1 WHERE ParticipantID = %2")
               .arg(linked)
               .arg(combined));
    }
    // Caches are refreshed after the direct SQL so that forms opened later see the link.
    RefreshCaches();
    return linked;
  }

  // The loaded result is kept in the fixture member, so it outlives this call while the form
  // prepared on it is in use.
  std::unique_ptr<TfrmResultEditMultiDiscipline> OpenForm(int participant)
  {
    FResult = LoadResult(participant);
    auto form = std::make_unique<TfrmResultEditMultiDiscipline>();
    EXPECT_TRUE(form->Prepare(*FResult));
    form->show();
    return form;
  }

  // Reads the Completed flag of the participant's TotalNumber 0 row.
  bool Completed(int participant)
  {
    return Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1 AND TotalNumber = 0")
                     .arg(participant))
        .toBool();
  }

  std::unique_ptr<TParticipantResult> FResult;
};

// Two parts of 20: two grids, the third panel hidden; typing passes from
// the last cell of grid 1 to grid 2 without a question, the last cell of
// grid 2 asks, and Yes stores shots 1 to 40 as a completed total.
TEST_F(MultiDisciplineFormTest, TwoPartsFillShotsOneToFortyAndComplete)
{
  const int participant = NewParticipant(false);
  auto form = OpenForm(participant);
  EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("pnlShots3"))->isHidden());
  EXPECT_FALSE(form->findChild<QWidget *>(QStringLiteral("pnlShots2"))->isHidden());
  EXPECT_EQ(form->Grid(0)->rowCount(), 2);
  EXPECT_EQ(form->Grid(1)->rowCount(), 2);
  EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblDisciplineDescription1"))->text(), QStringLiteral("Staand"));
  EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblShotsPersonal"))->text(), QStringLiteral("2 * 20"));

  // Twenty nines fill part 0. The cursor then moves to shot 1 of part 1 without any question.
  TypeText(form->Grid(0), QString(20, u'9'));
  EXPECT_TRUE(Messages.isEmpty());
  EXPECT_EQ(form->CurrentPart(), 1);
  EXPECT_EQ(form->CurrentShotNumber(), 1);
  TypeText(form->Grid(1), QString(19, u'8'));
  EXPECT_TRUE(Messages.isEmpty());
  // Part 0 totals 20 × 9 = 180. The overall total adds the 19 eights, 180 + 152 = 332. The labels
  // end with a space.
  EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("stTotalPersonal1"))->text(), QStringLiteral("180 "));
  EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("stTotalPersonal"))->text(), QStringLiteral("332 "));
  // The part's team figures are not filled and never shown.
  EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("stTotalTeam1"))->isHidden());

  Answer = mrYes;
  // The 40th shot completes the last cell and raises the question, which Answer = mrYes accepts.
  TypeText(form->Grid(1), QStringLiteral("8"));
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const QStringList shots = StoredShots(participant);
  ASSERT_EQ(shots.size(), 40);
  EXPECT_EQ(shots.first(), QStringLiteral("1:9"));
  // Shot 21 is the first of part 1, so the parts are numbered on as 1 to 40 in one list.
  EXPECT_EQ(shots.at(20), QStringLiteral("21:8"));
  EXPECT_EQ(shots.last(), QStringLiteral("40:8"));
  EXPECT_TRUE(Completed(participant));
}

// A part that follows a discipline scored up to 100 takes two-digit shots
// in its own grid only; a reader value above that part's bound is refused.
TEST_F(MultiDisciplineFormTest, PartFollowsItsOwnDisciplineBound)
{
  const int participant = NewParticipant(false);
  LinkSecondPart(participant, false);
  auto form = OpenForm(participant);
  EXPECT_EQ(form->Entry().Part(1).MaxScore, 100);
  EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("lblDisciplineDescription2"))
                  ->text()
                  .endsWith(QStringLiteral("  (GR)")));
  // In part 0, "55" is read as two single-digit shots of 5 each. In part 1, whose bound is 100,
  // the same keys give one shot of 55.
  TypeText(form->Grid(0), QStringLiteral("55"));
  EXPECT_DOUBLE_EQ(form->Entry().Part(0).Shots.GetShot(1).Value, 5);
  EXPECT_DOUBLE_EQ(form->Entry().Part(0).Shots.GetShot(2).Value, 5);
  // Grid 1 is both focused and made the current part before typing, so the keys land in part 1.
  form->Grid(1)->setFocus();
  form->SetCurrentPart(1);
  TypeText(form->Grid(1), QStringLiteral("55"));
  EXPECT_DOUBLE_EQ(form->Entry().Part(1).Shots.GetShot(1).Value, 55);

  TTargetReaderShot shot;
  shot.SetValue(100.95);
  // 100.95 is above part 1's bound of 100 and is refused. 10.95 is refused in part 0, while 99.0
  // fits part 1.
  EXPECT_FALSE(form->Entry().ApplyReaderShot(1, 2, shot));
  shot.SetValue(10.95);
  EXPECT_FALSE(form->Entry().ApplyReaderShot(0, 3, shot));
  shot.SetValue(99.0);
  EXPECT_TRUE(form->Entry().ApplyReaderShot(1, 2, shot));
}

// "*" enters each part's own maximum as an inner ten and, on an entered
// shot, only takes the mark away; the reader is set up for the calibre unit
// and target of the part being entered.
TEST_F(MultiDisciplineFormTest, PartsTakeInnerTensAndReaderTargetsOfTheirOwnDiscipline)
{
  const int participant = NewParticipant(false);
  LinkSecondPart(participant, false);
  Exec(QStringLiteral("UPDATE Disciplines SET CaliberUnit = 'inch' WHERE DisciplineID = 802"));
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET TargetReaderTargetID = 7 WHERE DisciplineID = 802"));
  // Gives each part a different calibre unit: inch for part 1 and mm for part 0. The cases below
  // expect unit codes 2 and 1.
  Exec(QStringLiteral("UPDATE Disciplines SET CaliberUnit = 'mm' WHERE DisciplineID = 801"));
  RefreshCaches();
  const auto result = LoadResult(participant);
  TMultiDisciplineEntry entry;
  // The entry logic is opened directly on the action connection, without a form.
  entry.Open(ActionConnection(), *result);
  entry.DecimalEntry = false;
  const struct
  {
    int Part;
    int Max;
    int Unit;
    int Target;
  } cases[] = {{0, 10, 1, 0}, {1, 100, 2, 7}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Part);
    EXPECT_TRUE(entry.ProcessInnerTenKey(c.Part, 1));
    EXPECT_EQ(entry.CellText(c.Part, 1), QString::number(c.Max));
    ASSERT_TRUE(entry.FindShot(c.Part, 1));
    EXPECT_TRUE(entry.FindShot(c.Part, 1)->InnerTen);
    // On a shot that is already marked, the key returns false and only clears the inner-ten mark;
    // the value stays at the maximum.
    EXPECT_FALSE(entry.ProcessInnerTenKey(c.Part, 1));
    EXPECT_FALSE(entry.FindShot(c.Part, 1)->InnerTen);
    EXPECT_EQ(entry.CellText(c.Part, 1), QString::number(c.Max));

    const TTargetReaderInitSettings settings = entry.ReaderInitSettings(c.Part, false);
    EXPECT_EQ(settings.CaliberUnit, c.Unit);
    EXPECT_EQ(settings.TargetType, c.Target);
    // The reader is set up for 20 shots, the size of one part, not 40.
    EXPECT_EQ(settings.Shots, 20);
    EXPECT_FALSE(settings.Tenth);
  }
}

// The linked participant's stored shots fill its part at open; OK leaves
// both results with the same shots.
TEST_F(MultiDisciplineFormTest, LinkedParticipantShotsFillItsPartAndStayInStep)
{
  const int participant = NewParticipant(false);
  const int linked = LinkSecondPart(participant, true);
  // The combined participant has 40 nines and the linked one 20 sevens. After opening, part 1
  // shows the sevens, so the linked participant's shots replace the combined participant's own
  // shots 21 to 40.
  StoreShots(participant, std::vector<double>(40, 9.0));
  StoreShots(linked, std::vector<double>(20, 7.0));
  auto form = OpenForm(participant);
  EXPECT_DOUBLE_EQ(form->Entry().Part(0).Shots.GetShot(1).Value, 9);
  EXPECT_DOUBLE_EQ(form->Entry().Part(1).Shots.GetShot(1).Value, 7);
  EXPECT_DOUBLE_EQ(form->Entry().Part(1).Shots.GetShot(20).Value, 7);
  form->SetCurrentPart(1);
  TypeKey(form->Grid(1), Qt::Key_Backspace, QStringLiteral("\b"));
  TypeText(form->Grid(1), QStringLiteral("66"));
  Click(*form, "btnOk");
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const QStringList combined = StoredShots(participant);
  const QStringList own = StoredShots(linked);
  ASSERT_EQ(combined.size(), 40);
  ASSERT_EQ(own.size(), 20);
  // The 66 typed in part 1 lands as shot 21 of the combined result and as shot 1 of the linked
  // one. Shot 40 of the combined result is now 7, taken from the linked participant.
  EXPECT_EQ(combined.at(20), QStringLiteral("21:66"));
  EXPECT_EQ(own.at(0), QStringLiteral("1:66"));
  EXPECT_EQ(combined.at(39), QStringLiteral("40:7"));
  EXPECT_EQ(own.at(19), QStringLiteral("20:7"));
}

// A combined total whose shots are all cleared is removed by OK, even when
// it is marked completed.
TEST_F(MultiDisciplineFormTest, ClearedCompletedTotalIsDeleted)
{
  const int participant = NewParticipant(false);
  // The third argument stores the total as completed.
  StoreShots(participant, std::vector<double>(40, 9.0), true);
  auto form = OpenForm(participant);
  // All 20 shots of both parts are cleared through the entry logic, not by keys.
  for (int part = 0; part < 2; ++part)
    for (int n = 1; n <= 20; ++n)
      form->Entry().ClearShot(part, n);
  Click(*form, "btnOk");
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(TotalsRows(participant), 0);
  EXPECT_TRUE(StoredShots(participant).isEmpty());
}

// Holds the loaded result in the fixture while a form prepared on it is open.
class ShotgunFormTest : public ResultEntryTest
{
protected:
  std::unique_ptr<TParticipantResult> FResult;
};

// "2" a grey hit, "1" a black hit, "M" an open circle; they count 1, 1
// and 0; Backspace clears and moves on; the grid draws them as circles.
TEST_F(ShotgunFormTest, KeysEnterHitsAndMissesDrawnAsCircles)
{
  // One series of 25 targets gives a single grid row.
  UpdateCategories(QStringLiteral("PersonalShots = 25, SerieSize = 25"));
  const int participant = NewParticipant(false);
  FResult = LoadResult(participant);
  TfrmResultEditShotgun form;
  // false here, against true in the live-mode test below.
  ASSERT_TRUE(form.Prepare(*FResult, false));
  form.show();
  QCoreApplication::processEvents();
  // "2" gives value 1 without an inner ten, "1" gives value 1 with an inner ten, and "M" gives 0
  // but not an empty shot. The total is 1 + 1 + 0 + 1 = 3, and the cursor moves on to shot 5.
  TypeText(form.Grid(), QStringLiteral("21M1"));
  const TShotList &shots = form.Entry().Shots();
  EXPECT_DOUBLE_EQ(shots.GetShot(1).Value, 1);
  EXPECT_FALSE(shots.GetShot(1).InnerTen);
  EXPECT_DOUBLE_EQ(shots.GetShot(2).Value, 1);
  EXPECT_TRUE(shots.GetShot(2).InnerTen);
  EXPECT_DOUBLE_EQ(shots.GetShot(3).Value, 0);
  EXPECT_FALSE(shots.GetShot(3).Empty);
  EXPECT_EQ(form.CurrentShotNumber(), 5);
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("stTotalPersonal"))->text(), QStringLiteral("3 "));
  // Shotgun results show no tenth totals.
  EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("stTotalPersonalTenth"))->isHidden());
  EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("stSubTotalTenth1"))->isHidden());

  // Backspace clears shot 4 and moves on.
  form.SetCurrentShot(4);
  TypeKey(form.Grid(), Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_TRUE(shots.GetShot(4).Empty);
  EXPECT_EQ(form.CurrentShotNumber(), 5);

  // The cursor is moved off the first four cells before the grid is grabbed as an image.
  form.SetCurrentShot(10);
  QCoreApplication::processEvents();
  const QImage image = form.Grid()->viewport()->grab().toImage();
  const auto centre = [&](int column) { return image.pixelColor(form.Grid()->visualRect(form.Grid()->model()->index(0, column)).center()); };
  // The cell centres show grey for the "2" hit and black for the "1" hit. They show white both for
  // the miss and for the cleared shot 4.
  EXPECT_EQ(centre(0), QColor(128, 128, 128));
  EXPECT_EQ(centre(1), QColor(Qt::black));
  EXPECT_EQ(centre(2), QColor(Qt::white));
  EXPECT_EQ(centre(3), QColor(Qt::white));
  // Only the rim tells a miss from an empty cell: black around a miss,
  // light grey around an empty cell.
  const auto rim = [&](int column)
  {
    // The scan runs from the top of the cell down to its centre at the centre column and returns
    // the first pixel that is not white.
    const QRect cell = form.Grid()->visualRect(form.Grid()->model()->index(0, column));
    const int x = cell.center().x();
    for (int y = cell.top(); y <= cell.center().y(); ++y)
    {
      const QColor c = image.pixelColor(x, y);
      if (c != QColor(Qt::white))
        return c;
    }
    return QColor(Qt::white);
  };
  EXPECT_EQ(rim(2), QColor(Qt::black));
  EXPECT_EQ(rim(3), QColor(192, 192, 192));
}

// Live mode stores as the cursor moves on; Cancel removes a total that did
// not exist at open.
TEST_F(ShotgunFormTest, LiveModeStoresAndCancelRemoves)
{
  const int participant = NewParticipant(false);
  FResult = LoadResult(participant);
  TfrmResultEditShotgun form;
  // true turns on live mode: each shot is stored as the cursor moves on.
  ASSERT_TRUE(form.Prepare(*FResult, true));
  form.show();
  TypeText(form.Grid(), QStringLiteral("11"));
  EXPECT_EQ(StoredShots(participant).size(), 2);
  // No total existed when the form opened, so Cancel deletes the one that live mode stored.
  Click(form, "btnCancel");
  EXPECT_EQ(TotalsRows(participant), 0);
}

// Rounds of 25 out of 75 targets.
class ShotgunSquadTest : public ResultEntryTest
{
protected:
  // 75 targets in series of 25 give three rounds per participant.
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    UpdateCategories(QStringLiteral("PersonalShots = 75, SerieSize = 25"));
  }

  // Loads the participant by ID and puts it in the squad row with the given index.
  void Put(TfrmResultEditShotgunSquad &form, int index, int participant)
  {
    TParticipantBO p;
    p.SetParticipantID(participant);
    ASSERT_TRUE(Load(p));
    form.SetBlockParticipant(index, p);
  }

  // Reads the Completed flag of the TotalNumber 0 row.
  bool Completed(int participant)
  {
    return Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1 AND TotalNumber = 0")
                     .arg(participant))
        .toBool();
  }
};

// A row opens at the round after the last one shot, and stays at the last.
TEST_F(ShotgunSquadTest, RowOpensAtTheRoundAfterTheLastShot)
{
  const int some = NewParticipant(false, QStringLiteral("Half"));
  const int all = NewParticipant(false, QStringLiteral("Vol"));
  const int none = NewParticipant(false, QStringLiteral("Leeg"));
  StoreShots(some, std::vector<double>(25, 1.0));
  StoreShots(all, std::vector<double>(75, 1.0));
  TfrmResultEditShotgunSquad form;
  form.Prepare();
  Put(form, 0, some);
  Put(form, 1, all);
  Put(form, 2, none);
  // After 25 shots, the row opens at round 2, which starts at target 26, and the round box offers
  // 3 rounds.
  EXPECT_EQ(form.Block(0).cbRoundParticipant->currentText(), QStringLiteral("2"));
  EXPECT_EQ(form.Block(0).FirstShot, 26);
  EXPECT_EQ(form.Block(0).cbRoundParticipant->count(), 3);
  // After all 75 shots, the row stays at round 3, whose 25 hits show as its total. A row with no
  // shots opens at round 1.
  EXPECT_EQ(form.Block(1).cbRoundParticipant->currentText(), QStringLiteral("3"));
  EXPECT_EQ(form.Block(1).stTotal->text(), QStringLiteral("25"));
  EXPECT_EQ(form.Block(2).cbRoundParticipant->currentText(), QStringLiteral("1"));
  EXPECT_EQ(form.Block(0).edParticipant->text(), QStringLiteral("Half, Piet"));
  // Row 3 has no participant, so its first cell cannot be used.
  EXPECT_FALSE(form.Block(3).IsUsable(0));
}

// The last target of a row moves on only to a row with a participant; OK
// stores every row with its recalculated totals.
TEST_F(ShotgunSquadTest, TypingMovesOnAndOkStoresEveryRow)
{
  const int first = NewParticipant(false, QStringLiteral("Een"));
  const int second = NewParticipant(false, QStringLiteral("Twee"));
  // 74 shots put the row in round 3, which starts at target 51. Cell 24 is then target 75, the
  // last one.
  StoreShots(first, std::vector<double>(74, 1.0));
  TfrmResultEditShotgunSquad form;
  form.Prepare();
  form.show();
  Put(form, 0, first);
  EXPECT_EQ(form.Block(0).FirstShot, 51);
  form.Grid()->setFocus();
  form.Grid()->setCurrentCell(0, 24);
  // There is no next row with a participant, so the cursor stays on row 0.
  TypeText(form.Grid(), QStringLiteral("2"));
  EXPECT_EQ(form.Grid()->currentRow(), 0);
  Put(form, 1, second);
  form.Grid()->setCurrentCell(0, 24);
  // Once row 1 has a participant, the last target moves the cursor on to its first cell.
  TypeText(form.Grid(), QStringLiteral("1"));
  EXPECT_EQ(form.Grid()->currentRow(), 1);
  EXPECT_EQ(form.Grid()->currentColumn(), 0);
  // "1M2" gives 1, 0 and 1, so the row total is 2.
  TypeText(form.Grid(), QStringLiteral("1M2"));
  EXPECT_EQ(form.Block(1).stTotal->text(), QStringLiteral("2"));

  form.btnOkClick();
  EXPECT_TRUE(Messages.isEmpty());
  EXPECT_EQ(StoredShots(first).size(), 75);
  EXPECT_TRUE(Completed(first));
  EXPECT_EQ(StoredShots(second), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:0"), QStringLiteral("3:1")}));
  EXPECT_FALSE(Completed(second));
  // 74 stored hits plus the one typed give the personal total of 75 and mark the result completed.
  // The second participant, with 3 of 75 shots, is not completed.
  EXPECT_EQ(Value(QStringLiteral("SELECT Total FROM PersonalTotals WHERE ParticipantID = %1").arg(first)).toDouble(),
            75.0);
}

// A row whose participant went meanwhile shows its error and stores
// nothing; the other rows are stored with their totals.
TEST_F(ShotgunSquadTest, FailingRowIsRolledBackAndTheOthersStored)
{
  // Two shots per participant, so typing "11" fills each row.
  UpdateCategories(QStringLiteral("PersonalShots = 2"));
  const int kept = NewParticipant(false, QStringLiteral("Blijft"));
  const int gone = NewParticipant(false, QStringLiteral("Weg"));
  const int last = NewParticipant(false, QStringLiteral("Laatst"));
  TfrmResultEditShotgunSquad form;
  form.Prepare();
  form.show();
  Put(form, 0, kept);
  Put(form, 1, gone);
  Put(form, 2, last);
  for (int row = 0; row < 3; ++row)
  {
    form.Grid()->setCurrentCell(row, 0);
    TypeText(form.Grid(), QStringLiteral("11"));
  }
  // The participant is deleted behind the form's back, so only this row fails when stored.
  Exec(QStringLiteral("DELETE FROM Participants WHERE ParticipantID = %1").arg(gone));
  form.btnOkClick();
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_EQ(StoredShots(kept).size(), 2);
  EXPECT_EQ(StoredShots(last).size(), 2);
  EXPECT_TRUE(StoredShots(gone).isEmpty());
  EXPECT_EQ(TotalsRows(gone), 0);
  // Each stored row also gets exactly one PersonalTotals row.
  for (const int participant : {kept, last})
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
            .toInt(),
        1);
  // The failed row's result is still new, so nothing of it was kept.
  EXPECT_TRUE(form.Block(1).Result->IsNew());
}

// The chosen discipline is proposed the next time; the chooser offers only
// participants without a team.
TEST_F(ShotgunSquadTest, DisciplineIsRememberedAndChooserSkipsTeamMembers)
{
  // A second competition discipline, SK, is added; its class is made under it by switching
  // Discipline for a moment.
  TCompetitionDisciplineBO discipline;
  discipline.SetCompetitionID(Competition);
  discipline.SetDisciplineID(801);
  discipline.SetDisciplineCode(QStringLiteral("SK"));
  discipline.SetDescription(QStringLiteral("Skeet"));
  discipline.SetDescriptionDiscipline1(QString());
  discipline.SetDescriptionDiscipline2(QString());
  discipline.SetDescriptionDiscipline3(QString());
  discipline.SetForceTenth(false);
  discipline.SetTieBreakingMethod(4);
  ASSERT_TRUE(Store(discipline));
  const int own = Discipline;
  Discipline = discipline.GetCompetitionDisciplineID();
  NewClass(NewCategory(QStringLiteral("Skeet"), 25, 0, 25));
  Discipline = own;
  RefreshCaches();
  {
    TfrmResultEditShotgunSquad form;
    form.Prepare();
    ASSERT_EQ(form.cbDiscipline()->count(), 2);
    // Choosing the discipline in the box also sets it on the squad rows, as row 5 shows.
    form.cbDiscipline()->setCurrentIndex(form.cbDiscipline()->findData(discipline.GetCompetitionDisciplineID()));
    EXPECT_EQ(form.Block(5).CompetitionDisciplineID, discipline.GetCompetitionDisciplineID());
    // Finish keeps the choice, so the next form proposes it.
    form.Finish();
  }
  {
    TfrmResultEditShotgunSquad form;
    form.Prepare();
    EXPECT_EQ(form.cbDiscipline()->currentData().toInt(), discipline.GetCompetitionDisciplineID());
  }

  const int alone = NewParticipant(false, QStringLiteral("Alleen"));
  NewParticipant(true, QStringLiteral("Team"));
  // The chooser is fixed to the fixture's own discipline: its discipline box is disabled.
  TfrmDisciplineParticipants chooser(own, true);
  EXPECT_FALSE(chooser.cbDiscipline()->isEnabled());
  chooser.RefreshList();
  QList<int> offered;
  TCvClientDataset &rows = chooser.cdsData();
  // Walks the chooser's dataset rows and collects their participant IDs. The participant made with
  // a team is left out.
  for (rows.First(); !rows.Eof(); rows.Next())
    offered << rows.FieldByName(QStringLiteral("ParticipantID")).AsInteger();
  EXPECT_EQ(offered, QList<int>{alone});
}

} // namespace multi_discipline_shotgun_test
