#pragma once

#include <QDialog>

class QPlainTextEdit;

// One key's text, with the compare language's text beside it.
class TfrmLanguageKeyEditor : public QDialog
{
  Q_OBJECT

public:
  TfrmLanguageKeyEditor(const QString &value, const QString &key, const QString &compareValue,
                        QWidget *parent = nullptr);

  QString Value() const;

  // True on OK, and then the value is the edited text.
  static bool Execute(QString &value, const QString &key, const QString &compareValue);

private:
  QPlainTextEdit *FMemoValue;
};
