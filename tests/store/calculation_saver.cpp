// Not a test: a running copy of the program's store for the tests of several users at
// once. Saves COUNT calculations named "PREFIX-n" into the database TARGET, each in its
// own transaction as the program saves them, and writes "saved ID" per calculation.
// Exits 0 when all are saved; otherwise writes the failure and exits 1.
//   calculation_saver TARGET PREFIX COUNT
#include "app/UserPrompts.h"

#include "app/uDataModule.h"
#include "store/CalculationStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace
{

// Any box the store would show is a failure of the run.
class FailingPrompts : public app::UserPrompts
{
public:
    void showMessage(const QString& text) override { shown << text; }
    void showError(const QString& text) override { shown << text; }
    bool askYesNo(const QString& text) override
    {
        shown << text;
        return false;
    }
    QStringList shown;
};

store::StoredCalculation calculation(int n)
{
    store::StoredCalculation c;
    c.coreId = 1 + n % 3;
    c.inputs.powerType = n % 2;
    c.inputs.values = {85, 230, 265, 65, 82.5, 124, 600, 3, 1.252, 4.5, 0.9, double(n)};
    for (int winding = 1; winding <= 2; ++winding)
        c.windings.push_back({{winding, 5.0 * winding, 2.0, 0.5, 0.6, 4.0 + n,
                               QStringLiteral("0,6 x 1"), 42, 3.1, 2.4, QVariant()}});
    c.results = {{QStringLiteral("Первичная обмотка"), QString()},
                 {QStringLiteral("Индуктивность, мкГн"), QString::number(n)},
                 {QStringLiteral("Витков"), QString::number(n % 97)}};
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: calculation_saver TARGET PREFIX COUNT\n";
        return 1;
    }
    FailingPrompts prompts;
    app::TDModule data(QDir::tempPath(), prompts, nullptr, args[1]);
    if (!prompts.shown.isEmpty()) {
        err << prompts.shown.join(QLatin1Char('\n')) << '\n';
        return 1;
    }
    store::CalculationStore store(data);
    const int count = args[3].toInt();
    for (int n = 1; n <= count; ++n) {
        try {
            const auto saved = store.save(0, QStringLiteral("%1-%2").arg(args[2]).arg(n), QString(),
                                          calculation(n));
            out << "saved " << saved.id << '\n';
            out.flush();
        } catch (const std::exception& error) {
            err << "calculation " << n << ": " << QString::fromUtf8(error.what()) << '\n';
            return 1;
        }
    }
    return 0;
}
