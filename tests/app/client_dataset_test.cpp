/*
 * Exercises an in-memory dataset whose fields and rows are set up while it is closed and read
 * through a cursor once it is open. FillShooters closes the dataset, replaces its fields, appends
 * five rows and opens it again. Ids reads the first column of every row in the current order. The
 * tests cover field lookup and type conversion, cursor moves, named indexes, Locate, a provider
 * run on Open, display texts and listeners. While the dataset is open, appending rows, adding
 * fields and clearing rows throw ECvDatasetError, so every change sits between Close and Open.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "app/client_dataset.h"
#include "support/qt_printers.h"

namespace client_dataset_test
{

namespace
{
// Shooters as a list query yields them, in the order of appending.
void FillShooters(TCvClientDataset &dataSet)
{
  // Closing first is needed because appending to an open dataset throws.
  dataSet.Close();
  dataSet.SetFields({{QStringLiteral("ShooterID"), TCvFieldType::Integer},
                     {QStringLiteral("LastName"), TCvFieldType::String, 40},
                     {QStringLiteral("City"), TCvFieldType::String, 30},
                     {QStringLiteral("Average"), TCvFieldType::Float}});
  dataSet.AppendRow({1, QStringLiteral("Dekker"), QStringLiteral("Zwolle"), 97.5});
  dataSet.AppendRow({2, QStringLiteral("Bakker"), QStringLiteral("Arnhem"), 95.25});
  // Jansen's Average and Brouwer's City are null, and the index and Locate tests rely on both.
  dataSet.AppendRow({3, QStringLiteral("Jansen"), QStringLiteral("Zwolle"), QVariant()});
  dataSet.AppendRow({4, QStringLiteral("Bos"), QStringLiteral("Arnhem"), 99.0});
  dataSet.AppendRow({5, QStringLiteral("Brouwer"), QVariant(), 96.0});
  dataSet.Open();
}

// Value takes a zero-based position, while RecNo counts from 1. Reading each position in turn
// gives the IDs in the active index's order without moving the cursor.
std::vector<int> Ids(const TCvClientDataset &dataSet)
{
  std::vector<int> ids;
  for (int position = 0; position < dataSet.RecordCount(); ++position)
    ids.push_back(dataSet.Value(position, 0).toInt());
  return ids;
}
} // namespace

TEST(ClientDataset, FieldsAreFoundWithoutRegardToCaseAndValuesTakeTheFieldTypes)
{
  TCvClientDataset dataSet;
  FillShooters(dataSet);

  // A dataset made without a name is called cdsData, and that name leads the error message caught
  // below.
  EXPECT_EQ(dataSet.Name(), QStringLiteral("cdsData"));
  ASSERT_EQ(dataSet.FieldCount(), 4);
  EXPECT_EQ(dataSet.FindField(QStringLiteral("LASTNAME")), &dataSet.Field(1));
  EXPECT_EQ(dataSet.FindField(QStringLiteral(" city ")), &dataSet.Field(2));
  EXPECT_EQ(dataSet.FindField(QStringLiteral("Club")), nullptr);
  try
  {
    dataSet.FieldByName(QStringLiteral("Club"));
    FAIL() << "no exception";
  }
  catch (const ECvDatasetError &error)
  {
    EXPECT_EQ(error.Message(), QStringLiteral("cdsData: Field 'Club' not found"));
  }

  EXPECT_EQ(dataSet.RecNo(), 1);
  EXPECT_EQ(dataSet.FieldByName(QStringLiteral("shooterid")).AsInteger(), 1);
  dataSet.SetRecNo(3);
  EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("Average")).IsNull());
  // A null Float reads as 0.0, so only IsNull tells it from a real zero.
  EXPECT_EQ(dataSet.FieldByName(QStringLiteral("Average")).AsFloat(), 0.0);
  EXPECT_EQ(dataSet.FieldByName(QStringLiteral("LastName")).AsString(), QStringLiteral("Jansen"));

  // A text that is a number is stored as one; a text that is not is refused.
  dataSet.Close();
  // The texts "6" and "12.5" are converted to the Integer and Float field types.
  dataSet.AppendRow(
      {QStringLiteral("6"), QStringLiteral("Visser"), QStringLiteral("Ede"), QStringLiteral("12.5")});
  // A failed conversion throws EConvertError, not the dataset's error. Neither refused row is
  // added, since six rows remain.
  EXPECT_THROW(dataSet.AppendRow({QStringLiteral("six")}), EConvertError);
  EXPECT_THROW(dataSet.AppendRow({1, 2, 3, 4, 5}), ECvDatasetError);
  dataSet.Open();
  dataSet.Last();
  EXPECT_EQ(dataSet.Field(0).Value(), QVariant(6));
  EXPECT_EQ(dataSet.Field(3).AsFloat(), 12.5);
  EXPECT_EQ(dataSet.RecordCount(), 6);
}

TEST(ClientDataset, AnOpenDatasetRefusesChangesAndAQueryWithTwoColumnsOfOneNameKeepsBoth)
{
  TCvClientDataset dataSet;
  FillShooters(dataSet);
  EXPECT_THROW(dataSet.AppendRow({7}), ECvDatasetError);
  EXPECT_THROW(dataSet.AddField(QStringLiteral("X"), TCvFieldType::String), ECvDatasetError);
  EXPECT_THROW(dataSet.ClearRows(), ECvDatasetError);

  dataSet.Close();
  dataSet.ClearFields();
  dataSet.AddField(QStringLiteral("NAME"), TCvFieldType::String);
  // A name equal to an earlier one, without regard to case, keeps its spelling and gets _1, then
  // _2, so both columns of a query stay reachable.
  dataSet.AddField(QStringLiteral("Name"), TCvFieldType::String);
  dataSet.AddField(QStringLiteral("NAME"), TCvFieldType::String);
  EXPECT_EQ(dataSet.FieldNames(),
            (QStringList{QStringLiteral("NAME"), QStringLiteral("Name_1"), QStringLiteral("NAME_2")}));
}

TEST(ClientDataset, CursorMovesLikeADatasetCursor)
{
  TCvClientDataset dataSet;
  EXPECT_EQ(dataSet.RecNo(), 0);
  EXPECT_TRUE(dataSet.Eof());
  FillShooters(dataSet);

  EXPECT_TRUE(dataSet.Bof());
  EXPECT_FALSE(dataSet.Eof());
  dataSet.Last();
  EXPECT_EQ(dataSet.RecNo(), 5);
  // Eof is true on the last record itself, not only after moving past it.
  EXPECT_TRUE(dataSet.Eof());
  dataSet.Next(); // stays on the last record
  EXPECT_EQ(dataSet.RecNo(), 5);
  EXPECT_TRUE(dataSet.Eof());
  dataSet.Prior();
  EXPECT_EQ(dataSet.RecNo(), 4);
  EXPECT_FALSE(dataSet.Eof());

  dataSet.First();
  // MoveBy returns the steps actually taken: from record 1 only four of the ten are possible.
  EXPECT_EQ(dataSet.MoveBy(10), 4);
  EXPECT_TRUE(dataSet.Eof());
  EXPECT_EQ(dataSet.MoveBy(-2), -2);
  EXPECT_EQ(dataSet.RecNo(), 3);
  dataSet.SetRecNo(99);
  EXPECT_EQ(dataSet.RecNo(), 5);

  dataSet.Close();
  // Closed, the dataset shows no rows and invalid values, yet it keeps its rows: the index test
  // reopens after Close and finds them all.
  EXPECT_EQ(dataSet.RecNo(), 0);
  EXPECT_EQ(dataSet.RecordCount(), 0);
  EXPECT_FALSE(dataSet.Field(0).Value().isValid());

  TCvClientDataset empty;
  empty.AddField(QStringLiteral("ID"), TCvFieldType::Integer);
  empty.Open();
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.Bof());
  // With no rows it is at Bof and Eof together, and Next leaves RecNo at 0.
  EXPECT_TRUE(empty.Eof());
  empty.Next();
  EXPECT_EQ(empty.RecNo(), 0);
}

TEST(ClientDataset, IndexesSortByTheirFieldsKeepTheCurrentRowAndSurviveAReload)
{
  TCvClientDataset dataSet;
  FillShooters(dataSet);
  // Bos, ID 4, is made current to show that a new order keeps the same row current.
  dataSet.SetRecNo(4); // Bos
  // A definition holds a name, the ';'-separated fields and a descending flag. Fields written in
  // other case or with a space still resolve.
  dataSet.AddIndexDef({QStringLiteral("CITY;LASTNAME"), QStringLiteral("CITY;LASTNAME"), false});
  dataSet.AddIndexDef({QStringLiteral("CITY;LASTNAME_D"), QStringLiteral("City; LastName"), true});

  dataSet.SetIndexName(QStringLiteral("city;lastname"));
  EXPECT_EQ(dataSet.IndexName(), QStringLiteral("CITY;LASTNAME"));
  // NULL first, then by city, then by name; ties keep their order.
  EXPECT_EQ(Ids(dataSet), (std::vector<int>{5, 2, 4, 1, 3}));
  EXPECT_EQ(dataSet.Field(0).AsInteger(), 4);
  // The cursor followed Bos to position 3 in this order.
  EXPECT_EQ(dataSet.RecNo(), 3);

  dataSet.SetIndexName(QStringLiteral("CITY;LASTNAME_D"));
  // Descending reverses both keys, so Brouwer's null city now comes last.
  EXPECT_EQ(Ids(dataSet), (std::vector<int>{3, 1, 4, 2, 5}));
  EXPECT_EQ(dataSet.Field(0).AsInteger(), 4);

  // A reload keeps its order.
  dataSet.Close();
  dataSet.AppendRow({6, QStringLiteral("Visser"), QStringLiteral("Zwolle"), 90});
  dataSet.Open();
  EXPECT_EQ(dataSet.IndexName(), QStringLiteral("CITY;LASTNAME_D"));
  // Visser (6) in Zwolle sorts before Jansen and Dekker by descending name, so it leads after the
  // reload.
  EXPECT_EQ(Ids(dataSet), (std::vector<int>{6, 3, 1, 4, 2, 5}));

  dataSet.SetIndexName(QString());
  EXPECT_EQ(Ids(dataSet), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_THROW(dataSet.SetIndexName(QStringLiteral("NOPE")), ECvDatasetError);

  // Numbers sort as numbers.
  dataSet.AddIndexDef({QStringLiteral("AVERAGE"), QStringLiteral("AVERAGE"), false});
  dataSet.SetIndexName(QStringLiteral("AVERAGE"));
  // By Average: Jansen's null first, then 90 (6), 95.25 (2), 96 (5), 97.5 (1) and 99 (4).
  EXPECT_EQ(Ids(dataSet), (std::vector<int>{3, 6, 2, 5, 1, 4}));
}

TEST(ClientDataset, AnIndexWhoseFieldsAreGoneAfterAReloadIsLeft)
{
  TCvClientDataset dataSet;
  FillShooters(dataSet);
  dataSet.AddIndexDef({QStringLiteral("CITY"), QStringLiteral("CITY"), false});
  dataSet.SetIndexName(QStringLiteral("CITY"));

  dataSet.Close();
  dataSet.SetFields({{QStringLiteral("ClubID"), TCvFieldType::Integer}});
  dataSet.AppendRow({2});
  dataSet.AppendRow({1});
  dataSet.Open();
  // The new fields have no City, so on Open the index is dropped and the rows keep the order of
  // appending.
  EXPECT_EQ(dataSet.IndexName(), QString());
  EXPECT_EQ(Ids(dataSet), (std::vector<int>{2, 1}));
}

TEST(ClientDataset, LocateFindsTheFirstRowInIndexOrder)
{
  TCvClientDataset dataSet;
  FillShooters(dataSet);
  // In descending name order the rows are Jansen (3), Dekker (1), Brouwer (5), Bos (4) and Bakker
  // (2).
  dataSet.AddIndexDef({QStringLiteral("LASTNAME_D"), QStringLiteral("LASTNAME"), true});
  dataSet.SetIndexName(QStringLiteral("LASTNAME_D"));

  struct Case
  {
    QString Fields;
    QVariantList Values;
    TCvLocateOptions Options;
    bool Found;
    int Id;
  };
  // Matching is with case and on the whole value unless the options say otherwise. The text "3" is
  // converted to match the integer ID, a text that cannot be converted finds nothing, and a null
  // finds the row whose field is null.
  const Case cases[] = {
      {QStringLiteral("City;LastName"), {QStringLiteral("Arnhem"), QStringLiteral("Bakker")}, 0, true, 2},
      {QStringLiteral("LASTNAME"), {QStringLiteral("bakker")}, 0, false, 0},
      {QStringLiteral("LASTNAME"), {QStringLiteral("bakker")}, loCaseInsensitive, true, 2},
      // The first match in descending order.
      {QStringLiteral("LastName"), {QStringLiteral("b")}, loCaseInsensitive | loPartialKey, true, 5},
      {QStringLiteral("LastName"), {QStringLiteral("B")}, loPartialKey, true, 5},
      {QStringLiteral("LastName"), {QStringLiteral("b")}, loPartialKey, false, 0},
      {QStringLiteral("ShooterID"), {QStringLiteral("3")}, 0, true, 3},
      {QStringLiteral("ShooterID"), {QStringLiteral("x")}, 0, false, 0},
      {QStringLiteral("Average"), {QVariant()}, 0, true, 3},
      {QStringLiteral("City"), {QVariant()}, 0, true, 5},
  };
  for (const Case &c : cases)
  {
    // Each case starts on record 1, which is Jansen here, so a failed Locate can be seen to leave
    // the cursor there.
    dataSet.SetRecNo(1);
    const int before = dataSet.Field(0).AsInteger();
    EXPECT_EQ(dataSet.Locate(c.Fields, c.Values, c.Options), c.Found) << c.Fields.toStdString();
    EXPECT_EQ(dataSet.Field(0).AsInteger(), c.Found ? c.Id : before) << c.Fields.toStdString();
  }
  EXPECT_THROW(dataSet.Locate(QStringLiteral("Club"), {1}), ECvDatasetError);
}

TEST(ClientDataset, AProviderFillsTheDatasetOnEveryOpen)
{
  int fetches = 0;
  bool fail = false;
  TCvClientDataset dataSet(QStringLiteral("cdsLanes"));
  dataSet.SetProvider(
      [&](TCvClientDataset &target)
      {
        ++fetches;
        // The provider adds fields and rows itself, so it runs before the dataset counts as open.
        target.AddField(QStringLiteral("LANE"), TCvFieldType::Integer);
        for (int lane = 1; lane <= fetches; ++lane)
          target.AppendRow({lane});
        if (fail)
          throw Exception(QStringLiteral("connection lost"));
      });
  dataSet.Open();
  EXPECT_EQ(dataSet.RecordCount(), 1);
  dataSet.Close();
  dataSet.Open();
  EXPECT_EQ(dataSet.RecordCount(), 2);
  // There is one field after the second run, because fields and rows are cleared before the
  // provider runs again.
  EXPECT_EQ(dataSet.FieldCount(), 1);

  dataSet.Close();
  fail = true;
  // The provider's exception comes out of Open, and the dataset stays closed and shows no rows.
  EXPECT_THROW(dataSet.Open(), Exception);
  EXPECT_FALSE(dataSet.Active());
  EXPECT_EQ(dataSet.RecordCount(), 0);
}

TEST(ClientDataset, DisplayTextsFollowTheFormatOrTheTextRoutine)
{
  TCvClientDataset dataSet;
  dataSet.SetFields({{QStringLiteral("Total"), TCvFieldType::Float},
                     {QStringLiteral("Count"), TCvFieldType::Integer},
                     {QStringLiteral("Sex"), TCvFieldType::String},
                     {QStringLiteral("Stamp"), TCvFieldType::DateTime},
                     {QStringLiteral("Day"), TCvFieldType::Date}});
  dataSet.AppendRow(
      {1234.56, 7, QStringLiteral("M"), QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)), QDate(2024, 3, 9)});
  dataSet.Open();
  TCvField &total = dataSet.Field(0);

  const std::pair<QString, QString> numberCases[] = {
      {QStringLiteral("#0.0"), QStringLiteral("1234.6")},
      {QStringLiteral("0.000"), QStringLiteral("1234.560")},
      {QStringLiteral("#,##0.0#"), QStringLiteral("1,234.56")},
      {QStringLiteral("##0"), QStringLiteral("1235")},
      {QStringLiteral("#0.0 pt"), QStringLiteral("1234.6 pt")},
  };
  // Applied to 1234.56: '#' digits are optional, '0' digits are padded, ',' groups thousands, and
  // trailing text is kept.
  for (const auto &[format, text] : numberCases)
  {
    total.SetDisplayFormat(format);
    EXPECT_EQ(total.DisplayText(), text) << format.toStdString();
  }
  total.SetDisplayFormat(QStringLiteral("#0.0"));
  EXPECT_EQ(total.DisplayTextOf(-0.04), QStringLiteral("0.0"));
  EXPECT_EQ(total.DisplayTextOf(-2.5), QStringLiteral("-2.5"));
  EXPECT_EQ(total.DisplayTextOf(QVariant()), QString());
  // The grid shows a number as the prints do: a half rounds away from zero,
  // and a mask may have a negative and a zero section.
  EXPECT_EQ(total.DisplayTextOf(0.25), QStringLiteral("0.3"));
  EXPECT_EQ(total.DisplayTextOf(-0.25), QStringLiteral("-0.3"));
  // Sections are positive;negative;zero. The negative one gets the value without its sign, and the
  // quoted zero section is literal.
  total.SetDisplayFormat(QStringLiteral("#0.0;(#0.0);\"nul\""));
  EXPECT_EQ(total.DisplayTextOf(-2.5), QStringLiteral("(2.5)"));
  EXPECT_EQ(total.DisplayTextOf(0.0), QStringLiteral("nul"));
  total.SetDisplayFormat(QString());
  EXPECT_EQ(total.DisplayText(), QStringLiteral("1234.56"));
  EXPECT_EQ(dataSet.Field(1).DisplayText(), QStringLiteral("7"));

  dataSet.Field(3).SetDisplayFormat(QStringLiteral("dd-mm-yyyy hh:nn:ss"));
  EXPECT_EQ(dataSet.Field(3).DisplayText(), QStringLiteral("09-03-2024 14:05:07"));
  // "/" is the date separator of the system's date texts.
  dataSet.Field(3).SetDisplayFormat(QStringLiteral("d/m/yy h:mm"));
  // mm right after h gives the minutes, 05, while the single m gives the month, 3.
  EXPECT_EQ(dataSet.Field(3).DisplayText(), QStringLiteral("9-3-24 14:05"));
  dataSet.Field(4).SetDisplayFormat(QStringLiteral("yyyy\"-W\"mm"));
  // The quoted -W is literal, so mm is still the month, 03.
  EXPECT_EQ(dataSet.Field(4).DisplayText(), QStringLiteral("2024-W03"));
  // Without a format a date reads as the date fields show it (the user's
  // short date), in whatever language the system speaks; a date-time adds
  // the time only when there is one.
  dataSet.Field(3).SetDisplayFormat(QString());
  dataSet.Field(4).SetDisplayFormat(QString());
  EXPECT_EQ(dataSet.Field(3).DisplayText(), QStringLiteral("09-03-2024 14:05:07"));
  EXPECT_EQ(dataSet.Field(4).DisplayText(), QStringLiteral("09-03-2024"));
  EXPECT_EQ(dataSet.Field(3).DisplayTextOf(QDateTime(QDate(2026, 12, 13), QTime(0, 0))),
            QStringLiteral("13-12-2026"));
  const QLocale previous;
  // A German default locale leaves the text unchanged, and the previous default is put back for
  // later tests.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(dataSet.Field(4).DisplayTextOf(QDate(2026, 12, 13)), QStringLiteral("13-12-2026"));
  QLocale::setDefault(previous);

  // The routine replaces the display text, while AsString still gives the stored value.
  dataSet.Field(2).SetOnGetText(
      [](const TCvField &, const QVariant &value)
      { return value.toString() == QLatin1String("M") ? QStringLiteral("Man") : QString(); });
  EXPECT_EQ(dataSet.Field(2).DisplayText(), QStringLiteral("Man"));
  EXPECT_EQ(dataSet.Field(2).AsString(), QStringLiteral("M"));
}

TEST(ClientDataset, ListenersHearChangesAroundThemAndMovesOfTheCurrentRecord)
{
  TCvClientDataset dataSet;
  QStringList heard;
  // AddListener takes routines for before and after a change (each told its kind), one for a move
  // of the current record, and a fourth left empty. The returned handle removes the listener
  // again.
  const int handle =
      dataSet.AddListener({[&](TCvDataChange change)
                           {
                             heard << (change == TCvDataChange::Structure ? QStringLiteral("before")
                                                                          : QStringLiteral("before order"));
                           },
                           [&](TCvDataChange change) {
                             heard << (change == TCvDataChange::Structure ? QStringLiteral("after")
                                                                          : QStringLiteral("after order"));
                           },
                           [&] { heard << QStringLiteral("current"); },
                           {}});
  FillShooters(dataSet);
  dataSet.Next();
  dataSet.Next(); // -> 3
  dataSet.SetRecNo(3);
  dataSet.AddIndexDef({QStringLiteral("ID"), QStringLiteral("ShooterID"), true});
  dataSet.SetIndexName(QStringLiteral("ID"));
  dataSet.RemoveListener(handle);
  dataSet.Close();
  // Traced: filling gives one structure change, the two Next calls give two moves, and the index
  // gives one order change. The Close after RemoveListener adds nothing.
  EXPECT_EQ(heard, (QStringList{QStringLiteral("before"), QStringLiteral("after"), QStringLiteral("current"),
                                QStringLiteral("current"), QStringLiteral("before order"),
                                QStringLiteral("after order")}));
}

} // namespace client_dataset_test
