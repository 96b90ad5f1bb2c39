/*
 * Sets the wait cursor as the application's override cursor when made, and restores the override
 * when destroyed.
 */
#include "app/ui/wait_cursor.h"

#include <QApplication>

TWaitCursorGuard::TWaitCursorGuard()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursorGuard::~TWaitCursorGuard()
{
  QApplication::restoreOverrideCursor();
}
