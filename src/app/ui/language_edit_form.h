#pragma once

#include <QDialog>

class QLineEdit;
class TLanguageList;

// The code and name of a language. The code is mandatory.
class TfrmLanguageEdit : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmLanguageEdit(TLanguageList &language, QWidget *parent = nullptr);

  // True on OK, and then the list has the edited code and name.
  static bool Execute(TLanguageList &language);

  void btnOkClick();

private:
  TLanguageList &FLanguage;
  QLineEdit *FEdLanguageCode;
  QLineEdit *FEdLanguageDescription;
};
