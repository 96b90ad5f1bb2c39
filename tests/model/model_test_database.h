#pragma once

#include <QString>

class TFbAttachment;

// A copy of the template database at the latest schema version. While the
// template fixture holds only the base schema, the copy is brought up to date
// here by the program's own version-step data (existence check, then
// statement, one transaction per step); a template that is already current is
// left as it is.
QString CopyCurrentTemplateDatabase();

// Runs every version step above the database's MetadataVersion.
void ApplySchemaSteps(TFbAttachment &attachment);
