#include "framework/field_list.h"

TFwFieldList::TFwFieldList() = default;
TFwFieldList::~TFwFieldList() = default;

bool TFwFieldList::IsModified() const
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
  {
    if (FFields.At(i)->IsModified())
      return true;
  }
  return false;
}

void TFwFieldList::RevertFields()
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
    FFields.At(i)->Revert();
}

void TFwFieldList::AcceptChanges()
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
    FFields.At(i)->AcceptChanges();
}

void TFwFieldList::LoadDefaults()
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
    FFields.At(i)->LoadDefault();
}

void TFwFieldList::ClearFields()
{
  FFields.Clear();
}

TFwCustomField *TFwFieldList::AddField(const QString &name, std::unique_ptr<TFwCustomField> field)
{
  return FFields.Add(name, std::move(field));
}

std::unique_ptr<TFwCustomField> TFwFieldList::RemoveField(const QString &name)
{
  return FFields.Extract(FFields.IndexOf(name));
}

void TFwFieldList::Assign(const TFwFieldList &other)
{
  if (&other == this)
    return;
  ClearFields();
  const int n = other.GetCount();
  for (int i = 0; i < n; ++i)
    AddField(other.FFields.Name(i), TFwCustomField::Clone(*other.FFields.At(i)));
}

void TFwFieldList::AssignValues(const TFwFieldList &other)
{
  if (&other == this)
    return;
  const int n = other.GetCount();
  for (int i = 0; i < n; ++i)
  {
    if (TFwCustomField *mine = FindField(other.FFields.Name(i)))
      TFwCustomField::AssignField(*mine, *other.FFields.At(i));
  }
}

TFwCustomField *TFwFieldList::FindField(QStringView name) const
{
  const int index = FFields.IndexOf(name);
  return index < 0 ? nullptr : FFields.At(index);
}

TFwCustomField &TFwFieldList::FieldByName(QStringView name) const
{
  if (TFwCustomField *field = FindField(name))
    return *field;
  throw EFwException(QStringLiteral("Field \"") + name.toString() +
                     QStringLiteral("\" not found in Fieldlist."));
}

QString TFwFieldList::GetDebugText() const
{
  QString text;
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
  {
    if (!text.isEmpty())
      text += QLatin1String(", ");
    text += FFields.At(i)->GetDebugText();
  }
  return text;
}
