#include "controls/databound/DbImage.h"

#include "controls/databound/FieldLink.h"

#include <QPainter>

namespace ui
{

DbImage::DbImage(QWidget* parent) : QLabel(parent)
{
    // The picture takes the size it is given; it never asks for its own pixel size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    mLink = new FieldLink(this);
    connect(mLink, &FieldLink::changed, this, &DbImage::refresh);
}

void DbImage::setField(db::Dataset* dataset, const QString& field)
{
    mLink->bind(dataset, field);
}

db::Dataset* DbImage::dataset() const
{
    return mLink->dataset();
}

QString DbImage::field() const
{
    return mLink->field();
}

void DbImage::refresh()
{
    const QVariant value = mLink->value();
    const QByteArray bytes = value.isNull() ? QByteArray() : value.toByteArray();
    if (bytes == mBytes)
        return; // the same picture: no need to decode it again
    mBytes = bytes;
    mImage = QImage();
    mDecoded = bytes.isEmpty();
    update();
}

const QImage& DbImage::image() const
{
    if (!mDecoded) {
        mImage = QImage::fromData(mBytes);
        mDecoded = true;
    }
    return mImage;
}

void DbImage::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event); // frame and background
    const QImage& picture = image();
    if (picture.isNull())
        return;
    const QRect box = contentsRect();
    const QSize size = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return;
    const QRect target(box.x() + (box.width() - size.width()) / 2,
                       box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

} // namespace ui
