#include "scoring/score_formula_parser.h"

#include "framework/number_format.h"

namespace
{
bool IsLetter(QChar c)
{
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsDigit(QChar c)
{
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const int MaxConstantDigits = 6;
} // namespace

QChar TScoreFormulaParser::CharAt(int position) const
{
  return Formula.at(position - 1);
}

void TScoreFormulaParser::Calculate()
{
  Result = 0.0;
  Position = 1;
  FormulaLength = static_cast<int>(Formula.size());

  NextToken();
  if (TokenKind == tkEnd)
    return;
  Result = Expression();
  if (TokenKind != tkEnd)
    throw Exception(QStringLiteral("Unexpected token \"%1\" in formula").arg(TokenText));
}

// Only blank, carriage return and line feed separate tokens; a tab is an
// unknown token like any other character.
void TScoreFormulaParser::NextToken()
{
  while (Position <= FormulaLength &&
         (CharAt(Position) == QLatin1Char(' ') || CharAt(Position) == QLatin1Char('\r') ||
          CharAt(Position) == QLatin1Char('\n')))
    ++Position;
  if (Position > FormulaLength)
  {
    TokenKind = tkEnd;
    return;
  }

  const QChar c = CharAt(Position);
  if (c == QLatin1Char('('))
    TokenKind = tkOpen;
  else if (c == QLatin1Char(')'))
    TokenKind = tkClose;
  else if (c == QLatin1Char('*'))
    TokenKind = tkMultiply;
  else if (c == QLatin1Char('+'))
    TokenKind = tkPlus;
  else if (c == QLatin1Char('-'))
    TokenKind = tkMinus;
  else if (c == QLatin1Char('/'))
    TokenKind = tkDivide;
  else if (IsDigit(c))
    TokenKind = tkNumber;
  else if (IsLetter(c))
    TokenKind = tkIdentifier;
  else
    throw Exception(QStringLiteral("Unknown token \"%1\" in formula.").arg(c));

  TokenText = c;
  ++Position;
  if (TokenKind == tkIdentifier)
  {
    while (Position <= FormulaLength && (IsLetter(CharAt(Position)) || IsDigit(CharAt(Position))))
      TokenText += CharAt(Position++);
  }
  else if (TokenKind == tkNumber)
  {
    while (Position <= FormulaLength && IsDigit(CharAt(Position)))
      TokenText += CharAt(Position++);
    if (TokenText.size() > MaxConstantDigits)
      throw Exception(
          QStringLiteral("Constant \"%1\" too long in formula. (Maximum of 6 digits)").arg(TokenText));
  }
}

double TScoreFormulaParser::Expression()
{
  enum
  {
    None,
    Plus,
    Minus
  } sign = None;
  double value = Term();
  for (;;)
  {
    if (TokenKind == tkPlus)
    {
      if (sign != Minus)
        sign = Plus;
      NextToken();
    }
    else if (TokenKind == tkMinus)
    {
      sign = sign == Minus ? Plus : Minus;
      NextToken();
    }
    else if (sign == Plus)
    {
      value += Term();
      sign = None;
    }
    else if (sign == Minus)
    {
      value -= Term();
      sign = None;
    }
    else
      return value;
  }
}

double TScoreFormulaParser::Term()
{
  double value = Factor();
  while (TokenKind == tkMultiply || TokenKind == tkDivide)
  {
    const bool divide = TokenKind == tkDivide;
    NextToken();
    const double operand = Factor();
    if (!divide)
      value *= operand;
    else if (operand == 0.0)
    {
      if (value == 0.0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
      throw EZeroDivide(QStringLiteral("Floating point division by zero"));
    }
    else
      value /= operand;
  }
  return value;
}

double TScoreFormulaParser::Factor()
{
  double value = 0.0;
  if (TokenKind == tkIdentifier)
    value = IdentifierValue();
  else if (TokenKind == tkNumber)
    value = TokenText.toInt();
  else if (TokenKind == tkOpen)
  {
    NextToken();
    value = Expression();
    if (TokenKind != tkClose)
      throw Exception(QStringLiteral("Missing closing parenthesis."));
  }
  else
    throw Exception(QStringLiteral("Value expected, but found \"%1\"").arg(TokenText));
  NextToken();
  return value;
}

double TScoreFormulaParser::IdentifierValue() const
{
  const QString unknown = QStringLiteral("Unknown identifier \"%1\".").arg(TokenText);
  if (TokenText.at(0) != QLatin1Char('S') && TokenText.at(0) != QLatin1Char('s'))
    throw Exception(unknown);
  const QString number = TokenText.mid(1);
  if (number.isEmpty())
    throw Exception(unknown);
  for (QChar c : number)
    if (!IsDigit(c))
      throw Exception(unknown);
  bool ok = false;
  const int index = number.toInt(&ok);
  if (!ok)
    throw Exception(unknown);
  const double value = Shots.GetValue(index);
  if (UseDecimals)
    return value;
  return static_cast<double>(TruncGuarded(value));
}
