#pragma once

#include "app/UserPrompts.h"

#include <QString>

#include <cstdio>

// The benchmarks' prompts: messages go to stderr, every question is answered No.
class SilentPrompts : public app::UserPrompts
{
public:
    void showMessage(const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void showError(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool askYesNo(const QString&) override { return false; }
};
