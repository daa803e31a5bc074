/*
 * Runs the app without a window in the test's own process, feeds it script commands, and compares
 * the state it ends in with what each case expects. Cases gives a name and a maker for each case;
 * the Limits fixture builds a temporary tree from the made Expected, plays the actions and keeps
 * the notice. The test then looks up facts and list sizes in the dump by JSON pointer, and
 * compares the notice, the deck folder's entries and the bytes of chosen files. A listing of the
 * rest of the tree, taken before and after the play, shows whether anything else was touched.
 */
#include "deckfile/exec_parameters.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "script/headless_driver.h"
#include "script/script_runner.h"
#include "script/state_dump.h"
#include "table/table_behaviours.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <vector>

// Inputs at and past their limits, each delivered as a user would: a deck file of a
// megabyte in one line, bytes that are not UTF-8, a NUL, deck names that are paths, counts
// at the edge of 32 bits, a pasted list of 100,000 lines. Each gets a defined answer, and
// nothing outside the deck folder changes.
namespace {

using script::ScriptCommand;

constexpr int Megabyte = 1 << 20;
constexpr int PastedLines = 100000;

// A file of the deck folder; the name is raw bytes, so that it need not be UTF-8.
struct DeckFile {
    // Handed to open() as it is, without passing through QString.
    QByteArray name;
    QByteArray bytes;
};

// A value the dump must hold at the pointer. The kind counts too: the editor's counts are texts,
// so "2" there does not equal the number 2.
struct Fact {
    QString pointer;
    QJsonValue value;
};

// The pointer must name a list of exactly this length; a missing one is a failure and does not
// count as length 0.
struct Size {
    QString pointer;
    qsizetype size;
};

// The input of one case and the outcome it must have. The cases name the fields they set, which
// C++ allows only in the order of declaration here; a field left out keeps its default, such as no
// notice and an empty deck folder.
struct Expected {
    std::vector<DeckFile> decks{};
    // Made in the deck folder besides the files: a link to a file outside it, a folder.
    bool linkOutside = false;
    QByteArray folderNamed{};
    std::vector<ScriptCommand> actions{};
    std::vector<Fact> facts{};
    std::vector<Size> sizes{};
    // The notice shown at the end; empty: none.
    QString notice{};
    // Everything in the deck folder at the end, folders and what is in them included, sorted.
    QStringList files{};
    // Deck files whose bytes are checked at the end.
    std::vector<DeckFile> written{};
};

// The case is made by a function, so that the megabyte inputs exist only while their own test runs
// and not from the moment the tests are registered.
struct LimitCase {
    const char* name;
    std::function<Expected()> make;
};

// GoogleTest finds this by its name and argument type and prints the case's name with it, not the
// bytes of the struct.
void PrintTo(const LimitCase& limit, std::ostream* out) {
    *out << limit.name;
}

ScriptCommand Act(const QString& verb, const QStringList& args) {
    return ScriptCommand{0, verb, args};
}

ScriptCommand Click(const QString& path) {
    return Act(QStringLiteral("click"), {path});
}

ScriptCommand Type(const QString& path, const QString& text) {
    return Act(QStringLiteral("type"), {path, text});
}

QByteArray Header() {
    return QByteArrayLiteral("True\nFalse\n");
}

// A card line is name, colour and count: one line here makes forty cards.
const QByteArray fortyCards = QByteArrayLiteral("False\nFalse\nForty,1,40\n");

// Plain ASCII, so it is a megabyte long in characters and in UTF-8 bytes alike.
QString BigName() {
    return QString(Megabyte, u'N');
}

// A pasted text of 100,000 lines, cardLines of them card lines spread evenly through it; the
// others are headings, which the import skips.
QString PastedList(int cardLines) {
    QStringList lines;
    lines.reserve(PastedLines);
    const int every = cardLines > 0 ? PastedLines / cardLines : PastedLines + 1;
    for (int i = 0; i < PastedLines; ++i)
        lines << (cardLines > 0 && i % every == 0 && i / every < cardLines
                      ? QStringLiteral("1 x Card %1").arg(i / every)
                      : QStringLiteral("-- heading %1 --").arg(i));
    // The line breaks alone are 99,999 characters, so with the words the text is past 100,000
    // whatever the share of cards.
    return lines.join(u'\n');
}

// Stands for the temporary tree in typed texts, so that a path can point into it.
const QString RootMark = QStringLiteral("{root}");

const QString badName = QStringLiteral("このデッキ名では保存できません");
// The message of a save that did not go through names the deck.
QString NotWritten(const char* name) {
    return QStringLiteral("「%1」を保存できませんでした").arg(QLatin1String(name));
}
const QString badHand = QStringLiteral("手札の枚数を数字で入れてください");

// The deck folder starts empty and must stay so, with the editor still on screen. A file made
// elsewhere by such a name would show in the listing of the tree.
Expected TypedDeckName(const QString& name) {
    return {.actions = {Click("Edit"), Type("DeckName", name), Click("Save")},
            .facts = {{"/screen", 1}},
            .notice = badName,
            .files = {}};
}

std::vector<LimitCase> Cases() {
    return {
        {"MegabyteFileInOneLinePlayed",
         [] {
             // The game screen still opens, but with an empty table, and the notice names the line
             // where reading stopped.
             return Expected{
                 .decks = {{"huge.txt", QByteArray(Megabyte, 'A')}},
                 .actions = {Click("OK")},
                 .facts = {{"/screen", 2}},
                 .sizes = {{"/table/deck", 0}, {"/table/hand", 0}, {"/table/shields", 0}},
                 .notice = QStringLiteral("デッキの1行目が読めません"),
                 .files = {"huge.txt"}};
         }},
        {"MegabyteFileInOneLineInTheEditor",
         [] {
             // The deck is still chosen under its file name without the ending; only its rows are
             // missing.
             return Expected{.decks = {{"huge.txt", QByteArray(Megabyte, 'A')}},
                             .actions = {Click("Edit")},
                             .facts = {{"/screen", 1}, {"/editor/deckName", "huge"}},
                             .sizes = {{"/editor/rows", 0}},
                             .notice = QStringLiteral("デッキの1行目が読めません"),
                             .files = {"huge.txt"}};
         }},
        {"MegabyteCardNamePlayed",
         [] {
             // Two copies of one card: the name must reach the table in full length, and the
             // second card is read for its colour.
             return Expected{
                 .decks = {{"big.txt", Header() + BigName().toUtf8() + ",1,2\n"}},
                 .actions = {Click("OK")},
                 .facts = {{"/table/deck/0/name", BigName()}, {"/table/deck/1/color", 1}},
                 .sizes = {{"/table/deck", 2}},
                 .files = {"big.txt"}};
         }},
        {"MegabyteCardNameSavedAgain",
         [] {
             // Opened and saved with no edit between, the file must come back byte for byte.
             const QByteArray file = Header() + BigName().toUtf8() + ",1,2\n";
             return Expected{
                 .decks = {{"big.txt", file}},
                 .actions = {Click("Edit"), Click("Save")},
                 .facts = {{"/editor/rows/0/name", BigName()}, {"/editor/rows/0/num", "2"}},
                 .notice = QStringLiteral("保存しました: big"),
                 .files = {"big.txt"},
                 .written = {{"big.txt", file}}};
         }},
        {"MegabyteOfCommas",
         [] {
             return Expected{.decks = {{"commas.txt", Header() + QByteArray(Megabyte, ',')}},
                             .actions = {Click("Edit")},
                             .sizes = {{"/editor/rows", 0}},
                             .notice = QStringLiteral("デッキの3行目が読めません"),
                             .files = {"commas.txt"}};
         }},
        {"MegabytePastedLine",
         [] {
             // Past the text window's bound: refused before the window lays it out.
             return Expected{.actions = {Click("Edit"), Click("OpenTextWindow"),
                                         Type("TextWindow/InputField", "4 x " + BigName())},
                             .facts = {{"/editor/textWindow", true}},
                             .sizes = {{"/editor/rows", 0}},
                             .notice =
                                 QStringLiteral(u"貼り付けた文が長すぎます（100000文字まで）"),
                             .files = {}};
         }},
        // Bytes that are not UTF-8 read as U+FFFD, and the editor writes that back as UTF-8.
        {"InvalidUtf8Played",
         [] {
             // 0xC3 opens a sequence of two bytes, but the bracket after it cannot continue one.
             // Only the 0xC3 becomes U+FFFD; the bracket stays in the name.
             return Expected{.decks = {{"bad.txt", Header() + "Caf\xC3(,1,2\n"}},
                             .actions = {Click("OK")},
                             .facts = {{"/table/deck/0/name", QStringLiteral(u"Caf\uFFFD(")}},
                             .sizes = {{"/table/deck", 2}},
                             .files = {"bad.txt"}};
         }},
        {"InvalidUtf8SavedAsUtf8",
         [] {
             return Expected{.decks = {{"bad.txt", Header() + "Caf\xC3(,1,2\n\xFF\xFE,2,1\n"}},
                             .actions = {Click("Edit"), Click("Save")},
                             .facts = {{"/editor/rows/0/name", QStringLiteral(u"Caf\uFFFD(")},
                                       {"/editor/rows/1/name", QStringLiteral(u"\uFFFD\uFFFD")}},
                             .notice = QStringLiteral("保存しました: bad"),
                             .files = {"bad.txt"},
                             .written = {{"bad.txt", Header() + "Caf\xEF\xBF\xBD(,1,2\n"
                                                                "\xEF\xBF\xBD\xEF\xBF\xBD,2,1\n"}}};
         }},
        {"Utf16FileIsRefusedAtItsFirstLine",
         [] {
             // The byte order mark FF FE, then the text's 16-bit units as they lie in memory, two
             // bytes each; on a little-endian machine that agrees with the mark.
             const QString text = QStringLiteral("True\nFalse\nA,1,1\n");
             QByteArray utf16("\xFF\xFE");
             utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
             return Expected{.decks = {{"utf16.txt", utf16}},
                             .actions = {Click("Edit")},
                             .sizes = {{"/editor/rows", 0}},
                             .notice = QStringLiteral("デッキの1行目が読めません"),
                             .files = {"utf16.txt"}};
         }},
        // Qt cannot name it, so no part of the app can: not listed, never opened, deleted or
        // written.
        {"FileNameThatIsNotUtf8",
         [] {
             // The list of entries is empty because Qt's own directory walk passes the file over
             // as well. That it is still there is shown by `written`, which is read through its
             // raw name.
             return Expected{.decks = {{"\xFF\xFE.txt", fortyCards}},
                             .actions = {Click("Edit"), Click("Delete")},
                             .facts = {{"/editor/options", QJsonArray()}},
                             .sizes = {{"/editor/rows", 0}},
                             .files = {},
                             .written = {{"\xFF\xFE.txt", fortyCards}}};
         }},
        {"NulInACardNamePlayed",
         [] {
             // The length is given because a plain literal would end at the NUL: 8 bytes of name,
             // then ",4,2" and the line break make 13.
             return Expected{.decks = {{"nul.txt", Header() + QByteArray("Nul\0Card,4,2\n", 13)}},
                             .actions = {Click("OK")},
                             .facts = {{"/table/deck/0/name", QString::fromUtf8("Nul\0Card", 8)},
                                       {"/table/deck/0/color", 4}},
                             .sizes = {{"/table/deck", 2}},
                             .files = {"nul.txt"}};
         }},
        {"NulInACardNameSavedAgain",
         [] {
             // The NUL must also survive the way through the editor and back into the file.
             const QByteArray file = Header() + QByteArray("Nul\0Card,4,2\n", 13);
             return Expected{.decks = {{"nul.txt", file}},
                             .actions = {Click("Edit"), Click("Save")},
                             .facts = {{"/editor/rows/0/name", QString::fromUtf8("Nul\0Card", 8)}},
                             .notice = QStringLiteral("保存しました: nul"),
                             .files = {"nul.txt"},
                             .written = {{"nul.txt", file}}};
         }},
        {"NulInATypedDeckName", [] { return TypedDeckName(QString::fromUtf8("a\0b", 3)); }},
        {"NulInTheHandCount",
         [] {
             // The NUL after the digit must not be dropped to leave a good 5: the count is refused
             // and the menu stays.
             return Expected{.decks = {{"forty.txt", fortyCards}},
                             .actions = {Type("hand", QString::fromUtf8("5\0", 2)), Click("OK")},
                             .facts = {{"/screen", 0}},
                             .notice = badHand,
                             .files = {"forty.txt"}};
         }},
        {"DeckNameGoingUp", [] { return TypedDeckName("../escape"); }},
        {"DeckNameGoingUpTwice", [] { return TypedDeckName("../../escape"); }},
        {"DeckNameInASubfolder", [] { return TypedDeckName("sub/deck"); }},
        {"DeckNameWithABackslash", [] { return TypedDeckName("..\\escape"); }},
        {"DeckNameThatIsAnAbsolutePath",
         [] { return TypedDeckName(RootMark + "/outside/escape"); }},
        {"DeckNameDot", [] { return TypedDeckName("."); }},
        {"DeckNameDotDot", [] { return TypedDeckName(".."); }},
        {"DeckNameEmpty", [] { return TypedDeckName(""); }},
        {"DeckFileNamedWithABackslashIsNoDeck",
         [] {
             // A backslash is an ordinary character in a Unix file name. The file is not offered,
             // so OK has no deck to start with, and the file stays.
             return Expected{.decks = {{"a\\b.txt", fortyCards}},
                             .actions = {Click("OK")},
                             .facts = {{"/screen", 0}, {"/menu/options", QJsonArray()}},
                             .files = {"a\\b.txt"}};
         }},
        // The link is no deck, and saving under its name would write through it: refused.
        {"LinkToAFileOutsideTheDeckFolder",
         [] {
             // The link points to outside/victim.txt. A save that followed it would change the
             // size, hash and time which the listing has for that file.
             return Expected{.linkOutside = true,
                             .actions = {Click("Edit"), Type("DeckName", "link"), Click("Save")},
                             .facts = {{"/editor/options", QJsonArray()}},
                             .notice = NotWritten("link"),
                             .files = {"link.txt"}};
         }},
        {"FolderNamedLikeADeck",
         [] {
             // The name is free as far as the list of decks goes, but a folder has it, so the save
             // cannot go through and the folder stays.
             return Expected{.folderNamed = "folder.txt",
                             .actions = {Click("Edit"), Type("DeckName", "folder"), Click("Save")},
                             .facts = {{"/editor/options", QJsonArray()}},
                             .notice = NotWritten("folder"),
                             .files = {"folder.txt"}};
         }},
        // More copies than any deck holds stop the read at that line: the cards before it
        // stay, and nothing is dealt.
        {"CountOfTwoToTheThirtyOneMinusOnePlayed",
         [] {
             return Expected{
                 .decks = {{"many.txt", Header() + "Few,2,3\nMany,1,2147483647\n"}},
                 .actions = {Click("OK")},
                 .facts = {{"/table/deck/0/name", "Few"}},
                 .sizes = {{"/table/deck", 3}, {"/table/hand", 0}, {"/table/shields", 0}},
                 .notice = QStringLiteral("デッキの4行目が読めません"),
                 .files = {"many.txt"}};
         }},
        {"CountOfTwoToTheThirtyOneMinusOneInTheEditor",
         [] {
             // The editor keeps counts as text and only adds them up. 2147483647 + 3 = 2147483650
             // no longer fits 32 signed bits, so the sum has to be wider than the counts. The
             // colours list starts at colour 1.
             return Expected{
                 .decks = {{"many.txt", Header() + "Few,2,3\nMany,1,2147483647\n"}},
                 .actions = {Click("Edit")},
                 .facts = {{"/editor/rows/1/num", "2147483647"},
                           {"/editor/summary",
                            QStringLiteral(u"メイン : 2147483650枚　超次元 : 0枚")},
                           {"/editor/colors", QJsonArray{"2147483647", "3", "0", "0", "0"}}},
                 .files = {"many.txt"}};
         }},
        {"CountPastThirtyTwoBitsInTheEditor",
         [] {
             // One more than the largest 32-bit int: the row shows the text as it was in the file,
             // and the summary says that it cannot count.
             return Expected{
                 .decks = {{"past.txt", Header() + "Many,1,2147483648\n"}},
                 .actions = {Click("Edit")},
                 .facts = {{"/editor/rows/0/num", "2147483648"},
                           {"/editor/summary", QStringLiteral(u"枚数を数えられません")}},
                 .files = {"past.txt"}};
         }},
        {"MultiFaceCountOfTwoToTheThirtyOneMinusOnePlayed",
         [] {
             // Two faces, each a name and a colour, with the count at the end. Neither the deck
             // nor the hyperdimension may get a card from the refused line.
             return Expected{.decks = {{"faces.txt", Header() + "Big,1,Bigger,2,2147483647\n"}},
                             .actions = {Click("OK")},
                             .sizes = {{"/table/deck", 0}, {"/table/hyperdimension", 0}},
                             .notice = QStringLiteral("デッキの3行目が読めません"),
                             .files = {"faces.txt"}};
         }},
        {"HandAndShieldsOfTwoToTheThirtyOneMinusOne",
         [] {
             // Both numbers are valid, so there is no notice, but forty cards cannot meet them:
             // nothing is dealt and the deck stays whole. Their sum, 4294967294, is past 32 signed
             // bits too.
             return Expected{
                 .decks = {{"forty.txt", fortyCards}},
                 .actions = {Type("hand", "2147483647"), Type("shield", "2147483647"), Click("OK")},
                 .facts = {{"/exec/handNum", 2147483647}, {"/exec/shieldNum", 2147483647}},
                 .sizes = {{"/table/deck", 40}, {"/table/hand", 0}, {"/table/shields", 0}},
                 .files = {"forty.txt"}};
         }},
        {"HandOfMinusTwoToTheThirtyOne",
         [] {
             // Written as a subtraction because 2147483648 is no int, so its negation would not be
             // one either. A negative hand deals no cards, and the shields still get their five.
             return Expected{.decks = {{"forty.txt", fortyCards}},
                             .actions = {Type("hand", "-2147483648"), Click("OK")},
                             .facts = {{"/exec/handNum", -2147483647 - 1}},
                             .sizes = {{"/table/hand", 0}, {"/table/shields", 5}},
                             .files = {"forty.txt"}};
         }},
        {"HandPastThirtyTwoBits",
         [] {
             // One past the largest int is answered like a text that is no number, and no game
             // starts.
             return Expected{.decks = {{"forty.txt", fortyCards}},
                             .actions = {Type("hand", "2147483648"), Click("OK")},
                             .facts = {{"/screen", 0}},
                             .notice = badHand,
                             .files = {"forty.txt"}};
         }},
        // A list no deck needs is refused whole: the rows being edited stay.
        {"PastedListOfHundredThousandCards",
         [] {
             // All lines are cards here. The text window stays open, and neither the row from
             // ok.txt nor the file itself changes.
             return Expected{.decks = {{"ok.txt", Header() + "Kept,1,4\n"}},
                             .actions = {Click("Edit"), Click("OpenTextWindow"),
                                         Type("TextWindow/InputField", PastedList(PastedLines))},
                             .facts = {{"/editor/rows/0/name", "Kept"},
                                       {"/editor/star", true},
                                       {"/editor/textWindow", true}},
                             .sizes = {{"/editor/rows", 1}},
                             .notice =
                                 QStringLiteral(u"貼り付けた文が長すぎます（100000文字まで）"),
                             .files = {"ok.txt"},
                             .written = {{"ok.txt", Header() + "Kept,1,4\n"}}};
         }},
        {"PastedHundredThousandLinesOfWhichAThousandAreCards",
         [] {
             // The bound is on the length of the text, not on the number of cards, so a list with
             // few cards among its lines is refused just the same.
             return Expected{.actions = {Click("Edit"), Click("OpenTextWindow"),
                                         Type("TextWindow/InputField", PastedList(1000))},
                             .facts = {{"/editor/textWindow", true}},
                             .sizes = {{"/editor/rows", 0}},
                             .notice =
                                 QStringLiteral(u"貼り付けた文が長すぎます（100000文字まで）"),
                             .files = {}};
         }},
        {"PastedHundredThousandLinesWithoutACard",
         [] {
             // Without a card in it the text would import nothing, yet the answer is still about
             // its length, and the deck being edited stays.
             return Expected{.decks = {{"ok.txt", Header() + "Kept,1,4\n"}},
                             .actions = {Click("Edit"), Click("OpenTextWindow"),
                                         Type("TextWindow/InputField", PastedList(0))},
                             .facts = {{"/editor/rows/0/name", "Kept"}, {"/editor/deckName", "ok"}},
                             .sizes = {{"/editor/rows", 1}},
                             .notice =
                                 QStringLiteral(u"貼り付けた文が長すぎます（100000文字まで）"),
                             .files = {"ok.txt"}};
         }},
    };
}

// RFC 6901; nullopt when the pointer names nothing.
std::optional<QJsonValue> At(const QJsonValue& root, const QString& pointer) {
    // "/table/deck/0/name" is cut into table, deck, 0 and name; mid(1) takes off the leading
    // slash, which would otherwise give an empty first token.
    QJsonValue value = root;
    for (const QString& token : pointer.mid(1).split(u'/')) {
        bool isIndex = false;
        const int index = token.toInt(&isIndex);
        // What the value is decides how the token is read: a key in an object, a position in a
        // list. Asking contains() first tells a missing key from one that holds null.
        if (value.isObject() && value.toObject().contains(token))
            value = value.toObject().value(token);
        else if (value.isArray() && isIndex && index >= 0 && index < value.toArray().size())
            value = value.toArray().at(index);
        else
            return std::nullopt;
    }
    return value;
}

// Text for a failure message. Strings over 80 characters are given by their length, as some are a
// megabyte; other values are put in a list because a JSON document takes only a list or an object
// at its top, so 5 shows as [5].
std::string Shown(const QJsonValue& value) {
    const QString text = value.isString() ? value.toString() : QString();
    if (text.size() > 80)
        return QStringLiteral("a text of %1 characters").arg(text.size()).toStdString();
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// Every entry below root but those in the excluded folder: its kind, size, contents' hash
// and, for a link, where it points.
QStringList Listing(const QString& root, const QString& excluded) {
    QStringList entries;
    // Hidden takes in names that start with a dot, System also links that point to nothing, so
    // that neither can appear unseen.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash keeps the match to what lies inside the folder: with data/Deck excluded, a new
        // data/Deck2 would still be listed.
        if (path == excluded || path.startsWith(excluded + u'/'))
            continue;
        const QFileInfo info(path);
        QString entry = QDir(root).relativeFilePath(path);
        // Asked before isFile, which follows a link and would describe its target.
        if (info.isSymLink()) {
            entry += QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile file(path);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
            entry += QStringLiteral(" %1 bytes %2")
                         .arg(bytes.size())
                         .arg(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        } else {
            entry += QStringLiteral(" folder");
        }
        // The time also shows a file rewritten with the same bytes, and a folder in which
        // something was made and removed again.
        entries << entry + QStringLiteral(" %1").arg(info.lastModified().toMSecsSinceEpoch());
    }
    // A directory walk has no fixed order, and the two lists are compared entry by entry.
    entries.sort();
    return entries;
}

// Goes past QFile, which takes its name as a QString and so cannot hold one that is not UTF-8. A
// write that stores fewer bytes than asked counts as failed.
bool WriteRaw(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close stands first so that it runs after a failed write too.
    return ::close(fd) == 0 && written;
}

// A missing file reads as a marker, so that it does not pass for an empty one.
QByteArray ReadRaw(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "(missing)";
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// GoogleTest makes a new object for each case, so each has its own temporary tree: data with its
// Deck folder and notes.txt, and outside with victim.txt.
class Limits : public testing::TestWithParam<LimitCase> {
protected:
    // The app's start: the settings as a fresh process has them.
    static void FreshSettings() {
        // These are static and outlive a case, as the cases of one run share the process; a hand
        // count typed in one would otherwise still be there in the next.
        ExecParameters::deckFile.clear();
        ExecParameters::star = ExecParameters::pulse = false;
        ExecParameters::handNum = ExecParameters::shieldNum = 0;
        ExecParameters::seed.reset();
    }

    // A failed ASSERT leaves only this method, so the test asks HasFatalFailure afterwards.
    void Prepare(const Expected& expected) {
        ASSERT_TRUE(root_.isValid());
        QDir root(root_.path());
        ASSERT_TRUE(root.mkpath("data/Deck") && root.mkpath("outside"));
        // One file beside the data folder and one inside it but outside Deck, so that a stray
        // write or delete has something to hit.
        ASSERT_TRUE(WriteRaw(QFile::encodeName(root.filePath("outside/victim.txt")), "victim\n"));
        ASSERT_TRUE(WriteRaw(QFile::encodeName(root.filePath("data/notes.txt")), "notes\n"));
        for (const DeckFile& deck : expected.decks) {
            ASSERT_TRUE(WriteRaw(DeckPath(deck.name), deck.bytes)) << deck.name.toStdString();
            // Noted for TearDown, which removes these files by their raw names.
            made_ << deck.name;
        }
        if (expected.linkOutside) {
            ASSERT_TRUE(
                QFile::link(root.filePath("outside/victim.txt"), DeckFolder() + "/link.txt"));
        }
        if (!expected.folderNamed.isEmpty()) {
            ASSERT_TRUE(root.mkpath("data/Deck/" + QString::fromUtf8(expected.folderNamed)));
        }
    }

    QString DeckFolder() const { return root_.filePath("data/Deck"); }
    // Covers subfolders as well and gives sorted paths relative to the deck folder, so `files` in
    // a case must be sorted the same way.
    QStringList DeckFolderEntries() const {
        QStringList entries;
        QDirIterator it(DeckFolder(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << QDir(DeckFolder()).relativeFilePath(it.next());
        entries.sort();
        return entries;
    }
    // Only the folder is encoded; the name is added byte for byte.
    QByteArray DeckPath(const QByteArray& name) const {
        return QFile::encodeName(DeckFolder()) + '/' + name;
    }

    // Starts as the app does, runs the actions, and dumps the state at the end.
    QJsonObject Play(const Expected& expected) {
        FreshSettings();
        // The services, the engine and the driver live only in this call, so the notice and the
        // dump are taken from them before it returns.
        platform::HeadlessServices services(root_.filePath("data"), 1);
        platform::Engine engine(services, QStringLiteral(SOLOTABLE_TEST_ASSETS));
        RegisterTableBehaviours(engine.behaviours());
        script::HeadlessDriver driver(engine, services);
        engine.LoadScreen(0);
        // One frame runs on the menu before the first action.
        driver.RunFrame(script::ScriptRunner::kFrameSeconds);
        std::vector<ScriptCommand> actions = expected.actions;
        // The temporary path is not known when a case is made, so the mark is replaced here, in a
        // copy of the actions.
        for (ScriptCommand& action : actions)
            action.args.replaceInStrings(RootMark, root_.path());
        script::ScriptRunner(driver).Run(actions);
        const platform::UiElement* message = engine.ui().Find("Message");
        // A message that is hidden, itself or through a parent, counts as no notice even if it
        // still holds an old text. The empty string then equals the default of Expected::notice.
        notice_ = message && message->activeInHierarchy() && message->text()
                      ? message->text()->text()
                      : QString();
        return script::StateDump::Build(engine);
    }

    // A name Qt cannot spell would keep the temporary folder from going.
    void TearDown() override {
        // Runs before root_ is destroyed and its folder removed. For a file that the case has
        // already deleted, unlink just fails.
        for (const QByteArray& name : std::as_const(made_))
            ::unlink(DeckPath(name).constData());
    }

    QTemporaryDir root_;
    QList<QByteArray> made_;
    QString notice_;
};

TEST_P(Limits, DefinedAnswerAndNothingOutsideTheDeckFolderTouched) {
    const Expected expected = GetParam().make();
    Prepare(expected);
    if (HasFatalFailure())
        return;
    // Taken after Prepare and before the app starts, so that the tree's own making is not counted
    // as a change.
    const QStringList before = Listing(root_.path(), DeckFolder());
    const QJsonObject dump = Play(expected);
    EXPECT_EQ(Listing(root_.path(), DeckFolder()), before);

    for (const Fact& fact : expected.facts) {
        const std::optional<QJsonValue> actual = At(dump, fact.pointer);
        // Failures here do not end the test, so one run reports all the facts that are wrong. The
        // comparison is wrapped in EXPECT_TRUE because EXPECT_EQ would print both values in full,
        // a megabyte in some cases; Shown shortens them.
        if (!actual)
            ADD_FAILURE() << fact.pointer.toStdString() << ": not in the dump";
        else
            EXPECT_TRUE(*actual == fact.value)
                << fact.pointer.toStdString() << ": got " << Shown(*actual) << ", expected "
                << Shown(fact.value);
    }
    for (const Size& size : expected.sizes) {
        const std::optional<QJsonValue> actual = At(dump, size.pointer);
        // The kind is checked on its own because toArray() on a value that is no list gives an
        // empty one, which would pass for an expected size of 0.
        EXPECT_TRUE(actual && actual->isArray()) << size.pointer.toStdString() << ": no list";
        if (actual) {
            EXPECT_EQ(actual->toArray().size(), size.size) << size.pointer.toStdString();
        }
    }
    EXPECT_EQ(notice_, expected.notice);
    EXPECT_EQ(DeckFolderEntries(), expected.files);
    // Read from the disk through the raw name and compared without printing the contents; a
    // failure gives only the file's name.
    for (const DeckFile& deck : expected.written)
        EXPECT_TRUE(ReadRaw(DeckPath(deck.name)) == deck.bytes) << deck.name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Limits, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
