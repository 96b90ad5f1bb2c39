// What the entry of a total and the entry of an extra series do alike with
// the shot behind a cell, checked on both: the cell text and hint, the
// inner-ten and delete keys, a reader's shot (refused when too large for the
// shot column), and the reader's settings.

#include "result_entry_fixture.h"

#include <memory>

#include "app/target_reader_types.h"
#include "entry/extra_serie_entry.h"
#include "entry/result_entry.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace shot_cell_entry_test
{

namespace
{
enum class TEntryKind
{
  Total,
  ExtraSerie,
};

// One entry of either kind, opened for a participant with an empty list.
struct TOpenEntry
{
  std::unique_ptr<TParticipantResult> Result;
  TShotList ExtraShots;
  std::unique_ptr<TResultEntry> Total;
  std::unique_ptr<TExtraSerieEntry> Extra;

  TShotCellEntry &Cells() { return Total ? static_cast<TShotCellEntry &>(*Total) : *Extra; }
  bool Key(int shot, const QString &cellText, QChar key)
  {
    return Total ? Total->ProcessKey(shot, cellText, key).Changed
                 : Extra->ProcessKey(shot, cellText, key).Changed;
  }
  bool Read(int shot, const TTargetReaderShot &readerShot)
  {
    return Total ? Total->ApplyReaderShot(shot, readerShot) : Extra->ApplyReaderShot(shot, readerShot);
  }
  TTargetReaderInitSettings Reader()
  {
    return Total ? Total->ReaderInitSettings(true) : Extra->ReaderInitSettings(true);
  }
};

class ShotCellEntry : public ResultEntryTest, public ::testing::WithParamInterface<TEntryKind>
{
protected:
  std::unique_ptr<TOpenEntry> Open()
  {
    auto entry = std::make_unique<TOpenEntry>();
    const int participant = NewParticipant(false);
    if (GetParam() == TEntryKind::Total)
    {
      entry->Result = LoadResult(participant);
      entry->Total = std::make_unique<TResultEntry>();
      entry->Total->Open(ActionConnection(), *entry->Result, false);
    }
    else
    {
      entry->ExtraShots.EnsureShot(10);
      entry->Extra = std::make_unique<TExtraSerieEntry>(TExtraSerieKind::Unlimited);
      entry->Extra->Open(ActionConnection(), participant, entry->ExtraShots);
    }
    return entry;
  }
};
} // namespace

// Typed values show as typed in whole-point entry; the hint names the shot,
// an empty shot has neither text nor hint; "*" toggles an entered shot's
// inner ten and enters the maximum as one in an empty cell; Delete empties.
TEST_P(ShotCellEntry, KeysWorkOnTheShotBehindTheCell)
{
  auto entry = Open();
  TShotCellEntry &cells = entry->Cells();
  cells.DecimalEntry = false;
  EXPECT_EQ(cells.CellText(1), QString());
  EXPECT_EQ(cells.HintText(1), QString());

  EXPECT_TRUE(entry->Key(1, QString(), QLatin1Char('9')));
  EXPECT_EQ(cells.CellText(1), QStringLiteral("9"));
  EXPECT_EQ(cells.HintText(1), QStringLiteral("Nr = 1"));
  EXPECT_FALSE(cells.IsHighValue(1));

  EXPECT_FALSE(cells.ProcessInnerTenKey(1));
  EXPECT_TRUE(cells.IsInnerTen(1));
  EXPECT_FALSE(cells.ProcessInnerTenKey(1));
  EXPECT_FALSE(cells.IsInnerTen(1));

  // Whole-point entry moves on after the maximum as an inner ten.
  EXPECT_TRUE(cells.ProcessInnerTenKey(2));
  EXPECT_EQ(cells.CellText(2), QStringLiteral("10"));
  EXPECT_TRUE(cells.IsInnerTen(2));
  EXPECT_TRUE(cells.IsHighValue(2));

  EXPECT_TRUE(cells.ClearShot(2));
  EXPECT_EQ(cells.CellText(2), QString());
  EXPECT_FALSE(cells.IsInnerTen(2));
  // Beyond the list there is nothing to clear.
  EXPECT_FALSE(cells.ClearShot(50));
}

// A reader's shot brings its position into the hint; one worth more than
// the shot column holds is refused and leaves the shot as it was.
TEST_P(ShotCellEntry, ReaderShotsKeepTheirPositionAndTooLargeOnesAreRefused)
{
  auto entry = Open();
  TShotCellEntry &cells = entry->Cells();
  cells.DecimalEntry = false;
  TTargetReaderShot shot;
  shot.SetValue(8);
  shot.SetX(1.5);
  shot.SetY(-2);
  ASSERT_TRUE(entry->Read(3, shot));
  EXPECT_EQ(cells.CellText(3), QStringLiteral("8"));
  const QStringList hint = cells.HintText(3).split(QStringLiteral("\r\n"));
  ASSERT_EQ(hint.size(), 3);
  EXPECT_EQ(hint[0], QStringLiteral("Nr = 3"));
  EXPECT_TRUE(hint[1].startsWith(QStringLiteral("X = 1"))) << hint[1].toStdString();
  EXPECT_TRUE(hint[2].startsWith(QStringLiteral("Y = -2"))) << hint[2].toStdString();

  shot.SetValue(cells.MaxScore + 1);
  EXPECT_FALSE(entry->Read(3, shot));
  EXPECT_EQ(cells.CellText(3), QStringLiteral("8"));

  // An unreadable shot counts as a miss where it was taken.
  TTargetReaderShot unreadable;
  unreadable.SetValue(-1);
  ASSERT_TRUE(entry->Read(4, unreadable));
  EXPECT_EQ(cells.CellText(4), QStringLiteral("0"));
  EXPECT_EQ(cells.HintText(4), QStringLiteral("Nr = 4"));
}

// The reader gets the caliber unit, target and entry kind of the layout.
TEST_P(ShotCellEntry, ReaderSettingsFollowTheLayout)
{
  auto entry = Open();
  TShotCellEntry &cells = entry->Cells();
  const struct
  {
    const char *Unit;
    int Code;
    int Target;
    int SentTarget;
  } cases[] = {{"mm", 1, 5, 5}, {"INCH", 2, 23, 23}, {"", 0, 24, 0}, {"cm", 0, -1, 0}};
  for (const auto &c : cases)
  {
    cells.CaliberUnit = QLatin1String(c.Unit);
    cells.TargetReaderTargetID = c.Target;
    cells.DecimalEntry = c.Code == 1;
    const TTargetReaderInitSettings settings = entry->Reader();
    EXPECT_EQ(settings.CaliberUnit, c.Code) << c.Unit;
    EXPECT_EQ(settings.TargetType, c.SentTarget) << c.Target;
    EXPECT_EQ(settings.Tenth, c.Code == 1);
    EXPECT_TRUE(settings.PrinterEnabled);
    EXPECT_FALSE(settings.Divisor);
  }
}

INSTANTIATE_TEST_SUITE_P(BothEntries, ShotCellEntry,
                         ::testing::Values(TEntryKind::Total, TEntryKind::ExtraSerie),
                         [](const ::testing::TestParamInfo<TEntryKind> &info)
                         { return info.param == TEntryKind::Total ? "Total" : "ExtraSerie"; });

} // namespace shot_cell_entry_test
