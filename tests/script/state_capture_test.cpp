#include "cards/card.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "journal/card_record.h"
#include "journal/card_registry.h"
#include "journal/state_capture.h"
#include "monkey_player.h"
#include "platform/node.h"
#include "zones/deck.h"
#include "zones/hand.h"
#include "zones/mana.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString RecordText(const QByteArray& cards, qsizetype id) {
    if ((id + 1) * CardRecord::Size > cards.size())
        return QStringLiteral("none");
    const CardRecord r = CardRecord::ReadFrom(cards.constData() + id * CardRecord::Size);
    return QStringLiteral("place %1 pile %2 index %3 flags %4 face %5 at (%6, %7, %8)")
        .arg(r.place)
        .arg(r.pile)
        .arg(r.index)
        .arg(r.flags)
        .arg(r.face)
        .arg(r.position.x())
        .arg(r.position.y())
        .arg(r.position.z());
}

// What differs between the capture that kept records and the whole reading.
QStringList Differences(const TableState& kept, const TableState& whole) {
    QStringList problems;
    const qsizetype count = std::max(kept.cardCount(), whole.cardCount());
    for (qsizetype id = 0; id < count && problems.size() < 5; ++id) {
        const QByteArray a = kept.cards.mid(id * CardRecord::Size, CardRecord::Size);
        const QByteArray b = whole.cards.mid(id * CardRecord::Size, CardRecord::Size);
        if (a != b)
            problems << QStringLiteral("card %1 kept as %2, read as %3")
                            .arg(id)
                            .arg(RecordText(kept.cards, id), RecordText(whole.cards, id));
    }
    if (kept.cards.size() != whole.cards.size())
        problems << QStringLiteral("%1 card records kept, %2 read")
                        .arg(kept.cardCount())
                        .arg(whole.cardCount());
    if (kept.table != whole.table)
        problems << QStringLiteral("the piles and counters differ");
    if (kept.view != whole.view)
        problems << QStringLiteral("the view differs");
    return problems;
}

// A change made to one card behind the zones' backs, and its undoing: its node moved, its
// flags turned or its label hidden. Returns the undoing.
std::function<void()> ChangeOneCard(QRandomGenerator& random) {
    const QList<Card*>* zones[] = {&FunctionInstance::deck->cards, &FunctionInstance::hand->cards,
                                   &FunctionInstance::mana->cards};
    const QList<Card*>& cards = *zones[random.bounded(3)];
    if (cards.isEmpty())
        return [] {};
    Card* card = cards[random.bounded(int(cards.size()))];
    platform::Node* node = card->cardObject.get();
    switch (random.bounded(4)) {
    case 0:
        if (node) {
            const QVector3D at = node->localPosition();
            node->SetLocalPosition(at + QVector3D(0.5f, 0, 0));
            return [node, at] { node->SetLocalPosition(at); };
        }
        return [] {};
    case 1:
        card->isFlipped = !card->isFlipped;
        return [card] { card->isFlipped = !card->isFlipped; };
    case 2:
        card->isTapped = !card->isTapped;
        return [card] { card->isTapped = !card->isTapped; };
    default:
        // Only a shown label: shown again, it stands where it stood.
        if (CardUI* label = card->cardUI(); label && label->displayed()) {
            label->Display(false);
            return [label] { label->Display(true); };
        }
        return [] {};
    }
}

// After every action of long random games (moves, double touches, dialogs, the card list,
// undos and redos, resets, the table left and dealt again), and after one card changed
// outside the zones and changed back, a capture that takes over what it read of the cards
// that did not change since gives the bytes a whole reading gives.
TEST(StateCaptureTest, WhatIsKeptIsWhatAWholeReadingGives) {
    for (const quint32 seed : {31u, 32u, 33u}) {
        MonkeyPlayer player(seed);
        QRandomGenerator random(seed);
        std::optional<CardRegistry> registry;
        std::optional<StateCapture> capture;
        int frames = 0;
        int compared = 0;
        player.CheckEachAction([&](platform::Engine& engine) -> QStringList {
            if (engine.screenIndex() != 2 || !FunctionInstance::deck) {
                registry.reset();
                capture.reset();
                return {};
            }
            // A table dealt again has other cards: the numbers start again.
            if (!registry || engine.screenFrames() < frames) {
                registry.emplace();
                capture.emplace();
            }
            frames = engine.screenFrames();
            const auto compare = [&](const char* when) {
                QStringList problems = Differences(capture->Capture(*registry),
                                                   StateCapture().CaptureWhole(*registry));
                for (QString& problem : problems)
                    problem = QString::fromLatin1(when) + problem;
                return problems;
            };
            ++compared;
            QStringList problems = compare("after the action: ");
            const std::function<void()> undo = ChangeOneCard(random);
            problems += compare("a card changed behind the zones' backs: ");
            undo();
            problems += compare("that change undone: ");
            return problems;
        });
        const std::optional<QString> failure = player.Play(600);
        ASSERT_FALSE(failure) << "seed " << seed << ": " << failure->toStdString();
        EXPECT_GT(compared, 300) << "seed " << seed << ": too few actions on the table";
    }
}

} // namespace
