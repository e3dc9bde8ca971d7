#include "ManualRenderer.h"

#include "ManualLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

#include <utility>

namespace
{

constexpr int kDotsPerInch = 300; // of the PDF writer
constexpr int kLayoutDpi = 96;    // the units of the manual's CSS (px) and image widths
constexpr double kMmPerInch = 25.4;

// Page margins, mm: the body, and the base lines of the header and footer.
constexpr double kLeftMm = 22;
constexpr double kRightMm = 18;
constexpr double kTopMm = 22;
constexpr double kBottomMm = 22;
constexpr double kHeaderBaseMm = 14;
constexpr double kFooterBaseMm = 285;

constexpr int kLayoutPasses = 4; // the TOC settles after two; more means a fault

double dots(double mm)
{
    return mm / kMmPerInch * kDotsPerInch;
}

const QString kBodyFont = QStringLiteral("DejaVu Serif");
const QString kSansFont = QStringLiteral("DejaVu Sans");

struct Sheet {
    QSizeF page;
    QRectF body;
};

Sheet a4Sheet()
{
    const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSizeF pageDots(dots(page.width()), dots(page.height()));
    const QRectF body(dots(kLeftMm), dots(kTopMm),
                      pageDots.width() - dots(kLeftMm) - dots(kRightMm),
                      pageDots.height() - dots(kTopMm) - dots(kBottomMm));
    return {pageDots, body};
}

void drawHeaderFooter(QPainter& painter, const Sheet& sheet, const QString& title, int page,
                      int pageCount)
{
    painter.save();
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.setFont(QFont(kSansFont, 8));
    const double left = sheet.body.left();
    const double right = sheet.body.right();
    const double headerBase = dots(kHeaderBaseMm);
    painter.drawText(QRectF(left, 0, sheet.body.width(), headerBase),
                     Qt::AlignLeft | Qt::AlignBottom, title);
    painter.setPen(QPen(QColor(0x99, 0x99, 0x99), dots(0.2)));
    painter.drawLine(QPointF(left, headerBase + dots(1.5)), QPointF(right, headerBase + dots(1.5)));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.setFont(QFont(kSansFont, 9));
    painter.drawText(QRectF(left, dots(kFooterBaseMm) - dots(6), sheet.body.width(), dots(6)),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1 из %2").arg(page).arg(pageCount));
    painter.restore();
}

} // namespace

ManualRenderer::ManualRenderer(QString html, QString styleSheet, QHash<QString, QImage> images)
    : mHtml(std::move(html)), mStyleSheet(std::move(styleSheet)), mImages(std::move(images))
{
}

int ManualRenderer::write(QIODevice& out, QString* error) const
{
    QPdfWriter writer(&out);
    writer.setResolution(kDotsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("makemanual"));
    const Sheet sheet = a4Sheet();

    // The text is laid out at 96 dpi, where the style sheet's pixel margins and paddings
    // mean what they say (the layout does not scale them to a printer), and is painted
    // scaled up to the writer's resolution.
    const double toDots = double(kDotsPerInch) / kLayoutDpi;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(kBodyFont, 10));
    document.setDefaultStyleSheet(mStyleSheet);
    document.setPageSize(sheet.body.size() / toDots);

    QString toc;
    QList<TocEntry> previous;
    bool settled = false;
    for (int pass = 0; pass < kLayoutPasses && !settled; ++pass) {
        for (auto it = mImages.cbegin(); it != mImages.cend(); ++it)
            document.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
        QString html = mHtml;
        html.replace(QLatin1String(kTocMarker), toc);
        document.setHtml(html);
        keepTogether(document);
        const QList<TocEntry> headings = collectHeadings(document);
        settled = pass > 0 && headings.size() == previous.size() &&
                  std::equal(headings.cbegin(), headings.cend(), previous.cbegin(),
                             [](const TocEntry& a, const TocEntry& b) {
                                 return a.page == b.page && a.title == b.title;
                             });
        previous = headings;
        toc = tocHtml(headings);
    }
    if (!settled) {
        *error = QStringLiteral("the table of contents does not settle");
        return 0;
    }
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));

    const int pageCount = document.pageCount();
    if (const int lost = unlaidBlocks(document); lost > 0) {
        *error = QStringLiteral("%1 paragraphs were not laid out").arg(lost);
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("cannot start the PDF writer");
        return 0;
    }
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    const QSizeF layoutPage = document.pageSize();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.translate(sheet.body.topLeft());
        painter.scale(toDots, toDots);
        painter.translate(0, -page * layoutPage.height());
        const QRectF visible(0, page * layoutPage.height(), layoutPage.width(),
                             layoutPage.height());
        painter.setClipRect(visible);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = visible;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        if (page > 0) // the title page stands alone
            drawHeaderFooter(painter, sheet, title, page + 1, pageCount);
    }
    if (!painter.end()) {
        *error = QStringLiteral("the PDF writer failed");
        return 0;
    }
    return pageCount;
}
