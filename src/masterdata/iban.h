#pragma once

// Bank account numbers as the shooter editor keeps them: an IBAN is stored
// without blanks and shown in groups of four.

#include <QString>

// True when the text (as stored, without blanks) is a valid IBAN: the
// modulo-97 check over the whole number and, for a Dutch IBAN, the eleven
// test of the account number. Never raises.
bool ValidateIBAN(const QString &text);
// Upper case, in groups of four characters separated by one blank.
QString FormatIBAN(const QString &text);
// The text without carriage returns, line feeds and blanks.
QString StripIBAN(const QString &text);
// The Dutch account-number test: numbers below 10000000 (giro numbers)
// pass; others need nine digits whose weighted sum is divisible by 11.
bool CheckElevenTest(qint64 number);
