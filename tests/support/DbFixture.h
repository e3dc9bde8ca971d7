#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// Creates an SQLite file at path from the program's schema and fills it with
// a small catalogue:
//   CoresTypes:   1 "E", 2 "ER", 3 "PQ" (PQ has no cores)
//   FerritesCores: 1 "E 20/10/6" and 2 "E 25/13/7" (shape 1), 3 "ER 28/17/11" (shape 2)
//   FerritesMaterials: 3 "N97", 15 "N87"
//   Wires: four rows, stored out of CopperSquare order
// Tables named in dropTables are dropped afterwards (to make broken files).
void createFixtureDatabase(const QString& path, const QStringList& dropTables = {});

// The program's connection string for a file.
QString connectionStringFor(const QString& path);

// Runs one statement on the file through a private connection; throws on failure.
void execOnFile(const QString& path, const QString& sql);
// Runs a scalar select on the file through a private connection.
qint64 scalarOnFile(const QString& path, const QString& sql);

} // namespace testsupport
