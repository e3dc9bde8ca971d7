#pragma once

#include "app/UserPrompts.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace testsupport
{

// Records every box the program would show and answers questions from a
// script (Yes when the script runs out is never assumed: the default is No).
class ScriptedPrompts : public app::UserPrompts
{
public:
    struct Shown {
        enum Kind { Message, Error, Question } kind;
        QString text;
    };

    void showMessage(const QString& text) override { shown.push_back({Shown::Message, text}); }
    void showError(const QString& text) override { shown.push_back({Shown::Error, text}); }
    bool askYesNo(const QString& text) override
    {
        shown.push_back({Shown::Question, text});
        if (whileAsking)
            whileAsking(); // what happens while the question is open
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Shown& s : shown)
            list << s.text;
        return list;
    }

    QList<Shown> shown;
    QList<bool> answers;
    std::function<void()> whileAsking;
};

} // namespace testsupport
