/*
 * Turns journal steps into the lines of a readable log and builds the text and name of its file.
 * Turns are not stored in the steps but counted from their texts, so Entries has to walk from the
 * first step each time.
 */
#include "journal/game_log.h"

#include "deckfile/game_seed.h"
#include "journal/step_words.h"

#include <QFileInfo>

namespace {

// Long enough for any deck name the editor makes, short of every file system's limit.
constexpr qsizetype MaxNameLength = 80;

bool Refused(QChar c) {
    return c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
           c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 0x7f;
}

} // namespace

QStringList GameLog::Entries(const QList<JournalStep>& steps, qsizetype count) {
    QStringList entries;
    entries.reserve(count);
    int turn = 1;
    for (qsizetype i = 0; i < count && i < steps.size(); ++i) {
        const QString& text = steps[i].text;
        // The draw counts before its entry is written and the deal after it: a draw in turn 2 is
        // listed under turn 3, a deal in turn 3 still under 3, and the step after that deal under
        // 1.
        if (StepWords::BeginsTurn(text))
            ++turn;
        entries << QString::number(turn) + QStringLiteral("ターン目: ") + StepWords::Phrase(text);
        if (StepWords::BeginsGame(text))
            turn = 1;
    }
    return entries;
}

QString GameLog::Text(const QString& deckName, std::optional<quint32> seed,
                      const QStringList& entries) {
    QString text = QStringLiteral("デッキ: ") + deckName + u'\n';
    if (seed)
        text += GameSeed::Caption(seed) + u'\n';
    text += u'\n';
    for (const QString& entry : entries)
        text += entry + u'\n';
    return text;
}

QString GameLog::DeckName(const QString& deckFile) {
    // Drops the folder and the last suffix only: "decks/my.fire.txt" gives "my.fire".
    QString name = QFileInfo(deckFile).completeBaseName();
    for (QChar& c : name)
        if (Refused(c))
            c = u'_';
    name.truncate(MaxNameLength);
    // The cut counts UTF-16 units and can fall inside a surrogate pair; the half left over is no
    // character.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    // Trimmed after the cut, which can leave a blank at the end; a name of blanks alone becomes
    // empty and gets the fallback.
    name = name.trimmed();
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("deck");
    return name;
}

QString GameLog::FileName(const QDateTime& when, const QString& deckName) {
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'_' + deckName +
           QStringLiteral(".txt");
}
