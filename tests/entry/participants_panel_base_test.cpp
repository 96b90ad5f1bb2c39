// What the two-team panels (league, team match) now take from the base of
// all participants panels, checked on both: the print drop-down button that
// prints the card of the current position's participant, its menu with the
// text card, the button hidden where the program prints no cards, and the
// action texts that fall back on the caption.

#include "two_team_panel_fixture.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <vector>

#include "entry/ui/liga_participants_form.h"
#include "entry/ui/participants_team_competition_form.h"
#include "support/input_events.h"

namespace participants_panel_base_test
{

namespace
{
enum class TMatchKind
{
  League,
  TeamMatch,
};

struct TCard
{
  int ParticipantID;
  bool Text;
  int Round;
  bool operator==(const TCard &other) const
  {
    return ParticipantID == other.ParticipantID && Text == other.Text && Round == other.Round;
  }
};

class TwoTeamPanelBase : public TwoTeamPanelTest, public ::testing::WithParamInterface<TMatchKind>
{
protected:
  TwoTeamPanelBase() : TwoTeamPanelTest(GetParam() == TMatchKind::League ? 3 : 5) {}

  void AddSlot(int team, int position, int participant)
  {
    const QString sql =
        GetParam() == TMatchKind::League
            ? QStringLiteral("INSERT INTO LigaParticipants (LigaParticipantID, CompetitionID, TeamNumber, "
                             "TeamPosition, ParticipantID) VALUES (GEN_ID(GEN_LIGAPARTICIPANTID, 1), %1, %2, "
                             "%3, %4)")
            : QStringLiteral("INSERT INTO TeamMatchParticipants (TeamMatchParticipantID, CompetitionID, "
                             "TeamNumber, TeamPosition, ParticipantID, ShootOffInnerTen) VALUES "
                             "(GEN_ID(GEN_TEAMMATCHPARTICIPANTID, 1), %1, %2, %3, %4, 0)");
    Exec(sql.arg(Competition).arg(team).arg(position).arg(participant));
  }

  std::unique_ptr<TTwoTeamSlotPanel> NewPanel()
  {
    std::unique_ptr<TTwoTeamSlotPanel> form;
    if (GetParam() == TMatchKind::League)
      form = std::make_unique<TfrmLigaParticipants>();
    else
      form = std::make_unique<TfrmParticipantsTeamCompetition>();
    form->LoadParticipants();
    form->show();
    ActivateWindowOf(form.get());
    return form;
  }

  static QToolButton *PrintButton(TTwoTeamSlotPanel &form)
  {
    return form.tbMain()->findChild<QToolButton *>(QStringLiteral("btnPrint"));
  }
};
} // namespace

// The button prints the graphic card of the clicked position's participant;
// its drop-down offers the text card as well.
TEST_P(TwoTeamPanelBase, PrintButtonPrintsTheCardOfTheClickedPosition)
{
  const int first = NewParticipant(false, QStringLiteral("Aalders"));
  const int second = NewParticipant(false, QStringLiteral("Bakker"));
  AddSlot(1, 1, first);
  AddSlot(2, 2, second);
  std::vector<TCard> cards;
  ResultPrintServices().PrintIndividualResult = [&cards](int participantID, bool text, int round) {
    cards.push_back({participantID, text, round});
  };
  auto form = NewPanel();
  QToolButton *button = PrintButton(*form);
  ASSERT_TRUE(button);
  ASSERT_TRUE(Reachable(button));

  ClickCell(form->sgTeam(2), 2, 1);
  Click(button);
  ClickCell(form->sgTeam(1), 1, 1);
  ChooseWhenShown(button->menu(), form->actPrintParticipantResultText);
  // The arrow at the right of the button opens the menu.
  Click(button, QPoint(button->width() - 3, button->height() / 2));
  ASSERT_TRUE(WaitFor([&cards] { return cards.size() == 2; }));
  EXPECT_EQ(cards[0], (TCard{second, false, 0}));
  EXPECT_EQ(cards[1], (TCard{first, true, 0}));

  // An empty position prints nothing.
  ClickCell(form->sgTeam(1), 2, 1);
  Click(button);
  EXPECT_EQ(cards.size(), 2u);

  // Hints without their own text repeat the caption; the print button says
  // what it prints and the menu's title is its hint.
  EXPECT_EQ(form->actRefresh->toolTip(), form->actRefresh->text());
  EXPECT_EQ(form->actPrint->text(), QStringLiteral("Persoonlijk (schotbeeld)"));
  EXPECT_EQ(form->actPrint->toolTip(), button->menu()->title());
  EXPECT_EQ(button->menu()->title(), QStringLiteral("Afdrukken"));
}

// Where the program prints no cards the button and its menu items are gone.
TEST_P(TwoTeamPanelBase, WithoutCardPrintsThePrintButtonIsHidden)
{
  auto form = NewPanel();
  QToolButton *button = PrintButton(*form);
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(form->actPrintParticipantResultGraphic->isVisible());
  EXPECT_FALSE(form->actPrintParticipantResultText->isVisible());
  ASSERT_TRUE(Reachable(form->tbMain()->widgetForAction(form->actScoreEdit)));
}

INSTANTIATE_TEST_SUITE_P(BothMatches, TwoTeamPanelBase,
                         ::testing::Values(TMatchKind::League, TMatchKind::TeamMatch),
                         [](const ::testing::TestParamInfo<TMatchKind> &info)
                         { return info.param == TMatchKind::League ? "League" : "TeamMatch"; });

} // namespace participants_panel_base_test
