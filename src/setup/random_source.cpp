/*
 * Wraps a Qt random generator behind the abstract source, with one process-wide instance built on
 * first use and seeded from the system generator.
 */
#include "setup/random_source.h"

#include <QRandomGenerator>

TVnSeededRandomSource::TVnSeededRandomSource(quint32 seed)
    : FGenerator(std::make_unique<QRandomGenerator>(seed))
{
}

TVnSeededRandomSource::~TVnSeededRandomSource() = default;

int TVnSeededRandomSource::Random(int range)
{
  // A negative range would turn into a huge value when cast to quint32 below.
  if (range <= 1)
    return 0;
  return static_cast<int>(FGenerator->bounded(static_cast<quint32>(range)));
}

TVnRandomSource &ProcessRandomSource()
{
  static TVnSeededRandomSource source(QRandomGenerator::system()->generate());
  return source;
}
