// The secondary ways into the final results entry: the automatic finalist
// assignment, a target reader, the shot clipboard, penalties and the shot
// hint, driven on the window and checked in the database.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <set>

#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "finals/ui/final_results_edit_form.h"
#include "finals_fixture.h"
#include "model/final_edit.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/vn_cache.h"

namespace final_results_entry_tools_test
{

namespace
{
// Processes events until the condition holds or the bound passes.
bool WaitFor(const std::function<bool()> &condition, int milliseconds)
{
  // The bound is checked between event slices of at most 20 ms each, so a wait can overrun it by
  // about one slice. The final call checks the condition again, so a condition that came true
  // during the last slice still counts as met.
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}
} // namespace

// Each test opens one window through Open and keeps it in a QPointer, so TearDown deletes it only
// if the test has not already done so. The reader fields below are filled by the lambdas that
// RegisterReader installs. Tests read them to see what the window asked of the reader.
class FinalEntryTools : public FinalsTest
{
protected:
  void SetUp() override
  {
    FinalsTest::SetUp();
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    // The competition discipline of ClassA, found through its category. Qualifier gives it to
    // every participant, and the reader tests point this row at their own discipline.
    Discipline =
        Value(QStringLiteral("SELECT ca.CompetitionDisciplineID FROM Classes c JOIN Categories ca ON "
                             "(ca.CategoryID = c.CategoryID) WHERE c.ClassID = %1")
                  .arg(ClassA))
            .toInt();
  }

  void TearDown() override
  {
    // A window the test deleted itself leaves the QPointer null, so it is not deleted twice.
    if (Form)
      delete Form.data();
    // The window is deleted before the seam is reset, so its teardown still reaches the test's
    // lambdas. Resetting the services and clearing the reader name means the next test opens
    // without a reader.
    TargetReaderServices() = TVnTargetReaderServices();
    VinterLocalSettings().TargetReader.TargetReaderName.clear();
    FinalsTest::TearDown();
  }

  // Participant 9000 + i in its own team 800 + (i + 1) / 2, with a ranked
  // personal total.
  void Qualifier(int i, double total, const QString &sortKey)
  {
    // For example, i = 5 gives participant 9005 in team 800 + 3 = 803, and i = 6 lands in 803 as
    // well. Each pair of consecutive qualifiers therefore shares a team.
    const int id = 9000 + i;
    const int team = 800 + (i + 1) / 2;
    // UPDATE OR INSERT matching on TeamID lets the second member of a pair reuse the team row
    // instead of failing on a duplicate key.
    Exec(QStringLiteral(
             "UPDATE OR INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamName) VALUES (%1, %2, "
             "%3, 'Team %1') MATCHING (TeamID)")
             .arg(team)
             .arg(Competition)
             .arg(ClassA));
    Exec(QStringLiteral(
             "INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, 'Schutter%2', 'Piet')")
             .arg(id)
             .arg(i));
    Exec(QStringLiteral(
             "INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
             "CompetitionDisciplineID, ClubID, ClassID, RegisterID, TeamID) VALUES (%1, %2, %1, %3, "
             "701, %4, %5, %6)")
             .arg(id)
             .arg(Competition)
             .arg(Discipline)
             .arg(ClassA)
             .arg(i)
             .arg(team));
    // The total and the text sort key are stored separately, so tests can give equal totals a
    // ranking by key alone, as the tie test does.
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
             "%2, '%3')")
             .arg(id)
             .arg(total)
             .arg(sortKey));
  }

  // Writes a finalist straight into FinalTotals with total number 0 and total 0, without going
  // through the window.
  void Finalist(int finalID, int position, int participant)
  {
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) "
                        "VALUES (%1, %2, %3, 0, 0)")
             .arg(finalID)
             .arg(position)
             .arg(participant));
  }

  TfrmFinalResultsEdit &Open(int finalID)
  {
    Form = new TfrmFinalResultsEdit;
    Form->cbAutoSaving()->setChecked(true);
    Form->cbEditDirection()->setCurrentIndex(0);
    // A fixed seed makes the elimination and mixed-team draws come out the same on every run, so
    // the checks on moved positions are repeatable.
    Form->SetRandomGenerator(std::mt19937(4711));
    // The close callback is ignored here; these tests never check for it.
    Form->OpenFinal(finalID, [](TfrmFinalResultsEdit *) {});
    return *Form;
  }

  // Every box shown during the click gets the same answer and has its text recorded in Messages.
  // The previous handler is put back afterwards.
  void AutoFill(TfrmFinalResultsEdit &form, int answer)
  {
    const TMessageBoxHandler previous = SetMessageBoxHandler(
        [&](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return answer;
        });
    form.btnAutoFillParticipants()->click();
    SetMessageBoxHandler(previous);
  }

  int ParticipantAt(const TfrmFinalResultsEdit &form, int position)
  {
    const TFinalTotal *total = form.Final().FindByFinalNumber(position);
    // Returns 0 both for a missing position and for a position without a participant.
    return total && !total->IsParticipantIDNull() ? total->GetParticipantID() : 0;
  }

  void Type(QWidget *grid, const QString &keys)
  {
    for (const QChar ch : keys)
    {
      // Key code 0 with only the text makes the grid see a typed character rather than a named
      // key.
      QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(grid, &event);
    }
  }

  void Ctrl(QWidget *grid, int key)
  {
    // Sent without text, so only the key code and Ctrl reach the grid, as the copy, cut and paste
    // shortcuts need.
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(grid, &event);
  }

  // The column list is filled in last, into %4. Row reads each column, and the values are joined
  // with '|', with null written as "null". For example, "Shot, Xoffset" on a shot without a
  // position gives "0|null".
  QString Shot(int finalID, int position, int shot, const QString &columns)
  {
    const QVariantList values = Row(QStringLiteral("SELECT %4 FROM FinalShots WHERE FinalID = %1 AND "
                                                   "FinalNumber = %2 AND ShotNumber = %3")
                                        .arg(finalID)
                                        .arg(position)
                                        .arg(shot)
                                        .arg(columns));
    QStringList texts;
    for (const QVariant &v : values)
      texts << (v.isNull() ? QStringLiteral("null") : v.toString());
    return texts.join(QLatin1Char('|'));
  }

  // A reader in the seam: its receiver and the settings of each
  // initialisation kept for the test.
  void RegisterReader()
  {
    // The window looks up the reader by this name, and its port reaches SetComport.
    VinterLocalSettings().TargetReader.TargetReaderName = QStringLiteral("Testlezer");
    VinterLocalSettings().TargetReader.Comport = 3;
    TVnTargetReaderServices &reader = TargetReaderServices();
    // Only the name "Testlezer" is accepted, so the reader counts as found just when these
    // settings are in place.
    reader.SelectReader = [](const QString &name) { return name == QStringLiteral("Testlezer"); };
    reader.SetComport = [this](int port) { Comport = port; };
    reader.Open = [] {};
    reader.Close = [this] { ++Closes; };
    reader.Connected = [] { return true; };
    // Every initialisation is kept, so tests can count them and check the settings each one
    // carried.
    reader.Initialize = [this](const TTargetReaderInitSettings &settings)
    { Initialised.push_back(settings); };
    // The window hands over its shot callback here. Deliver calls it as a real reader would.
    reader.SetShotReceiver = [this](std::function<void(const TTargetReaderShot &)> r)
    { Receiver = std::move(r); };
  }

  void Deliver(double value, bool position = false, double x = 0.0, double y = 0.0)
  {
    TTargetReaderShot shot;
    shot.SetValue(value);
    // Without a position, X and Y are never set. The stored shot then keeps null offsets, as the
    // invalid-shot check expects.
    if (position)
    {
      shot.SetX(x);
      shot.SetY(y);
    }
    // A failed ASSERT inside this void helper leaves only the helper; the test goes on.
    ASSERT_TRUE(Receiver);
    Receiver(shot);
    // Lets work that the window queued in response to the shot run before the test reads the grid
    // or the database.
    QApplication::processEvents();
  }

  QVariantList Row(const QString &sql);

  int Discipline = 0;
  QPointer<TfrmFinalResultsEdit> Form;
  std::function<void(const TTargetReaderShot &)> Receiver;
  std::vector<TTargetReaderInitSettings> Initialised;
  int Comport = 0;
  int Closes = 0;
};

// Runs one query per column of the select list. The text between "SELECT " and the first " FROM"
// is split on commas and each part is trimmed. For example, "SELECT Shot, Xoffset FROM FinalShots
// WHERE …" runs "SELECT Shot FROM FinalShots WHERE …" and then the same for Xoffset. The section
// after " FROM" starts with a space, which is why "FROM%2" joins up correctly.
QVariantList FinalEntryTools::Row(const QString &sql)
{
  QVariantList values;
  const QStringList columns = sql.section(QStringLiteral("SELECT "), 1)
                                  .section(QStringLiteral(" FROM"), 0, 0)
                                  .split(QLatin1Char(','));
  for (const QString &column : columns)
    values << Value(
        QStringLiteral("SELECT %1 FROM%2").arg(column.trimmed(), sql.section(QStringLiteral(" FROM"), 1)));
  return values;
}

// The ordinary final takes the best qualifiers in ranking order and keeps
// the positions beyond them; No changes nothing.
TEST_F(FinalEntryTools, NormalFinalTakesTheRankingInOrder)
{
  // Qualifiers 9001 to 9005 score 501 to 505.
  for (int i = 1; i <= 5; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  // Participant 9006 loses its personal total, so it is not ranked. It is only a stored finalist
  // at position 6.
  Qualifier(6, 400, QStringLiteral("400"));
  Exec(QStringLiteral("DELETE FROM PersonalTotals WHERE ParticipantID = 9006"));
  const int finalID = NewFinal(0, 8, 10);
  Finalist(finalID, 6, 9006);
  TfrmFinalResultsEdit &form = Open(finalID);
  // Answering No to the question leaves position 1 empty.
  AutoFill(form, mrNo);
  EXPECT_EQ(ParticipantAt(form, 1), 0);
  AutoFill(form, mrYes);
  // Position p gets 9006 - p: the best, 9005 with 505, takes position 1, and 9001 takes position
  // 5.
  for (int p = 1; p <= 5; ++p)
    EXPECT_EQ(ParticipantAt(form, p), 9006 - p) << p;
  // With only five ranked qualifiers, the stored finalist at position 6 stays, and positions 7 and
  // 8 stay empty.
  EXPECT_EQ(ParticipantAt(form, 6), 9006);
  EXPECT_EQ(ParticipantAt(form, 7), 0);
  EXPECT_EQ(ParticipantAt(form, 8), 0);
  EXPECT_FALSE(form.Swapped());
  form.Store();
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ParticipantID FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = 1")
                .arg(finalID))
          .toInt(),
      9005);
}

// The shoot-off takes the qualifiers tied with the eighth, in sort-key
// order; with fewer than eight it assigns nothing and says so.
TEST_F(FinalEntryTools, ShootOffTakesTheTiedWithTheEighth)
{
  // The eighth is 9008 with 590 and key "2c", tied with 9009 ("2b") and 9010 ("2a"). 9011 with 588
  // is below them.
  const QList<std::pair<double, QString>> totals{{600, "9"},  {598, "8"},  {597, "7"}, {596, "6"},
                                                 {595, "5"},  {594, "4"},  {593, "3"}, {590, "2c"},
                                                 {590, "2b"}, {590, "2a"}, {588, "1"}};
  for (int i = 1; i <= totals.size(); ++i)
    Qualifier(i, totals[i - 1].first, totals[i - 1].second);
  const int finalID = NewFinal(1, 8, 10);
  TfrmFinalResultsEdit &form = Open(finalID);
  AutoFill(form, mrYes);
  // The tied qualifiers fill positions 1 to 3 with the higher key first: "2c", then "2b", then
  // "2a".
  EXPECT_EQ(ParticipantAt(form, 1), 9008);
  EXPECT_EQ(ParticipantAt(form, 2), 9009);
  EXPECT_EQ(ParticipantAt(form, 3), 9010);
  EXPECT_EQ(ParticipantAt(form, 4), 0);

  const int other = NewFinal(1, 8, 10);
  // Removing every total above 9007 leaves seven ranked qualifiers, one short of eight.
  Exec(QStringLiteral("DELETE FROM PersonalTotals WHERE ParticipantID > 9007"));
  delete Form.data();
  TfrmFinalResultsEdit &second = Open(other);
  // Clears the messages so that only the boxes of this fill are counted.
  Messages.clear();
  AutoFill(second, mrYes);
  for (int p = 1; p <= 8; ++p)
    EXPECT_EQ(ParticipantAt(second, p), 0);
  // Nothing is assigned, and two boxes appear; the last one speaks of eight ("acht").
  ASSERT_EQ(Messages.size(), 2);
  EXPECT_TRUE(Messages.last().contains(QStringLiteral("acht")));
}

// The elimination final draws each position once; stored finalists are
// written anew with their shots.
TEST_F(FinalEntryTools, EliminationDrawUsesEachPositionOnceAndMovesShots)
{
  for (int i = 1; i <= 8; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  const int finalID = NewFinal(5, 8, 24);
  // The positions are stored in reverse order: position p holds 9009 - p. So 9008 sits at position
  // 1, and shot 10.3 belongs to that position.
  for (int p = 1; p <= 8; ++p)
    Finalist(finalID, p, 9009 - p);
  Exec(QStringLiteral(
           "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (%1, 1, 1, 10.3)")
           .arg(finalID));
  TfrmFinalResultsEdit &form = Open(finalID);
  AutoFill(form, mrYes);
  std::set<int> numbers;
  std::set<int> finalists;
  bool moved = false;
  for (int i = 0; i < form.Final().GetFinalTotalCount(); ++i)
  {
    const TFinalTotal *total = form.Final().GetFinalTotal(i);
    numbers.insert(total->GetFinalNumber());
    finalists.insert(total->GetParticipantID());
    // The flag becomes true as soon as any finalist is no longer at its starting position, 9009
    // minus its ID.
    moved = moved || total->GetFinalNumber() != 9009 - total->GetParticipantID();
  }
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(finalists, (std::set<int>{9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008}));
  EXPECT_TRUE(moved);
  EXPECT_TRUE(form.Swapped());
  form.Store();
  // After the store, the test finds where 9008 ended up and checks that its 10.3 shot was written
  // at that new position.
  const int position = form.Final().FindByParticipantID(9008)->GetFinalNumber();
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 8);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ParticipantID FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = %2")
                .arg(finalID)
                .arg(position))
          .toInt(),
      9008);
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral(
                "SELECT Shot FROM FinalShots WHERE FinalID = %1 AND FinalNumber = %2 AND ShotNumber = 1")
                .arg(finalID)
                .arg(position))
          .toDouble(),
      10.3);
}

// The mixed-team final: the members of the five teams fill the positions,
// each team on 2k - 1 and 2k.
TEST_F(FinalEntryTools, MixedTeamDrawKeepsTeamsTogether)
{
  for (int i = 1; i <= 10; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  // Teams 801 to 805 get totals 1001 to 1005, and members 2k - 1 and 2k. Team 3, for example, is
  // 803 with 9005 and 9006.
  for (int team = 1; team <= 5; ++team)
  {
    Exec(QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (%1, %2, '%2')")
             .arg(800 + team)
             .arg(1000 + team));
    for (int member : {2 * team - 1, 2 * team})
      Exec(QStringLiteral("INSERT INTO TeamTotalParticipants (TeamID, ParticipantID) VALUES (%1, %2)")
               .arg(800 + team)
               .arg(9000 + member));
  }
  const int finalID = NewFinal(6, 10, 24);
  TfrmFinalResultsEdit &form = Open(finalID);
  AutoFill(form, mrYes);
  std::set<int> numbers;
  for (int team = 1; team <= 5; ++team)
  {
    const TFinalTotal *first = form.Final().FindByParticipantID(9000 + 2 * team - 1);
    const TFinalTotal *second = form.Final().FindByParticipantID(9000 + 2 * team);
    ASSERT_TRUE(first && second) << team;
    const int low = std::min(first->GetFinalNumber(), second->GetFinalNumber());
    const int high = std::max(first->GetFinalNumber(), second->GetFinalNumber());
    // An odd lower position with its partner just above means each team sits on a pair 2k - 1 and
    // 2k, for example 3 and 4.
    EXPECT_EQ(low % 2, 1) << team;
    EXPECT_EQ(high, low + 1) << team;
    numbers.insert(low);
    numbers.insert(high);
  }
  // Ten distinct positions show that no two teams share a pair.
  EXPECT_EQ(numbers.size(), 10u);
  form.Store();
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 10);
}

// A reader shot goes into the current cell with its position and advances;
// a pass ended at the last row re-initialises the reader after a pause, one
// ended earlier does not; the settings carry the discipline and the final.
TEST_F(FinalEntryTools, ReaderShotsFillTheCurrentCellAndReinitialiseAfterAPass)
{
  for (int i = 1; i <= 8; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  // A discipline of calibre 4.5 in "mm", set on the competition discipline with reader target 7.
  // The caches are refreshed so the window reads these new values.
  Exec(QStringLiteral(
      "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, Caliber, CaliberUnit, "
      "MinScore, MaxScore) "
      "VALUES (7701, 'LG45', 'Luchtgeweer 4,5', 4.5, 'mm', 0, 10)"));
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = 7701, TargetReaderTargetID = 7 WHERE "
                      "CompetitionDisciplineID = %1")
           .arg(Discipline));
  VnCache().Refresh();
  VnCompetitionCache().Refresh();
  const int finalID = NewFinal(0, 8, 10);
  for (int p = 1; p <= 8; ++p)
    Finalist(finalID, p, 9000 + p);
  RegisterReader();
  TfrmFinalResultsEdit &form = Open(finalID);
  // The reader is set up as the window opens: port 3 and one initialisation. Unit "mm" becomes
  // code 1, the target stays 7, and Shots equals the eight positions of the final.
  ASSERT_TRUE(form.ReaderActive());
  EXPECT_EQ(Comport, 3);
  ASSERT_EQ(Initialised.size(), 1u);
  EXPECT_DOUBLE_EQ(Initialised[0].Caliber, 4.5);
  EXPECT_EQ(Initialised[0].CaliberUnit, 1);
  EXPECT_EQ(Initialised[0].TargetType, 7);
  EXPECT_EQ(Initialised[0].Shots, 8);
  EXPECT_TRUE(Initialised[0].Tenth);
  EXPECT_TRUE(Initialised[0].PrintText.isEmpty());

  form.SelectCell(form.FirstShotColumn(), 0);
  Deliver(10.4, true, 0.125, -1.5);
  // A shot with a position stores its offsets and moves the selection down one row.
  EXPECT_EQ(Shot(finalID, 1, 1, QStringLiteral("Shot, Xoffset, Yoffset")), QStringLiteral("10.4|0.125|-1.5"));
  EXPECT_EQ(form.sgFinal()->currentRow(), 1);
  EXPECT_FALSE(form.sgFinalTotal()->item(0, 0)->text().isEmpty());
  // A value below 0 is an invalid shot: it counts 0.
  Deliver(-1.0);
  // The invalid shot was stored as 0, and no offset was written.
  EXPECT_EQ(Shot(finalID, 2, 1, QStringLiteral("Shot, Xoffset")), QStringLiteral("0|null"));

  // Row 6 is one short of the last row. Its shot moves the selection to row 7, and no
  // re-initialisation follows within 1.6 s.
  form.SelectCell(form.FirstShotColumn(), 6);
  Deliver(9.0);
  EXPECT_FALSE(WaitFor([&] { return Initialised.size() > 1; }, 1600));
  // The shot on the last row wraps to row 0 of the next shot column. The re-initialisation does
  // not happen at once; it arrives within 5 s.
  Deliver(9.5);
  EXPECT_EQ(form.sgFinal()->currentRow(), 0);
  EXPECT_EQ(form.sgFinal()->currentColumn(), form.FirstShotColumn() + 1);
  EXPECT_EQ(Initialised.size(), 1u);
  EXPECT_TRUE(WaitFor([&] { return Initialised.size() == 2; }, 5000));

  // With the shoot-off grid focused the shot is a shoot-off shot.
  form.sgShootOff()->setCurrentCell(2, 0);
  form.sgShootOff()->setFocus();
  // Row 2 is position 3. The shot is stored as its first shoot-off at the stage shot, and within
  // 1.4 s it causes no re-initialisation.
  Deliver(10.1);
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT Shot FROM FinalShootOffShots WHERE FinalID = %1 AND FinalNumber = 3 "
                           "AND ShotNumber = %2 AND ShootOffNumber = 1")
                .arg(finalID)
                .arg(form.StageShot()))
          .toDouble(),
      10.1);
  EXPECT_FALSE(WaitFor([&] { return Initialised.size() > 2; }, 1400));

  // Deleting the window clears the shot receiver and closes the reader exactly once.
  delete Form.data();
  EXPECT_FALSE(Receiver);
  EXPECT_EQ(Closes, 1);
}

// Copy and paste carry the shot as it was; cut empties and stores; a paste
// without shots does nothing.
TEST_F(FinalEntryTools, ClipboardCopiesCutsAndPastesShots)
{
  for (int i = 1; i <= 8; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  const int finalID = NewFinal(0, 8, 10);
  for (int p = 1; p <= 8; ++p)
    Finalist(finalID, p, 9000 + p);
  Exec(QStringLiteral("INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, Xoffset, Yoffset, "
                      "Duration, InnerTen) VALUES (%1, 1, 1, 10.2, 0.5, -0.25, '00:00:12.5', 0)")
           .arg(finalID));
  TfrmFinalResultsEdit &form = Open(finalID);
  // With an empty clipboard, the paste into position 4 stores nothing.
  QApplication::clipboard()->clear();
  form.SelectCell(form.FirstShotColumn() + 1, 3);
  Ctrl(form.sgFinal(), Qt::Key_V);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1 AND FinalNumber = 4").arg(finalID)), 0);

  form.SelectCell(form.FirstShotColumn(), 0);
  // The copy takes every stored field of position 1, shot 1. The paste writes all five columns to
  // position 4, shot 2, and moves down one row.
  Ctrl(form.sgFinal(), Qt::Key_C);
  form.SelectCell(form.FirstShotColumn() + 1, 3);
  Ctrl(form.sgFinal(), Qt::Key_V);
  const QString columns = QStringLiteral("Shot, Xoffset, Yoffset, Duration, InnerTen");
  EXPECT_EQ(Shot(finalID, 4, 2, columns), Shot(finalID, 1, 1, columns));
  EXPECT_EQ(form.sgFinal()->item(3, form.FirstShotColumn() + 1)->text(),
            form.sgFinal()->item(0, form.FirstShotColumn())->text());
  EXPECT_EQ(form.sgFinal()->currentRow(), 4);

  form.SelectCell(form.FirstShotColumn(), 0);
  // Cut empties the cell, stores the shot as null and keeps the selection on row 0.
  Ctrl(form.sgFinal(), Qt::Key_X);
  EXPECT_TRUE(form.sgFinal()->item(0, form.FirstShotColumn())->text().isEmpty());
  EXPECT_EQ(form.sgFinal()->currentRow(), 0);
  EXPECT_TRUE(Value(QStringLiteral("SELECT Shot FROM FinalShots WHERE FinalID = %1 AND FinalNumber = 1 AND "
                                   "ShotNumber = 1")
                        .arg(finalID))
                  .isNull());
  // After the cut the clipboard still holds the copied shot, so position 6, shot 3 matches
  // position 4, shot 2.
  form.SelectCell(form.FirstShotColumn() + 2, 5);
  Ctrl(form.sgFinal(), Qt::Key_V);
  EXPECT_EQ(Shot(finalID, 6, 3, columns), Shot(finalID, 4, 2, columns));
}

// Two penalties take 2 points each; the undo gives the value back.
TEST_F(FinalEntryTools, PenaltyAndItsUndo)
{
  for (int i = 1; i <= 8; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  const int finalID = NewFinal(0, 8, 10);
  for (int p = 1; p <= 8; ++p)
    Finalist(finalID, p, 9000 + p);
  TfrmFinalResultsEdit &form = Open(finalID);
  form.SelectCell(form.FirstShotColumn(), 0);
  // "-" is the ten, "0" its decimal: 10.0.
  Type(form.sgFinal(), QStringLiteral("-0"));
  // Each step selects the first shot of position 1 again before acting, then reads that shot's
  // value and penalty.
  const auto penalty = [&](const std::function<void()> &action)
  {
    form.SelectCell(form.FirstShotColumn(), 0);
    action();
    return Shot(finalID, 1, 1, QStringLiteral("Shot, Penalty"));
  };
  // Each penalty takes 2 points and adds 2 to the penalty: 10 becomes 8 with penalty 2, then 6
  // with penalty 4.
  EXPECT_EQ(penalty([&] { form.miParticipantGive2PointsPenalty()->trigger(); }), QStringLiteral("8|2"));
  EXPECT_EQ(penalty([&] { form.miParticipantGive2PointsPenalty()->trigger(); }), QStringLiteral("6|4"));
  // Clearing the penalty gives back all 4 points and makes the penalty null.
  EXPECT_EQ(penalty([&] { form.miParticipantClearPenalty()->trigger(); }), QStringLiteral("10|null"));
  // An empty cell gets a shot of -2 with penalty 2.
  EXPECT_EQ(penalty(
                [&]
                {
                  form.SelectCell(form.FirstShotColumn(), 4);
                  form.GivePenalty();
                })
                .isEmpty(),
            false);
  // Position 5 had no first shot, so the penalty created one of -2 with penalty 2.
  EXPECT_EQ(Shot(finalID, 5, 1, QStringLiteral("Shot, Penalty")), QStringLiteral("-2|2"));
}

// The hint names the shot and adds what it holds.
TEST_F(FinalEntryTools, ShotHintLines)
{
  TFinalShotBO shot;
  shot.SetShotNumber(3);
  shot.SetShot(9.5);
  // A shot with only a number and a value gets a one-line hint; the value itself is not shown.
  EXPECT_EQ(TfrmFinalResultsEdit::ShotHintText(shot), QStringLiteral("Nr = 3"));
  shot.SetXOffset(1.5);
  shot.SetYOffset(-0.12345);
  shot.SetPenalty(2);
  const QStringList lines = TfrmFinalResultsEdit::ShotHintText(shot).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4);
  // Offsets are shown with at least two and at most four decimals.
  EXPECT_EQ(lines[1],
            QStringLiteral("X = ") + FormatFloat(QStringLiteral("#0.00##"), 1.5, UserFormatSettings()));
  EXPECT_EQ(lines[2],
            QStringLiteral("Y = ") + FormatFloat(QStringLiteral("#0.00##"), -0.12345, UserFormatSettings()));
  EXPECT_EQ(lines[3], QStringLiteral("Penalty = 2"));
  // The duration is a fraction of a day, 12.5 / 86400, which is 12.5 seconds, shown to
  // milliseconds.
  shot.SetDuration(12.5 / 86400.0);
  EXPECT_TRUE(TfrmFinalResultsEdit::ShotHintText(shot).contains(QStringLiteral("Duration = 00:00:12.500")));
}

// The hint over a reader shot names it with its position, the one over a
// typed shot only its number; it sits right of and above the mouse.
TEST_F(FinalEntryTools, HintOverTheGridShowsTheShotUnderTheMouse)
{
  for (int i = 1; i <= 8; ++i)
    Qualifier(i, 500 + i, QStringLiteral("%1").arg(500 + i));
  const int finalID = NewFinal(0, 8, 10);
  for (int p = 1; p <= 8; ++p)
    Finalist(finalID, p, 9000 + p);
  RegisterReader();
  TfrmFinalResultsEdit &form = Open(finalID);
  form.SelectCell(form.FirstShotColumn(), 0);
  Deliver(10.4, true, 0.125, -1.5);
  form.SelectCell(form.FirstShotColumn(), 1);
  Type(form.sgFinal(), QStringLiteral("95"));
  QCoreApplication::processEvents();

  QTableWidget *grid = form.sgFinal();
  const auto hintAt = [&](int row)
  {
    // The centre of the cell in viewport coordinates is passed to the hint. The same point mapped
    // to global coordinates checks where the hint is placed.
    const QPoint point = grid->visualRect(grid->model()->index(row, form.FirstShotColumn())).center();
    form.ShowShotHint(point);
    return std::make_pair(grid->viewport()->mapToGlobal(point),
                          form.HintWindow()->findChild<QLabel *>()->text());
  };
  const auto [readerPoint, readerHint] = hintAt(0);
  EXPECT_EQ(readerHint, QStringLiteral("Nr = 1\nX = ") +
                            FormatFloat(QStringLiteral("#0.00##"), 0.125, UserFormatSettings()) +
                            QStringLiteral("\nY = ") +
                            FormatFloat(QStringLiteral("#0.00##"), -1.5, UserFormatSettings()));
  ASSERT_TRUE(form.HintWindow()->isVisible());
  const QRect hint = form.HintWindow()->geometry();
  // The hint's left edge is 4 pixels right of the mouse, its bottom edge 14 pixels above it, and
  // it is at most 300 pixels wide.
  EXPECT_EQ(hint.left(), readerPoint.x() + 4);
  EXPECT_EQ(hint.top() + hint.height(), readerPoint.y() - 14);
  EXPECT_LE(hint.width(), 300);

  // The typed shot on row 1 has no position, so its hint holds only its number.
  EXPECT_EQ(hintAt(1).second, QStringLiteral("Nr = 1"));
}

// The calibre unit and the reader's target code as the reader knows them;
// a code outside 0 to 23 is sent as 0. The button initialises again.
TEST_F(FinalEntryTools, ReaderSettingsFollowTheDiscipline)
{
  struct TCase
  {
    const char *Unit;
    int TargetID;
    int ExpectedUnit;
    int ExpectedTarget;
  };
  // "mm" maps to 1, "inch" to 2 and an empty unit to 0. Target 23 is sent unchanged, and 24 is
  // sent as 0.
  const TCase cases[] = {{"mm", 0, 1, 0}, {"inch", 23, 2, 23}, {"", 24, 0, 0}};
  Exec(QStringLiteral(
      "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, Caliber, CaliberUnit, "
      "MinScore, MaxScore) VALUES (7702, 'KK', 'Kleinkaliber', 0.22, 'inch', 0, 10)"));
  const int finalID = NewFinal(0, 6, 10);
  RegisterReader();
  for (const TCase &c : cases)
  {
    // The same discipline is changed in each round, and the caches are refreshed. A fresh window
    // is then opened so it reads the round's settings.
    Exec(QStringLiteral("UPDATE Disciplines SET CaliberUnit = '%1' WHERE DisciplineID = 7702").arg(c.Unit));
    Exec(QStringLiteral(
             "UPDATE CompetitionDisciplines SET DisciplineID = 7702, TargetReaderTargetID = %1 WHERE "
             "CompetitionDisciplineID = %2")
             .arg(c.TargetID)
             .arg(Discipline));
    VnCache().Refresh();
    VnCompetitionCache().Refresh();
    Initialised.clear();
    if (Form)
      delete Form.data();
    TfrmFinalResultsEdit &form = Open(finalID);
    form.btnTargetReaderInit()->click();
    // Two initialisations are expected: one when the window opens and one from the button. Both
    // carry the same settings.
    ASSERT_EQ(Initialised.size(), 2u) << c.Unit;
    for (const TTargetReaderInitSettings &settings : Initialised)
    {
      EXPECT_DOUBLE_EQ(settings.Caliber, 0.22) << c.Unit;
      EXPECT_EQ(settings.CaliberUnit, c.ExpectedUnit) << c.Unit;
      EXPECT_EQ(settings.TargetType, c.ExpectedTarget) << c.Unit;
      // Shots follows the six positions of this final.
      EXPECT_EQ(settings.Shots, 6) << c.Unit;
    }
  }
}

} // namespace final_results_entry_tools_test
