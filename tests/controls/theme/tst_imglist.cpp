#include "controls/theme/ImgList.h"

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTest>

namespace
{

QImage imageOf(int index, int size)
{
    return ui::imgListIcon(index)
        .pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

} // namespace

class TestImgList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void everyIndexHasBothSizes_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < ui::kImgListCount; ++i)
            QTest::addRow("index %d", i) << i;
    }
    void everyIndexHasBothSizes()
    {
        QFETCH(int, index);
        const QIcon icon = ui::imgListIcon(index);
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
        for (int size : {16, 32}) {
            const QImage image = imageOf(index, size);
            QCOMPARE(image.size(), QSize(size, size));
            // a picture on a transparent ground, neither empty nor a filled square
            const int opaque = opaquePixels(image);
            QVERIFY2(opaque > size * size / 8, qPrintable(QString::number(opaque)));
            QVERIFY2(opaque < size * size * 9 / 10, qPrintable(QString::number(opaque)));
        }
    }

    // Each size shows its own file, whichever size is drawn first (the files are read when
    // first wanted).
    void eachSizeShowsItsFile_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("small first") << QList<int>{16, 32};
        QTest::newRow("large first") << QList<int>{32, 16};
    }
    void eachSizeShowsItsFile()
    {
        QFETCH(QList<int>, order);
        for (int index = 0; index < ui::kImgListCount; ++index) {
            const QIcon icon = ui::imgListIcon(index);
            for (int size : order) {
                const QImage file = QImage(QStringLiteral(":/icons/imglist_%1_%2.png")
                                               .arg(index, 2, 10, QLatin1Char('0'))
                                               .arg(size))
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QVERIFY2(!file.isNull(), qPrintable(QString::number(index)));
                QCOMPARE(icon.pixmap(QSize(size, size))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         file);
            }
        }
    }

    // The ten commands must be told apart at a glance, at either size.
    void picturesDiffer()
    {
        for (int size : {16, 32})
            for (int a = 0; a < ui::kImgListCount; ++a)
                for (int b = a + 1; b < ui::kImgListCount; ++b)
                    QVERIFY2(
                        imageOf(a, size) != imageOf(b, size),
                        qPrintable(QStringLiteral("%1 and %2 at %3 px").arg(a).arg(b).arg(size)));
    }

    void outsideTheListIsNull_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("below") << -1;
        QTest::newRow("past the end") << ui::kImgListCount;
        QTest::newRow("far") << 1000;
    }
    void outsideTheListIsNull()
    {
        QFETCH(int, index);
        QVERIFY(ui::imgListIcon(index).isNull());
    }
};

QTEST_MAIN(TestImgList)
#include "tst_imglist.moc"
