/*
 * Drives a TCvDBGrid bound to a five-row shooter dataset with synthetic mouse and key events and
 * direct calls, then checks the dataset, the view and the stored settings. Title clicks set the
 * sort through the dataset's support item, which turns a field list into an index name. Typing
 * searches the sorted column. Positions are saved and restored across reloads. Layout and sort go
 * to a registry section and are read back. The export item moves between the grid's own menu and a
 * form's menu. The last two tests call the support item for client datasets directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "app/client_dataset.h"
#include "app/db_grid_client_dataset_support_item.h"
#include "app/db_grid_support_items.h"
#include "app/registry.h"
#include "app/ui/db_grid.h"
#include "app/ui/db_grid_model.h"
#include "app/ui/export_dataset_base_form.h"
#include "app/message_boxes.h"
#include "support/qt_printers.h"

namespace db_grid_test
{

namespace
{
// Root key the grids store under; with a section added it maps to the settings group that SetUp
// removes, so each test starts without a stored layout or sort.
const QString KRegKey = QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\TfrmGridTest");

// Redefines the fields and appends five rows between Close and Open. Jansen (3) has a null Average
// and Brouwer (5) a null City, which the sort tests rely on.
void FillShooters(TCvClientDataset &dataSet)
{
  dataSet.Close();
  dataSet.SetFields({{QStringLiteral("ShooterID"), TCvFieldType::Integer},
                     {QStringLiteral("LastName"), TCvFieldType::String, 40},
                     {QStringLiteral("City"), TCvFieldType::String, 30},
                     {QStringLiteral("Average"), TCvFieldType::Float}});
  dataSet.AppendRow({1, QStringLiteral("Dekker"), QStringLiteral("Zwolle"), 97.5});
  dataSet.AppendRow({2, QStringLiteral("Bakker"), QStringLiteral("Arnhem"), 95.25});
  dataSet.AppendRow({3, QStringLiteral("Jansen"), QStringLiteral("Zwolle"), QVariant()});
  dataSet.AppendRow({4, QStringLiteral("Bos"), QStringLiteral("Arnhem"), 99.0});
  dataSet.AppendRow({5, QStringLiteral("Brouwer"), QVariant(), 96.0});
  dataSet.Open();
}

// Reads column 0 (ShooterID) of each row in the dataset's current order, so a sort shows as an ID
// sequence, e.g. {2, 4, 5, 1, 3} after sorting by LastName.
std::vector<int> Ids(const TCvClientDataset &dataSet)
{
  std::vector<int> ids;
  for (int position = 0; position < dataSet.RecordCount(); ++position)
    ids.push_back(dataSet.Value(position, 0).toInt());
  return ids;
}

// Clicks the middle of a title section, in header viewport coordinates. Both press and release are
// sent because QHeaderView reports a section click on the release.
void ClickTitle(TCvDBGrid &grid, int column)
{
  QHeaderView *header = grid.horizontalHeader();
  const QPoint position(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
  const QPoint global = header->viewport()->mapToGlobal(position);
  QMouseEvent press(QEvent::MouseButtonPress, position, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, position, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &release);
}

// Returns whether the widget (or a parent) took the key.
bool PressKey(QWidget &widget, int key, const QString &text = QString(),
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  // sendEvent delivers the event synchronously, so isAccepted() can be read as soon as it returns.
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &event);
  return event.isAccepted();
}

void Type(QWidget &widget, const QString &text)
{
  // Letters map onto the consecutive Qt::Key_A to Key_Z codes by their upper-case offset, e.g. 'r'
  // gives Key_A + 17 (Key_R). Any other character is sent as Key_Space, and the character itself
  // travels in the event text.
  for (const QChar c : text)
    PressKey(widget, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_Space, QString(c));
}

template <typename Predicate> bool WaitFor(Predicate predicate)
{
  // Polls up to 2000 times, each time processing events for at most 10 ms, so timers such as the
  // search timer can fire. The predicate is checked once more, so the result reflects the final
  // state.
  for (int round = 0; round < 2000 && !predicate(); ++round)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return predicate();
}

// Replaces the message boxes for one test.
class TRecordedMessages
{
public:
  // Installs a handler that records each message text and answers mrOk instead of showing a box,
  // and keeps the handler it replaced.
  TRecordedMessages()
      : FPrevious(SetMessageBoxHandler(
            [this](const TMessageBoxRequest &request)
            {
              Texts << request.Text;
              return mrOk;
            }))
  {
  }
  // Puts back the handler that was active before this object was made.
  ~TRecordedMessages() { SetMessageBoxHandler(FPrevious); }
  QStringList Texts;

private:
  TMessageBoxHandler FPrevious;
};

// A dataset class no support item serves.
class TOtherDataset : public TCvClientDataset
{
public:
  // Only the reported class name differs, so the support-item lookup by class fails while the data
  // still behave as a client dataset.
  QString ClassName() const override { return QStringLiteral("TOtherDataset"); }
};
} // namespace

// Each test gets a fresh dataset filled with the five shooters, and one grid named grdData on a
// shown 800x300 form; the grid is a child of the form.
class DataGridTest : public ::testing::Test
{
protected:
  TCvClientDataset FDataSet;
  std::unique_ptr<QWidget> FForm;
  // Owned by FForm through Qt parenting; a test that deletes the grid sets this to nullptr.
  TCvDBGrid *FGrid = nullptr;

  void SetUp() override
  {
    CreateCorvaneSettings()->remove(QStringLiteral("Vinter/Forms/TfrmGridTest"));
    FillShooters(FDataSet);
    FForm = std::make_unique<QWidget>();
    FGrid = CreateGrid(FDataSet);
    FForm->resize(800, 300);
    // Showing the form and processing events lays out the header, and ClickTitle and the arrow
    // pixel checks depend on its section positions.
    FForm->show();
    QCoreApplication::processEvents();
  }

  TCvDBGrid *CreateGrid(TCvClientDataset &dataSet)
  {
    // The layout is created on the first call only, so a second grid, as in the settings test,
    // joins the same layout.
    if (!FForm->layout())
      new QVBoxLayout(FForm.get());
    auto *grid = new TCvDBGrid(FForm.get());
    grid->setObjectName(QStringLiteral("grdData"));
    FForm->layout()->addWidget(grid);
    grid->SetDataSet(&dataSet);
    grid->SetRegRootKey(KRegKey);
    // Key plus section form the settings path; the export test expects the root key with \Data
    // appended.
    grid->SetRegSection(QStringLiteral("Data"));
    return grid;
  }

  // ShooterID of the dataset's current record.
  int CurrentId() const { return FDataSet.Field(0).AsInteger(); }
  // 0-based view row, while RecNo is 1-based: RecNo 3 shows as row 2.
  int GridRow() const { return FGrid->currentIndex().row(); }
};

TEST_F(DataGridTest, ShowsTheDatasetAndFollowsItsCurrentRecord)
{
  QAbstractItemModel *model = FGrid->model();
  ASSERT_EQ(model->rowCount(), 5);
  ASSERT_EQ(model->columnCount(), 4);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("LastName"));
  // Bakker's Average shows as plain 95.25, and Jansen's null Average shows as an empty string.
  EXPECT_EQ(model->index(1, 3).data().toString(), QStringLiteral("95.25"));
  EXPECT_EQ(model->index(2, 3).data().toString(), QString());
  EXPECT_EQ(GridRow(), 0);

  // The link works both ways: moving the dataset moves the grid row, and grid keys move the
  // dataset. From record 3, Down gives 4, End gives 5 and Home gives 1.
  FDataSet.SetRecNo(3);
  EXPECT_EQ(GridRow(), 2);
  PressKey(*FGrid, Qt::Key_Down);
  EXPECT_EQ(FDataSet.RecNo(), 4);
  PressKey(*FGrid, Qt::Key_End);
  EXPECT_EQ(FDataSet.RecNo(), 5);
  PressKey(*FGrid, Qt::Key_Home);
  EXPECT_EQ(FDataSet.RecNo(), 1);

  // Closing empties the grid; opening shows the rows again on the first one.
  FDataSet.Close();
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_EQ(model->columnCount(), 0);
  FDataSet.Open();
  EXPECT_EQ(model->rowCount(), 5);
  EXPECT_EQ(GridRow(), 0);
}

TEST_F(DataGridTest, ATitleClickSortsByTheColumnThenByThePreviousOneAndASecondClickReverses)
{
  // Before any click the order list is empty and the direction is ascending.
  EXPECT_EQ(FGrid->OrderBy(), QString());
  EXPECT_TRUE(FGrid->Ascending());

  // LastName ascending: Bakker 2, Bos 4, Brouwer 5, Dekker 1, Jansen 3.
  ClickTitle(*FGrid, 1);
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("LASTNAME"));
  EXPECT_TRUE(FGrid->Ascending());
  EXPECT_EQ(Ids(FDataSet), (std::vector<int>{2, 4, 5, 1, 3}));
  // The current row stays current and selected.
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(GridRow(), 3);

  // City becomes the first key and LastName, the previous first field, the second. Brouwer's null
  // City sorts first, then Arnhem (Bakker, Bos), then Zwolle (Dekker, Jansen).
  ClickTitle(*FGrid, 2);
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("CITY,LASTNAME"));
  EXPECT_EQ(FGrid->GetSortField(), QStringLiteral("CITY"));
  EXPECT_EQ(Ids(FDataSet), (std::vector<int>{5, 2, 4, 1, 3}));

  // The same title again keeps the list and flips the direction, giving the exact reverse order.
  // The index name joins the fields with ';' and marks descending with _D.
  ClickTitle(*FGrid, 2);
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("CITY,LASTNAME"));
  EXPECT_FALSE(FGrid->Ascending());
  EXPECT_EQ(Ids(FDataSet), (std::vector<int>{3, 1, 4, 2, 5}));
  EXPECT_EQ(FDataSet.IndexName(), QStringLiteral("CITY;LASTNAME_D"));

  // Another column sorts in the current direction with the previous first field as second key.
  ClickTitle(*FGrid, 1);
  // Descending by LastName, then City: Jansen 3, Dekker 1, Brouwer 5, Bos 4, Bakker 2. Record 1
  // stays current, now on row 1.
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("LASTNAME,CITY"));
  EXPECT_FALSE(FGrid->Ascending());
  EXPECT_EQ(Ids(FDataSet), (std::vector<int>{3, 1, 5, 4, 2}));
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(GridRow(), 1);

  // Changing the direction re-sorts at once.
  FGrid->SetAscending(true);
  EXPECT_EQ(Ids(FDataSet), (std::vector<int>{2, 4, 5, 1, 3}));
  // A list naming a field the dataset lacks changes nothing.
  FGrid->SetOrderBy(QStringLiteral("City, Club"));
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("LASTNAME,CITY"));
  // The name is trimmed and upper-cased, and the old first field LASTNAME is appended as the
  // second key.
  FGrid->SetOrderBy(QStringLiteral(" city "));
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("CITY,LASTNAME"));
}

TEST_F(DataGridTest, TheSortedColumnCarriesAnArrowFilledOrHollow)
{
  QHeaderView *header = FGrid->horizontalHeader();
  // Samples a pixel inside the arrow. The test places the arrow 12 px left of the section's right
  // edge, centred vertically for an 8 px height, and samples lower for a descending arrow.
  auto arrowInside = [&](int column, bool ascending)
  {
    const QImage image = header->grab().toImage();
    const int x =
        header->viewport()->x() + header->sectionViewportPosition(column) + header->sectionSize(column) - 12;
    const int y = header->viewport()->y() + (header->viewport()->height() - 8) / 2;
    return image.pixelColor(x + 4, ascending ? y + 3 : y + 5);
  };
  ClickTitle(*FGrid, 1);
  // By default the arrow's inside is not filled, so the sampled pixel is not black.
  const QColor hollow = arrowInside(1, true);
  EXPECT_NE(hollow, QColor(Qt::black));

  FGrid->SetArrowFilled(true);
  EXPECT_EQ(arrowInside(1, true), QColor(Qt::black));
  // Column 2 is not sorted, so nothing is drawn at its sample point.
  EXPECT_NE(arrowInside(2, true), QColor(Qt::black));
  // Clicking the sorted title again makes the sort descending; the filled down arrow is sampled at
  // its own point.
  ClickTitle(*FGrid, 1);
  EXPECT_FALSE(FGrid->Ascending());
  EXPECT_EQ(arrowInside(1, false), QColor(Qt::black));
}

TEST_F(DataGridTest, TypingSearchesTheSortedColumnAndNavigationOrEscapeClearsTheSearch)
{
  // Records each call to the search routine: the field searched, the proposed text, the key and
  // the text before it.
  struct Call
  {
    QString Field;
    QString NewText;
    QChar Key;
    QString Previous;
  };
  std::vector<Call> calls;
  FGrid->SetOnSearchText(
      [&](TCvDBGrid &, TCvField *field, QString &newText, QChar key, const QString &previous) {
        calls.push_back({field ? field->FieldName() : QString(), newText, key, previous});
      });

  // Without a sorted column the text is collected but nothing moves.
  FDataSet.SetRecNo(2);
  Type(*FGrid, QStringLiteral("j"));
  EXPECT_EQ(FGrid->SearchText(), QStringLiteral("j"));
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_TRUE(calls.empty());
  // Escape with a search text clears the text and counts as taken.
  EXPECT_TRUE(PressKey(*FGrid, Qt::Key_Escape, QStringLiteral("\x1b")));
  EXPECT_EQ(FGrid->SearchText(), QString());
  // Without a search text Escape is left to the window.
  EXPECT_FALSE(PressKey(*FGrid, Qt::Key_Escape, QStringLiteral("\x1b")));

  // With LastName sorted, 'br' moves to Brouwer (5), so lower-case text matches the capitalised
  // name. There is one routine call per character; the second has 'b' as its previous text.
  ClickTitle(*FGrid, 1);
  Type(*FGrid, QStringLiteral("br"));
  EXPECT_EQ(FGrid->SearchText(), QStringLiteral("br"));
  EXPECT_EQ(CurrentId(), 5);
  EXPECT_EQ(FGrid->currentIndex().row(), FDataSet.RecNo() - 1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].Field, QStringLiteral("LastName"));
  EXPECT_EQ(calls[1].NewText, QStringLiteral("br"));
  EXPECT_EQ(calls[1].Key, QLatin1Char('r'));
  EXPECT_EQ(calls[1].Previous, QStringLiteral("b"));
  // A running 7000 ms timer clears the text once the pause ends.
  EXPECT_TRUE(FGrid->SearchTimer()->isActive());
  EXPECT_EQ(FGrid->SearchTimer()->interval(), 7000);

  // No match leaves the row; Backspace takes the last character away.
  Type(*FGrid, QStringLiteral("x"));
  EXPECT_EQ(FGrid->SearchText(), QStringLiteral("brx"));
  EXPECT_EQ(CurrentId(), 5);
  PressKey(*FGrid, Qt::Key_Backspace);
  EXPECT_EQ(FGrid->SearchText(), QStringLiteral("br"));
  PressKey(*FGrid, Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_EQ(FGrid->SearchText(), QString());
  // Escape also stops the timer.
  EXPECT_FALSE(FGrid->SearchTimer()->isActive());
  // The clearing is told to the routine too (the list forms show the text).
  EXPECT_EQ(calls.back().NewText, QString());

  // Each navigation key clears a fresh one-letter search text.
  const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
  for (const int key : keys)
  {
    Type(*FGrid, QStringLiteral("d"));
    ASSERT_EQ(FGrid->SearchText(), QStringLiteral("d"));
    PressKey(*FGrid, key);
    EXPECT_EQ(FGrid->SearchText(), QString()) << key;
  }

  // The routine may change the text.
  FGrid->SetOnSearchText([](TCvDBGrid &, TCvField *, QString &newText, QChar, const QString &)
                         { newText = newText.toUpper(); });
  // The routine upper-cases each new text; the grid keeps the changed text 'JA', and the search
  // still finds Jansen (3).
  Type(*FGrid, QStringLiteral("ja"));
  EXPECT_EQ(FGrid->SearchText(), QStringLiteral("JA"));
  EXPECT_EQ(CurrentId(), 3);
}

TEST_F(DataGridTest, TheSearchTextClearsItselfAfterThePause)
{
  ClickTitle(*FGrid, 1);
  // 'de' finds Dekker (1).
  Type(*FGrid, QStringLiteral("de"));
  EXPECT_EQ(CurrentId(), 1);
  ASSERT_TRUE(FGrid->SearchTimer()->isActive());
  // Shortening the interval of the running timer lets the pause end within WaitFor's polling.
  // Clearing the text leaves the record where it is.
  FGrid->SearchTimer()->setInterval(1);
  EXPECT_TRUE(WaitFor([&] { return FGrid->SearchText().isEmpty(); }));
  EXPECT_FALSE(FGrid->SearchTimer()->isActive());
  EXPECT_EQ(CurrentId(), 1);
}

TEST_F(DataGridTest, TheCurrentRowIsFoundAgainAfterAReload)
{
  // Names are trimmed and separated by ';', and the trailing comma becomes a trailing ';'.
  FGrid->SetLocateFields(QStringLiteral(" ShooterID, "));
  EXPECT_EQ(FGrid->LocateFields(), QStringLiteral("ShooterID;"));
  ClickTitle(*FGrid, 1);
  FDataSet.Locate(QStringLiteral("ShooterID"), {4});
  // Saving keeps the locate value ShooterID 4 and the record number, which serves as a fallback
  // below.
  ASSERT_TRUE(FGrid->SavePosition());

  // The same row in another place: found by its values.
  FDataSet.Close();
  FDataSet.ClearRows();
  FDataSet.AppendRow({4, QStringLiteral("Zandbergen"), QStringLiteral("Ede"), 90});
  FDataSet.AppendRow({1, QStringLiteral("Dekker"), QStringLiteral("Zwolle"), 97.5});
  FDataSet.AppendRow({6, QStringLiteral("Aalders"), QStringLiteral("Ede"), 90});
  FDataSet.Open();
  // Sorted by LastName, the new rows are Aalders 6, Dekker 1, Zandbergen 4. ShooterID 4 is found
  // on row 2 even though its other values changed.
  EXPECT_TRUE(FGrid->RestorePosition());
  EXPECT_EQ(CurrentId(), 4);
  EXPECT_EQ(GridRow(), 2);

  // The row is gone: the same record number, within the rows.
  FDataSet.SetRecNo(2);
  ASSERT_TRUE(FGrid->SavePosition());
  FDataSet.Close();
  FDataSet.ClearRows();
  FDataSet.AppendRow({7, QStringLiteral("Mulder"), QStringLiteral("Ede"), 90});
  FDataSet.AppendRow({8, QStringLiteral("Smit"), QStringLiteral("Ede"), 90});
  FDataSet.AppendRow({9, QStringLiteral("Kok"), QStringLiteral("Ede"), 90});
  FDataSet.Open();
  // Saved was Dekker (1), record 2, and no row now has ShooterID 1. Restoring reports failure but
  // moves to record 2, which in name order (Kok, Mulder, Smit) is Mulder.
  EXPECT_FALSE(FGrid->RestorePosition());
  EXPECT_EQ(FDataSet.RecNo(), 2);
  EXPECT_EQ(GridRow(), 1);

  // Saved while the list was empty: the first row.
  FDataSet.Close();
  FDataSet.ClearRows();
  FDataSet.Open();
  // An open but empty dataset still saves a position.
  ASSERT_TRUE(FGrid->SavePosition());
  FDataSet.Close();
  FDataSet.AppendRow({7, QStringLiteral("Mulder"), QStringLiteral("Ede"), 90});
  FDataSet.AppendRow({8, QStringLiteral("Smit"), QStringLiteral("Ede"), 90});
  FDataSet.Open();
  FDataSet.Last();
  // With nothing saved to match, the cursor goes from the last record back to record 1.
  EXPECT_FALSE(FGrid->RestorePosition());
  EXPECT_EQ(FDataSet.RecNo(), 1);

  // Without locate fields every field must match.
  FGrid->SetLocateFields(QString());
  FDataSet.SetRecNo(2);
  ASSERT_TRUE(FGrid->SavePosition());
  FDataSet.First();
  // Record 2 in name order is Smit (8). Only that row matches all its values, so the move to First
  // is undone.
  EXPECT_TRUE(FGrid->RestorePosition());
  EXPECT_EQ(CurrentId(), 8);

  FDataSet.Close();
  // A closed dataset can neither save nor restore a position.
  EXPECT_FALSE(FGrid->SavePosition());
  EXPECT_FALSE(FGrid->RestorePosition());
}

TEST_F(DataGridTest, LayoutAndSortAreStoredUnderTheGridsRegistryKey)
{
  // Leaves the sort at CITY,LASTNAME descending.
  ClickTitle(*FGrid, 1);
  ClickTitle(*FGrid, 2);
  ClickTitle(*FGrid, 2);
  // Moving Average to position 0 shifts ShooterID to 1 and LastName to 2, as the stored entries
  // show.
  FGrid->SetColumnIndex(3, 0);
  FGrid->SetColumnWidth(1, 150);
  FGrid->SetColumnVisible(0, false);
  FGrid->SaveSettings();

  const TRegistry registry(KRegKey + QStringLiteral("\\Data"));
  EXPECT_EQ(registry.Path(), QStringLiteral("Vinter/Forms/TfrmGridTest/Data"));
  EXPECT_EQ(registry.ReadInteger(QStringLiteral("StorageVersion"), 0), 1);
  // Each column entry reads position,width,visible; the hidden ShooterID is stored with visible 0.
  EXPECT_EQ(registry.ReadString(QStringLiteral("cdsDataAverage")),
            QStringLiteral("0,%1,1").arg(FGrid->ColumnWidth(3)));
  EXPECT_EQ(registry.ReadString(QStringLiteral("cdsDataShooterID")),
            QStringLiteral("1,%1,0").arg(FGrid->ColumnWidth(0)));
  EXPECT_EQ(registry.ReadString(QStringLiteral("cdsDataLastName")), QStringLiteral("2,150,1"));
  EXPECT_EQ(registry.ReadString(QStringLiteral("OrderBy")), QStringLiteral("CITY,LASTNAME"));
  // Descending is stored as 0.
  EXPECT_EQ(registry.ReadInteger(QStringLiteral("Ascending"), -1), 0);

  // A second grid on a fresh dataset takes the layout and the sort over.
  TCvClientDataset other;
  FillShooters(other);
  TCvDBGrid *second = CreateGrid(other);
  second->LoadSettings();
  for (int column = 0; column < 4; ++column)
  {
    EXPECT_EQ(second->ColumnIndex(column), FGrid->ColumnIndex(column)) << column;
    EXPECT_EQ(second->ColumnWidth(column), FGrid->ColumnWidth(column)) << column;
    EXPECT_EQ(second->ColumnVisible(column), FGrid->ColumnVisible(column)) << column;
  }
  EXPECT_EQ(second->OrderBy(), QStringLiteral("CITY,LASTNAME"));
  EXPECT_FALSE(second->Ascending());
  // The loaded sort is applied to the new dataset: CITY,LASTNAME descending gives 3, 1, 4, 2, 5.
  EXPECT_EQ(Ids(other), (std::vector<int>{3, 1, 4, 2, 5}));
  // Deleted here while other still exists, instead of staying under the form until teardown.
  delete second;
}

TEST_F(DataGridTest, StoredColumnEntriesPlaceSizeAndHideColumnsAndBadNumbersKeepTheCurrentValues)
{
  {
    TRegistry registry(KRegKey + QStringLiteral("\\Data"));
    // StorageVersion 1 marks the column entries as usable; the end of this test shows that a
    // section without it keeps the layout.
    registry.WriteInteger(QStringLiteral("StorageVersion"), 1);
    registry.WriteString(QStringLiteral("cdsDataShooterID"), QStringLiteral("2,120,0"));
    registry.WriteString(QStringLiteral("cdsDataLastName"), QStringLiteral("0,150,1"));
    // City's width 'abc' is not a number, and the entry has no visibility part.
    registry.WriteString(QStringLiteral("cdsDataCity"), QStringLiteral("1,abc"));
    registry.WriteString(QStringLiteral("OrderBy"), QStringLiteral("City,LastName"));
    registry.WriteString(QStringLiteral("Ascending"), QStringLiteral("no"));
    registry.Flush();
  }
  // Width before loading; it must survive the bad entry.
  const int cityWidth = FGrid->ColumnWidth(2);
  FGrid->LoadSettings();

  // Positions come from the entries: LastName 0, City 1, ShooterID 2. Average has no entry and
  // stays at 3.
  EXPECT_EQ(FGrid->ColumnIndex(1), 0);
  EXPECT_EQ(FGrid->ColumnIndex(2), 1);
  EXPECT_EQ(FGrid->ColumnIndex(0), 2);
  EXPECT_EQ(FGrid->ColumnIndex(3), 3);
  EXPECT_EQ(FGrid->ColumnWidth(0), 120);
  EXPECT_FALSE(FGrid->ColumnVisible(0));
  EXPECT_EQ(FGrid->ColumnWidth(1), 150);
  // ColumnWidth is the width the grid keeps and columnWidth the view's width; for this visible
  // column both read 150.
  EXPECT_EQ(FGrid->columnWidth(1), 150);
  EXPECT_EQ(FGrid->ColumnWidth(2), cityWidth);
  EXPECT_TRUE(FGrid->ColumnVisible(2));
  // An "Ascending" that is no number reads as the default (ascending).
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("CITY,LASTNAME"));
  EXPECT_TRUE(FGrid->Ascending());

  // Showing a hidden column again gives it its width back.
  FGrid->SetColumnVisible(0, true);
  EXPECT_EQ(FGrid->columnWidth(0), 120);

  // A section without "StorageVersion" leaves the layout alone but still sorts.
  {
    TRegistry registry(KRegKey + QStringLiteral("\\Other"));
    registry.WriteString(QStringLiteral("cdsDataShooterID"), QStringLiteral("3,60,1"));
    registry.WriteString(QStringLiteral("OrderBy"), QStringLiteral("ShooterID"));
    registry.WriteBool(QStringLiteral("Ascending"), false);
    registry.Flush();
  }
  FGrid->SetRegSection(QStringLiteral("Other"));
  FGrid->LoadSettings();
  // ShooterID stays at position 2 despite the 3,60,1 entry.
  EXPECT_EQ(FGrid->ColumnIndex(0), 2);
  // The single stored field gets the current first key CITY appended. Descending by ShooterID
  // gives 5 down to 1.
  EXPECT_EQ(FGrid->OrderBy(), QStringLiteral("SHOOTERID,CITY"));
  EXPECT_FALSE(FGrid->Ascending());
  EXPECT_EQ(Ids(FDataSet), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST_F(DataGridTest, ColumnsTakeTitlesWidthsVisibilityAndDisplayFormats)
{
  // Field names match regardless of case. Width -1 keeps the current width while the column is
  // hidden, and an unknown field is ignored.
  FGrid->SetupColumn(QStringLiteral("LASTNAME"), QStringLiteral("Achternaam"), true, 140);
  FGrid->SetupColumn(QStringLiteral("ShooterID"), QStringLiteral("Nr"), false, -1);
  FGrid->SetupColumn(QStringLiteral("Club"), QStringLiteral("Vereniging"), true, 10);
  EXPECT_EQ(FGrid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Achternaam"));
  EXPECT_EQ(FGrid->ColumnWidth(1), 140);
  EXPECT_FALSE(FGrid->ColumnVisible(0));
  EXPECT_GT(FGrid->ColumnWidth(0), 0);
  EXPECT_EQ(FGrid->FindColumn(QStringLiteral("club")), -1);

  // Formats are found by field name regardless of case. The float column shows 95.25 as 95.250,
  // and the string field keeps an empty format.
  FGrid->SetDisplayFormat(QStringLiteral("average"), QStringLiteral("#0.000"));
  FGrid->SetDisplayFormat(QStringLiteral("LastName"), QStringLiteral("#0.0"));
  EXPECT_EQ(FGrid->model()->index(1, 3).data().toString(), QStringLiteral("95.250"));
  EXPECT_EQ(FDataSet.Field(1).DisplayFormat(), QString());
  // Numeric columns align right.
  EXPECT_TRUE(FGrid->model()
                  ->index(1, 3)
                  .data(Qt::TextAlignmentRole)
                  .value<Qt::Alignment>()
                  .testFlag(Qt::AlignRight));
}

// A designed width narrower than the title grows to show the title in full.
TEST_F(DataGridTest, AColumnIsNeverNarrowerThanItsTitle)
{
  const QString title = QStringLiteral("Een heel lange kolomtitel");
  FGrid->SetupColumn(QStringLiteral("LASTNAME"), title, true, 20);
  // Pixel width of the title in the header font; the column must be wider than this, not just
  // equal.
  const int needed = FGrid->horizontalHeader()->fontMetrics().horizontalAdvance(title);
  EXPECT_GT(FGrid->ColumnWidth(1), needed);
  // The widened width is both kept and applied to the view.
  EXPECT_EQ(FGrid->columnWidth(1), FGrid->ColumnWidth(1));
  // A designed width wider than the title is used as given.
  FGrid->SetupColumn(QStringLiteral("LASTNAME"), QStringLiteral("Nm"), true, 140);
  EXPECT_EQ(FGrid->ColumnWidth(1), 140);
}

TEST_F(DataGridTest, CtrlASelectsAllRowsOnlyWithMultiSelect)
{
  // Without multi-select, Ctrl+A selects at most the current row, and its control character does
  // not become search text.
  PressKey(*FGrid, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
  EXPECT_LE(FGrid->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(FGrid->SearchText(), QString());

  FGrid->SetMultiSelect(true);
  PressKey(*FGrid, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
  EXPECT_EQ(FGrid->selectionModel()->selectedRows().size(), 5);
}

TEST_F(DataGridTest, ADoubleClickOnARowIsPassedOn)
{
  int clicks = 0;
  QObject::connect(FGrid, &TCvDBGrid::DblClick, [&clicks] { ++clicks; });
  // Centre of the cell at row 2, column 1, in viewport coordinates, where the view receives mouse
  // events.
  const QRect cell = FGrid->visualRect(FGrid->model()->index(2, 1));
  const QPoint position = cell.center();
  QMouseEvent event(QEvent::MouseButtonDblClick, position, FGrid->viewport()->mapToGlobal(position),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(FGrid->viewport(), &event);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DataGridTest, TheExportItemOpensTheRegisteredExportWindowWithTheGridsRegistryPath)
{
  // The grid's own menu holds only the export item.
  QMenu *own = FGrid->PopupMenu();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->objectName(), QStringLiteral("_CvDBGridPopUp"));
  EXPECT_EQ(own->actions(), QList<QAction *>{FGrid->ExportMenuItem()});
  EXPECT_EQ(FGrid->ExportMenuItem()->text(), QStringLiteral("Export naar bestand..."));
  // Nothing is registered yet: the item is disabled and does nothing.
  EXPECT_FALSE(FGrid->ExportMenuItem()->isEnabled());
  FGrid->ExportMenuItem()->trigger();

  int runs = 0;
  TCvClientDataset *exported = nullptr;
  QString path;
  TCvExportFieldDisplays displays;
  // Registers a window routine that records the dataset, the registry path and the field displays
  // it is given.
  TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass(
      [&](TCvClientDataset &dataSet, const QString &registryPath, const TCvExportFieldDisplays &shown)
      {
        ++runs;
        exported = &dataSet;
        path = registryPath;
        displays = shown;
      });
  FGrid->SetupColumn(QStringLiteral("LastName"), QStringLiteral("Achternaam"), true, -1);
  FGrid->SetupColumn(QStringLiteral("ShooterID"), QStringLiteral("Nummer"), false, -1);
  // The item's enabled state is refreshed when the menu is about to show.
  emit own->aboutToShow();
  EXPECT_TRUE(FGrid->ExportMenuItem()->isEnabled());
  FGrid->ExportMenuItem()->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(exported, &FDataSet);
  // The path is the grid's root key with its section appended after a backslash.
  EXPECT_EQ(path, QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\TfrmGridTest\\Data"));
  // The window names and shows the fields as the grid's columns do.
  ASSERT_EQ(displays.size(), 4u);
  EXPECT_EQ(displays[0].FieldName, QStringLiteral("ShooterID"));
  EXPECT_EQ(displays[0].DisplayName, QStringLiteral("Nummer"));
  EXPECT_FALSE(displays[0].Visible);
  EXPECT_EQ(displays[1].DisplayName, QStringLiteral("Achternaam"));
  EXPECT_TRUE(displays[1].Visible);

  // A form's menu takes the item over, with the caption of the moment.
  SetCvDBGridExportCaption(QStringLiteral("Export to file..."));
  QMenu formMenu;
  QAction *newAction = formMenu.addAction(QStringLiteral("Nieuw"));
  // The QPointer turns null when the own menu is deleted, which shows that SetPopupMenu destroys
  // it.
  QPointer<QMenu> ownTracker(own);
  FGrid->SetPopupMenu(&formMenu);
  EXPECT_TRUE(ownTracker.isNull());
  EXPECT_EQ(formMenu.actions(), (QList<QAction *>{newAction, FGrid->ExportMenuItem()}));
  EXPECT_EQ(FGrid->ExportMenuItem()->text(), QStringLiteral("Export to file..."));

  // Clearing the form menu takes the item out of it and gives the grid a new own menu with the
  // same object name.
  FGrid->SetPopupMenu(nullptr);
  EXPECT_EQ(formMenu.actions(), QList<QAction *>{newAction});
  EXPECT_EQ(FGrid->PopupMenu()->objectName(), QStringLiteral("_CvDBGridPopUp"));

  FGrid->SetPopupMenu(&formMenu);
  // Destroying the grid also takes its item out of the form menu. FGrid is nulled so nothing
  // touches the deleted grid afterwards.
  delete FGrid;
  FGrid = nullptr;
  EXPECT_EQ(formMenu.actions(), QList<QAction *>{newAction});

  // The caption and the window class are process-wide, so they are put back for later tests.
  SetCvDBGridExportCaption(QStringLiteral("Export naar bestand..."));
  TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass({});
}

TEST_F(DataGridTest, ADatasetClassWithoutSupportItemRaisesOnSortingAndATitleClickShowsTheError)
{
  TOtherDataset other;
  FillShooters(other);
  FGrid->SetDataSet(&other);
  const QString message = QStringLiteral("CvDBGrid support item for 'TOtherDataset' not found.\r\n"
                                         "Add unit_CvDBGrid...Item to uses clause");
  // Reading the order of an open dataset whose class has no support item throws
  // ECvDBGridException.
  try
  {
    FGrid->OrderBy();
    FAIL() << "no exception";
  }
  catch (const ECvDBGridException &error)
  {
    EXPECT_EQ(error.Message(), message);
  }

  // Catches the message box the title click shows instead of displaying it.
  TRecordedMessages messages;
  ClickTitle(*FGrid, 1);
  // Painting the header adds no second message, and the rows stay in their original order.
  FGrid->horizontalHeader()->grab();
  EXPECT_EQ(messages.Texts, QStringList{message});
  EXPECT_EQ(Ids(other), (std::vector<int>{1, 2, 3, 4, 5}));

  // A closed dataset of that class reads as unsorted.
  other.Close();
  EXPECT_EQ(FGrid->OrderBy(), QString());
  // Detaches before other goes out of scope.
  FGrid->SetDataSet(nullptr);
}

TEST_F(DataGridTest, TheGridLetsGoOfADatasetThatIsDestroyed)
{
  {
    TCvClientDataset shortLived;
    FillShooters(shortLived);
    FGrid->SetDataSet(&shortLived);
    EXPECT_EQ(FGrid->model()->rowCount(), 5);
  }
  // Once the dataset is destroyed, the grid holds no dataset, shows no rows and reports no sort.
  EXPECT_EQ(FGrid->DataSet(), nullptr);
  EXPECT_EQ(FGrid->model()->rowCount(), 0);
  EXPECT_EQ(FGrid->OrderBy(), QString());
}

TEST(DataGridSupportItem, IndexNamesAreTheFieldListShortenedAndMarkedDescending)
{
  struct Case
  {
    QString Fields;
    bool Ascending;
    QString Name;
  };
  // Names are trimmed and upper-cased, and descending adds _D. A 30-character name is kept. A
  // longer one becomes its first 14 characters, an underscore and the 14 characters before the
  // last, e.g. COMPETITIONDIS + _ + TNAME;FIRSTNAM for the 42-character list.
  const Case cases[] = {
      {QStringLiteral(" LastName "), true, QStringLiteral("LASTNAME")},
      {QStringLiteral("LastName"), false, QStringLiteral("LASTNAME_D")},
      {QStringLiteral("abcdefghijklmno;pqrstuvwxyz123"), true,
       QStringLiteral("ABCDEFGHIJKLMNO;PQRSTUVWXYZ123")},
      // One character more is shortened.
      {QStringLiteral("ABCDEFGHIJKLMNO;PQRSTUVWXYZ1234"), true,
       QStringLiteral("ABCDEFGHIJKLMN_PQRSTUVWXYZ123")},
      {QStringLiteral("COMPETITIONDISCIPLINEID;LASTNAME;FIRSTNAME"), true,
       QStringLiteral("COMPETITIONDIS_TNAME;FIRSTNAM")},
      {QStringLiteral("COMPETITIONDISCIPLINEID;LASTNAME;FIRSTNAME"), false,
       QStringLiteral("COMPETITIONDIS_TNAME;FIRSTNAM_D")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TCvDBGridClientDatasetSupportItem::IndexNameFor(c.Fields, c.Ascending), c.Name)
        << c.Fields.toStdString();
  // Shortened names are 29 characters long, 31 with _D.
  EXPECT_EQ(TCvDBGridClientDatasetSupportItem::IndexNameFor(cases[3].Fields, true).size(), 29);
  EXPECT_EQ(TCvDBGridClientDatasetSupportItem::IndexNameFor(cases[3].Fields, false).size(), 31);
}

TEST(DataGridSupportItem, TwoLongFieldListsWithOneShortNameSortEachByItsOwnFields)
{
  // After registration, FindForClass can serve a TCvClientDataset.
  RegisterCvDBGridClientDatasetSupportItem();
  TCvClientDataset dataSet;
  dataSet.SetFields({{QStringLiteral("PARTICIPANTNAME"), TCvFieldType::String},
                     {QStringLiteral("CLUBNAME"), TCvFieldType::String},
                     {QStringLiteral("TOWNCODEA"), TCvFieldType::Integer},
                     {QStringLiteral("TOWNCODEB"), TCvFieldType::Integer}});
  dataSet.AppendRow({QStringLiteral("X"), QStringLiteral("Y"), 1, 2});
  dataSet.AppendRow({QStringLiteral("X"), QStringLiteral("Y"), 2, 1});
  dataSet.Open();
  TCvDBGridSupportItem &item = CvDBGridSupportItems().FindForClass(dataSet);

  // The 34-character list shortens to PARTICIPANTNAM_BNAME;TOWNCODE, and the rows sort by
  // TOWNCODEA.
  item.SetSortOrder(nullptr, dataSet, true, QStringLiteral("PARTICIPANTNAME,CLUBNAME,TOWNCODEA"));
  EXPECT_EQ(dataSet.IndexName(), QStringLiteral("PARTICIPANTNAM_BNAME;TOWNCODE"));
  EXPECT_EQ(dataSet.Value(0, 2).toInt(), 1);
  bool ascending = false;
  QString orderBy;
  // GetSortOrder reports the full field list, not the shortened index name.
  item.GetSortOrder(nullptr, dataSet, ascending, orderBy);
  EXPECT_EQ(orderBy, QStringLiteral("PARTICIPANTNAME,CLUBNAME,TOWNCODEA"));
  EXPECT_TRUE(ascending);

  dataSet.SetIndexName(QString());
  // The second list maps to the same shortened name, yet the rows sort by TOWNCODEB and the
  // dataset still has one index definition.
  item.SetSortOrder(nullptr, dataSet, true, QStringLiteral("PARTICIPANTNAME,CLUBNAME,TOWNCODEB"));
  EXPECT_EQ(dataSet.IndexName(), QStringLiteral("PARTICIPANTNAM_BNAME;TOWNCODE"));
  EXPECT_EQ(dataSet.Value(0, 3).toInt(), 1);
  EXPECT_EQ(dataSet.IndexDefs().size(), 1u);
}

} // namespace db_grid_test
