#pragma once

// Row-by-row reading and writing of a table of cells: a CSV file or the first
// sheet of an Excel workbook. A caller picks the class by the file, sets its
// options, opens it and walks the rows with First/Next/Eof, reading or
// setting each cell through the field object of its column.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "app/xlsx_package.h"
#include "framework/exceptions.h"

class TXDataInterface;

class TXField
{
public:
  TXField(TXDataInterface &dataInterface, int index) : FInterface(dataInterface), FIndex(index) {}

  const QString &Name() const { return FName; }
  void SetName(const QString &name) { FName = name; }
  int Index() const { return FIndex; }

  QVariant GetValue() const;
  void SetValue(const QVariant &value);
  // Empty text for a null or empty value.
  QString GetAsString() const;
  // 0 for a null or empty value; a text that is no number raises EConvertError.
  int GetAsInteger() const;

private:
  TXDataInterface &FInterface;
  QString FName;
  int FIndex;
};

class TXFieldList
{
public:
  explicit TXFieldList(TXDataInterface &dataInterface) : FInterface(dataInterface) {}

  // A new field with an empty name at the end.
  TXField *AddField();
  void Clear() { FItems.clear(); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TXField *GetItem(int index) const;

private:
  TXDataInterface &FInterface;
  std::vector<std::unique_ptr<TXField>> FItems;
};

class TXDataInterface
{
public:
  TXDataInterface();
  virtual ~TXDataInterface();
  TXDataInterface(const TXDataInterface &) = delete;
  TXDataInterface &operator=(const TXDataInterface &) = delete;

  TXFieldList &Fields() { return FFields; }
  const TXFieldList &Fields() const { return FFields; }

  bool OpenRead();
  // The caller fills the field list first. Raises "Interface already open,
  // but not for write" while open for reading.
  bool OpenWrite();
  // Saves first when open for writing.
  void Close();
  void SetActive(bool active);
  bool Active() const { return FOpen; }
  bool ReadMode() const { return FReadMode; }

  void Append() { DoAppend(); }
  void First() { DoFirst(); }
  bool Next() { return DoNext(); }
  bool Prior() { return DoPrior(); }
  bool Eof() const { return GetEof(); }
  bool Bof() const { return GetBof(); }
  // The line of the file (from 1) the current row starts on; 0 when unknown.
  virtual int CurrentLineNumber() const { return 0; }

  virtual QVariant GetFieldValue(const TXField &field) const;
  virtual void SetFieldValue(const TXField &field, const QVariant &value);

protected:
  virtual void DoAppend() {}
  virtual bool GetBof() const { return true; }
  virtual void DoClose() {}
  virtual bool GetEof() const { return true; }
  virtual void DoFirst() {}
  virtual bool DoNext() { return true; }
  virtual bool DoOpenRead() { return false; }
  virtual bool DoOpenWrite() { return false; }
  virtual bool DoPrior() { return true; }
  virtual void DoSave() {}
  virtual void ReadFieldNames();

private:
  TXFieldList FFields;
  bool FOpen = false;
  bool FReadMode = true;
};

class TCSVDataInterface : public TXDataInterface
{
public:
  TCSVDataInterface() = default;

  void SetFileName(const QString &fileName) { FFileName = fileName; }
  const QString &FileName() const { return FFileName; }
  void SetDelimiter(QChar delimiter) { FDelimiter = delimiter; }
  QChar GetDelimiter() const { return FDelimiter; }
  void SetQuoteChar(QChar quote) { FQuoteChar = quote; }
  QChar GetQuoteChar() const { return FQuoteChar; }
  void SetFieldNamesInFirstRow(bool value);
  bool FieldNamesInFirstRow() const { return FNamesInFirstRow; }
  void SetHeaderRowCount(int count);
  int HeaderRowCount() const { return FHeaderRowCount; }
  // 0 when closed, else the rows of the file including the header rows (a
  // row whose quoted field holds line breaks spans several lines).
  int GetRowCount() const;
  int CurrentLineNumber() const override;

  QVariant GetFieldValue(const TXField &field) const override;
  void SetFieldValue(const TXField &field, const QVariant &value) override;

  // One line into its cells, and cells into one line (quoted where needed:
  // the delimiter, the quote or a line break).
  static QStringList ParseLine(const QString &line, QChar delimiter, QChar quote);
  static QString FormatLine(const QStringList &cells, int fieldCount, QChar delimiter, QChar quote);

protected:
  void DoAppend() override;
  bool GetBof() const override { return FBof; }
  void DoClose() override;
  bool GetEof() const override { return FEof; }
  void DoFirst() override;
  bool DoNext() override;
  bool DoOpenRead() override;
  bool DoOpenWrite() override;
  bool DoPrior() override;
  void DoSave() override;
  void ReadFieldNames() override;

private:
  // The cells of one row and the line of the file it starts on (0 for a
  // row written here).
  struct TRow
  {
    QStringList Cells;
    int Line = 0;
  };

  void ParseRow(int row);
  void WriteRow();

  QString FFileName;
  std::vector<TRow> FRows;
  QStringList FCells;
  QChar FDelimiter = u';';
  QChar FQuoteChar = u'"';
  int FCurrent = 0;
  bool FBof = true;
  bool FEof = true;
  bool FNamesInFirstRow = false;
  int FHeaderRowCount = 0;
  bool FDirty = false;
};

// The first sheet of an .xlsx (or, read only, .xls) workbook. Numbers arrive
// as doubles, date cells as QDate (QDateTime with a time of day), texts as
// texts, empty cells as an invalid QVariant. Writing always makes .xlsx.
class TXLSDataInterface : public TXDataInterface
{
public:
  TXLSDataInterface() = default;

  void SetFileName(const QString &fileName) { FFileName = fileName; }
  const QString &FileName() const { return FFileName; }
  void SetFieldNamesInFirstRow(bool value);
  bool FieldNamesInFirstRow() const { return FNamesInFirstRow; }
  void SetHeaderRowCount(int count);
  int HeaderRowCount() const { return FHeaderRowCount; }
  // 0 when closed, else the data rows (rows in use minus header rows).
  int GetRowCount() const;
  int Capacity() const { return FCapacity; }
  // The sheet row (from 1) of the current row.
  int CurrentLineNumber() const override { return FCurrent - FFirstRow + 1; }

  QVariant GetFieldValue(const TXField &field) const override;
  void SetFieldValue(const TXField &field, const QVariant &value) override;

protected:
  void DoAppend() override;
  bool GetBof() const override { return FBof; }
  void DoClose() override;
  bool GetEof() const override { return FEof; }
  void DoFirst() override;
  bool DoNext() override;
  bool DoOpenRead() override;
  bool DoOpenWrite() override;
  bool DoPrior() override;
  void DoSave() override;
  void ReadFieldNames() override;

private:
  QVariant &Cell(int row, int column) { return FCells[static_cast<size_t>(row) * FColumns + column]; }
  const QVariant &Cell(int row, int column) const
  {
    return FCells[static_cast<size_t>(row) * FColumns + column];
  }

  QString FFileName;
  // Rows 0..FLastRow by FColumns columns; rows start at FFirstRow.
  std::vector<QVariant> FCells;
  int FColumns = 0;
  int FFirstRow = 0;
  int FLastRow = -1;
  int FRowsInUse = 0;
  int FCapacity = 0;
  int FCurrent = 0;
  bool FBof = true;
  bool FEof = true;
  bool FNamesInFirstRow = false;
  int FHeaderRowCount = 0;
};

// The Excel version the exports are made for: 12 (the .xlsx workbook), which
// this system writes itself.
int ExcelVersion();
