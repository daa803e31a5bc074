#pragma once

#include "cards/zone.h"
#include "platform/node_ref.h"
#include "platform/ui_ref.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The two special layouts a deck file can ask for: a special card the zone makes itself,
// with cards from the bottom of the deck laid around it as seals. The base card list stays
// empty; the records hold the cards.
namespace platform {
class UiElement;
}

class Forbidden : public Zone {
public:
    struct Pulse {
        platform::NodeRef trs;
        Card* main = nullptr;
        // In the order they were taken.
        QList<Card*> seal;
    };
    struct Star {
        platform::NodeRef trs;
        QList<Card*> main;
        QList<Card*> seal;
    };

    explicit Forbidden(platform::Node* node);
    ~Forbidden() override;

    // Each takes its seals from index 0 of the deck; the caller checks the deck is large
    // enough (six for the pulse, four for the star).
    void SetPulse();
    void SetStar();
    // The seals still here go back into the deck, then both layouts go with their special
    // cards. The labels stay.
    void Reset();

    void AddCard(Card* card) override;
    // Only a seal card leaves a list.
    void RemoveCard(Card* card) override;
    // Only a seal card moves.
    void Move(Card* card, Zone* destination) override;
    // The layouts place their cards once; the seals left keep their places.
    void DisplayCard() override;
    // A seal card goes to the graveyard.
    void DoubleClick(Card* card) override;

    std::optional<Pulse> pulse;
    std::optional<Star> star;
    platform::UiRef forbiddenUI;
    // Index 0: the star labels are made; index 1: the pulse label is made.
    std::array<bool, 2> createUI{false, false};

    // Puts each label where the camera sees the place it was made for, now (when the
    // window changed), moved clear of the labels placed before it; a label stays on its
    // place even once its card is gone.
    void PlaceLabels();

private:
    platform::Node* NewLayoutNode(const QString& name);
    Card* NewSpecialCard(const QString& colorText, const platform::NodeRef& trs);
    void TakeSeals(QList<Card*>& seal, const platform::NodeRef& trs, int count);
    void CreateLabel(const Card& card, const QString& text);
    static std::optional<QRectF> PlaceClear(platform::UiElement& label, const QPointF& point,
                                            const QPointF& away, const QRectF& window,
                                            const std::vector<QRectF>& taken);
    void ReturnSeals(QList<Card*>& seal);
    void TakeDown(const platform::NodeRef& trs, const QList<Card*>& specials);
    void Forget(Card* card);
    void FreeGoneCards();
    bool IsLaidOut(const Card* card) const;
    bool IsSeal(const Card* card) const;

    // The special cards this zone made. One carried away into another zone belongs there and
    // lives on with the table; one taken down with its layout is freed once its node is gone,
    // so nothing that still reaches the node can reach a freed card.
    std::vector<std::unique_ptr<Card>> made_;
    std::vector<std::pair<platform::UiRef, QVector3D>> labelPlaces_;
};
