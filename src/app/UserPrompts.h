#pragma once

#include <QString>

namespace app
{

// The program's modal boxes, behind one interface so that tests can script
// them. The window owns the real one (message boxes); nothing below the
// window shows a box itself except through this.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;
    virtual void showMessage(const QString& text) = 0; // plain information box
    virtual void showError(const QString& text) = 0;   // error box
    virtual bool askYesNo(const QString& text) = 0;    // question; true only for Yes
};

} // namespace app
