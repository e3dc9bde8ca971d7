// Program entry: theme, data module, main window, event loop.
#include "app/Startup.h"
#include "app/uDataModule.h"
#include "ui/MessageBoxPrompts.h"
#include "ui/uMain.h"

#include <QApplication>

#if __has_include("ui/theme/Theme.h")
#include "ui/theme/Theme.h"
#define FLYBACK_HAS_THEME 1
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Flyback DCM"));
    ui::MessageBoxPrompts prompts;
#ifdef FLYBACK_HAS_THEME
    ui::applyTheme(application, QStringLiteral("Amethyst Kamri"), prompts);
#endif
    return app::runProgram(application, QCoreApplication::applicationDirPath(), prompts,
                           [&prompts](app::TDModule& dataModule) {
                               auto window = std::make_unique<ui::TfrmMain>(dataModule, prompts);
                               prompts.setParent(window.get());
                               window->show();
                               return window;
                           });
}
