/*
 * Checks the statement pool that lends statements by their SQL text. Add pools a new statement and
 * lends it at once, and Acquire lends a free one for a text, optionally only of a given class.
 * Destroying the returned handler gives the statement back without removing it, so it stays
 * counted until Clear or ReleaseUnused drops it. The fake statements carry only their text, so
 * each test sees nothing but the pool's bookkeeping.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/query.h"
#include "framework/query_pool.h"

namespace query_pool_test
{

namespace
{

// A statement that only knows its text; the pool never runs statements.
class TFakeQuery : public TFwQuery
{
public:
  // Keeps the text for GetSQL; every other member does nothing or returns an empty, zero or
  // end-of-data value.
  explicit TFakeQuery(QString sql) : FSQL(std::move(sql)) {}

  const QString &GetSQL() const override { return FSQL; }
  bool HasParam(const QString &) override { return false; }
  void SetParamAsBoolean(const QString &, bool) override {}
  void SetParamAsDateTime(const QString &, TDateTime) override {}
  void SetParamAsInt64(const QString &, qint64) override {}
  void SetParamAsInteger(const QString &, int) override {}
  void SetParamAsFloat(const QString &, double) override {}
  void SetParamAsString(const QString &, const QString &) override {}
  void SetParamAsBlob(const QString &, TFwStream &) override {}
  void SetParamAsBytes(const QString &, const QByteArray &) override {}
  void SetParamNull(const QString &) override {}
  void Open() override {}
  void Close() override {}
  bool IsOpen() const override { return false; }
  bool Eof() const override { return true; }
  void Next() override {}
  quint64 Execute() override { return 0; }
  int GetFieldCount() override { return 0; }
  QString GetFieldName(int) override { return QString(); }
  int FieldIndex(const QString &) override { return -1; }
  bool IsNull(const QString &) const override { return true; }
  bool AsBoolean(const QString &) const override { return false; }
  TDateTime AsDateTime(const QString &) const override { return 0; }
  qint64 AsInt64(const QString &) const override { return 0; }
  int AsInteger(const QString &) const override { return 0; }
  double AsFloat(const QString &) const override { return 0; }
  QString AsString(const QString &) const override { return QString(); }
  QVariant AsVariant(const QString &) const override { return QVariant(); }
  QByteArray AsBytes(const QString &) const override { return QByteArray(); }
  void ReadBlob(const QString &, TFwStream &) const override {}

private:
  QString FSQL;
};

// Behaves exactly like TFakeQuery but has its own dynamic type, so the class filter passed to
// Acquire can tell the two apart.
class TOtherQuery : public TFakeQuery
{
public:
  using TFakeQuery::TFakeQuery;
};

const QString KSql = QStringLiteral("SELECT a FROM t");

} // namespace

// An empty pool has nothing to lend, and Acquire does not create a statement for an unknown text.
TEST(QueryPoolTest, TextNeverAddedGivesNone)
{
  TFwQueryPool pool;
  EXPECT_EQ(pool.Acquire(KSql), nullptr);
}

TEST(QueryPoolTest, ReleasedStatementIsLentAgainAndBusyOneIsNot)
{
  TFwQueryPool pool;
  TFwQuery *first = nullptr;
  int released = 0;
  {
    // Add both pools the statement and lends it, so its item is in use at once and Acquire for the
    // same text returns null until the handler leaves this block.
    auto handler = pool.Add(std::make_unique<TFakeQuery>(KSql), KSql);
    first = handler->GetStatement();
    // The hook runs while the item is still marked in use, as the check inside it shows; leaving
    // the block calls it exactly once.
    handler->OnRelease = [&](TFwQueryPoolHandler &, TFwQueryPoolItem &item)
    {
      EXPECT_TRUE(item.GetInUse());
      ++released;
    };
    EXPECT_TRUE(handler->GetItem().GetInUse());
    // In use: a second borrower of the text gets nothing.
    EXPECT_EQ(pool.Acquire(KSql), nullptr);
  }
  EXPECT_EQ(released, 1);
  // The released statement comes back by pointer identity, also when the class filter names its
  // own type.
  auto again = pool.Acquire(KSql, &typeid(TFakeQuery));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetStatement(), first);

  // While it is out, a second statement is pooled for the same text; both
  // stay pooled.
  auto second = pool.Add(std::make_unique<TFakeQuery>(KSql), KSql);
  EXPECT_NE(second->GetStatement(), first);
  EXPECT_EQ(pool.GetCount(KSql), 2);
  // Returning both handlers keeps both statements pooled: the total stays 2, and a free one can be
  // lent again.
  again.reset();
  second.reset();
  EXPECT_NE(pool.Acquire(KSql), nullptr);
  EXPECT_EQ(pool.GetCount(), 2);
}

// The text is compared exactly: the lowercase text finds nothing, and adding it makes a second
// key, giving 2 in total and 1 for the original text.
TEST(QueryPoolTest, TextsDifferingInCaseAreDifferentKeys)
{
  TFwQueryPool pool;
  pool.Add(std::make_unique<TFakeQuery>(KSql), KSql).reset();
  EXPECT_EQ(pool.Acquire(KSql.toLower()), nullptr);
  pool.Add(std::make_unique<TFakeQuery>(KSql.toLower()), KSql.toLower()).reset();
  EXPECT_EQ(pool.GetCount(), 2);
  EXPECT_EQ(pool.GetCount(KSql), 1);
}

// The TOtherQuery was added first, so a search filtered on TFakeQuery stops at it and returns
// null, although a free TFakeQuery was pooled after it. With the matching class, or with no
// filter, the search succeeds.
TEST(QueryPoolTest, StatementOfAnotherClassEndsTheSearch)
{
  TFwQueryPool pool;
  pool.Add(std::make_unique<TOtherQuery>(KSql), KSql).reset();
  pool.Add(std::make_unique<TFakeQuery>(KSql), KSql).reset();
  EXPECT_EQ(pool.Acquire(KSql, &typeid(TFakeQuery)), nullptr);
  EXPECT_NE(pool.Acquire(KSql, &typeid(TOtherQuery)), nullptr);
  EXPECT_NE(pool.Acquire(KSql), nullptr);
}

TEST(QueryPoolTest, ClearFreesEveryStatement)
{
  TFwQueryPool pool;
  pool.Add(std::make_unique<TFakeQuery>(KSql), KSql).reset();
  pool.Clear();
  EXPECT_EQ(pool.GetCount(), 0);
  EXPECT_EQ(pool.Acquire(KSql), nullptr);
}

// Three statements are pooled and one is still lent. ReleaseUnused frees the two free ones, one
// per text, leaving a count of 1, and the kept statement is the one Acquire hands out once it is
// returned.
TEST(QueryPoolTest, ReleaseUnusedKeepsOnlyLentStatements)
{
  TFwQueryPool pool;
  pool.Add(std::make_unique<TFakeQuery>(KSql), KSql).reset();
  auto lent = pool.Add(std::make_unique<TFakeQuery>(KSql), KSql);
  pool.Add(std::make_unique<TFakeQuery>(QStringLiteral("other")), QStringLiteral("other")).reset();
  pool.ReleaseUnused();
  EXPECT_EQ(pool.GetCount(), 1);
  EXPECT_EQ(pool.GetCount(KSql), 1);
  TFwQuery *statement = lent->GetStatement();
  lent.reset();
  auto again = pool.Acquire(KSql);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetStatement(), statement);
}

} // namespace query_pool_test
