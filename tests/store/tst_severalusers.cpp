// Several running copies on one team database at once: separate processes saving, one
// killed in the middle of its saves, and a copy whose open list follows them.
#include "DbFixture.h"
#include "ScriptedPrompts.h"

#include "app/uDataModule.h"
#include "controls/databound/DataGrid.h"
#include "store/uLoadCalc.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

const QString kSaver = QStringLiteral(CALCULATION_SAVER_PATH);

// Calculations without everything a save writes: one input row, the two windings, the
// three result rows and the revision.
const QString kPartial =
    QStringLiteral("select count(*) from CalculationVariant v where "
                   "(select count(*) from CalcInputData i where i.id_calc = v.id) <> 1 or "
                   "(select count(*) from SecondaryWinding w where w.id_calc = v.id) <> 2 or "
                   "(select count(*) from CalcResult r where r.id_calc = v.id) <> 3 or "
                   "(select count(*) from CalcRevision x where x.id_calc = v.id) <> 1");

std::unique_ptr<QProcess> startSaver(const QString& target, const QString& prefix, int count)
{
    auto saver = std::make_unique<QProcess>();
    saver->start(kSaver, {target, prefix, QString::number(count)});
    return saver;
}

} // namespace

class TestSeveralUsers : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mDir;
    QString mPath;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        FLYBACK_REQUIRE_TEST_ENGINE();
        if (!testsupport::onPostgres())
            QSKIP("several copies at once are the team database's case (PostgreSQL)");
    }

    void init()
    {
        mPath = mDir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
        testsupport::createFixtureDatabase(mPath);
    }

    // Two copies save 1,000 calculations each at the same moment while a third shows the
    // load dialog: none is lost, none fails, and the third copy's list shows them all.
    void twoCopiesSaveAtOnce()
    {
        const QString target = testsupport::databaseTarget(mPath);
        testsupport::ScriptedPrompts prompts;
        app::TDModule third(mDir.path(), prompts, nullptr, target);
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.texts().join('\n')));
        store::TfrmLoadCalc dialog(third, prompts);
        dialog.FormShow();
        db::Dataset& list = *dialog.grid->dataset();
        QCOMPARE(list.recordCount(), 0);

        constexpr int kEach = 1000;
        const auto first = startSaver(target, QStringLiteral("A"), kEach);
        const auto second = startSaver(target, QStringLiteral("B"), kEach);
        for (QProcess* saver : {first.get(), second.get()}) {
            QVERIFY(saver->waitForFinished(120000));
            QVERIFY2(saver->exitStatus() == QProcess::NormalExit && saver->exitCode() == 0,
                     saver->readAllStandardError().constData());
            QCOMPARE(saver->readAllStandardOutput().count("saved "), kEach);
        }
        QCOMPARE(testsupport::scalarOnFile(mPath, "select count(*) from CalculationVariant"),
                 2 * kEach);
        QCOMPARE(testsupport::scalarOnFile(mPath, "select count(distinct Calc_Name) from "
                                                  "CalculationVariant"),
                 2 * kEach);
        QCOMPARE(testsupport::scalarOnFile(mPath, kPartial), 0);

        // The list follows the server's announcements, with the event loop only.
        QTRY_COMPARE(list.recordCount(), 2 * kEach);
        QVERIFY(dialog.btnSave->isEnabled());
        QVERIFY(prompts.shown.isEmpty());
    }

    // A copy killed in the middle of its saves leaves whole calculations only.
    void killedCopyLeavesNoPartialCalculation()
    {
        const QString target = testsupport::databaseTarget(mPath);
        const auto saver = startSaver(target, QStringLiteral("K"), 1000000);
        // Well into its saves: a few hundred written, the next one under way.
        QByteArray output;
        while (output.count("saved ") < 200) {
            QVERIFY2(saver->waitForReadyRead(60000), saver->readAllStandardError().constData());
            output += saver->readAllStandardOutput();
        }
        saver->kill(); // SIGKILL: no chance to finish or roll back by itself
        QVERIFY(saver->waitForFinished(60000));
        QCOMPARE(saver->exitStatus(), QProcess::CrashExit);

        const qint64 stored =
            testsupport::scalarOnFile(mPath, "select count(*) from CalculationVariant");
        QVERIFY(stored >= 200);
        QCOMPARE(testsupport::scalarOnFile(mPath, kPartial), 0);
        QCOMPARE(testsupport::scalarOnFile(mPath, "select count(*) from CalcInputData"), stored);
    }
};

QTEST_MAIN(TestSeveralUsers)
#include "tst_severalusers.moc"
