#pragma once

#include "app/CsvTable.h"

#include <QVariant>

// Typed access to the fields of one CSV row by column name. Every failure throws DataError
// naming the file, the line, the column and the offending text.
class CsvRowReader
{
public:
    CsvRowReader(const app::CsvTable& table, const app::CsvTable::Row& row)
        : mTable(table), mRow(row)
    {
    }

    // Non-empty text without leading or trailing blanks.
    QString name(const QString& column) const;
    qint64 positiveInteger(const QString& column) const;
    double positiveNumber(const QString& column) const;
    // A finite number, or a null double where the field is empty.
    QVariant optionalNumber(const QString& column) const;

private:
    QString field(const QString& column) const;
    [[noreturn]] void fail(const QString& column, const QString& what) const;

    const app::CsvTable& mTable;
    const app::CsvTable::Row& mRow;
};
