#include "TestPdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray makeTestPdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(500, 500), QStringLiteral("Страница %1").arg(page));
    }
    painter.end();
    return bytes;
}
