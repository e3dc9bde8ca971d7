#pragma once

#include <QList>

namespace help
{

// A place in a document: a page (0-based) and how far down it, as a fraction of its height.
struct PagePlace {
    int page = 0;
    double fraction = 0;
};

// The vertical layout of a multi-page PDF view: the pages one below the other, each its height
// in points × pixels per point × zoom tall (rounded to whole pixels), `spacing` pixels between
// neighbours and `topMargin` pixels above the first. It turns a place in the document into a
// scroll position and back, so that a zoom can keep the same place at the top of the view.
class PageColumn
{
public:
    PageColumn(const QList<double>& pageHeightsPt, double pixelsPerPoint, double zoom,
               int topMargin, int spacing);

    // The page under `y` pixels from the document's top; a gap counts as the start of the
    // next page, a y beyond the end as the end of the last page.
    PagePlace placeAt(int y) const;
    // The y of a place; the top margin for an empty document.
    int yOf(const PagePlace& place) const;

private:
    QList<int> mTops;    // y of each page's top
    QList<int> mHeights; // pixels
    int mTopMargin;
};

} // namespace help
