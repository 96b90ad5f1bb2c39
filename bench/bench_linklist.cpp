// The lane links of a 100-lane range, saved and loaded by the list (one
// write, one read of the file) against the same keys written and read one
// by one through the ini file, which reads and rewrites the whole file per
// key. Prints the ratio (list / key by key, save and load together) on the
// last line.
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
  for (int lane = 1; lane <= 100; ++lane)
  {
    THaeringLinkItem *item = list.Add();
    item->Lane = lane;
    item->Name = QStringLiteral("Jansen, Piet");
    item->DisciplineName = QStringLiteral("Luchtgeweer 10m");
  }
  QElapsedTimer timer;
  timer.start();
  list.Save();
  const qint64 listSave = timer.nsecsElapsed();
  timer.restart();
  list.Load();
  const qint64 listLoad = timer.nsecsElapsed();

  TIniFile ini(dir.filePath(QStringLiteral("KeyByKey.ini")));
  timer.restart();
  ini.WriteInteger(QStringLiteral("Items"), QStringLiteral("Count"), list.Count());
  for (int i = 0; i < list.Count(); ++i)
    list.Items(i)->SaveToIni(i, ini);
  const qint64 keySave = timer.nsecsElapsed();
  timer.restart();
  THaeringLinkItem item;
  for (int i = 0; i < list.Count(); ++i)
    item.LoadFromIni(i, ini);
  const qint64 keyLoad = timer.nsecsElapsed();

  std::printf("list: save %.1f ms, load %.1f ms\n", listSave / 1e6, listLoad / 1e6);
  std::printf("key by key: save %.1f ms, load %.1f ms\n", keySave / 1e6, keyLoad / 1e6);
  std::printf("ratio %.4f\n", double(listSave + listLoad) / double(keySave + keyLoad));
  return 0;
}
