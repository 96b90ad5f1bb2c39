#pragma once

#include "framework/exceptions.h"

// The report engine's own error: invalid dataset and provider names, a text
// pattern the engine cannot apply.
VINTER_DECLARE_EXCEPTION(ECvReportError, Exception)
