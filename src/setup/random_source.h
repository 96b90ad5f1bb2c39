#pragma once

// Where the lane assignment draws its random numbers. The program uses one
// process-wide source, seeded once from the system; tests give a seeded one
// so that a run can be repeated.

#include <QtGlobal>

#include <memory>

class QRandomGenerator;

class TVnRandomSource
{
public:
  virtual ~TVnRandomSource() = default;
  // A uniform integer from 0 to range - 1; 0 for a range of 0 or 1 (or
  // below).
  virtual int Random(int range) = 0;
};

// A source that gives the same numbers for the same seed.
class TVnSeededRandomSource : public TVnRandomSource
{
public:
  explicit TVnSeededRandomSource(quint32 seed);
  ~TVnSeededRandomSource() override;
  int Random(int range) override;

private:
  std::unique_ptr<QRandomGenerator> FGenerator;
};

// The program's one source; it is never reseeded.
TVnRandomSource &ProcessRandomSource();
