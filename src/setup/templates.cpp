/*
 * Builds the template tree from a relation at each level (template, discipline, category, class),
 * carries an in-memory checked flag down it, and copies the checked rows into a competition
 * discipline tree. Apply works in three passes. It first checks the parts of checked
 * multi-disciplines, then copies plain disciplines, then copies multi-disciplines, so each part's
 * competition discipline is recorded before a multi-discipline that refers to it is added. Rows
 * are matched by code and reused (undeleted) when found; otherwise they are added with their
 * shared columns copied.
 */
#include "setup/templates.h"

#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/code_texts.h"
#include "model/competition_disciplines_bo.h"
#include "setup/discipline_links.h"

namespace
{
// Template codes come from fixed-width columns as well: both sides lose
// their trailing blanks before they are compared.
bool SameCode(const QString &a, const QString &b)
{
  return TrimRightControls(a).compare(TrimRightControls(b), Qt::CaseInsensitive) == 0;
}

// Every column whose name both rows have, NULL included.
void CopySharedColumns(TFwCustomObject &target, const TFwCustomObject &source)
{
  const TFwFieldList &from = source.GetFieldList();
  TFwFieldList &to = target.GetFieldList();
  for (int i = 0; i < from.GetCount(); ++i)
  {
    const TFwCustomField &field = from.GetField(i);
    // Columns that only the source has are skipped; columns that only the target has keep their
    // current values.
    TFwCustomField *mine = to.FindField(field.GetName());
    if (!mine)
      continue;
    if (field.IsNull())
      mine->Clear();
    else
      mine->SetValue(field.GetValue());
  }
}

// A row found under a code is used again: one marked deleted comes back, so
// what is added below it is not deleted with it.
template <class T> T *Revived(T *row)
{
  // Returns the same pointer and passes null through unchanged, so a lookup can be wrapped in the
  // call.
  if (row && row->IsDeleted())
    row->UndoDelete();
  return row;
}

TCompetitionDiscipline *FindDiscipline(const TCompetitionDisciplinesBO &tree, const QString &code)
{
  for (int i = 0; i < tree.GetCount(); ++i)
    if (SameCode(tree.GetDiscipline(i)->GetDisciplineCode(), code))
      return tree.GetDiscipline(i);
  return nullptr;
}

void SetLinkColumnNull(TCompetitionDiscipline &discipline, int part)
{
  // Any part other than 1 or 2 clears the third column.
  if (part == 1)
    discipline.ClearLinkDisciplineID1();
  else if (part == 2)
    discipline.ClearLinkDisciplineID2();
  else
    discipline.ClearLinkDisciplineID3();
}

// The checked categories and classes of a template discipline into the
// tree's discipline.
void ApplyCategories(const TTemplateDiscipline &source, TCompetitionDiscipline &discipline)
{
  for (int c = 0; c < source.GetCategoryCount(); ++c)
  {
    const TTemplateCategory *templateCategory = source.GetCategory(c);
    // Skipping an unchecked or deleted category also skips all of its classes, even checked ones.
    if (templateCategory->IsDeleted() || !templateCategory->GetChecked())
      continue;
    TCompetitionCategory *category = nullptr;
    // The first match by code wins, and deleted categories are matched too, so they can be
    // revived.
    for (int i = 0; i < discipline.GetCategoryCount() && !category; ++i)
      if (SameCode(discipline.GetCategory(i)->GetCategoryCode(), templateCategory->GetCategoryCode()))
        category = discipline.GetCategory(i);
    Revived(category);
    if (!category)
    {
      // Only a newly added category takes the template's columns; an existing one keeps its own
      // values.
      category = discipline.AddCategory();
      CopySharedColumns(*category, *templateCategory);
    }
    for (int k = 0; k < templateCategory->GetClassCount(); ++k)
    {
      const TTemplateClass *templateClass = templateCategory->GetClass(k);
      if (templateClass->IsDeleted() || !templateClass->GetChecked())
        continue;
      // Classes are looked up only within the matched category, so the same class code under
      // another category is a separate row.
      TCompetitionClass *cls = nullptr;
      for (int i = 0; i < category->GetClassCount() && !cls; ++i)
        if (SameCode(category->GetClass(i)->GetClassCode(), templateClass->GetClassCode()))
          cls = category->GetClass(i);
      Revived(cls);
      if (!cls)
      {
        // A new class starts from the class defaults (DivisorWinners 3, which
        // templates do not carry).
        cls = category->AddClass();
        // The template's shared columns replace the class defaults only where both rows have the
        // column.
        CopySharedColumns(*cls, *templateClass);
      }
    }
  }
}
} // namespace

// ---- TTemplateClass --------------------------------------------------------

void TTemplateClass::Assign(const TFwCustomObject &other)
{
  TTemplateClassBO::Assign(other);
  // The checked flag is not a column, so it is copied here, and only when the source is of the
  // same extended type.
  if (const auto *source = dynamic_cast<const TTemplateClass *>(&other))
    FChecked = source->FChecked;
}

// ---- TTemplateCategory -----------------------------------------------------

TTemplateCategory::TTemplateCategory()
{
  GetRelations().AddRelation(QStringLiteral("TemplateClasses"), FwClassOf<TTemplateClass>(),
                             {QStringLiteral("TemplateCategoryID")}, {QStringLiteral("TemplateCategoryID")},
                             QString());
}

TFwCustomContainer &TTemplateCategory::GetClasses() const
{
  return *GetRelations().RelationByName(u"TemplateClasses")->GetContainer();
}

int TTemplateCategory::GetClassCount() const
{
  return GetClasses().GetCount();
}

TTemplateClass *TTemplateCategory::GetClass(int index) const
{
  return GetClasses().ItemAs<TTemplateClass>(index);
}

TTemplateClass *TTemplateCategory::AddClass()
{
  return GetClasses().AddAs<TTemplateClass>();
}

void TTemplateCategory::SetChecked(bool value)
{
  // Sets its own flag and then overwrites the flag of every class, deleted ones included.
  FChecked = value;
  for (int i = 0; i < GetClassCount(); ++i)
    GetClass(i)->SetChecked(value);
}

void TTemplateCategory::Assign(const TFwCustomObject &other)
{
  TTemplateCategoryBO::Assign(other);
  if (const auto *source = dynamic_cast<const TTemplateCategory *>(&other))
    FChecked = source->FChecked;
}

void TTemplateCategory::BeforeStore()
{
  TTemplateCategoryBO::BeforeStore();
  // Runs after the base preparation, so if the category's own key is assigned there, that is the
  // key copied.
  for (int i = 0; i < GetClassCount(); ++i)
    if (!GetClass(i)->IsDeleted())
      GetClass(i)->SetTemplateCategoryID(GetTemplateCategoryID());
}

// ---- TTemplateDiscipline ---------------------------------------------------

TTemplateDiscipline::TTemplateDiscipline()
{
  GetRelations().AddRelation(QStringLiteral("TemplateCategories"), FwClassOf<TTemplateCategory>(),
                             {QStringLiteral("TemplateDisciplineID")},
                             {QStringLiteral("TemplateDisciplineID")}, QString());
}

TFwCustomContainer &TTemplateDiscipline::GetCategories() const
{
  return *GetRelations().RelationByName(u"TemplateCategories")->GetContainer();
}

int TTemplateDiscipline::GetCategoryCount() const
{
  return GetCategories().GetCount();
}

TTemplateCategory *TTemplateDiscipline::GetCategory(int index) const
{
  return GetCategories().ItemAs<TTemplateCategory>(index);
}

TTemplateCategory *TTemplateDiscipline::AddCategory()
{
  return GetCategories().AddAs<TTemplateCategory>();
}

void TTemplateDiscipline::SetChecked(bool value)
{
  FChecked = value;
  for (int i = 0; i < GetCategoryCount(); ++i)
    GetCategory(i)->SetChecked(value);
}

int TTemplateDiscipline::GetLink(int part) const
{
  // Any part other than 1 or 2 reads the third column, the same rule SetLinkColumnNull uses.
  switch (part)
  {
  case 1:
    return GetLinkDisciplineID1();
  case 2:
    return GetLinkDisciplineID2();
  default:
    return GetLinkDisciplineID3();
  }
}

void TTemplateDiscipline::ClearLinks()
{
  // Clearing all three makes HasLinks false, so Apply then treats the row as a plain discipline.
  FieldByName(u"LinkDisciplineID1").Clear();
  FieldByName(u"LinkDisciplineID2").Clear();
  FieldByName(u"LinkDisciplineID3").Clear();
}

void TTemplateDiscipline::Assign(const TFwCustomObject &other)
{
  TTemplateDisciplineBO::Assign(other);
  if (const auto *source = dynamic_cast<const TTemplateDiscipline *>(&other))
  {
    FChecked = source->FChecked;
    // The competition discipline pointer is copied as it is, so both rows point at the same node
    // of the tree.
    FCompetitionDiscipline = source->FCompetitionDiscipline;
  }
}

void TTemplateDiscipline::BeforeStore()
{
  TTemplateDisciplineBO::BeforeStore();
  for (int i = 0; i < GetCategoryCount(); ++i)
    if (!GetCategory(i)->IsDeleted())
      GetCategory(i)->SetTemplateDisciplineID(GetTemplateDisciplineID());
}

// ---- TTemplate -------------------------------------------------------------

TTemplate::TTemplate()
{
  GetRelations().AddRelation(QStringLiteral("TemplateDisciplines"), FwClassOf<TTemplateDiscipline>(),
                             {QStringLiteral("TemplateID")}, {QStringLiteral("TemplateID")}, QString());
}

TFwCustomContainer &TTemplate::GetDisciplines() const
{
  return *GetRelations().RelationByName(u"TemplateDisciplines")->GetContainer();
}

int TTemplate::GetDisciplineCount() const
{
  return GetDisciplines().GetCount();
}

TTemplateDiscipline *TTemplate::GetDiscipline(int index) const
{
  return GetDisciplines().ItemAs<TTemplateDiscipline>(index);
}

TTemplateDiscipline *TTemplate::AddDiscipline()
{
  return GetDisciplines().AddAs<TTemplateDiscipline>();
}

TTemplateDiscipline *TTemplate::FindByTemplateDisciplineID(int id) const
{
  for (int i = 0; i < GetDisciplineCount(); ++i)
    if (GetDiscipline(i)->GetTemplateDisciplineID() == id)
      return GetDiscipline(i);
  return nullptr;
}

void TTemplate::SetChecked(bool value)
{
  FChecked = value;
  for (int i = 0; i < GetDisciplineCount(); ++i)
    GetDiscipline(i)->SetChecked(value);
}

void TTemplate::Assign(const TFwCustomObject &other)
{
  TTemplateBO::Assign(other);
  if (const auto *source = dynamic_cast<const TTemplate *>(&other))
    FChecked = source->FChecked;
}

void TTemplate::BeforeStore()
{
  TTemplateBO::BeforeStore();
  for (int i = 0; i < GetDisciplineCount(); ++i)
    if (!GetDiscipline(i)->IsDeleted())
      GetDiscipline(i)->SetTemplateID(GetTemplateID());
}

// ---- TTemplates ------------------------------------------------------------

TTemplates::TTemplates() : TFwCustomContainer(FwClassOf<TTemplate>())
{
}

void TTemplates::MoveToFront(const QString &name)
{
  const QString wanted = name.trimmed();
  for (int i = 0; i < GetCount(); ++i)
    if (GetTemplate(i)->GetDescription().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
    {
      // Move shifts the earlier rows down by one; every other row keeps its order.
      Move(i, 0);
      return;
    }
}

void TTemplates::LoadForCompetition(TFwCustomSQLConnection &connection, const QString &licenseType)
{
  {
    // The block ends the transaction before the reordering, which works only on the loaded rows.
    TFwTransactionScope scope(connection);
    scope->Load(*this);
    scope.Commit();
  }
  // The order matters: the licence-type template is moved last so it ends up first and ISSF
  // second; when the licence type is ISSF, that template simply stays first.
  MoveToFront(QStringLiteral("ISSF"));
  MoveToFront(licenseType);
  for (int i = 0; i < GetCount(); ++i)
    GetTemplate(i)->GetDisciplines().Sort(QStringLiteral("DisciplineCode"));
}

void TTemplates::Apply(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links)
{
  // The parts of a checked multi-discipline come along as plain disciplines.
  for (int t = 0; t < GetCount(); ++t)
  {
    const TTemplate *templ = GetTemplate(t);
    for (int d = 0; d < templ->GetDisciplineCount(); ++d)
    {
      const TTemplateDiscipline *multi = templ->GetDiscipline(d);
      if (multi->IsDeleted() || !multi->GetChecked() || !multi->HasLinks())
        continue;
      for (int part = 1; part <= 3; ++part)
      {
        // A link of 0 or below means no part, and a key with no row in the same template is
        // ignored.
        TTemplateDiscipline *linked =
            multi->GetLink(part) > 0 ? templ->FindByTemplateDisciplineID(multi->GetLink(part)) : nullptr;
        // Only unchecked parts change. Checking one also checks all of its categories and classes,
        // and its links are cleared so the second pass copies it as a plain discipline.
        if (linked && linked != multi && !linked->IsDeleted() && !linked->GetChecked())
        {
          linked->SetChecked(true);
          linked->ClearLinks();
        }
      }
    }
  }

  for (int t = 0; t < GetCount(); ++t)
  {
    const TTemplate *templ = GetTemplate(t);
    for (int d = 0; d < templ->GetDisciplineCount(); ++d)
    {
      TTemplateDiscipline *source = templ->GetDiscipline(d);
      // Multi-disciplines wait for the third pass; parts checked in the first pass now get past
      // this test.
      if (source->IsDeleted() || !source->GetChecked() || source->HasLinks())
        continue;
      TCompetitionDiscipline *discipline = Revived(FindDiscipline(tree, source->GetDisciplineCode()));
      if (!discipline)
      {
        discipline = tree.AddDiscipline();
        CopySharedColumns(*discipline, *source);
        // A plain discipline added here gets NULL in all three link columns, whatever the template
        // held.
        for (int part = 1; part <= 3; ++part)
          SetLinkColumnNull(*discipline, part);
      }
      // Recorded for the third pass, which finds each part's competition discipline through this
      // pointer.
      source->SetCompetitionDiscipline(discipline);
      ApplyCategories(*source, *discipline);
    }
  }

  for (int t = 0; t < GetCount(); ++t)
  {
    const TTemplate *templ = GetTemplate(t);
    for (int d = 0; d < templ->GetDisciplineCount(); ++d)
    {
      TTemplateDiscipline *source = templ->GetDiscipline(d);
      if (source->IsDeleted() || !source->GetChecked() || !source->HasLinks())
        continue;
      // A multi-discipline the tree already holds is reused as it is, so its links are not set
      // again.
      TCompetitionDiscipline *discipline = Revived(FindDiscipline(tree, source->GetDisciplineCode()));
      if (!discipline)
      {
        discipline = tree.AddDiscipline();
        CopySharedColumns(*discipline, *source);
        for (int part = 1; part <= 3; ++part)
        {
          // The column held the template's key: the part is kept as a
          // reference, and the store writes the part's own key.
          SetLinkColumnNull(*discipline, part);
          const int link = source->GetLink(part);
          const TTemplateDiscipline *linked = link > 0 ? templ->FindByTemplateDisciplineID(link) : nullptr;
          // A part that the second pass did not copy, a deleted one for example, passes on
          // whatever pointer it holds, which is null if no apply has set it.
          links.SetLinkedPart(*discipline, part, linked ? linked->GetCompetitionDiscipline() : nullptr);
        }
      }
      source->SetCompetitionDiscipline(discipline);
      // The multi-discipline's categories are merged even when the discipline already existed in
      // the tree.
      ApplyCategories(*source, *discipline);
    }
  }
}
