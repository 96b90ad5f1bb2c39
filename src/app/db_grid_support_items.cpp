#include "app/db_grid_support_items.h"

#include <algorithm>
#include <typeinfo>

#include "app/client_dataset.h"

TCvDBGridSupportItem::TCvDBGridSupportItem(std::type_index dataSetClass) : FDataSetClass(dataSetClass)
{
  CvDBGridSupportItems().Add(this);
}

TCvDBGridSupportItem::~TCvDBGridSupportItem()
{
  CvDBGridSupportItems().Remove(this);
}

void TCvDBGridSupportItems::Add(TCvDBGridSupportItem *item)
{
  FItems.push_back(item);
}

void TCvDBGridSupportItems::Remove(TCvDBGridSupportItem *item)
{
  FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
}

TCvDBGridSupportItem &TCvDBGridSupportItems::FindForClass(const TCvClientDataset &dataSet) const
{
  const std::type_index wanted(typeid(dataSet));
  for (TCvDBGridSupportItem *item : FItems)
    if (item->DataSetClass() == wanted)
      return *item;
  throw ECvDBGridException(QStringLiteral("CvDBGrid support item for '") + dataSet.ClassName() +
                           QStringLiteral("' not found.") + QStringLiteral("\r\n") +
                           QStringLiteral("Add unit_CvDBGrid...Item to uses clause"));
}

TCvDBGridSupportItems &CvDBGridSupportItems()
{
  static TCvDBGridSupportItems items;
  return items;
}
