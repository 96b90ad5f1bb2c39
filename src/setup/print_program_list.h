#pragma once

// The two lane prints of the programs list: the lane list of one program
// (every lane in lane order, free ones included) and the club program list
// of the whole competition (the occupied lanes, by club and shooter). Both
// feed the report's "ProgramList" dataset from one query, row by row.
//
// One object serves one print: create it, Print, free it.

#include <QString>
#include <QVariant>

#include <memory>

class TFwCustomSQLTransaction;
class TCvCustomReport;
class TFwQuery;
class TProgramBO;

// The captions, looked up at construction in the output language.
struct TProgramListTexts
{
  QString Lane;
  QString StartNumber;
  QString License;
  QString Name;
  QString Association;
  QString Discipline;
  QString Individual;
  QString Team;
};

// What both prints share: the dataset, its handlers over the query's rows
// and the page footer.
class TCustomPrintProgramList
{
public:
  static constexpr double PrintableWidth = 192.0;

  TCustomPrintProgramList();
  virtual ~TCustomPrintProgramList();
  TCustomPrintProgramList(const TCustomPrintProgramList &) = delete;
  TCustomPrintProgramList &operator=(const TCustomPrintProgramList &) = delete;

  const TProgramListTexts &GetTexts() const { return FTexts; }

  // The dataset's handlers, over the rows of the open query.
  void MoveRecord(bool first, bool &hasRecord);
  void GetFieldValue(const QString &fieldName, QVariant &value);

  // "Last, First", without the comma when there is no last name.
  static QString ShooterText(const QString &lastName, const QString &firstName);
  // A category code with its class code after a blank; the class "-"
  // stands for no class and is left out.
  static QString CategoryClassCode(const QString &category, const QString &classCode);

protected:
  // Registers "ProgramList" with the fields this print reads (a name
  // registered by the other print gets the fields it lacks) and points the
  // handlers to this print.
  void HookDataset(const QStringList &fieldNames);
  // The dataset on the report's application provider.
  void AddDataset(TCvCustomReport &report);
  // Runs the layout over the query, which is closed afterwards also when
  // the layout fails.
  void PrepareOver(TCvCustomReport &report, std::unique_ptr<TFwQuery> query);

  virtual QString StartNumberColumn() const = 0;
  virtual QString ClubText(const QString &name, const QString &city) const = 0;

  TProgramListTexts FTexts;

private:
  std::unique_ptr<TFwQuery> FQuery;
};

class TPrintProgramList : public TCustomPrintProgramList
{
public:
  TPrintProgramList();
  ~TPrintProgramList() override;

  // Prints the lane list of the program, read in the caller's transaction;
  // a program that no longer exists prints nothing. Failures reach the
  // caller.
  void Print(TFwCustomSQLTransaction &transaction, int programID);
  // The same laid out into the report's prepared pages, without output;
  // false (and no pages) when the program does not exist.
  bool Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int programID);

  // The date with the begin and end times as the title band shows them;
  // empty without a date.
  static QString ProgramTimesText(const TProgramBO &program);

protected:
  QString StartNumberColumn() const override;
  QString ClubText(const QString &name, const QString &city) const override;

private:
  void BuildPage(TCvCustomReport &report, const TProgramBO &program);
};

class TPrintClubProgramList : public TCustomPrintProgramList
{
public:
  static constexpr int AllClubs = -1;

  TPrintClubProgramList();
  ~TPrintClubProgramList() override;

  // Prints the occupied lanes of the open competition, of one club or of
  // all clubs (AllClubs), read in the caller's transaction. Failures reach
  // the caller.
  void Print(TFwCustomSQLTransaction &transaction, int clubID = AllClubs);
  void Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int clubID = AllClubs);

protected:
  QString StartNumberColumn() const override;
  QString ClubText(const QString &name, const QString &city) const override;

private:
  void BuildPage(TCvCustomReport &report);
};
