#include "cli/AnswerWriter.h"

#include "cli/ResultFormat.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

#include <string>
#include <string_view>

namespace cli
{

namespace
{

constexpr std::size_t kFlushBytes = std::size_t{64} * 1024;

// RapidJSON writes the hex digits of a "\u00XX" escape in upper case, Qt in lower case:
// they are turned to lower case in the text written, so that an answer reads exactly as Qt
// writes it. Outside strings JSON has no backslash; inside, each starts an escape.
void lowerEscapeDigits(char* text, std::size_t size)
{
    char* const end = text + size;
    for (char* p = static_cast<char*>(std::memchr(text, '\\', size)); p;) {
        const std::size_t length = p[1] == 'u' ? 6 : 2;
        if (length == 6)
            for (char* h = p + 2; h < p + 6; ++h)
                if (*h >= 'A' && *h <= 'F')
                    *h = char(*h - 'A' + 'a');
        p += length;
        p = p < end ? static_cast<char*>(std::memchr(p, '\\', std::size_t(end - p))) : nullptr;
    }
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void key(Writer& w, std::string_view name)
{
    w.Key(name.data(), rapidjson::SizeType(name.size()));
}

void string(Writer& w, std::string_view text)
{
    w.String(text.data(), rapidjson::SizeType(text.size()));
}

void string(Writer& w, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    w.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}

} // namespace

struct AnswerWriter::Impl {
    explicit Impl(QIODevice& device) : out(device), writer(buffer) {}
    QIODevice& out;
    rapidjson::StringBuffer buffer;
    Writer writer; // its stack is kept from answer to answer
    std::size_t answerStart = 0;

    Writer& startAnswer()
    {
        answerStart = buffer.GetSize();
        writer.Reset(buffer);
        return writer;
    }
    void endLine()
    {
        lowerEscapeDigits(const_cast<char*>(buffer.GetString()) + answerStart,
                          buffer.GetSize() - answerStart);
        buffer.Put('\n');
        if (buffer.GetSize() >= kFlushBytes)
            flush();
    }
    void flush()
    {
        if (buffer.GetSize() > 0)
            out.write(buffer.GetString(), qint64(buffer.GetSize()));
        buffer.Clear(); // keeps its room
    }
};

AnswerWriter::AnswerWriter(QIODevice& out) : d(std::make_unique<Impl>(out)) {}

AnswerWriter::~AnswerWriter()
{
    flush();
}

void AnswerWriter::flush()
{
    d->flush();
}

void AnswerWriter::writeResult(const calc::DesignResult& result, std::size_t windingCount,
                               QChar decimalSeparator, qint64 lineNumber)
{
    Writer& w = d->startAnswer();
    w.StartObject();
    key(w, "line");
    w.Int64(lineNumber);
    key(w, "messages");
    w.StartArray();
    for (const std::string& line : result.messages)
        string(w, line);
    w.EndArray();
    key(w, "outcome");
    string(w, outcomeName(result.outcome));
    key(w, "rows");
    w.StartArray();
    for (const calc::ResultRow& row : result.rows) {
        w.StartObject();
        key(w, "header");
        string(w, row.header);
        key(w, "value");
        string(w, row.value);
        w.EndObject();
    }
    w.EndArray();
    key(w, "windings");
    w.StartArray();
    for (std::size_t i = 0; i < windingCount; ++i) {
        const bool reached = i < result.windings.size();
        const WindingTexts texts =
            reached ? windingTexts(result.windings[i], decimalSeparator) : WindingTexts();
        // Qt's order: upper case before lower case.
        const auto cell = [&](std::string_view name, const QString& text) {
            key(w, name);
            if (reached)
                string(w, text);
            else
                w.Null();
        };
        w.StartObject();
        cell("Icap", texts.Icap);
        cell("Idn", texts.Idn);
        cell("Vreverse", texts.Vreverse);
        key(w, "id");
        w.Int64(qint64(i + 1));
        cell("rounds", texts.rounds);
        cell("wire", texts.wire);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    d->endLine();
}

void AnswerWriter::writeError(const QString& message, const QString& field, qint64 lineNumber)
{
    Writer& w = d->startAnswer();
    w.StartObject();
    key(w, "error");
    string(w, message);
    if (!field.isEmpty()) {
        key(w, "field");
        string(w, field);
    }
    key(w, "line");
    w.Int64(lineNumber);
    w.EndObject();
    d->endLine();
}

} // namespace cli
