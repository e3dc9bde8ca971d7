#include "controls/databound/LiveListQuestion.h"

#include "app/db/Query.h"

#include <QScopedValueRollback>

#include <utility>

namespace ui
{

LiveListQuestion::LiveListQuestion(db::Query& rows, QString key) : mRows(rows), mKey(std::move(key))
{
}

bool LiveListQuestion::refresh() noexcept
{
    if (mAsking) {
        mRefreshWanted = true;
        return false;
    }
    return mRows.reopenKeeping(mKey);
}

bool LiveListQuestion::ask(const std::function<bool()>& question)
{
    const QVariant asked = mRows.isEmpty() ? QVariant() : mRows.value(mKey);
    bool yes = false;
    {
        const QScopedValueRollback<bool> asking(mAsking, true);
        yes = question();
    }
    if (std::exchange(mRefreshWanted, false))
        refresh();
    if (!yes || !asked.isValid())
        return yes;
    return !mRows.isEmpty() && (mRows.value(mKey) == asked || mRows.locate(mKey, asked));
}

} // namespace ui
