#pragma once

// The parts every launch dialog of a display window has: the choice
// between a normal window and full screen, and the Start and Close buttons.

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class QString;
class TLanguageLazyValueLookup;

// A label named name with its text from texts, for the buddy control.
QLabel *MakeLabel(QWidget *parent, const TLanguageLazyValueLookup &texts, const QString &name,
                  const QString &dutch, QWidget *buddy);

struct TViewMethodBox
{
  QGroupBox *Box;
  QRadioButton *Normal;
  // Checked until the dialog restores its kept choice.
  QRadioButton *Full;
};

TViewMethodBox MakeViewMethodBox(QWidget *parent, const TLanguageLazyValueLookup &texts);

struct TRunButtons
{
  // Right aligned, Start first.
  QHBoxLayout *Row;
  // The default button.
  QPushButton *Run;
  QPushButton *Close;
};

TRunButtons MakeRunButtons(QWidget *parent, const TLanguageLazyValueLookup &texts);
