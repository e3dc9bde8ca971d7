#pragma once

#include <QString>
#include <QStringList>

// Splits an SQL script into statements: "--" starts a comment that runs to the end of the
// line (outside quotes), and a statement ends with ';' at the end of a line. Throws
// DataError when text is left after the last statement.
QStringList splitSqlScript(const QString& script, const QString& fileName);
