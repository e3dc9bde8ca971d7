// flyback-cli: the design engine on design files, for scripts and sweeps.
#include "cli/Cli.h"
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly) ||
        !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cli::kExitInternal;
    const QString database =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DataBase.mdb"));
    return cli::runCli(QCoreApplication::arguments().mid(1), database, in, out, err);
}
