/*
 * Declares a dialog that edits a TStartCardSettings object it holds by reference. Each check box
 * and each line edit is paired with pointers to a getter and a setter of that object.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TStartCardSettings;
class TVnFormStorage;

// The start card printed for a participant: what it shows and its texts.
class TfrmStartCardSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmStartCardSettings(TStartCardSettings &settings, QWidget *parent = nullptr);

  static bool Execute(TStartCardSettings &settings);

  void btnOkClick();

private:
  // One row: Box shows the flag that Get reads from the settings and that Set writes back.
  struct TSwitch
  {
    QCheckBox *Box;
    bool (TStartCardSettings::*Get)() const;
    void (TStartCardSettings::*Set)(bool);
  };
  struct TText
  {
    QLineEdit *Edit;
    QString (TStartCardSettings::*Get)() const;
    void (TStartCardSettings::*Set)(const QString &);
  };

  // A reference member, so the settings object must outlive the dialog.
  TStartCardSettings &FSettings;
  std::vector<TSwitch> FSwitches;
  std::vector<TText> FTexts;
  QPlainTextEdit *FMemoExtraText;
  TVnFormStorage *FFormStorage;
};
