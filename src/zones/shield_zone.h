#pragma once

#include "cards/zone.h"
#include "platform/ui_ref.h"

#include <QList>
#include <memory>
#include <vector>

class Shield;

// The row of shields. Its own card list stays empty: the shields hold the cards.
class ShieldZone : public Zone {
public:
    explicit ShieldZone(platform::Node* node);
    ~ShieldZone() override;

    // A new shield with the next number, holding the card.
    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    // Moves the card's whole shield.
    void Move(Card* card, Zone* destination) override;
    void MoveShield(Card* card, Zone* destination);
    // Every card of the shield, top card first, into destination; the shield goes.
    void MoveShield(Shield* shield, Zone* destination);
    void CreateUIText();
    void DeleteUIText();
    void DisplayCard() override;
    void DoubleClick(Card* card) override;
    // Puts each number where the camera sees its shield now (also when the window changed).
    void PlaceLabels();

    // Label i shows the number of shield i.
    const QList<platform::UiRef>& labels() const { return uiText; }

    // Left to right, in the order they were made.
    QList<Shield*> shields;

private:
    Shield* NewShield();

    QList<platform::UiRef> uiText;
    platform::UiRef shieldNum;
    // Every shield this zone made whose node may still exist; a shield is freed only
    // once its node is gone, which is never while one of its operations runs.
    std::vector<std::unique_ptr<Shield>> made_;
};
