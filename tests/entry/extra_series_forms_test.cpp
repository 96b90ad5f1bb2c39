/*
 * These tests cover the divisor and unlimited extra-series dialogs and their list forms against
 * the fixture's database. Shots reach a dialog either as typed keys in its grid or through a
 * target-reader seam whose shot receiver the fixture captures. Each test then presses OK and
 * checks the rows in DivisorSeries, UnlimitedSeries, their shot tables and the participant's
 * totals. List forms are read through their client dataset after RefreshList. Questions and
 * warnings go through the fixture's Messages and Answer. A test that registers a reader clears its
 * name with ForgetReader, and TearDown resets the reader callbacks.
 */
#include "result_entry_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "app/client_dataset.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "entry/extra_serie_entry.h"
#include "entry/result_entry.h"
#include "entry/ui/divisor_extra_series_form.h"
#include "entry/ui/divisor_serie_result_edit_form.h"
#include "entry/ui/shot_viewer_form.h"
#include "entry/ui/unlimited_serie_result_edit_form.h"
#include "entry/ui/unlimited_series_form.h"
#include "framework/sql_transaction.h"
#include "model/divisor_settings.h"
#include "model/open_match_competition_settings.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"

namespace extra_series_forms_test
{

namespace
{
void Click(QWidget &form, const char *button)
{
  // Buttons are found by their object name, such as "btnOk" or "btnShotView".
  form.findChild<QPushButton *>(QLatin1String(button))->click();
}

TTargetReaderShot ReaderShotAt(double value, double x, double y)
{
  // A reader shot has a value and an X/Y position, which is where a divisor comes from; typed
  // shots have no position.
  TTargetReaderShot shot;
  shot.SetValue(value);
  shot.SetX(x);
  shot.SetY(y);
  return shot;
}
} // namespace

class ExtraSeriesFormsTest : public ResultEntryTest
{
protected:
  void TearDown() override
  {
    // The default services replace the callbacks from RegisterReader, which capture this fixture,
    // before the base teardown runs.
    TargetReaderServices() = TVnTargetReaderServices();
    ResultEntryTest::TearDown();
  }

  void SetDivisorMaximum(int maximum)
  {
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(Competition);
    // The competition settings are loaded, changed and stored in one transaction. RefreshCaches
    // then lets dialogs opened later see the new maximum.
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          t.Load(settings);
          settings.GetDivisorSettings().SetMaximumScore(maximum);
          t.Store(settings);
        });
    RefreshCaches();
  }

  // A reader in the seam, its receiver kept for the test to call.
  void RegisterReader()
  {
    // A stored reader name lets the dialog look for a reader at all. The seam callbacks below then
    // accept that reader and report it as connected.
    VinterLocalSettings().TargetReader.TargetReaderName = QStringLiteral("Testlezer");
    VinterLocalSettings().Save();
    TVnTargetReaderServices &reader = TargetReaderServices();
    reader.SelectReader = [](const QString &) { return true; };
    reader.Connected = [] { return true; };
    // This keeps the settings the dialog starts the reader with, so the shot and series counts can
    // be checked.
    reader.Initialize = [this](const TTargetReaderInitSettings &settings) { Initialised = settings; };
    reader.SetShotReceiver = [this](std::function<void(const TTargetReaderShot &)> r)
    { Receiver = std::move(r); };
  }

  // Only the stored name is cleared; the callbacks stay until TearDown.
  void ForgetReader()
  {
    VinterLocalSettings().TargetReader.TargetReaderName.clear();
    VinterLocalSettings().Save();
  }

  std::unique_ptr<TfrmDivisorSerieResultEdit> OpenDivisor(TDivisorSerieResult &serie)
  {
    auto form = std::make_unique<TfrmDivisorSerieResultEdit>();
    // Prepare must succeed before show, or the test would drive a dialog that has no series.
    EXPECT_TRUE(form->Prepare(serie));
    form->show();
    return form;
  }

  std::unique_ptr<TfrmUnlimitedSerieResultEdit> OpenUnlimited(TUnlimitedSerieResult &serie)
  {
    auto form = std::make_unique<TfrmUnlimitedSerieResultEdit>();
    EXPECT_TRUE(form->Prepare(serie));
    form->show();
    return form;
  }

  // A new extra unlimited series of the participant with these typed
  // shots, stored with OK; its number.
  int NewUnlimited(int participant, const QString &typed)
  {
    TUnlimitedSerieResult serie;
    serie.SetParticipantID(participant);
    auto form = OpenUnlimited(serie);
    // With decimal entry off each typed digit is one whole shot, so "7654" is four shots.
    form->Entry().DecimalEntry = false;
    TypeText(form->Grid(), typed);
    Click(*form, "btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The series number is assigned while storing, so it is read from the series after OK.
    return serie.GetSerieNumber();
  }

  int Count(const QString &fromWhere)
  {
    // The argument must begin with a FROM clause, because it is appended directly after "SELECT
    // COUNT(*) ".
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  std::function<void(const TTargetReaderShot &)> Receiver;
  // This is filled by the seam's Initialize callback whenever a dialog starts the reader.
  TTargetReaderInitSettings Initialised;
};

// Typed shots carry no position: no divisor, an empty best-divisor cell;
// the total follows the decimal entry switch at the moment of storing.
TEST_F(ExtraSeriesFormsTest, TypedDivisorSerieHasNoBestDivisorAndItsTotalFollowsDecimalEntry)
{
  const struct
  {
    bool decimalAtStore;
    // Typed "9784" with tenths on gives 9.7 and 8.4. Storing with tenths sums them to 18.1;
    // storing without gives 9 + 8 = 17.
    double total;
  } cases[] = {{true, 18.1}, {false, 17.0}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.decimalAtStore);
    const int participant = NewParticipant(false);
    TDivisorSerieResult serie;
    serie.SetParticipantID(participant);
    {
      auto form = OpenDivisor(serie);
      form->cbEditOnTenth()->setChecked(true);
      TypeText(form->Grid(), QStringLiteral("9784"));
      EXPECT_EQ(form->Grid()->item(0, 0)->text(), ShotCellText(9.7, true));
      EXPECT_EQ(form->CurrentShotNumber(), 3);
      // The switch is changed after typing, so only the setting at OK decides the total.
      form->cbEditOnTenth()->setChecked(c.decimalAtStore);
      Click(*form, "btnOk");
      EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    const QString where = QStringLiteral(" FROM DivisorSeries WHERE ParticipantID = %1").arg(participant);
    EXPECT_EQ(Count(where), 1);
    // Typed shots have no position, so the best divisor stays NULL.
    EXPECT_TRUE(IsNull(QStringLiteral("SELECT BestDivisorScore") + where));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Total") + where).toDouble(), c.total);
    EXPECT_EQ(Value(QStringLiteral("SELECT DerivedSerie") + where).toInt(), 0);

    TfrmDivisorExtraSeries list(participant);
    list.RefreshList();
    ASSERT_EQ(list.cdsData().RecordCount(), 1);
    EXPECT_TRUE(list.cdsData().FieldByName(QStringLiteral("BestDivisorScore")).IsNull());
    EXPECT_DOUBLE_EQ(list.cdsData().FieldByName(QStringLiteral("S2")).AsFloat(), 8.4);
    // Only two shots were typed, so the third column is NULL.
    EXPECT_TRUE(list.cdsData().FieldByName(QStringLiteral("S3")).IsNull());
    EXPECT_DOUBLE_EQ(list.cdsData().FieldByName(QStringLiteral("SerieTotal")).AsFloat(), c.total);
  }
}

TEST_F(ExtraSeriesFormsTest, ParticipantWithoutClassGetsAWarningAndNoDialog)
{
  const int participant = NewParticipant(false);
  // Clearing the class makes both Execute calls refuse before any dialog shows.
  Exec(QStringLiteral("UPDATE Participants SET ClassID = NULL WHERE ParticipantID = %1").arg(participant));
  TDivisorSerieResult divisor;
  divisor.SetParticipantID(participant);
  EXPECT_FALSE(TfrmDivisorSerieResultEdit::Execute(divisor));
  TUnlimitedSerieResult unlimited;
  unlimited.SetParticipantID(participant);
  EXPECT_FALSE(TfrmUnlimitedSerieResultEdit::Execute(unlimited));
  EXPECT_EQ(Messages,
            QStringList({QStringLiteral("Klasse niet ingevuld"), QStringLiteral("Klasse niet ingevuld")}));
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSeries")), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM UnlimitedSeries")), 0);
}

// The last cell asks; No leaves the dialog open with nothing stored.
TEST_F(ExtraSeriesFormsTest, NoAtTheClosingQuestionKeepsTheDialogOpen)
{
  const int participant = NewParticipant(false);
  TDivisorSerieResult serie;
  serie.SetParticipantID(participant);
  auto form = OpenDivisor(serie);
  form->Entry().DecimalEntry = false;
  Answer = mrNo;
  // Ten digits fill shots 1 to 10 with 9 down to 0. The question comes after the last cell, and No
  // keeps shot 10 at 0 with the cursor still on it.
  TypeText(form->Grid(), QStringLiteral("9876543210"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Klaar met invoer en deelnemer gegevens opslaan?")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->CurrentShotNumber(), 10);
  EXPECT_DOUBLE_EQ(form->Entry().Shots().GetShot(10).Value, 0.0);
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSeries")), 0);
  Answer = mrYes;
  // Retyping shot 10 as 5 with Yes stores it: 9 + 8 + ... + 1 + 5 = 50.
  TypeText(form->Grid(), QStringLiteral("5"));
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Total FROM DivisorSeries")).toDouble(), 50.0);
}

// Reader shots with a position get their divisor within the limit: the
// group's limit, overridden by the discipline's, scaled by its factor.
TEST_F(ExtraSeriesFormsTest, ReaderShotsGetTheirDivisorWithinTheLimit)
{
  RegisterReader();
  const struct
  {
    const char *name;
    int groupMaximum;
    const char *disciplineMaximum; // SQL value
    const char *factor;
    // These expected divisors are the shot's distance from the centre times 100 times the factor.
    // For example, (0.3, 0.4) is 0.5 from the centre, giving 50, and (0.6, -0.8) gives 100. A
    // divisor above the active limit is stored as NULL.
    std::vector<std::optional<double>> divisors;
  } cases[] = {
      {"no limit", 0, "NULL", "NULL", {50.0, 100.0, 25.0}},
      {"group limit 50", 50, "NULL", "NULL", {50.0, std::nullopt, 25.0}},
      {"discipline overrides group", 50, "1000", "NULL", {50.0, 100.0, 25.0}},
      {"factor scales", 0, "NULL", "2", {100.0, 200.0, 50.0}},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.name);
    SetDivisorMaximum(c.groupMaximum);
    // NULL here leaves the group limit or the default factor in force. The group limit of 50 makes
    // the 100 divisor NULL, while the discipline's 1000 lifts it.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DivisorMaximumScore = %1, DivisorFactor = %2")
             .arg(QLatin1String(c.disciplineMaximum), QLatin1String(c.factor)));
    RefreshCaches();
    const int participant = NewParticipant(false);
    TDivisorSerieResult serie;
    serie.SetParticipantID(participant);
    {
      auto form = OpenDivisor(serie);
      ASSERT_TRUE(form->ReaderActive());
      ASSERT_TRUE(Receiver);
      // The reader is started for ten shots in a single series of ten.
      EXPECT_EQ(Initialised.Shots, 10);
      EXPECT_EQ(Initialised.SerieSize, 10);
      Receiver(ReaderShotAt(10.2, 0.3, 0.4));
      Receiver(ReaderShotAt(9.8, 0.6, -0.8));
      Receiver(ReaderShotAt(10.5, 0.15, 0.2));
      // A value the shot column cannot hold is refused like a typed one.
      Receiver(ReaderShotAt(11.0, 0.0, 0.0));
      // Three shots were taken and the 11.0 was refused, so entry waits at shot 4.
      EXPECT_EQ(form->CurrentShotNumber(), 4);
      const TShotList &shots = form->Entry().Shots();
      for (int n = 1; n <= 3; ++n)
      {
        // Shot n is checked against the case's entry n - 1.
        const std::optional<double> &expected = c.divisors[static_cast<size_t>(n) - 1];
        EXPECT_EQ(shots.GetShot(n).DivisorNull, !expected.has_value()) << n;
        if (expected)
        {
          EXPECT_DOUBLE_EQ(shots.GetShot(n).Divisor, *expected) << n;
        }
      }
      Click(*form, "btnOk");
      EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    const QString where = QStringLiteral(" WHERE ParticipantID = %1").arg(participant);
    // The best divisor is the smallest non-null one: 25 without a factor, and 50 with factor 2.
    double best = 1e9;
    for (const auto &d : c.divisors)
      if (d)
        best = std::min(best, *d);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT BestDivisorScore FROM DivisorSeries") + where).toDouble(),
                     best);
    // The recalculation counts the extra series' divisors in the total.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT DivisorScore FROM DivisorTotals") + where).toDouble(),
                     best);
  }
  ForgetReader();
}

// The hint of the divisor dialog names number, position and divisor; the
// shot viewer follows the series.
TEST_F(ExtraSeriesFormsTest, HintAndShotViewerFollowTheSeries)
{
  RegisterReader();
  const int participant = NewParticipant(false);
  TDivisorSerieResult serie;
  serie.SetParticipantID(participant);
  auto form = OpenDivisor(serie);
  // The viewer is opened before the reader shot, so it must pick up shots arriving later.
  Click(*form, "btnShotView");
  ASSERT_TRUE(form->ShotViewer().isVisible());
  Receiver(ReaderShotAt(10.2, 0.3, 0.4));
  form->Entry().DecimalEntry = false;
  TypeText(form->Grid(), QStringLiteral("9"));
  // The hint lines are split on CRLF. Only the reader shot has a position, so only its hint has
  // the X, Y and Teiler lines.
  const QStringList hint = form->HintAt(1).split(QStringLiteral("\r\n"));
  ASSERT_EQ(hint.size(), 4);
  EXPECT_EQ(hint[0], QStringLiteral("Nr = 1"));
  EXPECT_TRUE(hint[1].startsWith(QStringLiteral("X = 0")));
  EXPECT_TRUE(hint[2].startsWith(QStringLiteral("Y = 0")));
  EXPECT_TRUE(hint[3].startsWith(QStringLiteral("Teiler = 50")));
  EXPECT_EQ(form->HintAt(2), QStringLiteral("Nr = 2"));
  // Shot 3 has not been entered, so its hint is empty.
  EXPECT_TRUE(form->HintAt(3).isEmpty());
  // The viewer counts the entered shots plus the current empty shot 3, and it marks shot 3 as
  // current.
  EXPECT_EQ(form->ShotViewer().Shots().GetCount(), 3);
  EXPECT_DOUBLE_EQ(form->ShotViewer().Shots().GetShot(2).Value, 9.0);
  EXPECT_EQ(form->ShotViewer().CurrentShot, 3);
  // The viewer is hidden before the form is destroyed.
  form->ShotViewer().HideViewer();
  form.reset();
  ForgetReader();

  TUnlimitedSerieResult unlimited;
  unlimited.SetParticipantID(participant);
  auto other = OpenUnlimited(unlimited);
  TypeText(other->Grid(), QStringLiteral("9"));
  // The unlimited dialog shows no position or divisor, so even an entered typed shot has no hint.
  EXPECT_TRUE(other->HintAt(1).isEmpty());
}

// Deleting recalculates the participant and leaves the cursor on the row
// that followed, or on the new last row.
TEST_F(ExtraSeriesFormsTest, DeletingADivisorSerieRecalculatesAndKeepsTheCursorInTheList)
{
  RegisterReader();
  const int participant = NewParticipant(false);
  // One reader shot per series at x = 0.3, 0.6 and 0.9 gives divisors 30, 60 and 90. The totals
  // take the best of them, 30.
  for (double x : {0.3, 0.6, 0.9})
  {
    TDivisorSerieResult serie;
    serie.SetParticipantID(participant);
    auto form = OpenDivisor(serie);
    Receiver(ReaderShotAt(10.0, x, 0.0));
    Click(*form, "btnOk");
  }
  ForgetReader();
  const QString total =
      QStringLiteral("SELECT DivisorScore FROM DivisorTotals WHERE ParticipantID = %1").arg(participant);
  EXPECT_DOUBLE_EQ(Value(total).toDouble(), 30.0);

  TfrmDivisorExtraSeries list(participant);
  list.RefreshList();
  ASSERT_EQ(list.cdsData().RecordCount(), 3);
  Answer = mrYes;
  // Deleting the 30 series makes 60 the participant's best, and the cursor stays on record 1,
  // which is now the row that followed.
  list.cdsData().SetRecNo(1);
  list.actDelete()->trigger();
  EXPECT_EQ(list.cdsData().RecordCount(), 2);
  EXPECT_EQ(list.cdsData().RecNo(), 1);
  EXPECT_DOUBLE_EQ(list.cdsData().FieldByName(QStringLiteral("BestDivisorScore")).AsFloat(), 60.0);
  EXPECT_DOUBLE_EQ(Value(total).toDouble(), 60.0);
  // Deleting the last row puts the cursor on the new last row, which is record 1.
  list.cdsData().SetRecNo(2);
  list.actDelete()->trigger();
  EXPECT_EQ(list.cdsData().RecordCount(), 1);
  EXPECT_EQ(list.cdsData().RecNo(), 1);
  EXPECT_DOUBLE_EQ(list.cdsData().FieldByName(QStringLiteral("BestDivisorScore")).AsFloat(), 60.0);
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSerieShots")), 1);
  // With No the delete is dropped and the record stays.
  Answer = mrNo;
  list.actDelete()->trigger();
  EXPECT_EQ(list.cdsData().RecordCount(), 1);
}

// A failing store rolls back, tells why and keeps the dialog open.
TEST_F(ExtraSeriesFormsTest, FailingStoreKeepsTheDialogOpen)
{
  const int participant = NewParticipant(false);
  TDivisorSerieResult serie;
  serie.SetParticipantID(participant);
  auto form = OpenDivisor(serie);
  form->Entry().DecimalEntry = false;
  TypeText(form->Grid(), QStringLiteral("98"));
  // Removing the participant after typing makes the store fail partway through.
  Exec(QStringLiteral("DELETE FROM Participants WHERE ParticipantID = %1").arg(participant));
  Click(*form, "btnOk");
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSeries")), 0);
  // Neither the series row nor its shot rows survive, which shows the failed store was rolled back
  // as a whole.
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSerieShots")), 0);
}

// Extra series are numbered from 101, after the highest extra one; a
// number given again starts without the old series' shots; an edited
// series keeps its number.
TEST_F(ExtraSeriesFormsTest, UnlimitedSeriesAreNumberedFrom101AndReuseFreedNumbersWithoutOldShots)
{
  const int participant = NewParticipant(false);
  // These twelve series are derived (DerivedSerie 1). Extra series are numbered from 101 even when
  // ordinary numbers like these exist.
  for (int n = 1; n <= 12; ++n)
    Exec(QStringLiteral("INSERT INTO UnlimitedSeries (ParticipantID, SerieNumber, Serie, DerivedSerie) "
                        "VALUES (%1, %2, 90, 1)")
             .arg(participant)
             .arg(n));
  EXPECT_EQ(NewUnlimited(participant, QStringLiteral("98")), 101);
  EXPECT_EQ(NewUnlimited(participant, QStringLiteral("7654")), 102);
  const QString shots102 =
      QStringLiteral("FROM UnlimitedSerieShots WHERE ParticipantID = %1 AND SerieNumber = 102")
          .arg(participant);
  EXPECT_EQ(Count(shots102), 4);

  {
    TfrmUnlimitedSeries list(participant);
    list.RefreshList();
    ASSERT_EQ(list.cdsData().RecordCount(), 2);
    // Series 102 has shots 7, 6, 5 and 4, so S4 is 4 and the series total is 22.
    ASSERT_TRUE(list.cdsData().Locate(QStringLiteral("SerieNumber"), {102}));
    EXPECT_DOUBLE_EQ(list.cdsData().FieldByName(QStringLiteral("S4")).AsFloat(), 4.0);
    EXPECT_DOUBLE_EQ(list.cdsData().FieldByName(QStringLiteral("Serie")).AsFloat(), 22.0);
    Answer = mrYes;
    list.actDelete()->trigger();
    EXPECT_EQ(list.cdsData().RecordCount(), 1);
  }
  EXPECT_EQ(Count(shots102), 0);
  // The freed number 102 is given again, and only the one new shot is stored under it.
  EXPECT_EQ(NewUnlimited(participant, QStringLiteral("5")), 102);
  EXPECT_EQ(Count(shots102), 1);

  // Editing 101 keeps its number.
  TUnlimitedSerieResult existing;
  existing.SetParticipantID(participant);
  existing.SetSerieNumber(101);
  ASSERT_TRUE(Load(existing));
  {
    auto form = OpenUnlimited(existing);
    form->Entry().DecimalEntry = false;
    // Shot 3 of 101, which was "98", is typed as 6, so the series becomes 9 + 8 + 6 = 23.
    form->SetCurrentShot(3);
    TypeText(form->Grid(), QStringLiteral("6"));
    Click(*form, "btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  EXPECT_EQ(existing.GetSerieNumber(), 101);
  // DerivedSerie 0 marks the extra series: 101 and 102, none of the twelve seeded ones.
  EXPECT_EQ(Count(QStringLiteral("FROM UnlimitedSeries WHERE DerivedSerie = 0")), 2);
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT Serie FROM UnlimitedSeries WHERE SerieNumber = 101")).toDouble(), 23.0);
}

// Decimal entry of unlimited series: the discipline's ForceTenth, else the
// category's UnlimitedSerieTenth.
TEST_F(ExtraSeriesFormsTest, UnlimitedDecimalEntryFollowsForceTenthThenTheCategory)
{
  const struct
  {
    bool forceTenth;
    bool categoryTenth;
    bool decimal;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.forceTenth).arg(c.categoryTenth).toStdString());
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET ForceTenth = %1").arg(c.forceTenth ? 1 : 0));
    UpdateCategories(QStringLiteral("UnlimitedSerieTenth = %1").arg(c.categoryTenth ? 1 : 0));
    const int participant = NewParticipant(false);
    TUnlimitedSerieResult serie;
    serie.SetParticipantID(participant);
    auto form = OpenUnlimited(serie);
    // Both the entry switch and the visible check box take the same setting when the dialog opens.
    EXPECT_EQ(form->Entry().DecimalEntry, c.decimal);
    EXPECT_EQ(form->cbEditOnTenth()->isChecked(), c.decimal);
  }
}

// "*" enters the maximum as an inner ten or toggles the mark, Delete
// empties a shot and moves on, the arrows stay inside the row.
TEST_F(ExtraSeriesFormsTest, InnerTenDeleteAndArrowKeys)
{
  const int participant = NewParticipant(false);
  TDivisorSerieResult serie;
  serie.SetParticipantID(participant);
  auto form = OpenDivisor(serie);
  form->Entry().DecimalEntry = false;
  // Left on the first shot stays on shot 1.
  TypeKey(form->Grid(), Qt::Key_Left);
  EXPECT_EQ(form->CurrentShotNumber(), 1);
  // "*" on an empty shot enters the maximum, 10, as an inner ten, shows "10" and moves on.
  TypeText(form->Grid(), QStringLiteral("*"));
  const TShotList &shots = form->Entry().Shots();
  EXPECT_DOUBLE_EQ(shots.GetShot(1).Value, 10.0);
  EXPECT_TRUE(shots.GetShot(1).InnerTen);
  EXPECT_EQ(form->Grid()->item(0, 0)->text(), QStringLiteral("10"));
  EXPECT_EQ(form->CurrentShotNumber(), 2);
  TypeKey(form->Grid(), Qt::Key_Left);
  // "*" on a filled shot only toggles the inner-ten mark and does not move on.
  TypeText(form->Grid(), QStringLiteral("*"));
  EXPECT_FALSE(shots.GetShot(1).InnerTen);
  EXPECT_EQ(form->CurrentShotNumber(), 1);
  TypeKey(form->Grid(), Qt::Key_Delete);
  EXPECT_TRUE(shots.GetShot(1).Empty);
  EXPECT_TRUE(form->Grid()->item(0, 0)->text().isEmpty());
  EXPECT_EQ(form->CurrentShotNumber(), 2);
  // A letter is ignored, so shot 2 stays empty and no new shot is added.
  TypeText(form->Grid(), QStringLiteral("a"));
  EXPECT_EQ(shots.GetCount(), 2);
  form->SetCurrentShot(10);
  // Right on shot 10, the last cell of the row, stays there.
  TypeKey(form->Grid(), Qt::Key_Right);
  EXPECT_EQ(form->CurrentShotNumber(), 10);
  // Shot 1 was emptied and nothing else holds a value, so the subtotal is 0.
  EXPECT_EQ(form->SubTotal()->text(), QStringLiteral("0 "));
}

} // namespace extra_series_forms_test
