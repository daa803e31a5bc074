/*
 * Starts the solotable-script program as a child process and judges it only by what leaves that
 * process: exit code, standard output and standard error. RunBinary is the single way in, and it
 * gives every run its own data folder, so no run sees what another left behind. One group of tests
 * feeds in good and bad command lines. The other takes each scenario script from a folder, finds
 * the last dump it printed and compares chosen values in it with a facts file of the same name.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Result {
    // Stays -1 when the program could not start, ran out of time or crashed, so such a run matches
    // neither of the codes the tests expect, 0 and 2.
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs solotable-script with a fresh data folder and the test assets; the deck files of
// decksFolder, if given, are put into the data folder's deck folder first.
Result RunBinary(const QStringList& arguments, const QString& decksFolder = {}) {
    QTemporaryDir dataDir;
    if (!decksFolder.isEmpty()) {
        // QFile::copy creates no folders, so Deck must exist first. A decksFolder that does not
        // exist lists no files, which lets a scenario go without one.
        QDir(dataDir.path()).mkpath("Deck");
        for (const QFileInfo& deck : QDir(decksFolder).entryInfoList({"*.txt"}, QDir::Files))
            QFile::copy(deck.filePath(), dataDir.filePath("Deck/" + deck.fileName()));
    }
    QProcess process;
    // setProcessEnvironment replaces the whole environment, so it starts from a copy of the
    // current one and adds the assets folder to that.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SOLOTABLE_ASSETS", SOLOTABLE_TEST_ASSETS);
    process.setProcessEnvironment(environment);
    process.start(SOLOTABLE_SCRIPT_BINARY, QStringList{"--data-dir", dataDir.path()} + arguments);
    if (!process.waitForFinished(60000)) {
        // The second wait lets the killed process end before the QProcess and the data folder are
        // destroyed.
        process.kill();
        process.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QString WriteScript(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("script.txt");
    QFile file(path);
    // The file is closed when this function returns, so the text is on disk before the child
    // process opens it.
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

TEST(ScriptBinary, ExitCodeAndMessageTellWhatFailed) {
    struct Case {
        const char* name;
        std::optional<QByteArray> script; // none: the script file does not exist
        QStringList options;
        int exitCode;
        const char* stderrFragment;
    };
    const Case cases[] = {
        {"good script", QByteArray("frame\nscreen 1\n"), {}, 0, ""},
        {"syntax error", QByteArray("frame\n\nscreen 9\n"), {}, 2, "line 3: "},
        {"line that cannot be carried out",
         QByteArray("frame\nclick Nope\n"),
         {},
         2,
         "line 2: no button at Nope"},
        {"missing script", std::nullopt, {}, 2, "cannot read script"},
        {"unknown option", QByteArray("frame\n"), {"--bogus"}, 2, "Usage:"},
        {"bad seed", QByteArray("frame\n"), {"--seed", "x"}, 2, "--seed"},
        {"good seed", QByteArray("frame\n"), {"--seed", "7"}, 0, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The folder is new and empty, so missing.txt cannot exist in it.
        const QString script = c.script ? WriteScript(dir, *c.script) : dir.filePath("missing.txt");
        const Result result = RunBinary(c.options + QStringList{script});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err.toStdString();
        if (*c.stderrFragment)
            EXPECT_TRUE(result.err.contains(c.stderrFragment))
                << c.name << ": " << result.err.toStdString();
        else
            EXPECT_TRUE(result.err.isEmpty()) << c.name << ": " << result.err.toStdString();
    }
}

TEST(ScriptBinary, WithoutScriptPrintsUsage) {
    const Result result = RunBinary({});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("Usage:")) << result.err.toStdString();
}

// The dumps on standard output are indented JSON objects one after another; each opens
// with "{" alone on its line.
QJsonObject LastDump(const QByteArray& out) {
    // Nested objects are indented or follow a key, so only a top-level dump matches. The first
    // dump has no line break before it: with a single dump the search gives -1 and the whole
    // output is parsed. Text that is not JSON yields an empty object.
    const qsizetype at = out.lastIndexOf("\n{\n");
    return QJsonDocument::fromJson(out.mid(at < 0 ? 0 : at + 1)).object();
}

// RFC 6901; nullopt when the pointer names nothing in root.
std::optional<QJsonValue> At(const QJsonValue& root, const QString& pointer) {
    if (pointer.isEmpty())
        return root;
    if (!pointer.startsWith('/'))
        return std::nullopt;
    QJsonValue value = root;
    for (QString token : pointer.mid(1).split('/')) {
        // The order matters: "~01" stands for "~1", but replacing "~0" first would turn it into
        // "~1" and then into "/".
        token.replace("~1", "/").replace("~0", "~");
        bool isIndex = false;
        const int index = token.toInt(&isIndex);
        // contains() tells a missing key from one whose value is null. Objects are tried first, so
        // a token such as "0" can also be an object's key.
        if (value.isObject() && value.toObject().contains(token))
            value = value.toObject().value(token);
        else if (value.isArray() && isIndex && index >= 0 && index < value.toArray().size())
            value = value.toArray().at(index);
        else
            return std::nullopt;
    }
    return value;
}

std::string Show(const QJsonValue& value) {
    // A JSON document holds an array or an object, not a bare value, so 7 is written as "[7]" and
    // the brackets are cut off.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString();
}

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    // Cuts off ".txt"; the names are read from the folder, so a new script there becomes a test by
    // itself.
    for (const QString& file : QDir(SOLOTABLE_TEST_SCENARIOS).entryList({"*.txt"}, QDir::Files))
        names.push_back(file.chopped(4).toStdString());
    return names;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, ProducesItsFacts) {
    const QDir folder(SOLOTABLE_TEST_SCENARIOS);
    const QString name = QString::fromStdString(GetParam());
    QFile factsFile(folder.filePath(name + ".facts.json"));
    ASSERT_TRUE(factsFile.open(QIODevice::ReadOnly)) << factsFile.fileName().toStdString();
    const QJsonObject facts = QJsonDocument::fromJson(factsFile.readAll()).object();
    // A broken facts file also parses to an empty object, and without this check the loop below
    // would pass having compared nothing.
    ASSERT_FALSE(facts.isEmpty()) << "no facts in " << factsFile.fileName().toStdString();

    const Result result = RunBinary({"--seed", "1", folder.filePath(name + ".txt")},
                                    folder.filePath(name + ".decks"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject dump = LastDump(result.out);
    ASSERT_FALSE(dump.isEmpty()) << "no dump on standard output";
    // Each key is a JSON pointer into the dump, such as "/table/hand/0". Values that no fact names
    // are left unchecked.
    for (auto fact = facts.begin(); fact != facts.end(); ++fact) {
        const std::optional<QJsonValue> actual = At(dump, fact.key());
        if (!actual)
            ADD_FAILURE() << fact.key().toStdString() << ": not in the dump";
        else
            EXPECT_TRUE(*actual == fact.value())
                << fact.key().toStdString() << ": got " << Show(*actual) << ", expected "
                << Show(fact.value());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Scenario, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the results must differ: "a-b" and "a_b" would clash. The files are
                             // still found by the unchanged parameter.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
