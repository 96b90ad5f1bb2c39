#pragma once

#include "app/ui/base_search_form.h"

class TCountryBO;

// The country list.
class TfrmCountries : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmCountries(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
};

// The country list in browse mode.
void ShowCountries();
// The country list in selection mode; the chosen country is loaded into
// `country`. True when one was chosen.
bool ChooseCountry(TCountryBO &country);
