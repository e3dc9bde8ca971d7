#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QCoreApplication;

namespace app
{

class TDModule;
class UserPrompts;

// The program's exit code when it ends after a fatal start-up message.
inline constexpr int kExitNoDatabase = 1;

// Creates (and shows) the main window over an open data module.
using MainWindowFactory = std::function<std::unique_ptr<QObject>(TDModule&)>;

// The program's life after the theme: creates the data module, creates the
// main window only when the connection is open, runs the event loop while
// the window exists, then destroys the window and the data module in that
// order. Returns the event loop's exit code, or kExitNoDatabase when no
// window was made (the database could not be opened), so that a script or a
// launcher can tell.
// A non-empty databaseTarget is opened instead of DataBase.mdb in executableDir.
int runProgram(QCoreApplication& application, const QString& executableDir, UserPrompts& prompts,
               const MainWindowFactory& makeMainWindow, const QString& databaseTarget = {});

} // namespace app
