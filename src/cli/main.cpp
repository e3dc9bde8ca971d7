// flyback-cli: the design engine on design files, for scripts and sweeps.
#include "app/DatabaseLocation.h"
#include "cli/Cli.h"
#include "cli/Commands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    // The calculation sheet needs fonts and draws its waveforms with Qt Charts, whose
    // charts are graphics widgets: a QApplication, but never a display, so it runs on the
    // offscreen platform whatever the environment names (no X server, no Wayland). The
    // other commands stay on Qt Core.
    const bool drawing = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (drawing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    if (drawing)
        application = std::make_unique<QApplication>(argc, argv);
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
