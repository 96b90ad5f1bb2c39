#pragma once

#include "framework/exceptions.h"

// A file could not be opened for reading.
VINTER_DECLARE_EXCEPTION(EFOpenError, Exception)
// A file could not be created or opened for writing.
VINTER_DECLARE_EXCEPTION(EFCreateError, Exception)
// Reading or writing an open file failed.
VINTER_DECLARE_EXCEPTION(EInOutError, Exception)

// 'Cannot open file "<name>". <reason>'
[[noreturn]] void RaiseFileOpenError(const QString &fileName, const QString &reason);
// 'Cannot create file "<name>". <reason>'
[[noreturn]] void RaiseFileCreateError(const QString &fileName, const QString &reason);
