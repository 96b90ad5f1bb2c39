#pragma once

#include <QDialog>

class QLineEdit;
class TCountryBO;
class TVnFormStorage;

// Edits a country and stores it in one transaction on OK; no field is
// required. True when confirmed and stored.
bool EditCountry(TCountryBO &country);

class TfrmCountry : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmCountry(TCountryBO &country, QWidget *parent = nullptr);

  // Copies the fields into the country and stores it; a failing store
  // keeps the editor open with the input.
  void btnOkClick();

private:
  TCountryBO &FCountry;
  QLineEdit *FEdCountryID;
  QLineEdit *FEdCountryName;
  QLineEdit *FEdISO3166A3;
  QLineEdit *FEdCountryNumber;
  QLineEdit *FEdPhonePrefix;
  TVnFormStorage *FFormStorage;
};
