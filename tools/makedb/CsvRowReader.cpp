#include "CsvRowReader.h"

#include <QLocale>

#include <cmath>

QString CsvRowReader::field(const QString& column) const
{
    return mRow.fields.at(mTable.column(column));
}

void CsvRowReader::fail(const QString& column, const QString& what) const
{
    throw app::DataError(QStringLiteral("%1:%2: column \"%3\": %4")
                             .arg(mTable.fileName())
                             .arg(mRow.line)
                             .arg(column, what));
}

QString CsvRowReader::name(const QString& column) const
{
    const QString text = field(column);
    if (text.isEmpty())
        fail(column, QStringLiteral("empty"));
    if (text.trimmed() != text)
        fail(column, QStringLiteral("\"%1\" has leading or trailing blanks").arg(text));
    return text;
}

qint64 CsvRowReader::positiveInteger(const QString& column) const
{
    const QString text = field(column);
    bool ok = false;
    const qint64 value = QLocale::c().toLongLong(text, &ok);
    if (!ok || value <= 0)
        fail(column, QStringLiteral("\"%1\" is not a positive integer").arg(text));
    return value;
}

double CsvRowReader::positiveNumber(const QString& column) const
{
    const QString text = field(column);
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        fail(column, QStringLiteral("\"%1\" is not a positive number").arg(text));
    return value;
}

QVariant CsvRowReader::optionalNumber(const QString& column) const
{
    const QString text = field(column);
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<double>());
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        fail(column, QStringLiteral("\"%1\" is not a number").arg(text));
    return value;
}
