#pragma once

#include "framework/exceptions.h"
#include "scoring/shot_list.h"

#include <QString>

// Evaluates a championship score formula over a list of shots:
//   expression = term { sign-run term }     sign-run = ("+" | "-") { "+" | "-" }
//   term       = factor { ("*" | "/") factor }
//   factor     = S<number> | <number of at most 6 digits> | "(" expression ")"
// S<n> is the value of shot n: whole points unless UseDecimals. Every error is
// an Exception carrying the message the operator sees.
class TScoreFormulaParser
{
public:
  enum : quint8
  {
    tkEnd = 0,
    tkPlus = 1,
    tkMinus = 2,
    tkDivide = 3,
    tkMultiply = 4,
    tkIdentifier = 5,
    tkNumber = 6,
    tkOpen = 7,
    tkClose = 8
  };

  TScoreFormulaParser() = default;

  void Calculate();

  QString Formula;
  double Result = 0.0;
  int Position = 1;
  quint8 TokenKind = tkEnd;
  int FormulaLength = 0;
  QString TokenText;
  TShotList Shots;
  bool UseDecimals = false;

private:
  void NextToken();
  double Expression();
  double Term();
  double Factor();
  double IdentifierValue() const;
  QChar CharAt(int position) const;
};
