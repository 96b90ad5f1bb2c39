#pragma once

#include <QString>

// A message text of the interface ("messages." + name) in the interface
// language, with its Dutch default: the texts of errors and questions that
// belong to no one window.
QString GetMessageText(const QString &name, const QString &defaultText);
