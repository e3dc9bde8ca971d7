#pragma once

#include "app/UserPrompts.h"

class QDialog;

namespace app
{

// The boxes of the windows plus the one way they run a modal dialog, so that
// tests can drive dialogs without a modal loop.
class WindowPrompts : public UserPrompts
{
public:
    // Shows dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog& dialog) = 0;
};

} // namespace app
