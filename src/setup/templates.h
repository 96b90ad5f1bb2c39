#pragma once

// The discipline templates as a tree (templates -> "TemplateDisciplines" ->
// "TemplateCategories" -> "TemplateClasses"), with a checked flag on every
// row for the template dialog, and the copy of the checked parts into a
// competition's discipline tree.

#include "framework/container.h"
#include "model/template_bo.h"
#include "model/template_category_bo.h"
#include "model/template_class_bo.h"
#include "model/template_discipline_bo.h"

class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TDisciplineLinks;
class TFwCustomSQLConnection;

class TTemplateClass : public TTemplateClassBO
{
  FW_CLASS(TTemplateClass)

public:
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool value) { FChecked = value; }
  void Assign(const TFwCustomObject &other) override;

private:
  bool FChecked = false;
};

class TTemplateCategory : public TTemplateCategoryBO
{
  FW_CLASS(TTemplateCategory)

public:
  TTemplateCategory();

  TFwCustomContainer &GetClasses() const;
  int GetClassCount() const;
  TTemplateClass *GetClass(int index) const;
  TTemplateClass *AddClass();

  bool GetChecked() const { return FChecked; }
  // Also on every class.
  void SetChecked(bool value);
  // The category's own flag only.
  void SetCheckedOnly(bool value) { FChecked = value; }
  void Assign(const TFwCustomObject &other) override;
  // Every class not marked deleted gets this category's key.
  void BeforeStore() override;

private:
  bool FChecked = false;
};

class TTemplateDiscipline : public TTemplateDisciplineBO
{
  FW_CLASS(TTemplateDiscipline)

public:
  TTemplateDiscipline();

  TFwCustomContainer &GetCategories() const;
  int GetCategoryCount() const;
  TTemplateCategory *GetCategory(int index) const;
  TTemplateCategory *AddCategory();

  bool GetChecked() const { return FChecked; }
  // Also on every category and class below.
  void SetChecked(bool value);
  // The discipline's own flag only.
  void SetCheckedOnly(bool value) { FChecked = value; }
  // The competition discipline the last apply used for this one.
  TCompetitionDiscipline *GetCompetitionDiscipline() const { return FCompetitionDiscipline; }
  void SetCompetitionDiscipline(TCompetitionDiscipline *value) { FCompetitionDiscipline = value; }
  // The link column n (1 to 3), 0 when NULL.
  int GetLink(int part) const;
  bool HasLinks() const { return GetLink(1) > 0 || GetLink(2) > 0 || GetLink(3) > 0; }
  void ClearLinks();

  void Assign(const TFwCustomObject &other) override;
  // Every category not marked deleted gets this discipline's key.
  void BeforeStore() override;

private:
  bool FChecked = false;
  TCompetitionDiscipline *FCompetitionDiscipline = nullptr;
};

class TTemplate : public TTemplateBO
{
  FW_CLASS(TTemplate)

public:
  TTemplate();

  TFwCustomContainer &GetDisciplines() const;
  int GetDisciplineCount() const;
  TTemplateDiscipline *GetDiscipline(int index) const;
  TTemplateDiscipline *AddDiscipline();
  TTemplateDiscipline *FindByTemplateDisciplineID(int id) const;

  bool GetChecked() const { return FChecked; }
  // Also on every row below.
  void SetChecked(bool value);
  // The template's own flag only.
  void SetCheckedOnly(bool value) { FChecked = value; }
  void Assign(const TFwCustomObject &other) override;
  // Every discipline not marked deleted gets this template's key.
  void BeforeStore() override;

private:
  bool FChecked = false;
};

// Every template, in the order the table gives them.
class TTemplates : public TFwCustomContainer
{
  FW_CLASS(TTemplates)

public:
  TTemplates();

  TTemplate *GetTemplate(int index) const { return ItemAs<TTemplate>(index); }
  TTemplate *AddTemplate() { return AddAs<TTemplate>(); }
  // The first template whose name equals the name (blanks at either end
  // and letter case ignored) moves to the front; no match changes nothing.
  void MoveToFront(const QString &name);

  // Loads every template with its rows in one transaction, puts the
  // template of the licence type first and "ISSF" next, and orders the
  // disciplines of each template by code.
  void LoadForCompetition(TFwCustomSQLConnection &connection, const QString &licenseType);

  // Copies the checked rows into the tree: a discipline, category or class
  // that the tree holds under the same code (trailing blanks and letter
  // case ignored) is used as it is (revived when it was marked deleted),
  // the others are added. The unchecked parts of a checked multi-discipline
  // come along (with everything below them); a multi-discipline added here
  // is linked to the tree's disciplines of its parts.
  void Apply(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links);
};
