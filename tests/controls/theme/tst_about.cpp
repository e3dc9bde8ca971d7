#include "controls/theme/About.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <memory>

using ui::TAboutBox;

class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void init()
    {
        mBox = std::make_unique<TAboutBox>();
        mBox->show();
        QVERIFY(QTest::qWaitForWindowExposed(mBox.get()));
    }
    void cleanup() { mBox.reset(); }

    void captionSizeAndPlace()
    {
        QCOMPARE(mBox->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(mBox->size(), QSize(348, 215));
        // a dialog frame: the user cannot change the size
        QCOMPARE(mBox->minimumSize(), QSize(348, 215));
        QCOMPARE(mBox->maximumSize(), QSize(348, 215));
        mBox->resize(600, 400);
        QCOMPARE(mBox->size(), QSize(348, 215));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY((mBox->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    }

    // The text fills everything above the 41-pixel panel, which holds the OK button.
    void layout()
    {
        auto* memo = mBox->findChild<QPlainTextEdit*>(QStringLiteral("memAbout"));
        auto* panel = mBox->findChild<QWidget*>(QStringLiteral("pnlBottom"));
        auto* ok = mBox->findChild<QPushButton*>(QStringLiteral("btnOK"));
        QVERIFY(memo && panel && ok);
        QCOMPARE(memo->geometry(), QRect(0, 0, 348, 215 - 41));
        QCOMPARE(panel->geometry(), QRect(0, 215 - 41, 348, 41));
        QCOMPARE(ok->parentWidget(), panel);
        QVERIFY(panel->rect().contains(ok->geometry()));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
    }

    void textIsBoldReadOnlyAndFits()
    {
        auto* memo = mBox->findChild<QPlainTextEdit*>(QStringLiteral("memAbout"));
        QVERIFY(memo);
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->font().bold());
        QVERIFY(memo->toPlainText().contains(QStringLiteral("мыш")));
        QTest::keyClicks(memo, QStringLiteral("x"));
        QVERIFY(!memo->toPlainText().contains(u'x'));
        // the whole note is visible at once, with no need to scroll
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    }

    // The database in use is named by its folder, the home folder as "~", and the note still
    // fits; the full path is the text's tool tip.
    void namesTheDatabaseFile()
    {
        auto* memo = mBox->findChild<QPlainTextEdit*>(QStringLiteral("memAbout"));
        QVERIFY(memo);
        const QString path =
            QDir::homePath() + QStringLiteral("/.local/share/flyback-dcm/DataBase.mdb");
        mBox->showDatabasePath(path);
        QVERIFY(memo->toPlainText().endsWith(
            QStringLiteral("\nБаза данных: ~/.local/share/flyback-dcm/")));
        QCOMPARE(memo->toolTip(), path);
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    }

    void closesWithOk_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("Enter on the default button") << true;
    }
    void closesWithOk()
    {
        QFETCH(bool, byKey);
        auto* ok = mBox->findChild<QPushButton*>(QStringLiteral("btnOK"));
        QVERIFY(ok);
        if (byKey)
            QTest::keyClick(mBox.get(), Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!mBox->isVisible());
        QCOMPARE(mBox->result(), int(QDialog::Accepted));
    }

    void everyControlHasAnAccessibleName_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::newRow("box") << QStringLiteral("AboutBox");
        QTest::newRow("text") << QStringLiteral("memAbout");
        QTest::newRow("panel") << QStringLiteral("pnlBottom");
        QTest::newRow("button") << QStringLiteral("btnOK");
    }
    void everyControlHasAnAccessibleName()
    {
        QFETCH(QString, objectName);
        QWidget* widget =
            mBox->objectName() == objectName ? mBox.get() : mBox->findChild<QWidget*>(objectName);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY(!accessible->text(QAccessible::Name).trimmed().isEmpty());
    }

private:
    std::unique_ptr<TAboutBox> mBox;
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
