#pragma once

#include <QString>

// The temporary folder that belongs to this test process alone (HOME and the
// Firebird lock folder live below it). Removed when the process ends.
QString VinterTestProcessDir();
