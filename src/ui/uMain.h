#pragma once

#include <QMainWindow>

namespace app {
class TDModule;
class UserPrompts;
} // namespace app

namespace ui {

// The program's main window.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(app::TDModule& dataModule, app::UserPrompts& prompts, QWidget* parent = nullptr);

private:
    app::TDModule& mData;
    app::UserPrompts& mPrompts;
};

} // namespace ui
