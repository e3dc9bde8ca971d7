#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace app
{
class UserPrompts;
}

namespace ui
{

// The program's one general error report: an error that reaches the handler
// of a user action is shown in an error box with its own text, and the
// program goes on. Every slot connected to a user action goes through it.

void reportError(app::UserPrompts& prompts, const std::exception& error);

// Runs body; an error escaping it goes to the report.
template <typename Body> void reported(app::UserPrompts& prompts, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        reportError(prompts, error);
    }
}

// Connects signal of sender to handler through the report; handler takes the
// signal's arguments or none. The connection ends with context.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectReported(Sender* sender, Signal signal, QObject* context,
                                        app::UserPrompts& prompts, Handler handler)
{
    return QObject::connect(
        sender, signal, context,
        [&prompts, handler = std::move(handler)](const auto&... arguments) -> void {
            reported(prompts, [&] {
                if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>)
                    std::invoke(handler, arguments...);
                else
                    std::invoke(handler);
            });
        });
}

} // namespace ui
