// A language file of 100,000 and of 300,000 keys in shuffled order loaded
// into a language list. Prints the keys per second of each; the last line
// is "language_load_time_per_key_ratio_300k_100k: <ratio>", about 1 while
// loading grows linearly with the keys.

#include "app/language_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
// Writes keys entries in an order shuffled from a generator seeded by keys, so each size gets the
// same order on every run. Only the loading is timed. It returns -1 when the file cannot be
// written or the list loads a different number of keys. Key k goes under form k / 20 as key k %
// 20; for example, 45 becomes Form2/Key5 with the text "Tekst 45".
double LoadSeconds(const QString &folder, int keys)
{
  std::vector<int> order(static_cast<size_t>(keys));
  for (int i = 0; i < keys; ++i)
    order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(keys));
  QByteArray text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language><code>xx</code><name>Bench</name><forms>\n";
  for (const int key : order)
    text += "<Form" + QByteArray::number(key / 20) + "><Key" + QByteArray::number(key % 20) + ">Tekst " +
            QByteArray::number(key) + "</Key" + QByteArray::number(key % 20) + "></Form" +
            QByteArray::number(key / 20) + ">\n";
  text += "</forms></language>\n";
  const QString fileName = folder + QStringLiteral("/lang-xx%1.xml").arg(keys);
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
    return -1;
  file.close();

  QElapsedTimer timer;
  timer.start();
  TLanguageList list(folder);
  list.SetFileName(fileName);
  list.LoadFromFile();
  const double seconds = timer.nsecsElapsed() / 1e9;
  if (!list.Loaded() || list.GetCount() != keys)
  {
    std::fprintf(stderr, "loaded %d of %d keys\n", list.GetCount(), keys);
    return -1;
  }
  list.SetModified(false);
  return seconds;
}
} // namespace

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vinter-bench-XXXXXX"));
  const double small = LoadSeconds(folder.path(), 100000);
  const double large = LoadSeconds(folder.path(), 300000);
  // A -1 from LoadSeconds, or a time of zero, ends the run with status 1 before any division.
  if (small <= 0 || large <= 0)
    return 1;
  std::printf("100000 keys: %.2f s, %.0f keys/s\n", small, 100000 / small);
  std::printf("300000 keys: %.2f s, %.0f keys/s\n", large, 300000 / large);
  // Divides the time per key at 300,000 keys by the time per key at 100,000 keys. For example, 3.3
  // s and 1.0 s give 1.10.
  std::printf("language_load_time_per_key_ratio_300k_100k: %.2f\n", (large / 300000) / (small / 100000));
  return 0;
}
