#pragma once

#include "calc/design_input.h"
#include "calc/design_result.h"

class QWidget;

namespace app
{
class TDModule;
class WindowPrompts;
} // namespace app

namespace ui
{

class AnalysisSession;
class AnalysisWindow;

// The design analysis between the main window and its session: opens the
// analysis window, and hands every Calculate to the session together with the
// catalogue data of the core and material the run used.
class AnalysisCommand
{
public:
    AnalysisCommand(AnalysisSession& session, app::TDModule& dataModule)
        : mSession(session), mData(dataModule)
    {
    }

    // Shows owner's analysis window, making it on first use; there is one. Its file
    // dialogs and boxes go through prompts.
    AnalysisWindow& open(QWidget& owner, app::WindowPrompts& prompts);

    // A Calculate has run on input with result.
    void follow(const calc::DesignInput& input, const calc::DesignResult& result);

private:
    AnalysisSession& mSession;
    app::TDModule& mData;
};

} // namespace ui
