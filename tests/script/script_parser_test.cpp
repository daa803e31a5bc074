/*
 * Checks how script text becomes commands, without an engine: nothing here asks whether a named
 * widget or card exists. Tokenize is tested alone on single lines, then Parse on whole scripts,
 * first for the commands it returns, next for the forms it accepts and last for the errors it
 * throws. Most checks are tables of rows, so a new rule of the language usually needs just another
 * row.
 */
#include "script/script_error.h"
#include "script/script_parser.h"

#include <gtest/gtest.h>

namespace script {
namespace {

struct TokenCase {
    const char* name;
    QString line;
    QStringList tokens;
};

// A hash starts a comment only where a token could start: "a#b" stays one token, while "frame 2 #
// later" loses its end. Quotes keep blanks and hashes as they are and can make an empty token,
// which is not the same as no token.
TEST(ScriptParserTokenize, SplitsQuotesEscapesAndComments) {
    // The raw strings hand the tokenizer its backslashes as a script would have them, while the
    // expected tokens use C++ escapes: the two characters \n in the line become one line break in
    // the token.
    const TokenCase cases[] = {
        {"blanks and tabs", "  click \t OK  ", {"click", "OK"}},
        {"quoted blanks", R"(type hand "a  b")", {"type", "hand", "a  b"}},
        {"escapes", R"(type x "\" \\ \n \r \t")", {"type", "x", "\" \\ \n \r \t"}},
        {"empty quoted token", R"(type hand "")", {"type", "hand", ""}},
        {"quoted token next to quoted token", R"("a" "b")", {"a", "b"}},
        {"whole-line comment", "# click OK", {}},
        {"trailing comment", "frame 2 # later", {"frame", "2"}},
        {"comment right after a token's blank", "frame\t#2", {"frame"}},
        {"hash inside a token", "click a#b", {"click", "a#b"}},
        {"hash inside quotes", R"(type x "#1 # 2")", {"type", "x", "#1 # 2"}},
        {"comment after a quoted token", R"(type x "y" # z)", {"type", "x", "y"}},
        {"carriage return of a CRLF file", "frame 3\r", {"frame", "3"}},
        {"blank line", "   ", {}},
        {"non-Latin text", "type DeckName \"デッキ 1\"", {"type", "DeckName", "デッキ 1"}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(ScriptParser::Tokenize(c.line, 1), c.tokens) << c.name;
}

TEST(ScriptParserParse, KeepsLineNumbersAndSkipsEmptyLines) {
    const auto commands = ScriptParser::Parse("# start\n\nscreen 1\n  frame\r\ndump \"a b.json\"");
    // Stops the test here on a wrong count, since the lines below index into the result.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].verb, "screen");
    EXPECT_EQ(commands[0].args, QStringList{"1"});
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].verb, "frame");
    EXPECT_TRUE(commands[1].args.isEmpty());
    EXPECT_EQ(commands[2].line, 5);
    EXPECT_EQ(commands[2].args, QStringList{"a b.json"});
}

// Holds the outermost values still allowed, whose neighbours ReportsTheFirstBadLine refuses:
// 216000 frames pass and 216001 do not. The longest wait matches the longest frame run, as 3600
// seconds of 60 frames each make 216000.
TEST(ScriptParserParse, AcceptsEveryVerbInEachOfItsForms) {
    const char* lines[] = {
        "screen 0",
        "screen 2",
        "click Canvas/#0/OK",
        "toggle Star on",
        "toggle Star off",
        "choose deck 0",
        "scroll DeckList 40",
        "scroll DeckList -12.5",
        "scroll DeckList 1e6",
        "scroll DeckList -1000000",
        "type hand \"\"",
        "touch shields/1/0",
        "touch forbidden/pulse/main",
        "tap 10.5 -3",
        "wait 0",
        "wait 1.25",
        "wait 3600",
        "frame 216000",
        "frame",
        "frame 3",
        "dump",
        "dump out.json",
        "resize 1080x2340",
        "resize 1x1",
        "screenshot \"shot 1.png\"",
    };
    for (const char* line : lines)
        EXPECT_NO_THROW(ScriptParser::Parse(QString::fromUtf8(line))) << line;
}

// The line is counted from 1. The fragment may stand anywhere in the message, so the rest of the
// wording can change without touching the table.
struct ErrorCase {
    const char* script;
    int line;
    const char* fragment;
};

TEST(ScriptParserParse, ReportsTheFirstBadLine) {
    // A backslash that ends the text inside quotes counts as an unterminated quote, not as an
    // unknown escape. The words nan and inf are refused although floating-point parsers commonly
    // read them. In "screen 9\nscreen x" both lines are bad and only the first is reported.
    const ErrorCase cases[] = {
        {"frame\ntype hand \"abc", 2, "unterminated quote"},
        {"type hand \"abc\\", 1, "unterminated quote"},
        {"frame\n\ntype hand \"a\\qb\"", 3, "unknown escape \\q"},
        {"type hand \"a\"b", 1, "closing quote"},
        {"type hand a\"b\"", 1, "quote may only start"},
        {"frame\njump 3", 2, "unknown command \"jump\""},
        {"screen", 1, "expected: screen N"},
        {"screen 1 2", 1, "expected: screen N"},
        {"screen 3", 1, "N must be an integer from 0 to 2"},
        {"screen one", 1, "N must be an integer"},
        {"click", 1, "expected: click PATH"},
        {"click a b", 1, "expected: click PATH"},
        {"toggle Star yes", 1, "expected on or off"},
        {"toggle Star", 1, "expected: toggle PATH on|off"},
        {"choose deck -1", 1, "I must be an integer >= 0"},
        {"choose deck 1.5", 1, "I must be an integer"},
        {"type hand", 1, "expected: type PATH TEXT"},
        {"scroll DeckList", 1, "expected: scroll PATH DY"},
        {"scroll DeckList far", 1, "DY must be a number from -1e+06 to 1e+06"},
        {"scroll DeckList 1000001", 1, "DY must be a number from -1e+06 to 1e+06"},
        {"scroll DeckList -inf", 1, "DY must be a number"},
        {"touch deck", 1, "not a card path"},
        {"touch", 1, "expected: touch CARD"},
        {"tap 1", 1, "expected: tap X Y"},
        {"tap 1 y", 1, "Y must be a number"},
        {"tap nan 1", 1, "X must be a number"},
        {"wait -0.5", 1, "S must be a number from 0 to 3600"},
        {"wait inf", 1, "S must be a number"},
        {"wait 3600.5", 1, "S must be a number from 0 to 3600"},
        {"wait 1e9", 1, "S must be a number from 0 to 3600"},
        {"wait 1e18", 1, "S must be a number from 0 to 3600"},
        {"frame 0", 1, "N must be an integer from 1 to 216000"},
        {"frame 216001", 1, "N must be an integer from 1 to 216000"},
        {"frame 2 3", 1, "expected: frame [N]"},
        {"dump a b", 1, "expected: dump [FILE]"},
        {"screen 9\nscreen x", 1, "from 0 to 2"},
        {"resize", 1, "expected: resize WxH"},
        {"resize 1280", 1, "expected WxH"},
        {"resize 0x720", 1, "expected WxH"},
        {"resize 1280x720x3", 1, "expected WxH"},
        {"resize wide", 1, "expected WxH"},
        {"screenshot", 1, "expected: screenshot FILE"},
    };
    for (const ErrorCase& c : cases) {
        try {
            ScriptParser::Parse(QString::fromUtf8(c.script));
            // Reached only when Parse returned without throwing; the loop then goes on with the
            // next row.
            ADD_FAILURE() << c.script << ": no error";
        } catch (const ScriptError& error) {
            const QString message = error.message();
            EXPECT_TRUE(message.startsWith(QStringLiteral("line %1: ").arg(c.line)))
                << c.script << ": " << error.what();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.fragment)))
                << c.script << ": " << error.what();
        }
    }
}

} // namespace
} // namespace script
