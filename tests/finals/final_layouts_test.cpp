// The layouts of the final monitors rendered off screen into images and
// probed: the standings rows, bands and stripes, the target grids of the
// visuals and shoot-off displays, the sighters and the presentation. The
// finalists are filled in memory as the monitor fills them from the
// database.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "finals/final_layouts.h"
#include "finals/final_monitor_frame.h"
#include "finals/final_standings.h"
#include "framework/number_format.h"
#include "model/colors.h"
#include "model/discipline_bo.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/final_sighter_shots.h"
#include "model/final_total.h"
#include "model/photo_graphic.h"
#include "model/shooter_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/target.h"
#include "model/target_ring_bo.h"
#include "model/team_bo.h"
#include "scoring/draw_target.h"

namespace final_layouts_test
{

namespace
{
using namespace FinalMonitor;

QRgb Rgb(int color)
{
  return ColorToQColor(color).rgb() & 0xFFFFFF;
}

// A face of 170 mm with rings 1 to 10, 8 mm apart, the ten 20 mm wide.
std::unique_ptr<TTarget> MakeFace()
{
  auto target = std::make_unique<TTarget>();
  target->SetTargetSize(170);
  target->SetBackgroundColor(0xFFFFFF);
  target->SetBlackColor(0);
  target->SetBlackSize(60);
  target->SetRingThickness(0.2);
  for (int ring = 10; ring >= 1; --ring)
  {
    TTargetRingBO *r = target->AddTargetRing();
    r->SetRingNumber(ring);
    r->SetRingWidth(20 + (10 - ring) * 16);
    r->SetRingVisible(true);
    r->SetTextVisible(false);
    r->SetFilled(false);
    r->SetRingColor(0x808080);
    r->SetTextColor(0);
    r->SetTextOffset(4);
  }
  return target;
}

class FinalLayouts : public ::testing::Test
{
protected:
  void SetUp() override
  {
    RegisterFinalLayouts();
    Face = MakeFace();
    Discipline.SetCaliber(4.5);
    Discipline.SetCaliberUnit(QStringLiteral("mm"));
    Discipline.SetMaxScore(10);
    Frame.Display = &Display;
    Frame.Final = &Final;
    Frame.List = &List;
    Display.TFinalDisplayWrapper::SetZoomType(1);
    Display.SetZoomNumber(1);
  }

  void TearDown() override { UnregisterFinalLayouts(); }

  // A final of a type with n finalists 1..n, each with a target, the stage
  // plan the monitor gives the type.
  void Fill(int type, int finalists, int shots)
  {
    Final.TFinalWrapper::SetFinalType(type);
    Final.SetParticipants(finalists);
    Final.SetShots(shots);
    Final.SetDescription(QStringLiteral("Finale"));
    if (type == 3 || type == 5)
      List.SetStagePlan(5, 2, std::max(finalists, 8), 2);
    else if (type == 6)
      List.SetStagePlan(5, 3, std::max(finalists, 10), 2);
    List.SetFinalType(type);
    List.SetFinalShots(shots);
    for (int i = 1; i <= finalists; ++i)
    {
      TFinalItem *item = List.Add();
      item->FinalNumber = i;
      item->ShotCount = shots;
      item->Target = Face.get();
      item->Discipline = &Discipline;
      item->Shooter->SetLastName(QStringLiteral("Schutter%1").arg(i));
      item->Shooter->SetFirstName(QStringLiteral("Piet"));
      if (type == 6)
      {
        item->Team->SetTeamID((i + 1) / 2);
        item->Team->SetTeamName(QStringLiteral("Team %1").arg((i + 1) / 2));
      }
    }
  }

  TFinalShotBO *Shot(int finalNumber, int number, double value, double x = 0, double y = 0)
  {
    TFinalItem &item = *List.FindByFinalNumber(finalNumber);
    TFinalShotBO *shot = item.FinalTotal->AddShot();
    shot->SetShotNumber(number);
    shot->SetShot(value);
    shot->SetXOffset(x);
    shot->SetYOffset(y);
    shot->RestoreState(TFwObjectState::Existing, TFwObjectState::New, true);
    item.Total += value;
    return shot;
  }

  // Every finalist k fires the shots 1..last worth base - k / 10 each.
  void FireAll(int last, double base = 10.0)
  {
    for (int k = 1; k <= List.GetCount(); ++k)
      for (int n = 1; n <= last; ++n)
        Shot(k, n, base - k / 10.0, 10.0 * (k % 3), 5);
  }

  void Show(int displayType, int shotNumber, int width = 800, int height = 600)
  {
    Display.TFinalDisplayWrapper::SetDisplayType(displayType);
    Display.SetShotNumber(shotNumber);
    for (int k = 1; k <= List.GetCount(); ++k)
    {
      TFinalItem &item = *List.FindByFinalNumber(k);
      if (TFinalShotBO *shot = item.FinalTotal->FindLastExistingShot(1, shotNumber))
        item.CurrentShot->Assign(*shot);
    }
    List.Rank(displayType, shotNumber);
    Frame.DrawDisplay(width, height);
  }

  QRgb At(int x, int y) const { return Frame.BackBuffer().pixel(x, y) & 0xFFFFFF; }

  // Pixels in the rectangle that match.
  int Count(const QRect &area, const std::function<bool(QColor)> &match) const
  {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (match(QColor(Frame.BackBuffer().pixel(x, y))))
          ++n;
    return n;
  }

  static bool Bluish(QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }
  static bool Reddish(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }

  std::unique_ptr<TTarget> Face;
  TDiscipline Discipline;
  TFinalDisplayBO Display;
  TFinalBO Final;
  TFinalList List;
  TFinalMonitorFrame Frame;
};

TEST(FinalLayoutGeometry, StandingsRowsAndHeaders)
{
  const struct
  {
    int w, h, participants;
    bool pairs;
    int n, u, f;
  } cases[] = {
      {800, 600, 8, false, 8, 34, 22}, {600, 800, 8, false, 14, 27, 14}, {800, 600, 10, true, 7, 38, 25}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.w);
    const TStandingsRows rows = StandingsRows(c.w, c.h, c.participants, c.pairs);
    EXPECT_EQ(rows.N, c.n);
    EXPECT_EQ(rows.U, c.u);
    EXPECT_EQ(rows.F, c.f);
  }
  const QStringList typeZero = StandingsHeaders(0, 10, 3, 2, 2);
  ASSERT_EQ(typeZero.size(), 10);
  EXPECT_EQ(typeZero.first(), QStringLiteral("1"));
  EXPECT_EQ(typeZero.last(), QStringLiteral("10"));
  EXPECT_EQ(StandingsHeaders(6, 24, 5, 3, 2), QStringList({"10  ", "20  ", "30  ", "34  ", "38  ", "42  "}));
  EXPECT_EQ(StandingsHeaders(5, 12, 5, 2, 2), QStringList({"1..10 ", "11  ", "12  "}));
  EXPECT_EQ(StandingsHeaders(4, 12, 5, 2, 1), QStringList({"1..5 ", "1..10 ", "11  ", "12  "}));
}

TEST(FinalLayoutGeometry, PresentationAreasAndPhotoFit)
{
  const TPresentationAreas small = PresentationAreas(800, 600);
  EXPECT_EQ(small.S, 400);
  EXPECT_EQ(small.Target, QRect(0, 0, 400, 400));
  EXPECT_EQ(small.Photo, QRect(400, 0, 400, 400));
  EXPECT_EQ(small.SighterLine, 28);
  EXPECT_EQ(small.InformationLine, 39);
  const TPresentationAreas large = PresentationAreas(1920, 1080);
  EXPECT_EQ(large.S, 720);
  EXPECT_EQ(large.Photo.size(), QSize(960, 720));
  // Portrait centred across, landscape centred down; odd spare goes right.
  EXPECT_EQ(FitPhoto(QRect(400, 0, 400, 400), 100, 200), QRect(500, 0, 200, 400));
  EXPECT_EQ(FitPhoto(QRect(0, 0, 401, 400), 100, 200), QRect(100, 0, 200, 400));
  EXPECT_EQ(FitPhoto(QRect(0, 0, 400, 400), 400, 100), QRect(0, 150, 400, 100));
}

TEST(FinalLayoutGeometry, ColoursZoomAndShotSize)
{
  EXPECT_EQ(SighterListColor(10.9, 10), 0x0000FF);
  EXPECT_EQ(SighterListColor(10.3, 10), 0xFF0000);
  EXPECT_EQ(SighterListColor(9.8, 10), 0x000000);
  // Per participant: two below the shot's ring, never above MaxScore - 3.
  EXPECT_EQ(CellZoomRing(0, 4, true, 10.4, 10), 7);
  EXPECT_EQ(CellZoomRing(0, 4, true, 7.9, 10), 5);
  EXPECT_EQ(CellZoomRing(0, 4, false, 0, 10), 4);
  EXPECT_EQ(CellZoomRing(1, 9, true, 5.0, 10), 7);
  TDiscipline inch;
  inch.SetCaliber(0.22);
  inch.SetCaliberUnit(QStringLiteral("inch"));
  EXPECT_NEAR(ShotDiameter(inch), 5.588, 1e-9);
  TFinalMonitorFrame frame;
  EXPECT_EQ(ShotColorOf(frame, 10.9, 10), frame.ShotColorMax);
  EXPECT_EQ(ShotColorOf(frame, 9.0, 10), frame.ShotColorBeforeMax);
  EXPECT_EQ(ShotColorOf(frame, 8.9, 10), frame.ShotColorNormal);
}

// Row i's band lies between Round(u(2i - 0.1)) and 2u further; its texts
// end at 2ui + 2f, so the band is probed below them.
int BandProbeY(int i)
{
  return 68 * i + 56;
}

TEST_F(FinalLayouts, StandingsMedalsAndStripesAfterTheLastShot)
{
  Fill(0, 8, 10);
  FireAll(10);
  Show(fdtResultList, 10);
  EXPECT_EQ(At(1, BandProbeY(1)), Rgb(0x70FFFF));
  EXPECT_EQ(At(1, BandProbeY(2)), Rgb(0xD0D0D0));
  EXPECT_EQ(At(1, BandProbeY(3)), Rgb(0x70C7FF));
  EXPECT_EQ(At(1, BandProbeY(4)), Rgb(0xFFFFFF));
  // Stripe of column 1 (x 85..136): under the medal rows only.
  EXPECT_EQ(At(110, BandProbeY(1)), Rgb(0x70FFFF));
  EXPECT_EQ(At(110, BandProbeY(5)), Rgb(0xCCCCCC));

  // Before the last shot: no medals, stripes from 2u, one on every odd one
  // of the ten shot columns.
  List.Clear();
  Fill(0, 8, 10);
  FireAll(9);
  Show(fdtResultList, 9);
  EXPECT_EQ(At(1, BandProbeY(1)), Rgb(0xFFFFFF));
  int stripes = 0;
  bool inStripe = false;
  for (int x = 0; x < 800; ++x)
  {
    const bool stripe = At(x, BandProbeY(1)) == Rgb(0xCCCCCC);
    stripes += stripe && !inStripe;
    inStripe = stripe;
  }
  EXPECT_EQ(stripes, 5);
}

TEST_F(FinalLayouts, StandingsTieBoxAndHiddenPosition)
{
  Fill(0, 8, 10);
  FireAll(10);
  // Finalists 4 and 5 tie: same shots, no shoot-off.
  for (int n = 1; n <= 10; ++n)
    List.FindByFinalNumber(5)->FinalTotal->FindShot(n)->SetShot(10.0 - 0.4);
  List.FindByFinalNumber(5)->Total = List.FindByFinalNumber(4)->Total;
  Show(fdtResultList, 10);
  ASSERT_EQ(List.GetRanked(3)->TieGroup, 1);
  ASSERT_TRUE(List.GetRanked(4)->ShootOffTie);
  for (int i : {4, 5})
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(790, 68 * i + 11), Rgb(0x33FF33));
  }
  // Row 4 shows its position, row 5 none (x 5..24, first line).
  EXPECT_GT(Count(QRect(5, 68 * 4, 19, 22), Bluish), 0);
  EXPECT_EQ(Count(QRect(5, 68 * 5, 19, 22), Bluish), 0);
}

TEST_F(FinalLayouts, StandingsEliminationRowsAndDimRows)
{
  // Type 5 (s 5, p 2): at shot 12 the last of eight goes out.
  Fill(5, 8, 24);
  FireAll(12);
  Show(fdtResultList, 12);
  ASSERT_TRUE(List.GetRanked(7)->Eliminated);
  EXPECT_EQ(At(1, 595), Rgb(0xB0B0FF));
  // Stripe of column 1 (x 62..96) runs in row 7, stops at row 8.
  EXPECT_EQ(At(80, BandProbeY(7) - 8), Rgb(0xCCCCCC));
  EXPECT_EQ(At(80, 595), Rgb(0xB0B0FF));

  // At shot 14 seven are still in: row 8 grey, its texts dark grey.
  List.Clear();
  Fill(5, 8, 24);
  FireAll(14);
  Show(fdtResultList, 14);
  EXPECT_EQ(At(1, 595), Rgb(0xA0A0A0));
  const QRect name8(40, 68 * 8, 290, 22);
  EXPECT_EQ(Count(name8, Bluish), 0);
  EXPECT_GT(Count(name8, [](QColor c) { return c.red() < 0x50 && c.green() < 0x50 && c.blue() < 0x50; }), 0);
  EXPECT_GT(Count(QRect(40, 68 * 7, 290, 22), Bluish), 0);
}

// Cell k of a 2 x 4 grid at 800 x 600: 200 x 280 from y 40, target 198
// square at its top left.
QRect Cell(int k)
{
  return QRect((k - 1) % 4 * 200, 40 + (k - 1) / 4 * 280, 200, 280);
}

TEST_F(FinalLayouts, VisualsShowTheCurrentSeriesInTheFirstStage)
{
  Fill(5, 8, 24);
  FireAll(5);
  // Finalist 1 has shots 6 and 7 of the second series, apart on the face.
  Shot(1, 6, 9.5, -30, 0);
  Shot(1, 7, 10.2, 30, 0);
  Show(fdtVisuals, 7);
  ASSERT_EQ(Frame.GridRows, 2);
  QImage probe(198, 198, QImage::Format_RGB32);
  QPainter painter(&probe);
  TDrawTarget drawer(Face.get(), &painter);
  drawer.Rect = TDrawRect{0, 40, 198, 238};
  drawer.ZoomRing = 1;
  EXPECT_EQ(At(drawer.PixelX(-30), drawer.PixelY(0)), Rgb(0xBFBFBF));
  EXPECT_EQ(At(drawer.PixelX(30), drawer.PixelY(0)), Rgb(Frame.ShotColorMax));
  // The total stays black until the series' last shot is stored.
  const QRect total(Cell(1).left() + 110, 257, 80, 22);
  EXPECT_EQ(Count(total, Reddish), 0);
  for (int n = 8; n <= 10; ++n)
    Shot(1, n, 10.0, 0, 60);
  Show(fdtVisuals, 7);
  EXPECT_GT(Count(total, Reddish), 0);
}

TEST_F(FinalLayouts, VisualsDarkenFinalistsOutAndShrinkToThree)
{
  Fill(5, 8, 24);
  FireAll(13);
  List.FindByFinalNumber(2)->Target = nullptr;
  Show(fdtVisuals, 13);
  ASSERT_FALSE(List.FindByFinalNumber(8)->StillIn);
  // Finalist 8 (lowest) darkened: its cell's grey halves; 7 not.
  EXPECT_EQ(At(Cell(8).left() + 195, Cell(8).top() + 275), Rgb(0x808080));
  EXPECT_EQ(At(Cell(7).left() + 195, Cell(7).top() + 275), Rgb(0xCFCFCF));
  // No target: an empty grey cell.
  EXPECT_EQ(At(Cell(2).center().x(), Cell(2).top() + 100), Rgb(0xCFCFCF));

  // Three still in: one row of three cells for them alone.
  List.Clear();
  Fill(5, 8, 24);
  FireAll(22);
  Show(fdtVisuals, 22);
  ASSERT_EQ(List.StillInCount(22), 3);
  EXPECT_EQ(Frame.GridRows, 1);
  EXPECT_EQ(At(3 * 266 - 10, 590), Rgb(0xCFCFCF));
  EXPECT_NE(At(2 * 266 + 133, 170), Rgb(0xCFCFCF));
}

TEST_F(FinalLayouts, AllShotsInMarkerAfterTheLastFinalistStillIn)
{
  Fill(0, 4, 10);
  FireAll(2);
  List.FindByFinalNumber(4)->FinalTotal->FindShot(2)->ClearShotValues();
  Show(fdtVisuals, 2);
  EXPECT_EQ(At(687, 20), Rgb(0xCFCFCF));
  List.FindByFinalNumber(4)->FinalTotal->FindShot(2)->SetShot(9.0);
  Show(fdtVisuals, 2);
  EXPECT_EQ(At(687, 20), Rgb(0x6060FF));
}

// The shoot-off display: the shoot-off shot, a finalist who fired one
// without a tie on total darkened, the wider number box.
TEST_F(FinalLayouts, ShootOffDarkensTheDecided)
{
  Fill(0, 4, 10);
  FireAll(10);
  // 1 and 2 tied on total and fire a shoot-off; 3 fired one too, untied.
  for (int n = 1; n <= 10; ++n)
    List.FindByFinalNumber(2)->FinalTotal->FindShot(n)->SetShot(10.0 - 0.1);
  List.FindByFinalNumber(2)->Total = List.FindByFinalNumber(1)->Total;
  for (int k : {1, 2, 3})
  {
    TFinalShootOffShotBO &shot = *List.FindByFinalNumber(k)->CurrentShootOff;
    shot.SetShotNumber(10);
    shot.SetShootOffNumber(1);
    shot.SetShot(10.0 - k / 10.0);
    shot.SetXOffset(0);
    shot.SetYOffset(0);
  }
  Show(fdtShootOff, 10);
  // 2 x 2 cells of 400 x 280, targets of 222, darkened down to y0 + 277.
  ASSERT_EQ(Frame.GridRows, 2);
  ASSERT_TRUE(List.FindByFinalNumber(1)->TiedOnTotal);
  const auto corner = [this](int k) { return At((k - 1) % 2 * 400 + 218, 40 + (k - 1) / 2 * 280 + 272); };
  EXPECT_EQ(corner(1), Rgb(0xCFCFCF));
  EXPECT_EQ(corner(2), Rgb(0xCFCFCF));
  EXPECT_EQ(corner(3), Rgb(0x808080));
  EXPECT_EQ(corner(4), Rgb(0xCFCFCF));
  EXPECT_EQ(At(100, 2), Rgb(0x808080));
  Show(fdtVisuals, 10);
  EXPECT_EQ(At(100, 2), Rgb(0xCFCFCF));
}

// The mixed-team final draws pairs: one standings row, one cell and one
// presentation per pair.
TEST_F(FinalLayouts, MixedTeamPairs)
{
  Fill(6, 10, 24);
  FireAll(15);
  Show(fdtResultList, 15);
  ASSERT_EQ(List.GetTeamCount(), 5);
  EXPECT_EQ(At(1, 1), Rgb(0xFFFFFF));
  // Five rows of 2u = 76 from y 76: row 5's texts, nothing below row 5.
  EXPECT_GT(Count(QRect(40, 76 * 5, 200, 20), Bluish), 0);
  EXPECT_EQ(Count(QRect(40, 76 * 6, 200, 20), Bluish), 0);

  Show(fdtVisuals, 15);
  // The pair band of cell 1 along its top.
  EXPECT_EQ(At(5, 40 + 3), Rgb(0xAFAFAF));

  Display.SetFinalNumber(2);
  Show(fdtPresentation, 0);
  EXPECT_GT(Count(QRect(0, 0, 800, 60), [](QColor c) { return c.lightness() < 60; }), 0);
}

class FinalPresentation : public FinalLayouts
{
protected:
  void Sighters(int finalNumber, const std::vector<double> &values)
  {
    TFinalItem &item = *List.FindByFinalNumber(finalNumber);
    for (size_t i = 0; i < values.size(); ++i)
    {
      auto *shot = item.Sighters->AddAs<TFinalSighterShotBO>();
      shot->SetShotNumber(static_cast<int>(i) + 1);
      shot->SetShot(values[i]);
      shot->SetXOffset(0);
      shot->SetYOffset(0);
    }
  }

  void Photo(int finalNumber, const QImage &image)
  {
    const auto graphic = TPhotoGraphic::FromImage(image, TPhotoGraphicFormat::Bitmap);
    List.FindByFinalNumber(finalNumber)->Photo->SetPhotoGraphic(graphic.get());
  }

  bool White(const QRect &area) const
  {
    return Count(area, [](QColor c) { return c.rgb() != qRgb(255, 255, 255); }) == 0;
  }
};

TEST_F(FinalPresentation, NineSightersFillSixLinesThenThree)
{
  Fill(0, 2, 10);
  Sighters(1, {10.9, 10.3, 9.8, 9.0, 9.1, 9.2, 9.3, 9.4, 9.5});
  Display.SetFinalNumber(1);
  Show(fdtPresentation, 0);
  // Lines of 28 from y 401 + 11; columns of 100.
  const auto line = [](int column, int i) { return QRect(column * 100, 412 + i * 28, 100, 22); };
  for (int i = 0; i < 6; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_FALSE(White(line(0, i)));
    EXPECT_EQ(White(line(1, i)), i >= 3);
  }
  EXPECT_GT(Count(line(0, 0), Reddish), 0);
  EXPECT_GT(Count(line(0, 1), Bluish), 0);
  EXPECT_EQ(Count(line(0, 2), Reddish) + Count(line(0, 2), Bluish), 0);
  // No photo: the photo area stays white.
  EXPECT_TRUE(White(QRect(400, 0, 400, 400)));
}

TEST_F(FinalPresentation, PortraitPhotoCentredAndInchDotsFullSize)
{
  Fill(0, 1, 10);
  QImage portrait(100, 200, QImage::Format_RGB32);
  portrait.fill(QColor(0, 0, 255));
  Photo(1, portrait);
  Discipline.SetCaliber(0.22);
  Discipline.SetCaliberUnit(QStringLiteral("inch"));
  Sighters(1, {10.5});
  Display.SetZoomNumber(10);
  Display.SetFinalNumber(1);
  Show(fdtPresentation, 0);
  EXPECT_TRUE(White(QRect(400, 0, 100, 400)));
  EXPECT_EQ(At(600, 200), qRgb(0, 0, 255) & 0xFFFFFF);
  EXPECT_TRUE(White(QRect(700, 0, 100, 400)));
  // Zoomed to the 20 mm ten over 400 pixels: a 5.588 mm dot reaches 40
  // pixels out from the centre, in the colour of a ten.
  EXPECT_EQ(At(200 + 40, 200), Rgb(Frame.ShotColorMax));
}

TEST_F(FinalPresentation, UnreadablePhotoLeavesTheAreaWhite)
{
  Fill(0, 1, 10);
  TShooterPhotoBO &photo = *List.FindByFinalNumber(1)->Photo;
  const auto graphic =
      std::make_unique<TPhotoGraphic>(TPhotoGraphicFormat::Bitmap, QByteArray("BM not a bitmap"));
  photo.SetPhotoGraphic(graphic.get());
  Display.SetFinalNumber(1);
  Show(fdtPresentation, 0);
  EXPECT_TRUE(White(QRect(400, 0, 400, 400)));
}

TEST_F(FinalLayouts, SighterCellsForEveryFinalist)
{
  Fill(0, 8, 10);
  TFinalItem &first = *List.FindByFinalNumber(1);
  auto *shot = first.Sighters->AddAs<TFinalSighterShotBO>();
  shot->SetShotNumber(1);
  shot->SetShot(10.1);
  // Stored without a position: not drawn, still counted.
  auto *unplaced = first.Sighters->AddAs<TFinalSighterShotBO>();
  unplaced->SetShotNumber(2);
  unplaced->SetShot(9.1);
  Show(fdtSighters, 0);
  EXPECT_EQ(Frame.GridRows, 2);
  // The green corner mark at the top right of each target.
  for (int k = 1; k <= 8; ++k)
  {
    SCOPED_TRACE(k);
    EXPECT_EQ(At(Cell(k).left() + 195, Cell(k).top() + 2), Rgb(0x008000));
  }
}

} // namespace

} // namespace final_layouts_test
