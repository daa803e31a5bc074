/*
 * Chooses a game's seed, reads one from typed text and shows the current one. A seed in the menu's
 * settings wins over a random number.
 */
#include "deckfile/game_seed.h"

#include "deckfile/exec_parameters.h"
#include "platform/engine.h"
#include "platform/text.h"

#include <limits>

quint32 GameSeed::Choose() {
    if (ExecParameters::seed)
        return *ExecParameters::seed;
    return platform::Engine::Get().services().Random().generate();
}

std::optional<quint32> GameSeed::Parse(QStringView text) {
    QStringView digits = text.trimmed();
    bool negative = false;
    if (!digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-')) {
        negative = digits[0] == u'-';
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Only one sign was removed, so "+-5" fails here, as do inner spaces and digits outside 0 to
    // 9.
    for (const QChar digit : digits)
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 10);
    // "-0" passes as 0 but "-5" does not; 4294967295 is the largest seed taken.
    if (!ok || value > std::numeric_limits<quint32>::max() || (negative && value != 0))
        return std::nullopt;
    return static_cast<quint32>(value);
}

QString GameSeed::Caption(std::optional<quint32> seed) {
    return seed ? QStringLiteral("シード %1").arg(*seed) : QString();
}

// Without a current seed the caption is set to empty text, which clears an earlier one.
void GameSeed::Show() {
    if (platform::UiElement* text = platform::Engine::Get().ui().Find(QStringLiteral("Seed")))
        text->AddText().SetText(Caption(current));
}
