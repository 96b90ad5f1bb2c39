#pragma once

// The parts every launch dialog of a display window has: the choice
// between a normal window and full screen, and the Start and Close buttons.

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QWidget;
class TLanguageLazyValueLookup;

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
