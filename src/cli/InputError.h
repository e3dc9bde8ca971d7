#pragma once

#include <QString>

#include <stdexcept>

namespace cli
{

// A bad design file or command-line argument: the command ends with exit code 2 and this
// one-line text. field() is the path of the offending value ("supply.min",
// "windings[1].Inom"), empty when the fault is not in one field (malformed JSON, usage).
class InputError : public std::runtime_error
{
public:
    explicit InputError(const QString& message, const QString& field = {})
        : std::runtime_error(message.toStdString()), mMessage(message), mField(field)
    {
    }

    const QString& message() const { return mMessage; }
    const QString& field() const { return mField; }

private:
    QString mMessage;
    QString mField;
};

} // namespace cli
