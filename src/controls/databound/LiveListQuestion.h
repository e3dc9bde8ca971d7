#pragma once

#include <QString>

#include <functional>

namespace db
{
class Query;
}

namespace ui
{

// A list that other users' changes read again (Query::reopenKeeping), and questions about
// its current row. While a question is open the list is not read again, so the row asked
// about stays the current one; the list is read once the answer is given, and a yes holds
// only while the row asked about is still there (made current again).
class LiveListQuestion
{
public:
    explicit LiveListQuestion(db::Query& rows, QString key = QStringLiteral("id"));

    // Reads the list again keeping the current row, or once the open question is answered.
    // True when it was read now.
    bool refresh() noexcept;

    // The answer of `question` about the current row: false when it says no, or when the row
    // is gone by the time it answers. An empty list has no row to lose.
    bool ask(const std::function<bool()>& question);

private:
    db::Query& mRows;
    QString mKey;
    bool mAsking = false;
    bool mRefreshWanted = false;
};

} // namespace ui
