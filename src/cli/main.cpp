// flyback-cli: the design engine on design files, for scripts and sweeps.
#include "app/DatabaseLocation.h"
#include "cli/Cli.h"
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    // The calculation sheet needs fonts, hence Qt Gui, but never a display.
    const bool drawing = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (drawing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    if (drawing)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly) ||
        !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cli::kExitInternal;
    // The program's own database by the program's rule, or FLYBACK_DATABASE; --db (or
    // --database), read by runCli, replaces it.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString programs = app::databaseToRead(
        app::databaseLocation(QCoreApplication::applicationDirPath(), environment));
    const QString chosen = environment.value(app::kDatabaseVariable);
    return cli::runCli(QCoreApplication::arguments().mid(1), chosen.isEmpty() ? programs : chosen,
                       in, out, err, programs);
}
