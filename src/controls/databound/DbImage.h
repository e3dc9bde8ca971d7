#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>

namespace db
{
class Dataset;
}

namespace ui
{

class FieldLink;

// A picture bound to a BLOB field of a dataset's current row holding an image file (PNG).
// The image is scaled to fill the control keeping its proportions, centred; the control is
// blank when there is no current row, the value is null or is no image. It follows the
// dataset at once. Name it for assistive tools with setAccessibleName(). The file is decoded
// when the picture is first painted or asked for, so a dataset moving through its rows (a
// list being filled) costs no decoding.
class DbImage : public QLabel
{
    Q_OBJECT
public:
    explicit DbImage(QWidget* parent = nullptr);

    void setField(db::Dataset* dataset, const QString& field);
    db::Dataset* dataset() const;
    QString field() const;

    // The decoded picture; null when the control is blank.
    const QImage& image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    FieldLink* mLink = nullptr;
    QByteArray mBytes; // the current field's file
    mutable QImage mImage;
    mutable bool mDecoded = true; // mImage is mBytes decoded
};

} // namespace ui
