#pragma once

#include <QString>

// The template database that the test run's set-up fixture builds once
// (vinter-dbinit: base schema from db/, then the program's own upgrade to
// the latest schema version). Tests never open it themselves.
QString VinterTemplateDatabasePath();
// The database as it is installed, before the program's first upgrade (base
// schema from db/ only), built by the same fixture.
QString VinterBaseDatabasePath();

// Copies the template database into a new folder of its own below this test
// process's folder and returns the copy's path. Every call makes a new copy,
// named name (a generated name when empty), alone in its folder. Raises
// Exception when the template is missing.
QString VinterCopyTemplateDatabase(const QString &name = {});

// Copies the base-schema database (see VinterBaseDatabasePath) the same way.
QString VinterCopyBaseDatabase(const QString &name = {});
