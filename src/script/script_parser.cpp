/*
 * Turns script text into checked commands in a single pass: Parse cuts the text into lines,
 * Tokenize cuts a line into words, and Validate finds the first word in kVerbs, checks the
 * argument count and then calls that verb's own check. Failures found here go through Fail, whose
 * exception leaves Parse before it returns, so the caller gets the whole script or nothing. The
 * checks convert arguments only to test them; a command keeps them as text, and the runner
 * converts them again.
 */
#include "script/script_parser.h"

#include "script/card_path.h"
#include "script/script_error.h"

#include <cmath>
#include <limits>

namespace script {

namespace {

[[noreturn]] void Fail(int line, const QString& what) {
    // The number is filled in first: what may quote the script, and a %1 inside it must not be
    // taken for a place to fill.
    throw ScriptError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

// A carriage return counts as a space, so lines ending in CR LF parse like those ending in LF.
bool Blank(QChar c) {
    return c.isSpace();
}

// An unlisted escape is refused rather than kept, so a backslash in a quoted file name has to be
// doubled.
QChar Escaped(QChar c, int line) {
    switch (c.unicode()) {
    case u'"':
        return u'"';
    case u'\\':
        return u'\\';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    default:
        Fail(line, QStringLiteral("unknown escape \\%1").arg(c));
    }
}

// From the opening quote at pos to just past the closing one.
QString QuotedToken(const QString& text, qsizetype& pos, int line) {
    QString token;
    ++pos;
    while (true) {
        if (pos >= text.size())
            Fail(line, QStringLiteral("unterminated quote"));
        const QChar c = text[pos++];
        if (c == u'"')
            break;
        if (c != u'\\') {
            token += c;
            continue;
        }
        if (pos >= text.size())
            Fail(line, QStringLiteral("unterminated quote"));
        token += Escaped(text[pos++], line);
    }
    // Without this, "a"b would split into two tokens with nothing between them. An empty pair of
    // quotes passes and gives an empty argument.
    if (pos < text.size() && !Blank(text[pos]))
        Fail(line, QStringLiteral("a blank must follow a closing quote"));
    return token;
}

QString BareToken(const QString& text, qsizetype& pos, int line) {
    const qsizetype start = pos;
    while (pos < text.size() && !Blank(text[pos])) {
        if (text[pos] == u'"')
            Fail(line, QStringLiteral("a quote may only start a token"));
        ++pos;
    }
    return text.mid(start, pos - start);
}

QString Usage(const ScriptCommand& command, const char* usage) {
    return QStringLiteral("%1: wrong number of arguments, expected: %2")
        .arg(command.verb, QLatin1String(usage));
}

// args[index] must exist, which Validate ensures by counting first. Text that overflows an int
// fails like text that is no number.
void CheckInt(const ScriptCommand& command, int index, const char* name, int min, int max) {
    bool ok = false;
    const int value = command.args[index].toInt(&ok);
    if (ok && value >= min && value <= max)
        return;
    const QString range = max == std::numeric_limits<int>::max()
                              ? QStringLiteral(">= %1").arg(min)
                              : QStringLiteral("from %1 to %2").arg(min).arg(max);
    Fail(command.line, QStringLiteral("%1: %2 must be an integer %3, got \"%4\"")
                           .arg(command.verb, QLatin1String(name), range, command.args[index]));
}

void CheckNumber(const ScriptCommand& command, int index, const char* name, double min,
                 double max = std::numeric_limits<double>::infinity()) {
    bool ok = false;
    const double value = command.args[index].toDouble(&ok);
    if (ok && std::isfinite(value) && value >= min && value <= max)
        return;
    const QString range = std::isinf(min)   ? QString()
                          : std::isinf(max) ? QStringLiteral(" >= %1").arg(min)
                                            : QStringLiteral(" from %1 to %2").arg(min).arg(max);
    Fail(command.line, QStringLiteral("%1: %2 must be a number%3, got \"%4\"")
                           .arg(command.verb, QLatin1String(name), range, command.args[index]));
}

constexpr int kNoLimit = std::numeric_limits<int>::max();
constexpr double kAnyNumber = -std::numeric_limits<double>::infinity();

void CheckNothing(const ScriptCommand&) {}
void CheckScreen(const ScriptCommand& c) {
    CheckInt(c, 0, "N", 0, 2);
}
void CheckChoose(const ScriptCommand& c) {
    CheckInt(c, 1, "I", 0, kNoLimit);
}
// A longer run is a mistake in the script, not a test: it would hold the runner for days.
constexpr double kMaxWaitSeconds = 3600;
// 216000 frames, which at the runner's 60 frames a second is the same hour that wait allows.
constexpr int kMaxFrames = 3600 * 60;

void CheckWait(const ScriptCommand& c) {
    CheckNumber(c, 0, "S", 0, kMaxWaitSeconds);
}

// The runner takes every word but on as off, so this check is what stops "On" from switching a
// toggle off.
void CheckToggle(const ScriptCommand& c) {
    if (c.args[1] != u"on" && c.args[1] != u"off")
        Fail(c.line, QStringLiteral("toggle: expected on or off, got \"%1\"").arg(c.args[1]));
}

void CheckTouch(const ScriptCommand& c) {
    if (!CardPath::Parse(c.args[0]))
        Fail(c.line, QStringLiteral("touch: not a card path: \"%1\"").arg(c.args[0]));
}

void CheckTap(const ScriptCommand& c) {
    CheckNumber(c, 0, "X", kAnyNumber);
    CheckNumber(c, 1, "Y", kAnyNumber);
}

void CheckResize(const ScriptCommand& c) {
    // value() yields an empty string past the end, so "800" fails as a number, while "800x600x2"
    // is caught by its three parts.
    const QStringList wh = c.args[0].split(u'x');
    bool okW = false, okH = false;
    const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || w < 1 || h < 1 || w > 16384 || h > 16384)
        Fail(c.line, QStringLiteral("resize: expected WxH from 1x1 to 16384x16384, got \"%1\"")
                         .arg(c.args[0]));
}

// The bound keeps the distance a float can hold; a longer list takes more than one scroll.
constexpr double kMaxScroll = 1e6;

void CheckScroll(const ScriptCommand& c) {
    CheckNumber(c, 1, "DY", -kMaxScroll, kMaxScroll);
}

void CheckFrame(const ScriptCommand& c) {
    if (!c.args.isEmpty())
        CheckInt(c, 0, "N", 1, kMaxFrames);
}

// check runs only once the count lies within minArgs and maxArgs, so it may index the first
// minArgs arguments and must test for the optional ones.
struct Verb {
    const char* name;
    int minArgs;
    int maxArgs;
    const char* usage;
    void (*check)(const ScriptCommand&);
};

// The runner keeps its own table of verbs, so a verb added here needs a handler there too, or it
// passes parsing and fails when run.
constexpr Verb kVerbs[] = {
    {"screen", 1, 1, "screen N", CheckScreen},
    {"click", 1, 1, "click PATH", CheckNothing},
    {"toggle", 2, 2, "toggle PATH on|off", CheckToggle},
    {"choose", 2, 2, "choose PATH I", CheckChoose},
    {"scroll", 2, 2, "scroll PATH DY", CheckScroll},
    {"type", 2, 2, "type PATH TEXT", CheckNothing},
    {"touch", 1, 1, "touch CARD", CheckTouch},
    {"tap", 2, 2, "tap X Y", CheckTap},
    {"wait", 1, 1, "wait S", CheckWait},
    {"frame", 0, 1, "frame [N]", CheckFrame},
    {"dump", 0, 1, "dump [FILE]", CheckNothing},
    {"resize", 1, 1, "resize WxH", CheckResize},
    {"screenshot", 1, 1, "screenshot FILE", CheckNothing},
};

} // namespace

std::vector<ScriptCommand> ScriptParser::Parse(const QString& text) {
    std::vector<ScriptCommand> commands;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QStringList tokens = Tokenize(lines[i], i + 1);
        if (tokens.isEmpty())
            continue;
        // Braced initialisers are evaluated left to right, so takeFirst has removed the verb
        // before the rest is copied: the tokens click and a become verb click with args holding a
        // alone.
        ScriptCommand command{i + 1, tokens.takeFirst(), tokens};
        Validate(command);
        commands.push_back(std::move(command));
    }
    return commands;
}

QStringList ScriptParser::Tokenize(const QString& line, int lineNumber) {
    QStringList tokens;
    qsizetype pos = 0;
    while (true) {
        while (pos < line.size() && Blank(line[pos]))
            ++pos;
        // A # starts a comment only where a token could start: in click a#b it belongs to the
        // path.
        if (pos >= line.size() || line[pos] == u'#')
            return tokens;
        tokens << (line[pos] == u'"' ? QuotedToken(line, pos, lineNumber)
                                     : BareToken(line, pos, lineNumber));
    }
}

void ScriptParser::Validate(const ScriptCommand& command) {
    for (const Verb& verb : kVerbs) {
        if (command.verb != QLatin1String(verb.name))
            continue;
        const auto count = command.args.size();
        if (count < verb.minArgs || count > verb.maxArgs)
            Fail(command.line, Usage(command, verb.usage));
        verb.check(command);
        return;
    }
    Fail(command.line, QStringLiteral("unknown command \"%1\"").arg(command.verb));
}

} // namespace script
