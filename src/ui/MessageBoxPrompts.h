#pragma once

#include "app/WindowPrompts.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace ui
{

// The title of every message box: one short name of the program.
inline constexpr char16_t kMessageBoxTitle[] = u"Расчет трансформатора";

// The real boxes: QMessageBox with the program's title, modal to parent.
class MessageBoxPrompts : public app::WindowPrompts
{
public:
    enum class Box { Message, Error, Question };

    explicit MessageBoxPrompts(QWidget* parent = nullptr) : mParent(parent) {}
    void setParent(QWidget* parent) { mParent = parent; }

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString& text) override;
    int runDialog(QDialog& dialog) override;

    // The box that the calls above show, not yet shown: a message is a plain box with OK, an
    // error has the critical icon, a question the question icon with Yes and No (No default).
    static std::unique_ptr<QMessageBox> makeBox(Box kind, const QString& text, QWidget* parent);

private:
    QWidget* mParent;
};

} // namespace ui
