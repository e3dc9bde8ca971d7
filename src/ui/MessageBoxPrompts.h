#pragma once

#include "ui/widgets/WindowPrompts.h"

class QWidget;

namespace ui {

// The real boxes: QMessageBox with the program's title, modal to parent.
class MessageBoxPrompts : public WindowPrompts {
public:
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : mParent(parent) {}
    void setParent(QWidget* parent) { mParent = parent; }

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString& text) override;
    int runDialog(QDialog& dialog) override;

private:
    QWidget* mParent;
};

} // namespace ui
