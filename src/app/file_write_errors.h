#pragma once

// The wording of a file the program could not write, in the interface
// language, for writers that have no words of their own.

#include <QByteArray>
#include <QString>

#include "framework/atomic_file.h"

// 'Het bestand "<name>" kan niet worden aangemaakt: <reason>' when the file
// could not be created, 'Het bestand "<name>" kan niet worden geschreven:
// <reason>' when writing or replacing it failed.
QString FileWriteFailureText(const TFwFileWriteFailure &failure);
// Raises Exception with that text.
[[noreturn]] void RaiseFileWriteFailure(const TFwFileWriteFailure &failure);
// Writes the file whole or not at all, raising Exception with that text.
void WriteUserFile(const QString &fileName, const QByteArray &bytes);
