#include "framework/typed_fields.h"

#include "framework/block_pool.h"
#include "framework/exceptions.h"
#include "framework/variants.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

int Sign(qint64 v)
{
  return (v > 0) - (v < 0);
}

template <class T> int CompareValues(T other, T self)
{
  return (other > self) - (other < self);
}

QString QuotedStr(const QString &s)
{
  QString out = s;
  out.replace(u'\'', QLatin1String("''"));
  return u'\'' + out + u'\'';
}

[[noreturn]] void RaiseAbstract()
{
  throw EAbstractError(QStringLiteral("Abstract Error"));
}

char16_t AsciiUpper(char16_t c)
{
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// Ordinal comparison after folding ASCII letters to upper case.
int CompareText(const QString &a, const QString &b)
{
  const int n = std::min(a.size(), b.size());
  const QChar *pa = a.constData();
  const QChar *pb = b.constData();
  for (int i = 0; i < n; ++i)
  {
    const char16_t ca = AsciiUpper(pa[i].unicode());
    const char16_t cb = AsciiUpper(pb[i].unicode());
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  return Sign(static_cast<qint64>(a.size()) - b.size());
}

} // namespace

// ---- TFwCustomField ---------------------------------------------------------

namespace
{

// The typed fields' defaults, copied into every new field.
const QVariant &KIntegerDefault()
{
  static const QVariant value = QVariant(0);
  return value;
}

const QVariant &KInt64Default()
{
  static const QVariant value = QVariant(qlonglong(0));
  return value;
}

const QVariant &KNumberDefault()
{
  static const QVariant value = QVariant(0.0);
  return value;
}

const QVariant &KBooleanDefault()
{
  static const QVariant value = QVariant(false);
  return value;
}

const QVariant &KDateTimeDefault()
{
  static const QVariant value = QVariant(0.0);
  return value;
}

const QString &KDateTimeFormat()
{
  static const QString format = QStringLiteral("YYYYMMDDThh:mm:ss");
  return format;
}

const QVariant &KStringDefault()
{
  static const QVariant value = QVariant(QString());
  return value;
}

} // namespace

// ---- TFwFieldDeclaration -----------------------------------------------------

namespace
{
bool SameVariant(const QVariant &a, const QVariant &b)
{
  // Of the same type as well: a default of 0 is not a default of 0.0.
  return a.metaType() == b.metaType() && (a.isNull() ? b.isNull() : (!b.isNull() && a == b));
}

size_t DeclarationHash(const TFwFieldDeclaration &d)
{
  size_t hash = qHash(d.Name);
  hash = hash * 31 + static_cast<size_t>(d.Size);
  hash = hash * 31 + static_cast<size_t>(d.Precision);
  hash = hash * 31 + (d.IsKey ? 1 : 0) + (d.CompareOnUpdate ? 2 : 0) + (d.DefaultIsNull ? 4 : 0);
  hash = hash * 31 + static_cast<size_t>(d.DefaultValue.metaType().id());
  return hash * 31 + qHash(d.Format);
}

// The declarations kept, by hash. Each thread asks its own index first, so
// rows made on several threads at once meet at the lock only for a
// declaration their thread has not used before.
struct TDeclarationIndex
{
  std::unordered_map<size_t, std::vector<const TFwFieldDeclaration *>> ByHash;

  const TFwFieldDeclaration *Find(size_t hash, const TFwFieldDeclaration &content) const
  {
    const auto found = ByHash.find(hash);
    if (found != ByHash.end())
      for (const TFwFieldDeclaration *declaration : found->second)
        if (*declaration == content)
          return declaration;
    return nullptr;
  }
};

struct TDeclarationStore
{
  std::mutex Mutex;
  // A deque never moves what it holds: fields point into it.
  std::deque<TFwFieldDeclaration> Declarations;
  TDeclarationIndex Index;
};

TDeclarationStore &DeclarationStore()
{
  // Never destroyed: fields of static rows may outlive any other static.
  static TDeclarationStore *store = new TDeclarationStore;
  return *store;
}
} // namespace

bool TFwFieldDeclaration::operator==(const TFwFieldDeclaration &other) const
{
  return Size == other.Size && Precision == other.Precision && IsKey == other.IsKey &&
         CompareOnUpdate == other.CompareOnUpdate && DefaultIsNull == other.DefaultIsNull &&
         Name == other.Name && Format == other.Format && SameVariant(DefaultValue, other.DefaultValue);
}

const TFwFieldDeclaration *TFwFieldDeclaration::Shared(const TFwFieldDeclaration &content)
{
  thread_local TDeclarationIndex local;
  const size_t hash = DeclarationHash(content);
  if (const TFwFieldDeclaration *declaration = local.Find(hash, content))
    return declaration;
  TDeclarationStore &store = DeclarationStore();
  const TFwFieldDeclaration *declaration = nullptr;
  {
    const std::lock_guard<std::mutex> lock(store.Mutex);
    declaration = store.Index.Find(hash, content);
    if (!declaration)
    {
      declaration = &store.Declarations.emplace_back(content);
      store.Index.ByHash[hash].push_back(declaration);
    }
  }
  local.ByHash[hash].push_back(declaration);
  return declaration;
}

// ---- the fields' memory ------------------------------------------------------

void *TFwCustomField::operator new(std::size_t size)
{
  return FwAllocateBlock(size);
}

void TFwCustomField::operator delete(void *block, std::size_t size)
{
  FwFreeBlock(block, size);
}

// ---- TFwCustomField -----------------------------------------------------------

namespace
{
// The declarations the field constructors asked for last on this thread,
// by the address of the name's text. Rows of one class name their fields
// with the same texts (literals, or the strings of the class's last
// definition), so nearly every field a load or a recalculation creates is
// found here without building, hashing and comparing a whole declaration.
// A hit is checked against the content, so a text that reuses the address
// of a freed one never finds a wrong declaration.
// SameVariant, without the general comparison for the defaults of the
// typed fields (one number of the same bits, or Null).
bool SameDefault(const QVariant &a, const QVariant &b)
{
  const QMetaType type = a.metaType();
  if (type != b.metaType())
    return false;
  switch (type.id())
  {
  case QMetaType::Nullptr:
    return true;
  case QMetaType::Int:
    return *static_cast<const int *>(a.constData()) == *static_cast<const int *>(b.constData());
  case QMetaType::LongLong:
    return *static_cast<const qlonglong *>(a.constData()) == *static_cast<const qlonglong *>(b.constData());
  case QMetaType::Bool:
    return *static_cast<const bool *>(a.constData()) == *static_cast<const bool *>(b.constData());
  case QMetaType::Double:
  {
    // The same bits of a number are the same default; anything else is
    // compared the general way.
    const double x = *static_cast<const double *>(a.constData());
    const double y = *static_cast<const double *>(b.constData());
    if (std::memcmp(&x, &y, sizeof x) == 0 && x == x)
      return true;
    return SameVariant(a, b);
  }
  default:
    return SameVariant(a, b);
  }
}

struct TRecentDeclaration
{
  const QChar *NameData = nullptr;
  const TFwFieldDeclaration *Declaration = nullptr;
  // The default when it was one of the constant defaults above (they never
  // change): the same address is the same default, without comparing.
  const QVariant *ConstantDefault = nullptr;
};

bool IsConstantDefault(const QVariant &value)
{
  return &value == &VarNull() || &value == &KIntegerDefault() || &value == &KInt64Default() ||
         &value == &KNumberDefault() || &value == &KBooleanDefault() || &value == &KDateTimeDefault() ||
         &value == &KStringDefault();
}

// Equal texts; a text compared with the one it was copied from (the
// declaration keeps a copy of the name it was made for, sharing its
// characters) is equal without reading them.
bool SameText(const QString &a, const QString &b)
{
  return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// All of the declaration but its default.
bool SameShape(const TFwFieldDeclaration &d, const QString &name, bool isKey, int size, int precision,
               const QString &format)
{
  return d.Size == size && d.Precision == precision && d.IsKey == isKey && d.CompareOnUpdate &&
         SameText(d.Name, name) && SameText(d.Format, format);
}

// The slot a field of that name text and shape looks in.
TRecentDeclaration &RecentSlot(const QString &name, bool isKey, int size, int precision)
{
  thread_local TRecentDeclaration recent[1024];
  const auto address = reinterpret_cast<quintptr>(name.constData());
  return recent[((address >> 3) ^ (address >> 13) ^ static_cast<quintptr>(size) ^
                 (static_cast<quintptr>(precision) << 3) ^ (isKey ? 0x80 : 0)) &
                0x3FF];
}

// Declaration when the slot's entry does not answer at a glance: compares
// the default by content, or looks the declaration up and remembers it.
[[gnu::noinline]] const TFwFieldDeclaration *SlowDeclaration(TRecentDeclaration &slot, const QString &name,
                                                             bool isKey, int size, int precision,
                                                             const QVariant &defaultValue,
                                                             const QString &format)
{
  if (slot.NameData == name.constData())
  {
    const TFwFieldDeclaration &d = *slot.Declaration;
    if (SameShape(d, name, isKey, size, precision, format) && d.DefaultIsNull == VarIsNull(defaultValue) &&
        SameDefault(d.DefaultValue, defaultValue))
      return slot.Declaration;
  }
  TFwFieldDeclaration content;
  content.Name = name;
  content.Size = size;
  content.Precision = precision;
  content.IsKey = isKey;
  content.DefaultIsNull = VarIsNull(defaultValue);
  content.DefaultValue = defaultValue;
  content.Format = format;
  const TFwFieldDeclaration *declaration = TFwFieldDeclaration::Shared(content);
  slot.NameData = name.constData();
  slot.Declaration = declaration;
  slot.ConstantDefault = IsConstantDefault(defaultValue) ? &defaultValue : nullptr;
  return declaration;
}

// The shared declaration of that content. A field of a row class asks with
// the same name text and constant default as the last field of that name:
// answered here in a few comparisons.
inline const TFwFieldDeclaration *Declaration(const QString &name, bool isKey, int size, int precision,
                                              const QVariant &defaultValue, const QString &format = QString())
{
  TRecentDeclaration &slot = RecentSlot(name, isKey, size, precision);
  if (slot.NameData == name.constData() && slot.ConstantDefault == &defaultValue &&
      SameShape(*slot.Declaration, name, isKey, size, precision, format))
    return slot.Declaration;
  return SlowDeclaration(slot, name, isKey, size, precision, defaultValue, format);
}
} // namespace

TFwCustomField::TFwCustomField(const QString &name, bool isKey, int size, int precision)
    : FDeclaration(Declaration(name, isKey, size, precision, VarNull())), FValue(VarNull()), FIsNull(true)
{
  // As InitDefault and Clear would leave it, without assigning twice: rows
  // create their fields by the thousand.
}

TFwCustomField::TFwCustomField(const QString &name, bool isKey, int size, int precision,
                               const QVariant &defaultValue, const QString &format)
    : FDeclaration(Declaration(name, isKey, size, precision, defaultValue, format)), FValue(VarNull()),
      FIsNull(true)
{
  // As the constructor above, SetDefaultValue and SetFormat would leave it,
  // with the declaration looked up once.
}

TFwCustomField::~TFwCustomField() = default;

bool TFwCustomField::IsModified() const
{
  if (OriginalIsNull() != FIsNull)
    return true;
  return !VarSameValue(OriginalValue(), FValue);
}

void TFwCustomField::SetCompareOnUpdate(bool value)
{
  if (value != FDeclaration->CompareOnUpdate)
    Redeclare([&](TFwFieldDeclaration &d) { d.CompareOnUpdate = value; });
}

void TFwCustomField::SetDefaultIsNull(bool value)
{
  if (value != FDeclaration->DefaultIsNull)
    Redeclare([&](TFwFieldDeclaration &d) { d.DefaultIsNull = value; });
}

void TFwCustomField::SetFormat(const QString &value)
{
  if (value != FDeclaration->Format)
    Redeclare([&](TFwFieldDeclaration &d) { d.Format = value; });
}

void TFwCustomField::SetName(const QString &value)
{
  if (value != FDeclaration->Name)
    Redeclare([&](TFwFieldDeclaration &d) { d.Name = value; });
}

void TFwCustomField::SetDefaultValue(const QVariant &value)
{
  const bool isNull = VarIsNull(value);
  if (isNull != FDeclaration->DefaultIsNull || !SameVariant(value, FDeclaration->DefaultValue))
    Redeclare(
        [&](TFwFieldDeclaration &d)
        {
          d.DefaultValue = value;
          d.DefaultIsNull = isNull;
        });
}

void TFwCustomField::SetValue(const QVariant &value)
{
  KeepOriginal();
  FValue = value;
  FIsNull = VarIsNullOrEmpty(value);
}

void TFwCustomField::AssignValue(const TFwCustomField &)
{
}

void TFwCustomField::Clear()
{
  if (!FIsNull)
  {
    KeepOriginal();
    FIsNull = true;
    FValue = VarNull();
  }
}

void TFwCustomField::ClearDefault()
{
  if (!FDeclaration->DefaultIsNull)
    TFwCustomField::InitDefault();
}

void TFwCustomField::InitDefault()
{
  if (!FDeclaration->DefaultIsNull || !SameVariant(FDeclaration->DefaultValue, VarNull()))
    Redeclare(
        [](TFwFieldDeclaration &d)
        {
          d.DefaultIsNull = true;
          d.DefaultValue = VarNull();
        });
}

void TFwCustomField::Revert()
{
  if (FOriginalIsCurrent)
    return;
  FValue = OriginalValue();
  FIsNull = OriginalIsNull();
}

void TFwCustomField::AcceptChanges()
{
  FOriginalIsCurrent = true;
  FOriginal.reset();
}

const QVariant TFwCustomField::KUnassigned;

void TFwCustomField::SetOriginal(const QVariant &value, bool isNull)
{
  if (!FOriginal)
  {
    // "Not null, unassigned" is what no original of its own reads as.
    if (!isNull && !value.isValid())
      return;
    FOriginal.reset(new TOriginal);
  }
  FOriginal->Value = value;
  FOriginal->IsNull = isNull;
}

void *TFwCustomField::TOriginal::operator new(std::size_t size)
{
  return FwAllocateBlock(size);
}

void TFwCustomField::TOriginal::operator delete(void *block, std::size_t size)
{
  FwFreeBlock(block, size);
}

void TFwCustomField::LoadDefault()
{
  KeepOriginal();
  FValue = FDeclaration->DefaultValue;
  FIsNull = FDeclaration->DefaultIsNull;
}

void TFwCustomField::SaveAcceptState(TAcceptState &state) const
{
  state.OriginalValue = OriginalValue();
  state.OriginalIsNull = OriginalIsNull();
  state.Changed = false;
}

void TFwCustomField::RestoreAcceptState(const TAcceptState &state)
{
  SetOriginal(state.OriginalValue, state.OriginalIsNull);
  FOriginalIsCurrent = false;
}

QString TFwCustomField::NullDebugText() const
{
  return GetName() + QLatin1String("=[NULL]");
}

QString TFwCustomField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return QString();
}

void TFwCustomField::AssignField(TFwCustomField &target, const TFwCustomField &source)
{
  // The whole declaration but the default, which stays the target's.
  const TFwFieldDeclaration &from = *source.FDeclaration;
  const TFwFieldDeclaration &to = *target.FDeclaration;
  if (from.DefaultIsNull == to.DefaultIsNull && SameVariant(from.DefaultValue, to.DefaultValue))
    target.FDeclaration = source.FDeclaration;
  else if (!(from.Name == to.Name && from.Size == to.Size && from.Precision == to.Precision &&
             from.IsKey == to.IsKey && from.CompareOnUpdate == to.CompareOnUpdate &&
             from.Format == to.Format))
    target.Redeclare(
        [&](TFwFieldDeclaration &d)
        {
          d.Name = from.Name;
          d.Size = from.Size;
          d.Precision = from.Precision;
          d.IsKey = from.IsKey;
          d.CompareOnUpdate = from.CompareOnUpdate;
          d.Format = from.Format;
        });
  target.SetOriginal(source.OriginalValue(), source.OriginalIsNull());
  target.FOriginalIsCurrent = false;
  target.FValue = source.FValue;
  target.AssignValue(source);
  if (source.IsNull())
    target.Clear();
}

std::unique_ptr<TFwCustomField> TFwCustomField::Clone(const TFwCustomField &source)
{
  std::unique_ptr<TFwCustomField> copy = source.CloneEmpty();
  AssignField(*copy, source);
  return copy;
}

int TFwCustomField::GetAsInteger() const
{
  return VarToInteger(CurrentOrDefault());
}

qint64 TFwCustomField::GetAsInt64() const
{
  return VarToInt64(CurrentOrDefault());
}

double TFwCustomField::GetAsFloat() const
{
  return VarToFloat(CurrentOrDefault());
}

bool TFwCustomField::GetAsBoolean() const
{
  return VarToBoolean(CurrentOrDefault());
}

TDateTime TFwCustomField::GetAsDateTime() const
{
  return VarToDateTime(CurrentOrDefault());
}

void TFwCustomField::SetAsInteger(int value)
{
  SetValue(QVariant(value));
}

void TFwCustomField::SetAsInt64(qint64 value)
{
  SetValue(QVariant(static_cast<qlonglong>(value)));
}

void TFwCustomField::SetAsFloat(double value)
{
  SetValue(QVariant(value));
}

void TFwCustomField::SetAsBoolean(bool value)
{
  SetValue(QVariant(value));
}

void TFwCustomField::SetAsDateTime(TDateTime value)
{
  SetValue(QVariant(value));
}

int TFwCustomField::GetOriginalAsInteger() const
{
  return VarToInteger(OriginalValue());
}

qint64 TFwCustomField::GetOriginalAsInt64() const
{
  return VarToInt64(OriginalValue());
}

double TFwCustomField::GetOriginalAsFloat() const
{
  return VarToFloat(OriginalValue());
}

bool TFwCustomField::GetOriginalAsBoolean() const
{
  return VarToBoolean(OriginalValue());
}

TDateTime TFwCustomField::GetOriginalAsDateTime() const
{
  return VarToDateTime(OriginalValue());
}

QString TFwCustomField::GetOriginalAsString() const
{
  return VarToString(OriginalValue());
}

// ---- TFwIntegerField ----------------------------------------------------------

TFwIntegerField::TFwIntegerField(const QString &name, bool isKey)
    : TFwCustomField(name, isKey, 0, 0, KIntegerDefault())
{
}

QString TFwIntegerField::GetAsString() const
{
  return QString::number(GetAsInteger());
}

void TFwIntegerField::SetAsString(const QString &value)
{
  SetAsInteger(StrToInt(value));
}

void TFwIntegerField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() == TFwFieldType::Integer && !other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwIntegerField::CloneEmpty() const
{
  return std::make_unique<TFwIntegerField>(GetName(), IsKey());
}

int TFwIntegerField::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::Integer)
    return 0;
  return CompareValues(other.GetAsInteger(), GetAsInteger());
}

void TFwIntegerField::InitDefault()
{
  TFwCustomField::InitDefault();
  SetDefaultValue(QVariant(0));
}

QString TFwIntegerField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return GetName() + u'=' + QString::number(GetAsInteger());
}

// ---- TFwInt64Field --------------------------------------------------------------

TFwInt64Field::TFwInt64Field(const QString &name, bool isKey)
    : TFwCustomField(name, isKey, 0, 0, KInt64Default())
{
}

QString TFwInt64Field::GetAsString() const
{
  return QString::number(GetAsInt64());
}

void TFwInt64Field::SetAsString(const QString &value)
{
  SetAsInt64(StrToInt64(value));
}

void TFwInt64Field::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() == TFwFieldType::Int64 && !other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwInt64Field::CloneEmpty() const
{
  return std::make_unique<TFwInt64Field>(GetName(), IsKey());
}

int TFwInt64Field::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::Int64)
    return 0;
  return CompareValues(other.GetAsInt64(), GetAsInt64());
}

void TFwInt64Field::InitDefault()
{
  TFwCustomField::InitDefault();
  SetDefaultValue(QVariant(qlonglong(0)));
}

QString TFwInt64Field::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return GetName() + u'=' + QString::number(GetAsInt64());
}

// ---- TFwNumberField -------------------------------------------------------------

const TFormatSettings &TFwNumberField::NumberFormat()
{
  static const TFormatSettings settings = []
  {
    TFormatSettings fs = FixedFormatSettings();
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = QChar();
    return fs;
  }();
  return settings;
}

TFwNumberField::TFwNumberField(const QString &name, bool isKey, int size, int precision)
    : TFwCustomField(name, isKey, size, precision, KNumberDefault())
{
}

QString TFwNumberField::GetAsString() const
{
  return FloatToStr(GetAsFloat(), NumberFormat());
}

void TFwNumberField::SetAsString(const QString &value)
{
  SetAsFloat(StrToFloat(value, NumberFormat()));
}

void TFwNumberField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() == TFwFieldType::Number && !other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwNumberField::CloneEmpty() const
{
  return std::make_unique<TFwNumberField>(GetName(), IsKey(), GetSize(), GetPrecision());
}

int TFwNumberField::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::Number)
    return 0;
  return CompareValues(other.GetAsFloat(), GetAsFloat());
}

void TFwNumberField::InitDefault()
{
  TFwCustomField::InitDefault();
  SetDefaultValue(QVariant(0.0));
}

QString TFwNumberField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  // Shown to people (error texts), so in the user's own notation.
  return GetName() + u'=' + FormatFloat(QStringLiteral("#,##0.0"), GetAsFloat(), UserFormatSettings());
}

// ---- TFwBooleanField ------------------------------------------------------------

TFwBooleanField::TFwBooleanField(const QString &name, bool isKey, quint8 booleanType)
    : TFwCustomField(name, isKey, 0, 0, KBooleanDefault()), FBooleanType(booleanType)
{
}

const QString &TFwBooleanField::BoolToText(bool value)
{
  static const QString trueText = QStringLiteral("True");
  static const QString falseText = QStringLiteral("False");
  return value ? trueText : falseText;
}

QString TFwBooleanField::GetAsString() const
{
  return BoolToText(GetAsBoolean());
}

void TFwBooleanField::SetAsString(const QString &value)
{
  SetAsBoolean(value.compare(BoolToText(true), Qt::CaseInsensitive) == 0);
}

void TFwBooleanField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() != TFwFieldType::Boolean)
    return;
  FBooleanType = static_cast<const TFwBooleanField &>(other).FBooleanType;
  if (!other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwBooleanField::CloneEmpty() const
{
  return std::make_unique<TFwBooleanField>(GetName(), IsKey(), FBooleanType);
}

int TFwBooleanField::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::Boolean)
    return 0;
  return int(other.GetAsBoolean()) - int(GetAsBoolean());
}

void TFwBooleanField::InitDefault()
{
  TFwCustomField::InitDefault();
  SetDefaultValue(QVariant(false));
}

QString TFwBooleanField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return GetName() + QLatin1String("='") + BoolToChar(GetAsBoolean()) + u'\'';
}

void TFwBooleanField::SetFromChar(QChar c)
{
  SetAsBoolean(c.toUpper() == KTrueChar.toUpper());
}

void TFwBooleanField::SetFromInteger(int value)
{
  SetAsBoolean(value != KFalseInteger);
}

// ---- TFwDateTimeField -------------------------------------------------------------

namespace
{

bool IsDateTokenLetter(QChar c)
{
  switch (c.toUpper().unicode())
  {
  case u'D':
  case u'H':
  case u'M':
  case u'N':
  case u'S':
  case u'Y':
  case u'Z':
    return true;
  default:
    return false;
  }
}

// The token class of a Format letter: 'M' (month) and 'm' (minute) stay as
// written, the other letters count in upper case; 0 for a literal.
char16_t TokenClass(QChar c)
{
  if (!IsDateTokenLetter(c))
    return 0;
  if (c == u'M' || c == u'm')
    return c.unicode();
  return c.toUpper().unicode();
}

} // namespace

TFwDateTimeField::TFwDateTimeField(const QString &name, bool isKey)
    : TFwCustomField(name, isKey, 0, 0, KDateTimeDefault(), KDateTimeFormat())
{
}

QString TFwDateTimeField::FormatValue(const QString &format, TDateTime value)
{
  int year, month, day, hour, minute, second, msec;
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  QString out;
  char16_t pending = 0;
  int length = 0;
  auto flush = [&]()
  {
    if (length == 0)
      return;
    char16_t token = pending;
    if (token == u'S' && out.endsWith(u'.'))
      token = u'Z';
    int v = 0;
    switch (token)
    {
    case u'D':
      v = day;
      break;
    case u'H':
      v = hour;
      break;
    case u'M':
      v = month;
      break;
    case u'N':
    case u'm':
      v = minute;
      break;
    case u'S':
      v = second;
      break;
    case u'Y':
      v = year;
      break;
    case u'Z':
      v = msec;
      break;
    }
    QString digits = QString::number(v);
    if (digits.size() < length)
      digits.prepend(QString(length - digits.size(), u'0'));
    if (token == u'Z' && digits.size() > length)
      digits.truncate(length);
    out += digits;
    length = 0;
  };
  for (const QChar c : format)
  {
    const char16_t cls = TokenClass(c);
    if (cls != 0)
    {
      if (length > 0 && cls == pending)
      {
        ++length;
      }
      else
      {
        flush();
        pending = cls;
        length = 1;
      }
    }
    else
    {
      flush();
      out += c;
    }
  }
  flush();
  return out;
}

TDateTime TFwDateTimeField::ParseValue(const QString &format, const QString &text)
{
  // After the first ".s" the run of s is read as fractions of a second.
  QString fmt = format;
  for (int p = 0; p + 1 < fmt.size(); ++p)
  {
    if (fmt[p] == u'.' && (fmt[p + 1] == u's' || fmt[p + 1] == u'S'))
    {
      for (int j = p + 1; j < fmt.size() && (fmt[j] == u's' || fmt[j] == u'S'); ++j)
        fmt[j] = u'z';
      break;
    }
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  const int textLength = text.size();
  int fi = 0;
  int ti = 0;
  while (fi < fmt.size())
  {
    const char16_t cls = TokenClass(fmt[fi]);
    if (cls == 0)
    {
      ++fi;
      ++ti;
      continue;
    }
    int run = 1;
    while (fi + run < fmt.size() && TokenClass(fmt[fi + run]) == cls)
      ++run;
    int v = ti < textLength ? StrToIntDef(text.mid(ti, run), 0) : 0;
    switch (cls)
    {
    case u'D':
      day = v;
      break;
    case u'H':
      hour = v;
      break;
    case u'M':
      month = v;
      break;
    case u'N':
    case u'm':
      minute = v;
      break;
    case u'S':
      second = v;
      break;
    case u'Y':
      year = v;
      break;
    case u'Z':
    {
      // Digits missing at the end of the text, or a run shorter than three,
      // scale the number to milliseconds: ".5" is 500 ms.
      int missing = std::max(0, ti + run - textLength);
      if (run < 3)
        missing = std::max(missing, 3 - run);
      for (int i = 0; i < missing; ++i)
        v *= 10;
      msec = v;
      break;
    }
    }
    fi += run;
    ti += run;
  }
  TDateTime result = 0;
  if (year != 0 && month != 0 && day != 0)
    result = EncodeDate(year, month, day);
  if (hour != 0 || minute != 0 || second != 0 || msec != 0)
    result += EncodeTime(hour, minute, second, msec);
  return result;
}

QString TFwDateTimeField::GetAsString() const
{
  return FormatValue(GetFormat(), GetAsDateTime());
}

void TFwDateTimeField::SetAsString(const QString &value)
{
  SetAsDateTime(ParseValue(GetFormat(), value));
}

void TFwDateTimeField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() == TFwFieldType::DateTime && !other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwDateTimeField::CloneEmpty() const
{
  return std::make_unique<TFwDateTimeField>(GetName(), IsKey());
}

int TFwDateTimeField::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::DateTime)
    return 0;
  return CompareValues(other.GetAsDateTime(), GetAsDateTime());
}

void TFwDateTimeField::InitDefault()
{
  TFwCustomField::InitDefault();
  SetDefaultValue(QVariant(0.0));
}

QString TFwDateTimeField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return GetName() + u'=' + QuotedStr(FormatDateTime(QStringLiteral("yyyymmdd hhmmnnss"), GetAsDateTime()));
}

// ---- TFwStringField ----------------------------------------------------------------

TFwStringField::TFwStringField(const QString &name, bool isKey, int size)
    : TFwCustomField(name, isKey, size, 0, KStringDefault())
{
}

QString TFwStringField::GetAsString() const
{
  return VarToString(CurrentOrDefault());
}

void TFwStringField::SetAsString(const QString &value)
{
  SetValue(QVariant(value));
}

void TFwStringField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() == TFwFieldType::String && !other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwStringField::CloneEmpty() const
{
  return std::make_unique<TFwStringField>(GetName(), IsKey(), GetSize());
}

int TFwStringField::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::String)
    return 0;
  return CompareText(other.GetAsString(), GetAsString());
}

void TFwStringField::InitDefault()
{
  TFwCustomField::InitDefault();
  SetDefaultValue(QVariant(QString()));
}

QString TFwStringField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return GetName() + u'=' + QuotedStr(GetAsString());
}

// ---- TFwVariantField ----------------------------------------------------------------

TFwVariantField::TFwVariantField(const QString &name, bool isKey, int size, int precision)
    : TFwCustomField(name, isKey, size, precision)
{
}

QString TFwVariantField::GetAsString() const
{
  RaiseAbstract();
}

void TFwVariantField::SetAsString(const QString &)
{
  RaiseAbstract();
}

void TFwVariantField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() == TFwFieldType::Variant && !other.IsNull())
    SetValue(other.GetValue());
}

std::unique_ptr<TFwCustomField> TFwVariantField::CloneEmpty() const
{
  RaiseAbstract();
}

int TFwVariantField::Compare(const TFwCustomField &) const
{
  RaiseAbstract();
}
