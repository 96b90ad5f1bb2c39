#pragma once

// The hourglass over the whole program while a long piece of work runs on
// the user's thread, and the normal cursor back however the work ends (an
// exception included). Nested ones stack: the cursor returns when the last
// one goes.
class TWaitCursorGuard
{
public:
  TWaitCursorGuard();
  ~TWaitCursorGuard();
  TWaitCursorGuard(const TWaitCursorGuard &) = delete;
  TWaitCursorGuard &operator=(const TWaitCursorGuard &) = delete;
};
