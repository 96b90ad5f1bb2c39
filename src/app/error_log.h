#pragma once

#include <QString>

#include <functional>

// Where technical messages go that the user's box does not show (the
// detail of a refusal by the database): the application object's error log,
// once it is installed; without one, the error output.
using TErrorLogWriter = std::function<void(const QString &)>;
void SetErrorLogWriter(TErrorLogWriter writer);
void WriteErrorLog(const QString &text);
