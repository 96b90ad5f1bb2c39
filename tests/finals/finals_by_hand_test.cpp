// A final run from the finals list as the scoring office runs it, with the
// mouse and the keyboard only: the list is modal, and every window opened
// from it must take input while it is open. The finalists come from "Auto
// indeling", the shots are typed, a tie is decided by a shoot-off, the
// results are printed, a control panel drives the display and stays open
// when the list closes. The figures are worked out by hand below.

#include "finals_fixture.h"

#include <algorithm>

#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/ui/db_grid.h"
#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_results_edit_form.h"
#include "finals/ui/finals_form.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "support/external_tools.h"
#include "support/input_events.h"

namespace finals_by_hand_test
{

namespace
{
QString CellText(const QTableWidget *grid, int row, int column)
{
  const QTableWidgetItem *item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The shooters of a text in the order they appear in it.
QStringList ShooterOrder(const QString &text)
{
  QList<std::pair<qsizetype, QString>> found;
  for (int i = 1; i <= 4; ++i)
  {
    const QString name = QStringLiteral("Schutter%1").arg(i);
    if (const qsizetype at = text.indexOf(name); at >= 0)
      found.append({at, name});
  }
  std::sort(found.begin(), found.end());
  QStringList order;
  for (const auto &entry : found)
    order << entry.second;
  return order;
}
} // namespace

class FinalsByHand : public FinalsTest
{
protected:
  void SetUp() override
  {
    FinalsTest::SetUp();
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return request.Buttons == TMessageBoxButtons::YesNo ? Answer : mrOk;
        });
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    // Qualification: Schutter1 501 up to Schutter4 504.
    const int discipline = Value(QStringLiteral("SELECT ca.CompetitionDisciplineID FROM Classes c JOIN "
                                                "Categories ca ON (ca.CategoryID = c.CategoryID) WHERE "
                                                "c.ClassID = %1")
                                     .arg(ClassA))
                               .toInt();
    for (int i = 1; i <= 4; ++i)
    {
      Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, 'Schutter%2', "
                          "'Piet')")
               .arg(9000 + i)
               .arg(i));
      Exec(
          QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                         "CompetitionDisciplineID, ClubID, ClassID, RegisterID) VALUES (%1, %2, %1, %3, 701, "
                         "%4, %5)")
              .arg(9000 + i)
              .arg(Competition)
              .arg(discipline)
              .arg(ClassA)
              .arg(i));
      Exec(
          QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES "
                         "(%1, 0, %2, '%2')")
              .arg(9000 + i)
              .arg(500 + i));
    }
    ASSERT_TRUE(FPrints.isValid());
    SetReportPrintTargetFolder(FPrints.path());
    SetReportFormatSettings(FixedFormatSettings());
  }

  void TearDown() override
  {
    // A window deleted here may take others of the list with it (windows
    // opened from it are its children): hold them by guarded pointers.
    QList<QPointer<QWidget>> panels;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (qobject_cast<TfrmFinalControlPanel *>(widget))
        panels << widget;
    for (const QPointer<QWidget> &panel : panels)
      delete panel.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    FinalsTest::TearDown();
    ResetProcessLanguages();
  }

  // The first column of every row, as text.
  QStringList Rows(const QString &sql)
  {
    QStringList rows;
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    auto query = transaction->CreateQuery(sql);
    for (query->Open(); !query->Eof(); query->Next())
      rows << query->AsVariant(query->GetFieldName(0)).toString();
    query->Close();
    transaction->Commit();
    return rows;
  }

  int Answer = mrYes;
  QTemporaryDir FPrints;
};

// Four finalists, ten shots each, typed column by column (top to bottom):
//   position 1 Schutter4 504 + 10 x 9.5 = 95.0 -> 599.0
//   position 2 Schutter3 503 + 10 x 9.6 = 96.0 -> 599.0
//   position 3 Schutter2 502 + 10 x 9.0 = 90.0 -> 592.0
//   position 4 Schutter1 501 + 10 x 9.0 = 90.0 -> 591.0
// Schutter4 and Schutter3 tie on 599.0; the shoot-off 10.3 against 9.8
// makes Schutter4 first.
TEST_F(FinalsByHand, AFinalWithAShootOffFromTheFinalsList)
{
  const int final = NewFinal(ftNormal, 4, 10, ClassA);
  const int display = NewDisplay();
  QPointer<TfrmFinalControlPanel> panel;
  QStringList totals;
  bool listDone = false;
  WhenModal<TfrmFinals>(
      [&](TfrmFinals &list)
      {
        // The results window opens in front of the list and takes input
        // while the modal list stays open.
        ClickToolButton(list.tbMain(), list.actFinalResultsEdit());
        TfrmFinalResultsEdit *window = list.ResultsWindow(final);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        ASSERT_TRUE(Reachable(window->btnAutoFillParticipants()));
        ASSERT_TRUE(Reachable(list.grdData()));

        Click(window->btnAutoFillParticipants());
        ASSERT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
        QTableWidget *grid = window->sgFinal();
        ASSERT_EQ(grid->rowCount(), 4);
        for (int row = 0; row < 4; ++row)
          EXPECT_EQ(CellText(grid, row, 1), QStringLiteral("Schutter%1, Piet").arg(4 - row));

        const int first = window->FirstShotColumn();
        ClickCell(grid, 0, first);
        QString keys;
        for (int shot = 0; shot < 10; ++shot)
          keys += QStringLiteral("95969090");
        Type(grid, keys);
        // The shoot-off of the tied two, at the stage shot (the tenth).
        EXPECT_EQ(window->StageShot(), 10);
        ClickCell(window->sgShootOff(), 0, 0);
        Type(window->sgShootOff(), QStringLiteral("-3"));
        ClickCell(window->sgShootOff(), 1, 0);
        Type(window->sgShootOff(), QStringLiteral("98"));
        for (int row = 0; row < 4; ++row)
          totals << CellText(window->sgFinalTotal(), row, 0) + u'/' +
                        CellText(window->sgFinalTotal(), row, 1);

        Click(window->findChild<QPushButton *>(QStringLiteral("btnOk")));
        ASSERT_TRUE(WaitFor([&] { return list.ResultsWindowCount() == 0; }));

        // The stored final prints from the list: the print button's own
        // part (its arrow holds the other prints).
        Click(list.btnExtraPrint());

        // A control panel on the only display: it takes input while the
        // list is open, and stays open after it.
        ClickToolButton(list.tbMain(), list.actFinalControlPanel());
        panel = list.findChild<TfrmFinalControlPanel *>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->isVisible());
        Click(panel->findChild<QRadioButton *>(QStringLiteral("rbResultList")));
        EXPECT_EQ(Value(QStringLiteral("SELECT DisplayType FROM FinalDisplays WHERE FinalDisplayID = %1")
                            .arg(display))
                      .toInt(),
                  2);
        Key(list.grdData(), Qt::Key_Escape);
        listDone = true;
      });
  TfrmFinals::ShowFinals();
  ASSERT_TRUE(listDone);

  const auto pair = [](double sum, double total)
  {
    return FormatFloat(QStringLiteral("###0.0"), sum, UserFormatSettings()) + u'/' +
           FormatFloat(QStringLiteral("###0.0"), total, UserFormatSettings());
  };
  EXPECT_EQ(totals, (QStringList{pair(95, 599), pair(96, 599), pair(90, 592), pair(90, 591)}));
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1 AND Shot IS NOT NULL").arg(final)), 40);
  EXPECT_EQ(Rows(QStringLiteral("SELECT FinalNumber || ':' || ShotNumber || ':' || ShootOffNumber || ':' || Shot "
                                "FROM FinalShootOffShots WHERE FinalID = %1 ORDER BY FinalNumber")
                     .arg(final)),
            (QStringList{"1:10:1:10.3", "2:10:1:9.8"}));
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = 2").arg(final))
          .toDouble(),
      96.0);
  const QString printed = FPrints.filePath(QStringLiteral("Final results.pdf"));
  ASSERT_TRUE(QFileInfo::exists(printed));
  EXPECT_EQ(ShooterOrder(PdfText(printed)),
            (QStringList{"Schutter4", "Schutter3", "Schutter2", "Schutter1"}));

  // The panel was handed over: still open, still driving its display.
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  ASSERT_TRUE(Reachable(panel->findChild<QRadioButton *>(QStringLiteral("rbVisuals"))));
  Click(panel->findChild<QRadioButton *>(QStringLiteral("rbVisuals")));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT DisplayType FROM FinalDisplays WHERE FinalDisplayID = %1").arg(display))
          .toInt(),
      3);
  EXPECT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
}

// Closing the list never drops the typed shots of a results window opened
// from it: the question comes, and No keeps nothing, Yes stores them.
TEST_F(FinalsByHand, ClosingTheListAsksForTheTypedShots)
{
  const int final = NewFinal(ftNormal, 4, 10, ClassA);
  for (const int answer : {mrNo, mrYes})
  {
    SCOPED_TRACE(answer);
    Messages.clear();
    Answer = mrYes;
    WhenModal<TfrmFinals>(
        [&](TfrmFinals &list)
        {
          ClickToolButton(list.tbMain(), list.actFinalResultsEdit());
          TfrmFinalResultsEdit *window = list.ResultsWindow(final);
          ASSERT_TRUE(window);
          Click(window->btnAutoFillParticipants());
          ClickCell(window->sgFinal(), 0, window->FirstShotColumn());
          Type(window->sgFinal(), QStringLiteral("98"));
          Answer = answer;
          Messages.clear();
          Key(list.grdData(), Qt::Key_Escape);
        });
    TfrmFinals::ShowFinals();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("Wijzigingen opslaan?"))) << Messages[0].toStdString();
    EXPECT_EQ(Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1 AND Shot IS NOT NULL").arg(final)),
              answer == mrYes ? 1 : 0);
  }
}

} // namespace finals_by_hand_test
