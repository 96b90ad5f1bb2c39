/*
 * Edits a competition's tree of disciplines, categories and classes in memory and refuses
 * deletions of rows that are still in use. The constructor resolves the discipline links, clones
 * the tree and records, for each discipline, the tree positions of its three linked parts, so
 * RestoreTree can bring back both the tree and its links. Adding a row whose code matches an
 * existing row, ignoring letter case, revives and refills that row instead of adding a second one.
 * A delete gathers the stored classes below the row and, in edit mode, asks the database whether
 * they are used. When any of them is used, it shows a warning and marks nothing.
 */
#include "setup/competition_disciplines_editor.h"

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_disciplines_bo.h"
#include "setup/discipline_links.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionDisciplines"));

// The editor revives a row only for exactly the code typed (letter case
// aside).
bool SameTypedCode(const QString &stored, const QString &typed)
{
  return stored.compare(typed, Qt::CaseInsensitive) == 0;
}

// Copies each field of source into the target field of the same name unless that name is in
// except, compared ignoring case. Fields that target lacks are skipped, and a null source field
// clears the target field instead of setting it.
void CopyColumnsExcept(TFwCustomObject &target, const TFwCustomObject &source, const QStringList &except)
{
  const TFwFieldList &from = source.GetFieldList();
  TFwFieldList &to = target.GetFieldList();
  for (int i = 0; i < from.GetCount(); ++i)
  {
    const TFwCustomField &field = from.GetField(i);
    if (except.contains(field.GetName(), Qt::CaseInsensitive))
      continue;
    TFwCustomField *mine = to.FindField(field.GetName());
    if (!mine)
      continue;
    if (field.IsNull())
      mine->Clear();
    else
      mine->SetValue(field.GetValue());
  }
}

// Finds a discipline by pointer identity; the result is -1 for null or for a discipline not in the
// tree, which RestoreTree reads as no link.
int IndexInTree(const TCompetitionDisciplinesBO &tree, const TCompetitionDiscipline *discipline)
{
  for (int i = 0; i < tree.GetCount(); ++i)
    if (tree.GetDiscipline(i) == discipline)
      return i;
  return -1;
}
} // namespace

// The two messages carry %s placeholders. Format fills them with the lists of classes and tables,
// or with the discipline's description.
TCompetitionDisciplinesTexts TCompetitionDisciplinesTexts::Read()
{
  TCompetitionDisciplinesTexts result;
  result.Male = KTexts.GetText(QStringLiteral("cstMale"), QStringLiteral(">general.Man"));
  result.Woman = KTexts.GetText(QStringLiteral("cstWoman"), QStringLiteral(">general.Woman"));
  result.Both = KTexts.GetText(QStringLiteral("cstBoth"), QStringLiteral(">general.Both"));
  result.Participant = KTexts.GetText(QStringLiteral("Participant"), QStringLiteral(">general.Participant"));
  result.Team = KTexts.GetText(QStringLiteral("Team"), QStringLiteral(">general.Team"));
  result.Final = KTexts.GetText(QStringLiteral("Final"), QStringLiteral(">general.Final"));
  result.CannotDeleteClasses = KTexts.GetText(
      QStringLiteral("MessageCannotDeleteClasses"),
      QStringLiteral("Deze klassen %s zijn in gebruik bij de onderdelen %s en kunnen daarom niet verwijderd "
                     "worden"));
  result.CannotDeleteDiscipline = KTexts.GetText(
      QStringLiteral("MessageCannotDeleteDiscipline"),
      QStringLiteral("De discipline %s heeft deelnemers en kan daarom niet verwijderd worden"));
  return result;
}

TCompetitionDisciplinesEditor::TCompetitionDisciplinesEditor(TCompetitionDisciplinesBO &tree,
                                                             TDisciplineLinks &links,
                                                             TCompetitionEditMode mode,
                                                             TFwCustomSQLConnection &connection,
                                                             TCompetitionDisciplinesTexts texts)
    : FTree(tree), FLinks(links), FMode(mode), FConnection(connection), FTexts(std::move(texts))
{
  // Links must be resolved to discipline objects before positions are taken, because IndexInTree
  // compares pointers.
  FLinks.ResolveFromKeys(FTree);
  // Links are kept as positions, not pointers, so that after Assign RestoreTree can point each
  // link at the discipline found at the same position.
  FBackup = FTree.Clone(nullptr);
  for (int i = 0; i < FTree.GetCount(); ++i)
  {
    // Example: a discipline whose first and second parts are the disciplines at positions 0 and 2,
    // with no third part, records {0, 2, -1}.
    std::array<int, 3> parts{-1, -1, -1};
    for (int part = 1; part <= 3; ++part)
      parts[part - 1] = IndexInTree(FTree, FLinks.GetLinkedPart(*FTree.GetDiscipline(i), part));
    FBackupParts.push_back(parts);
  }
}

TCompetitionDisciplinesEditor::~TCompetitionDisciplinesEditor() = default;

void TCompetitionDisciplinesEditor::SortByDescription()
{
  FTree.SortByDescription();
  for (int i = 0; i < FTree.GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = FTree.GetDiscipline(i);
    discipline->SortCategoriesByDescription();
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
      discipline->GetCategory(c)->SortClassesByDescription();
  }
}

TCompetitionDiscipline *TCompetitionDisciplinesEditor::AddDiscipline(const TCompetitionDiscipline &row,
                                                                     const TDisciplineParts &parts)
{
  for (int i = 0; i < FTree.GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = FTree.GetDiscipline(i);
    // A discipline with the same code is revived even if it was not deleted. Only its description,
    // discipline and target reader target are overwritten; its parts and other columns stay as
    // they were.
    if (!SameTypedCode(discipline->GetDisciplineCode(), row.GetDisciplineCode()))
      continue;
    discipline->UndoDelete();
    discipline->SetDescription(row.GetDescription());
    discipline->SetDisciplineID(row.GetDisciplineID());
    discipline->SetTargetReaderTargetID(row.GetTargetReaderTargetID());
    return discipline;
  }
  // A new discipline takes every column of row except its own key, and links the given parts.
  TCompetitionDiscipline *discipline = FTree.AddDiscipline();
  CopyColumnsExcept(*discipline, row, {QStringLiteral("CompetitionDisciplineID")});
  for (int part = 1; part <= 3; ++part)
    FLinks.SetLinkedPart(*discipline, part, parts[part - 1]);
  return discipline;
}

TCompetitionCategory *TCompetitionDisciplinesEditor::AddCategory(TCompetitionDiscipline &discipline,
                                                                 const TCompetitionCategory &row)
{
  // The category's own key and its discipline key are never copied, so a row taken from elsewhere
  // cannot move the category or give it another key.
  const QStringList keys = {QStringLiteral("CategoryID"), QStringLiteral("CompetitionDisciplineID")};
  for (int i = 0; i < discipline.GetCategoryCount(); ++i)
  {
    TCompetitionCategory *category = discipline.GetCategory(i);
    if (!SameTypedCode(category->GetCategoryCode(), row.GetCategoryCode()))
      continue;
    category->UndoDelete();
    CopyColumnsExcept(*category, row, keys);
    return category;
  }
  TCompetitionCategory *category = discipline.AddCategory();
  CopyColumnsExcept(*category, row, keys);
  // A new category starts with one class with code "-" and fixed default counts. A revived
  // category gets no such class.
  TCompetitionClass *cls = category->AddClass();
  cls->SetClassCode(QStringLiteral("-"));
  cls->SetDescription(QString());
  cls->SetShotsOnVisual(1);
  cls->SetPerformanceThreshold(999);
  cls->SetPersonalWinners(3);
  cls->SetTeamWinners(3);
  cls->SetUnlimitedSerieWinners(3);
  cls->SetChampionshipWinners(3);
  cls->SetDivisorWinners(3);
  return category;
}

TCompetitionClass *TCompetitionDisciplinesEditor::AddClass(TCompetitionCategory &category,
                                                           const TCompetitionClass &row)
{
  // The class keeps its own key and its category key, as with categories.
  const QStringList keys = {QStringLiteral("ClassID"), QStringLiteral("CategoryID")};
  for (int i = 0; i < category.GetClassCount(); ++i)
  {
    TCompetitionClass *cls = category.GetClass(i);
    if (!SameTypedCode(cls->GetClassCode(), row.GetClassCode()))
      continue;
    cls->UndoDelete();
    CopyColumnsExcept(*cls, row, keys);
    return cls;
  }
  TCompetitionClass *cls = category.AddClass();
  CopyColumnsExcept(*cls, row, keys);
  return cls;
}

bool TCompetitionDisciplinesEditor::DeleteDiscipline(TCompetitionDiscipline &discipline)
{
  std::vector<TCompetitionClass *> candidates;
  // Only stored rows can be referenced in the database. New disciplines, categories and classes
  // add no candidates, and a new discipline is not checked for participants.
  if (!discipline.IsNew())
    for (int c = 0; c < discipline.GetCategoryCount(); ++c)
    {
      TCompetitionCategory *category = discipline.GetCategory(c);
      if (category->IsNew())
        continue;
      for (int k = 0; k < category->GetClassCount(); ++k)
        if (!category->GetClass(k)->IsNew())
          candidates.push_back(category->GetClass(k));
    }
  // On false nothing is marked deleted, and the user has already seen the warning.
  if (!CheckAndShow(candidates, discipline.IsNew() ? nullptr : &discipline))
    return false;
  discipline.MarkDeleted();
  return true;
}

bool TCompetitionDisciplinesEditor::DeleteCategory(TCompetitionCategory &category)
{
  std::vector<TCompetitionClass *> candidates;
  if (!category.IsNew())
    for (int k = 0; k < category.GetClassCount(); ++k)
      if (!category.GetClass(k)->IsNew())
        candidates.push_back(category.GetClass(k));
  if (!CheckAndShow(candidates, nullptr))
    return false;
  category.MarkDeleted();
  return true;
}

bool TCompetitionDisciplinesEditor::DeleteClass(TCompetitionClass &cls)
{
  std::vector<TCompetitionClass *> candidates;
  if (!cls.IsNew())
    candidates.push_back(&cls);
  if (!CheckAndShow(candidates, nullptr))
    return false;
  cls.MarkDeleted();
  return true;
}

bool TCompetitionDisciplinesEditor::CheckAndShow(const std::vector<TCompetitionClass *> &candidates,
                                                 const TCompetitionDiscipline *discipline) const
{
  QString message = ClassesInUseMessage(candidates);
  // Classes are checked first. The discipline's participants are queried only when no class is in
  // use, so at most one message is shown.
  if (message.isEmpty() && discipline)
    message = DisciplineInUseMessage(*discipline);
  if (message.isEmpty())
    return true;
  ShowWarningMessage(message);
  return false;
}

QString
TCompetitionDisciplinesEditor::ClassesInUseMessage(const std::vector<TCompetitionClass *> &candidates) const
{
  // The database is asked only in edit mode. In any other mode, or with no candidates, every class
  // counts as free.
  if (FMode != cemEdit || candidates.empty())
    return QString();
  // The last character of each entry is the alias used in the query text. The order of the entries
  // matches used[] and the words Participant, Team and Final below.
  static const char *const KTables[] = {"Participants p", "Teams t", "Finals f"};
  QStringList lines;
  bool used[3] = {false, false, false};
  {
    TFwTransactionScope scope(FConnection);
    std::vector<std::unique_ptr<TFwQuery>> queries;
    for (const char *table : KTables)
    {
      const QString alias = QString::fromLatin1(table).right(1);
      // FIRST 1 stops at the first row, so each query only tells whether any row of that table
      // uses the class in this competition.
      queries.push_back(scope->CreateQuery(
          QStringLiteral("SELECT FIRST 1 %1.ClassID FROM %2 WHERE %1.CompetitionID = :CompetitionID and "
                         "%1.ClassID = :ClassID")
              .arg(alias, QLatin1String(table))));
    }
    for (const TCompetitionClass *cls : candidates)
    {
      bool usedHere = false;
      // All three tables are asked for every class, so used[] ends up listing every table involved
      // across all the candidates.
      for (std::size_t t = 0; t < queries.size(); ++t)
      {
        TFwQuery &query = *queries[t];
        scope->SetParamAsInteger(query, QStringLiteral("CompetitionID"), FTree.GetCompetitionID());
        scope->SetParamAsInteger(query, QStringLiteral("ClassID"), cls->GetClassID());
        query.Open();
        if (!query.Eof() && !query.IsNull(QStringLiteral("ClassID")))
        {
          used[t] = true;
          usedHere = true;
        }
        query.Close();
      }
      if (!usedHere)
        continue;
      const TCompetitionCategory *category = FTree.FindCategoryByClassID(cls->GetClassID());
      const TCompetitionDiscipline *discipline = FTree.FindDisciplineByClassID(cls->GetClassID());
      // Discipline, category and class descriptions are trimmed and joined by spaces. A missing
      // parent leaves an empty piece, whose extra space the final trim removes only at the ends.
      const QString line = (discipline ? discipline->GetDescription().trimmed() : QString()) +
                           QLatin1Char(' ') + (category ? category->GetDescription().trimmed() : QString()) +
                           QLatin1Char(' ') + cls->GetDescription().trimmed();
      lines << line.trimmed();
    }
    // Commit ends the read transaction once all candidates are checked, before the message is
    // built.
    scope.Commit();
  }
  if (lines.isEmpty())
    return QString();
  // Each list starts with a newline and ends with a blank line, so it sits in the message as an
  // indented block of lines starting with "  - ". Example: two used classes give a blank line, two
  // such lines and a blank line.
  QString classes = QStringLiteral("\n");
  for (const QString &line : lines)
    classes += QStringLiteral("\n  - ") + line;
  classes += QStringLiteral("\n\n");
  QString tables = QStringLiteral("\n");
  const QString words[] = {FTexts.Participant, FTexts.Team, FTexts.Final};
  for (int t = 0; t < 3; ++t)
    if (used[t])
      tables += QStringLiteral("\n  - ") + words[t];
  tables += QStringLiteral("\n\n");
  return Format(FTexts.CannotDeleteClasses, {classes, tables});
}

QString TCompetitionDisciplinesEditor::DisciplineInUseMessage(const TCompetitionDiscipline &discipline) const
{
  // Participants go with their discipline (and their results with them):
  // a discipline of a stored competition that has any stays.
  if (FMode != cemEdit || discipline.IsNew())
    return QString();
  bool used = false;
  {
    TFwTransactionScope scope(FConnection);
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(
        QStringLiteral("SELECT FIRST 1 p.ParticipantID FROM Participants p WHERE p.CompetitionID = "
                       ":CompetitionID and p.CompetitionDisciplineID = :CompetitionDisciplineID"));
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"), FTree.GetCompetitionID());
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionDisciplineID"),
                             discipline.GetCompetitionDisciplineID());
    query->Open();
    // Any participant of this competition in this discipline makes the discipline in use.
    used = !query->Eof();
    query->Close();
    scope.Commit();
  }
  return used ? Format(FTexts.CannotDeleteDiscipline, {discipline.GetDescription().trimmed()}) : QString();
}

void TCompetitionDisciplinesEditor::RestoreTree()
{
  // Assign brings back the tree as it was when the editor was built, and the links are then set
  // again by position.
  FTree.Assign(*FBackup);
  // The loop stops at the shorter of the tree and the recorded positions. A recorded -1, or a
  // position outside the restored tree, clears that link.
  for (int i = 0; i < FTree.GetCount() && i < static_cast<int>(FBackupParts.size()); ++i)
    for (int part = 1; part <= 3; ++part)
    {
      const int index = FBackupParts[i][part - 1];
      FLinks.SetLinkedPart(*FTree.GetDiscipline(i), part,
                           index >= 0 && index < FTree.GetCount() ? FTree.GetDiscipline(index) : nullptr);
    }
}
