#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class TLanguageCollection;
class TVnFormStorage;

// Lets the user pick one of the languages found.
class TfrmChooseLanguage : public QDialog
{
  Q_OBJECT

public:
  // The languages of the collection, in its order; the one of the code (any
  // case) is preselected, none when there is no such language.
  TfrmChooseLanguage(TLanguageCollection &collection, const QString &languageCode, QWidget *parent = nullptr);

  // The code of the selected language; empty when none is selected.
  QString SelectedCode() const;

  // Shows the dialog over the program's languages; on OK with a selection
  // the code becomes the selected language's. True when OK was pressed.
  static bool Execute(QString &languageCode);

private:
  TLanguageCollection &FCollection;
  QLabel *FLblLanguage;
  QComboBox *FCbLanguage;
  TVnFormStorage *FFormStorage;
};
