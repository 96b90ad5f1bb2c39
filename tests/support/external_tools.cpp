#include "support/external_tools.h"

#include <gtest/gtest.h>

#include <QProcess>

QString RunTool(const QString &program, const QStringList &arguments, int milliseconds)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(milliseconds) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
  {
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                  << process.readAllStandardError().toStdString();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString &file)
{
  return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

QString PdfInfo(const QString &file, const QString &entry)
{
  for (const QString &line : RunTool(QStringLiteral("pdfinfo"), {file}).split(u'\n'))
    if (line.startsWith(entry + QStringLiteral(":")))
      return line.mid(entry.length() + 1).trimmed();
  return {};
}

int PdfPages(const QString &file)
{
  return PdfInfo(file, QStringLiteral("Pages")).toInt();
}
