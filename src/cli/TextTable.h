#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cli
{

// Plain-text table with aligned columns, for terminal output. Widths count characters
// (Cyrillic headers take one column each); trailing blanks are dropped from every line.
class TextTable
{
public:
    enum class Align { Left, Right };

    explicit TextTable(QList<Align> columns);

    // Missing cells are empty; extra cells are an error of the caller and are dropped.
    void addRow(const QStringList& cells);
    bool isEmpty() const { return mRows.isEmpty(); }

    // One line per row, each ending with '\n', columns two blanks apart.
    QString render(const QString& indent = QString()) const;

private:
    QList<Align> mColumns;
    QList<QStringList> mRows;
};

} // namespace cli
