#pragma once

// Typed fields: one column value of one row object. A field keeps its current
// value, the value it had when last loaded or accepted (the original), and a
// default that the typed getters report while the field is null. Values are
// variants, so null, original and default bookkeeping is done once here; the
// typed descendants add conversion, text form, comparison and copying.

#include "framework/number_format.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <utility>

// The kind of a field, so that callers (SQL binding, storage walks, sorting)
// can dispatch without a chain of casts. Descendants of a typed field keep
// their parent's kind.
enum class TFwFieldType : quint8
{
  Custom,
  Integer,
  Int64,
  Number,
  Boolean,
  DateTime,
  String,
  Variant,
  Stream, // a stream field of another class than the memory stream field
  MemoryStream,
};

// What a field declares apart from its value: name, size, precision, key
// flag, default, format. Rows of one class declare their fields alike, so
// equal declarations are kept once for the whole program and every field
// points at its own; a field whose declaration changes points at the one
// for the new content. A row holds some fifty fields and an import or a
// recalculation holds rows by the hundred thousand: sharing these leaves a
// field little more than its value and its original value.
struct TFwFieldDeclaration
{
  QString Name;
  int Size = 0;
  int Precision = 0;
  bool IsKey = false;
  bool CompareOnUpdate = true;
  bool DefaultIsNull = true;
  QVariant DefaultValue;
  QString Format;

  bool operator==(const TFwFieldDeclaration &other) const;
  // The one kept declaration of that content; it lives as long as the
  // program (the contents are the columns of the tables, a bounded set).
  static const TFwFieldDeclaration *Shared(const TFwFieldDeclaration &content);
};

class TFwCustomField
{
public:
  // Stores the declaration, then InitDefault and Clear: the field starts
  // null while its original state is "not null, unassigned", so a new field
  // counts as modified until AcceptChanges.
  TFwCustomField(const QString &name, bool isKey, int size, int precision);
  virtual ~TFwCustomField();
  TFwCustomField(const TFwCustomField &) = delete;
  TFwCustomField &operator=(const TFwCustomField &) = delete;

  // Fields are made and freed by the hundred thousand (every row a load or
  // a recalculation creates has one per column): they come from blocks of
  // their own, reused by the next fields, instead of one heap allocation
  // each.
  static void *operator new(std::size_t size);
  static void operator delete(void *block, std::size_t size);

  virtual TFwFieldType GetFieldType() const { return TFwFieldType::Custom; }

  virtual QString GetAsString() const = 0;
  virtual bool GetDefaultIsNull() const { return FDeclaration->DefaultIsNull; }
  virtual const QVariant &GetDefaultValue() const { return FDeclaration->DefaultValue; }
  virtual const QString &GetFormat() const { return FDeclaration->Format; }
  virtual bool IsNull() const { return FIsNull; }
  virtual int GetSize() const { return FDeclaration->Size; }
  virtual bool IsModified() const;
  virtual const QString &GetName() const { return FDeclaration->Name; }
  virtual bool GetOriginalIsNull() const { return OriginalIsNull(); }
  virtual const QVariant &GetOriginalValue() const { return OriginalValue(); }
  virtual int GetPrecision() const { return FDeclaration->Precision; }
  virtual bool IsKey() const { return FDeclaration->IsKey; }
  // Whether an UPDATE that compares the modified columns with their loaded
  // values (WhereMode KeyAndModified) compares this one. Off for columns
  // that the program or the database sets by itself on every change (a
  // modification stamp): comparing those would refuse every store after
  // another workstation changed any other column of the row.
  bool GetCompareOnUpdate() const { return FDeclaration->CompareOnUpdate; }
  void SetCompareOnUpdate(bool value);
  // The value as stored: Null while null (the default is not substituted).
  virtual const QVariant &GetValue() const { return FValue; }
  virtual void SetAsString(const QString &value) = 0;
  virtual void SetDefaultIsNull(bool value);
  // Any non-null default clears DefaultIsNull.
  virtual void SetDefaultValue(const QVariant &value);
  virtual void SetFormat(const QString &value);
  virtual void SetName(const QString &value);
  // Unassigned or Null makes the field null.
  virtual void SetValue(const QVariant &value);
  // A value as read from the database: what SetValue and AcceptChanges
  // leave, in one step. Only for fields whose value is the variant alone
  // (not stream fields, whose AcceptChanges does more).
  // The original is the value itself until the value changes: one variant
  // built for both. (In line: a load calls them for every column of every
  // row.)
  void SetLoadedInteger(int value) { SetLoaded(QVariant(value)); }
  void SetLoadedInt64(qint64 value) { SetLoaded(QVariant(static_cast<qlonglong>(value))); }
  void SetLoadedFloat(double value) { SetLoaded(QVariant(value)); }
  void SetLoadedBoolean(bool value) { SetLoaded(QVariant(value)); }
  // Copies the other field's value when it is of the same kind and not null.
  virtual void AssignValue(const TFwCustomField &other);
  // A new field of the same kind and declaration, null.
  virtual std::unique_ptr<TFwCustomField> CloneEmpty() const = 0;
  // Order of the other field's value relative to this one's: positive when
  // the other is greater. Null fields compare by their defaults; fields of
  // different kinds compare 0.
  virtual int Compare(const TFwCustomField &other) const = 0;
  virtual void Clear();
  virtual void ClearDefault();
  virtual void InitDefault();
  virtual void Revert();
  virtual void AcceptChanges();
  virtual void LoadDefault();
  // "Name=[NULL]" when null; the typed fields write "Name=" and their value.
  virtual QString GetDebugText() const;

  // What AcceptChanges changes: the original value and null flag, and a
  // stream field's changed flag. A store that is rolled back gives its rows
  // their modifications back with these.
  struct TAcceptState
  {
    QVariant OriginalValue;
    bool OriginalIsNull = false;
    bool Changed = false;
  };
  virtual void SaveAcceptState(TAcceptState &state) const;
  virtual void RestoreAcceptState(const TAcceptState &state);

  // Copies declaration, original state and value from `source` (not the
  // default), then the source's typed value; null when the source is null.
  static void AssignField(TFwCustomField &target, const TFwCustomField &source);
  // An independent copy with the same value, original value and flags.
  static std::unique_ptr<TFwCustomField> Clone(const TFwCustomField &source);

  // Typed access on any field. A null field reads its default; a Null
  // default raises the variant conversion error.
  int GetAsInteger() const;
  qint64 GetAsInt64() const;
  double GetAsFloat() const;
  bool GetAsBoolean() const;
  TDateTime GetAsDateTime() const;
  void SetAsInteger(int value);
  void SetAsInt64(qint64 value);
  void SetAsFloat(double value);
  void SetAsBoolean(bool value);
  void SetAsDateTime(TDateTime value);
  // The original value converted, without default substitution.
  int GetOriginalAsInteger() const;
  qint64 GetOriginalAsInt64() const;
  double GetOriginalAsFloat() const;
  bool GetOriginalAsBoolean() const;
  TDateTime GetOriginalAsDateTime() const;
  QString GetOriginalAsString() const;

protected:
  // As above, with a non-null default (SetDefaultValue) and a format
  // (SetFormat) set at once.
  TFwCustomField(const QString &name, bool isKey, int size, int precision, const QVariant &defaultValue,
                 const QString &format = QString());
  // The value the typed getters read: the default while null.
  const QVariant &CurrentOrDefault() const { return FIsNull ? FDeclaration->DefaultValue : FValue; }
  QString NullDebugText() const;
  bool OriginalIsNull() const
  {
    return FOriginalIsCurrent ? FIsNull : (FOriginal ? FOriginal->IsNull : false);
  }
  const QVariant &OriginalValue() const
  {
    return FOriginalIsCurrent ? FValue : (FOriginal ? FOriginal->Value : KUnassigned);
  }
  // Makes the original a value of its own before the current value
  // changes.
  void KeepOriginal()
  {
    if (FOriginalIsCurrent)
    {
      SetOriginal(FValue, FIsNull);
      FOriginalIsCurrent = false;
    }
  }
  // An original of its own (FOriginalIsCurrent is the caller's).
  void SetOriginal(const QVariant &value, bool isNull);
  void SetLoaded(QVariant &&value)
  {
    FValue = std::move(value);
    FIsNull = false;
    FOriginalIsCurrent = true;
  }
  // Points the field at the shared declaration of its own with `change`
  // applied.
  template <class Change> void Redeclare(Change change)
  {
    TFwFieldDeclaration content = *FDeclaration;
    change(content);
    FDeclaration = TFwFieldDeclaration::Shared(content);
  }

  // An original that is not the current value. Loaded and accepted fields
  // have none (their original is the current value), nor have new fields
  // (their original is "not null, unassigned"): only a changed field
  // carries one, so a row's fields stay small.
  struct TOriginal
  {
    QVariant Value;
    bool IsNull = false;

    static void *operator new(std::size_t size);
    static void operator delete(void *block, std::size_t size);
  };
  static const QVariant KUnassigned;

  const TFwFieldDeclaration *FDeclaration;
  std::unique_ptr<TOriginal> FOriginal;
  QVariant FValue;
  bool FIsNull = false;
  // The original is the current value and null flag (FOriginal is not
  // used): a loaded value is built once, not twice, and accepting changes
  // copies nothing. Whatever changes the current value calls KeepOriginal
  // first.
  bool FOriginalIsCurrent = false;
};

class TFwIntegerField : public TFwCustomField
{
public:
  TFwIntegerField(const QString &name, bool isKey);
  TFwFieldType GetFieldType() const override { return TFwFieldType::Integer; }
  QString GetAsString() const override;
  void SetAsString(const QString &value) override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  int Compare(const TFwCustomField &other) const override;
  void InitDefault() override;
  QString GetDebugText() const override;
};

class TFwInt64Field : public TFwCustomField
{
public:
  TFwInt64Field(const QString &name, bool isKey);
  TFwFieldType GetFieldType() const override { return TFwFieldType::Int64; }
  QString GetAsString() const override;
  void SetAsString(const QString &value) override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  int Compare(const TFwCustomField &other) const override;
  void InitDefault() override;
  QString GetDebugText() const override;
};

// Floating value; its text form always uses '.' whatever the user's locale.
class TFwNumberField : public TFwCustomField
{
public:
  TFwNumberField(const QString &name, bool isKey, int size, int precision);
  TFwFieldType GetFieldType() const override { return TFwFieldType::Number; }
  QString GetAsString() const override;
  void SetAsString(const QString &value) override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  int Compare(const TFwCustomField &other) const override;
  void InitDefault() override;
  QString GetDebugText() const override;

  // '.' as decimal separator, no thousand separator.
  static const TFormatSettings &NumberFormat();
};

// How a boolean is stored in its column.
enum class TFwBooleanType : quint8
{
  Native = 0,  // a boolean column
  Char = 1,    // one character, 'T' or 'F'
  Text = 2,    // "True" or "False"
  Integer = 3, // 1 or 0
};

class TFwBooleanField : public TFwCustomField
{
public:
  TFwBooleanField(const QString &name, bool isKey, quint8 booleanType);
  TFwFieldType GetFieldType() const override { return TFwFieldType::Boolean; }
  QString GetAsString() const override;
  // True only for TrueText, ignoring case.
  void SetAsString(const QString &value) override;
  // Also takes the other's BooleanType, even when the other is null.
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  int Compare(const TFwCustomField &other) const override;
  void InitDefault() override;
  QString GetDebugText() const override;

  quint8 GetBooleanType() const { return FBooleanType; }
  void SetBooleanType(quint8 value) { FBooleanType = value; }
  QChar BoolToChar(bool value) const { return value ? KTrueChar : KFalseChar; }
  int BoolToInt(bool value) const { return value ? KTrueInteger : KFalseInteger; }
  static const QString &BoolToText(bool value);
  // True when the character is TrueChar, ignoring case.
  void SetFromChar(QChar c);
  // True for anything but FalseInteger.
  void SetFromInteger(int value);

private:
  // The stored forms are the same for every boolean field.
  static constexpr QChar KFalseChar = u'F';
  static constexpr QChar KTrueChar = u'T';
  static constexpr int KTrueInteger = 1;
  static constexpr int KFalseInteger = 0;

  quint8 FBooleanType;
};

// Date-time value. Its text form follows Format, a pattern of runs of the
// letters D H M N S Y Z ('M' month, 'm' minute), other characters literal.
class TFwDateTimeField : public TFwCustomField
{
public:
  TFwDateTimeField(const QString &name, bool isKey);
  TFwFieldType GetFieldType() const override { return TFwFieldType::DateTime; }
  QString GetAsString() const override;
  // Reads the text position by position against Format; an impossible date
  // or time raises the date conversion error and keeps the value.
  void SetAsString(const QString &value) override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  int Compare(const TFwCustomField &other) const override;
  void InitDefault() override;
  QString GetDebugText() const override;

  static QString FormatValue(const QString &format, TDateTime value);
  static TDateTime ParseValue(const QString &format, const QString &text);
};

class TFwStringField : public TFwCustomField
{
public:
  TFwStringField(const QString &name, bool isKey, int size);
  TFwFieldType GetFieldType() const override { return TFwFieldType::String; }
  QString GetAsString() const override;
  // Stores the text as given; Size is not enforced.
  void SetAsString(const QString &value) override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  // Case-insensitive (ASCII) order of the other text against this one.
  int Compare(const TFwCustomField &other) const override;
  void InitDefault() override;
  QString GetDebugText() const override;
};

// Value holder of filter expressions: any variant, default Null. It has no
// text form, comparison or empty clone (they raise EAbstractError).
class TFwVariantField : public TFwCustomField
{
public:
  TFwVariantField(const QString &name, bool isKey, int size = 0, int precision = 0);
  TFwFieldType GetFieldType() const override { return TFwFieldType::Variant; }
  QString GetAsString() const override;
  void SetAsString(const QString &value) override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  int Compare(const TFwCustomField &other) const override;
};
