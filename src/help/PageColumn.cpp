#include "help/PageColumn.h"

#include <QtMath>

#include <algorithm>

namespace help
{

PageColumn::PageColumn(const QList<double>& pageHeightsPt, double pixelsPerPoint, double zoom,
                       int topMargin, int spacing)
    : mTopMargin(topMargin)
{
    int y = topMargin;
    for (const double heightPt : pageHeightsPt) {
        const int height = qRound(heightPt * pixelsPerPoint * zoom);
        mTops << y;
        mHeights << height;
        y += height + spacing;
    }
}

PagePlace PageColumn::placeAt(int y) const
{
    if (mTops.isEmpty())
        return {};
    for (int page = 0; page < mTops.size(); ++page) {
        if (y < mTops[page])
            return {page, 0};
        if (y < mTops[page] + mHeights[page])
            return {page, mHeights[page] > 0 ? double(y - mTops[page]) / mHeights[page] : 0};
    }
    return {int(mTops.size()) - 1, 1};
}

int PageColumn::yOf(const PagePlace& place) const
{
    if (mTops.isEmpty())
        return mTopMargin;
    const int page = std::clamp(place.page, 0, int(mTops.size()) - 1);
    return mTops[page] + qRound(place.fraction * mHeights[page]);
}

} // namespace help
