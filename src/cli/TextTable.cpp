#include "cli/TextTable.h"

namespace cli
{

namespace
{
inline constexpr int kColumnGap = 2; // blanks between columns
}

TextTable::TextTable(QList<Align> columns) : mColumns(std::move(columns)) {}

void TextTable::addRow(const QStringList& cells)
{
    QStringList row = cells.mid(0, mColumns.size());
    while (row.size() < mColumns.size())
        row << QString();
    mRows << row;
}

QString TextTable::render(const QString& indent) const
{
    QList<qsizetype> widths(mColumns.size(), 0);
    for (const QStringList& row : mRows)
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    QString text;
    for (const QStringList& row : mRows) {
        QString line = indent;
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += QString(kColumnGap, u' ');
            line += mColumns[c] == Align::Right ? row[c].rightJustified(widths[c])
                                                : row[c].leftJustified(widths[c]);
        }
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace cli
