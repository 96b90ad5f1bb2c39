#pragma once

#include <QString>

// The template database that the test run's set-up fixture builds once
// (vinter-dbinit: base schema from db/). Tests never open it themselves.
QString VinterTemplateDatabasePath();

// Copies the template database into this test process's own folder and
// returns the copy's path. Every call makes a new copy, named name (a
// generated name when empty). Raises Exception when the template is missing.
QString VinterCopyTemplateDatabase(const QString &name = {});
