/*
 * Converts card paths to and from text with one table of forms, so both directions share the same
 * spelling. Parse tries the forms in turn and takes the first that fits whole; ToString looks up
 * the zone's form and fills in its numbers.
 */
#include "script/card_path.h"

#include <QStringList>

namespace script {

namespace {

using Zone = CardPath::Zone;

// "#" stands for an index; the first "#" of a two-index form is the pile.
struct Form {
    Zone zone;
    const char* pattern;
};

constexpr Form kForms[] = {
    {Zone::Deck, "deck/#"},
    {Zone::Hand, "hand/#"},
    {Zone::Mana, "mana/#"},
    {Zone::Graveyard, "graveyard/#"},
    {Zone::Hyperdimension, "hyperdimension/#"},
    {Zone::Shields, "shields/#/#"},
    {Zone::Creatures, "creatures/#/#"},
    {Zone::PulseMain, "forbidden/pulse/main"},
    {Zone::PulseSeal, "forbidden/pulse/seal/#"},
    {Zone::StarMain, "forbidden/star/main/#"},
    {Zone::StarSeal, "forbidden/star/seal/#"},
};

// Plain digits only: toInt alone would also accept a sign, as in "+3". Leading zeros pass, so
// "deck/07" parses as index 7 and prints back as "deck/7".
std::optional<int> Index(const QString& segment) {
    if (segment.isEmpty())
        return std::nullopt;
    for (const QChar c : segment)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Digits alone can still overflow an int; ok is then false and the path is refused.
    bool ok = false;
    const int value = segment.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The indices the segments give for the pattern, or nullopt when they do not fit it.
std::optional<QList<int>> Match(const QStringList& segments, const QStringList& pattern) {
    if (segments.size() != pattern.size())
        return std::nullopt;
    QList<int> indices;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u"#") {
            if (segments[i] != pattern[i])
                return std::nullopt;
            continue;
        }
        const std::optional<int> index = Index(segments[i]);
        if (!index)
            return std::nullopt;
        indices << *index;
    }
    return indices;
}

// Fills the first "#" still left. A negative value changes nothing, which is how the pile of a
// one-index zone leaves the "#" to the index.
void FillIndex(QString& text, int value) {
    const qsizetype at = text.indexOf(u'#');
    if (at >= 0 && value >= 0)
        text.replace(at, 1, QString::number(value));
}

const Form& FormOf(Zone zone) {
    for (const Form& form : kForms)
        if (form.zone == zone)
            return form;
    return kForms[0];
}

} // namespace

std::optional<CardPath> CardPath::Parse(const QString& text) {
    const QStringList segments = text.split(u'/');
    for (const Form& form : kForms) {
        const auto indices = Match(segments, QString::fromLatin1(form.pattern).split(u'/'));
        if (!indices)
            continue;
        CardPath path{form.zone};
        // "shields/2/0" gives pile 2 and index 0, "deck/5" gives index 5 with pile -1, and
        // "forbidden/pulse/main" leaves both at -1.
        if (indices->size() == 2)
            path.pile = indices->at(0);
        if (!indices->isEmpty())
            path.index = indices->last();
        return path;
    }
    return std::nullopt;
}

QString CardPath::ToString() const {
    QString text = QString::fromLatin1(FormOf(zone).pattern);
    // The pile must go first: pile 2 turns "shields/#/#" into "shields/2/#", and index 0 then
    // makes "shields/2/0".
    FillIndex(text, pile);
    FillIndex(text, index);
    return text;
}

} // namespace script
