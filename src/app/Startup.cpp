#include "app/Startup.h"

#include "app/UserPrompts.h"
#include "app/uDataModule.h"

#include <QCoreApplication>

namespace app
{

int runProgram(QCoreApplication& application, const QString& executableDir, UserPrompts& prompts,
               const MainWindowFactory& makeMainWindow, const QString& databaseTarget)
{
    auto dataModule = std::make_unique<TDModule>(executableDir, prompts, nullptr, databaseTarget);
    int exitCode = kExitNoDatabase;
    if (dataModule->ADOConnection.isConnected()) {
        std::unique_ptr<QObject> mainWindow = makeMainWindow(*dataModule);
        exitCode = mainWindow ? application.exec() : kExitNoDatabase;
        mainWindow.reset(); // the window goes first, then the data module
    }
    dataModule.reset();
    return exitCode;
}

} // namespace app
