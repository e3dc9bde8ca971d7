#include "DbFixture.h"

#include "app/db/Connection.h"
#include "app/db/TableDataset.h"
#include "controls/databound/DbEdit.h"
#include "controls/databound/DbImage.h"
#include "controls/databound/DbMemo.h"
#include "controls/databound/FieldLink.h"

#include <QBuffer>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

QByteArray pngOf(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The core panel of the selection: shapes with their drawings, and the cores of the current
// shape (a detail set) shown in read-only fields.
class TestDbFields : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testsupport::FixtureDatabase> mFixture;
    std::unique_ptr<db::Connection> mConnection;
    std::unique_ptr<db::TableDataset> mShapes;
    std::unique_ptr<db::TableDataset> mCores;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void init()
    {
        // Shape E: a wide red drawing; ER: a tall blue one; PQ: none.
        mFixture = std::make_unique<testsupport::FixtureDatabase>(
            QStringList{"update CoresTypes set core_image = x'" + pngOf({40, 20}, Qt::red).toHex() +
                            "' where id = 1",
                        "update CoresTypes set core_image = x'" +
                            pngOf({10, 30}, Qt::blue).toHex() + "' where id = 2",
                        "update CoresTypes set core_image = null where id = 3"});
        mConnection = mFixture->connect();
        mShapes = std::make_unique<db::TableDataset>(*mConnection, "CoresTypes");
        mCores = std::make_unique<db::TableDataset>(*mConnection, "FerritesCores");
        mShapes->open();
        mCores->setMaster(mShapes.get(), "id", "coretype_id");
        mCores->open();
    }
    void cleanup()
    {
        mCores.reset();
        mShapes.reset();
        mConnection.reset();
    }

    void fieldsFollowTheCurrentRow()
    {
        ui::DbEdit le;
        le.setField(mCores.get(), "Le");
        ui::DbEdit an;
        an.setField(mCores.get(), "An");
        ui::DbMemo name;
        name.setField(mCores.get(), "core_name");
        ui::DbImage drawing;
        drawing.setField(mShapes.get(), "core_image");
        QVERIFY(!le.isEnabled());
        QVERIFY(le.isReadOnly());

        QCOMPARE(le.text(), "46");
        QCOMPARE(an.text(), "62,64");
        QCOMPARE(name.toPlainText(), "E 20/10/6");
        QCOMPARE(drawing.image().size(), QSize(40, 20));

        mCores->next();
        QCOMPARE(le.text(), "57,5");
        QCOMPARE(name.toPlainText(), "E 25/13/7");

        mShapes->next(); // ER: its one core
        QCOMPARE(le.text(), "64");
        QCOMPARE(an.text(), "85,8");
        QCOMPARE(drawing.image().size(), QSize(10, 30));

        // A value being edited shows at once.
        mCores->edit();
        mCores->setValue("Le", 64.25);
        QCOMPARE(le.text(), "64,25");
        mCores->cancel();
        QCOMPARE(le.text(), "64");

        mShapes->next(); // PQ: no cores, no drawing
        QVERIFY(mCores->isEmpty());
        QCOMPARE(le.text(), QString());
        QCOMPARE(an.text(), QString());
        QCOMPARE(name.toPlainText(), QString());
        QVERIFY(drawing.image().isNull());

        mShapes->first();
        QCOMPARE(le.text(), "46");
        QCOMPARE(drawing.image().size(), QSize(40, 20));

        mCores->close();
        QCOMPARE(le.text(), QString());
        mShapes.reset(); // a dataset that goes away leaves the picture blank
        QVERIFY(drawing.image().isNull());
    }

    void nullValueAndUnknownFieldAreBlank()
    {
        ui::DbEdit mu;
        mu.setField(mCores.get(), "Mu"); // null for the first core
        QCOMPARE(mu.text(), QString());
        mCores->next();
        QCOMPARE(mu.text(), "1800");
        ui::DbEdit missing;
        missing.setField(mCores.get(), "NoSuchColumn");
        QCOMPARE(missing.text(), QString());
    }

    // The drawing fills its box keeping its proportions: 40 x 20 in 150 x 150 is 150 x 75,
    // centred.
    void pictureFillsItsBoxKeepingProportions()
    {
        ui::DbImage drawing;
        drawing.setField(mShapes.get(), "core_image");
        drawing.setFixedSize(150, 150);
        const QImage shot = drawing.grab().toImage();
        QCOMPARE(shot.pixelColor(75, 75), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(2, 40), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(147, 110), QColor(Qt::red));
        QVERIFY(shot.pixelColor(75, 20) != QColor(Qt::red));
        QVERIFY(shot.pixelColor(75, 130) != QColor(Qt::red));
    }

    void captionNamesTheField()
    {
        QLabel caption("Bm &max.");
        ui::DbEdit field;
        ui::attachCaption(&caption, &field);
        QCOMPARE(caption.buddy(), &field);
        QCOMPARE(field.accessibleName(), "Bm max.");
    }
};

QTEST_MAIN(TestDbFields)
#include "tst_dbfields.moc"
