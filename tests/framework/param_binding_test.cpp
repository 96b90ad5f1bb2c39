#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/stream_fields.h"
#include "framework/typed_fields.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"

#include <functional>
#include <memory>

namespace param_binding_test
{

// A transaction that writes down what it would hand the statement instead of
// handing it: the binding of a field's value can then be read without a
// database.
class TRecordingTransaction : public TFwUIBTransaction
{
public:
  using TFwUIBTransaction::TFwUIBTransaction;

  QStringList Bound;

  void SetStatementBoolean(TFwQuery &, const QString &name, bool value) override
  {
    Bound << name + QStringLiteral(" bool ") + QString::number(value ? 1 : 0);
  }
  void SetStatementDateTime(TFwQuery &, const QString &name, TDateTime value) override
  {
    Bound << name + QStringLiteral(" datetime ") + QString::number(value, 'g', 12);
  }
  void SetStatementInt64(TFwQuery &, const QString &name, qint64 value) override
  {
    Bound << name + QStringLiteral(" int64 ") + QString::number(value);
  }
  void SetStatementInteger(TFwQuery &, const QString &name, int value) override
  {
    Bound << name + QStringLiteral(" int ") + QString::number(value);
  }
  void SetStatementFloat(TFwQuery &, const QString &name, double value) override
  {
    Bound << name + QStringLiteral(" float ") + QString::number(value, 'g', 12);
  }
  void SetStatementBlob(TFwQuery &, const QString &name, TFwStream &) override
  {
    Bound << name + QStringLiteral(" blob");
  }
  void SetStatementString(TFwQuery &, const QString &name, const QString &value) override
  {
    Bound << name + QStringLiteral(" string ") + value;
  }
  void SetStatementNull(TFwQuery &, const QString &name) override { Bound << name + QStringLiteral(" null"); }
};

class ParamBindingTest : public ::testing::Test
{
protected:
  // Binds the field's current and then its original value.
  QStringList BindBoth(TFwCustomField &field)
  {
    FTransaction.Bound.clear();
    FTransaction.SetParam(*FStatement, field, QStringLiteral("P"));
    FTransaction.SetParamOriginal(*FStatement, field, QStringLiteral("P"));
    return FTransaction.Bound;
  }

  TFwUIBConnection FConnection;
  TRecordingTransaction FTransaction{&FConnection};
  std::unique_ptr<TFwQuery> FStatement = FTransaction.CreateStatement();
};

// Each type binds through its own setter; the current value goes to SetParam
// and the value last accepted to SetParamOriginal.
TEST_F(ParamBindingTest, CurrentAndOriginalValueOfEachType)
{
  struct TCase
  {
    std::function<std::unique_ptr<TFwCustomField>()> Make;
    QVariant Original;
    QVariant Current;
    QStringList Expected;
  };
  const TCase cases[] = {
      {[] { return std::make_unique<TFwIntegerField>(QStringLiteral("I"), false); },
       5,
       7,
       {"P int 7", "P int 5"}},
      {[] { return std::make_unique<TFwInt64Field>(QStringLiteral("L"), false); },
       qint64(1) << 40,
       qint64(3),
       {"P int64 3", "P int64 1099511627776"}},
      {[] { return std::make_unique<TFwNumberField>(QStringLiteral("N"), false, 8, 2); },
       1.5,
       2.25,
       {"P float 2.25", "P float 1.5"}},
      {[] { return std::make_unique<TFwStringField>(QStringLiteral("S"), false, 20); },
       QStringLiteral("old"),
       QStringLiteral("new"),
       {"P string new", "P string old"}},
      {[] { return std::make_unique<TFwDateTimeField>(QStringLiteral("D"), false); },
       45000.5,
       45001.25,
       {"P datetime 45001.25", "P datetime 45000.5"}},
      {[] { return std::make_unique<TFwVariantField>(QStringLiteral("V"), false); },
       QStringLiteral("was"),
       42,
       {"P int 42", "P string was"}},
      // The boolean's storage kind decides the setter for both values.
      {[] { return std::make_unique<TFwBooleanField>(QStringLiteral("B0"), false, quint8(0)); },
       false,
       true,
       {"P bool 1", "P bool 0"}},
      {[] { return std::make_unique<TFwBooleanField>(QStringLiteral("B3"), false, quint8(3)); },
       true,
       false,
       {"P int 0", "P int 1"}},
      // Null on either side binds NULL for that side only.
      {[] { return std::make_unique<TFwIntegerField>(QStringLiteral("I"), false); },
       QVariant(),
       9,
       {"P int 9", "P null"}},
      {[] { return std::make_unique<TFwStringField>(QStringLiteral("S"), false, 20); },
       QStringLiteral("kept"),
       QVariant(),
       {"P null", "P string kept"}},
  };
  for (const TCase &c : cases)
  {
    const std::unique_ptr<TFwCustomField> field = c.Make();
    SCOPED_TRACE(field->GetName().toStdString());
    field->SetValue(c.Original);
    field->AcceptChanges();
    field->SetValue(c.Current);
    EXPECT_EQ(BindBoth(*field), c.Expected);
  }
}

// A stream keeps no original bytes: its current content binds as a blob,
// its original is refused.
TEST_F(ParamBindingTest, StreamBindsOnlyItsCurrentContent)
{
  TFwMemoryStreamField photo(QStringLiteral("Photo"), false);
  photo.GetStream().SetBytes(QByteArray("old"));
  photo.AcceptChanges();
  photo.GetStream().SetBytes(QByteArray("new"));
  FTransaction.SetParam(*FStatement, photo, QStringLiteral("P"));
  EXPECT_EQ(FTransaction.Bound, QStringList{"P blob"});
  EXPECT_THROW(FTransaction.SetParamOriginal(*FStatement, photo, QStringLiteral("P")), EFwException);
}

} // namespace param_binding_test
