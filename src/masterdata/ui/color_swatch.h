#pragma once

// A colour field of the target dialogs: a read-only edit without text that
// shows the colour as its background, and a "..." button that opens the
// colour dialog preset with it.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TColorSwatch : public QWidget
{
  Q_OBJECT

public:
  // The edit is named editName, the button buttonName.
  TColorSwatch(const QString &editName, const QString &buttonName, QWidget *parent = nullptr);

  // The colour as the tables keep it (red in the low byte).
  int Color() const { return FColor; }
  void SetColor(int color);
  QLineEdit *Edit() const { return FEdit; }
  QToolButton *Button() const { return FButton; }

signals:
  // The user chose a colour in the colour dialog.
  void ColorChosen();

private:
  void ChooseColor();

  QLineEdit *FEdit;
  QToolButton *FButton;
  int FColor = 0;
};
