#pragma once

// One series value of a sort key. A cleared series stands for a series that
// is absent and is written as the filler of the key's direction.
class TSortkeySerie
{
public:
  TSortkeySerie() = default;
  explicit TSortkeySerie(double value) : Value(value) {}

  void SetValue(double value);
  void Clear();
  double GetValue() const;
  bool IsEmpty() const { return Empty; }

  bool Empty = false;
  double Value = 0.0;
};
