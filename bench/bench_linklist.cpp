// Saving the lane links of a 40-lane range: the list's one-piece write
// against writing every key through the ini file, as the links were written
// key by key before. Prints the ratio (list / key by key) on the last line.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "app/ini_file.h"
#include "links/haering_link_list.h"

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  THaeringLinkList list(TProgramFileLocation(dir.path(), QString()));
  for (int lane = 1; lane <= 40; ++lane)
  {
    THaeringLinkItem *item = list.Add();
    item->Lane = lane;
    item->Name = QStringLiteral("Jansen, Piet");
    item->DisciplineName = QStringLiteral("Luchtgeweer 10m");
  }
  QElapsedTimer timer;
  timer.start();
  list.Save();
  const qint64 whole = timer.nsecsElapsed();

  timer.restart();
  TIniFile ini(dir.filePath(QStringLiteral("KeyByKey.ini")));
  ini.WriteInteger(QStringLiteral("Items"), QStringLiteral("Count"), list.Count());
  for (int i = 0; i < list.Count(); ++i)
    list.Items(i)->SaveToIni(i, ini);
  const qint64 keyByKey = timer.nsecsElapsed();

  std::printf("one piece %.1f ms, key by key %.1f ms\n", whole / 1e6, keyByKey / 1e6);
  std::printf("ratio %.4f\n", double(whole) / double(keyByKey));
  return 0;
}
