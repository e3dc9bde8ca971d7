#pragma once

class QPushButton;
class QWidget;

namespace ui
{

// The bottom panel of the program's dialogs: OK (the default button) and
// Cancel at the right, 41 pixels high.
struct DialogButtons {
    QWidget* panel = nullptr;      // named "pnButtons"
    QPushButton* ok = nullptr;     // named "btnSave"
    QPushButton* cancel = nullptr; // named "btnCancel"
};

DialogButtons makeDialogButtons();

} // namespace ui
