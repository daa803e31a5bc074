#pragma once

#include "menu/notice.h"
#include "platform/component.h"

#include <memory>

class Battle;
class CardTable;
class Combine;
class Deck;
class Forbidden;
class Graveyard;
class Hand;
class Hyperdimension;
class Mana;
class Overlay;
class ResourceManager;
class ShieldZone;
class SpecialCommand;
class UI;

// The driver of the play table: its start makes and registers the table's objects, wires
// the controls, reads the deck file and deals. It owns what it registers, for as long as
// the play screen runs.
class MainProcess : public platform::Behaviour {
public:
    MainProcess();
    ~MainProcess() override;

    void Start() override;
    // Fades the notice; labels placed in pixels when they were made go to their places
    // again once the window changed size or shape (the camera was fitted to it anew).
    void Update(float dt) override;
    void CreateInstance();

private:
    int viewportSerial_ = 0;
    // In the order they are made, so they go in the reverse order.
    std::unique_ptr<ResourceManager> resourceManager_;
    std::unique_ptr<Deck> deck_;
    std::unique_ptr<Hand> hand_;
    std::unique_ptr<Mana> mana_;
    std::unique_ptr<Graveyard> graveyard_;
    std::unique_ptr<Battle> battle_;
    std::unique_ptr<ShieldZone> shieldZone_;
    std::unique_ptr<Hyperdimension> hyperdimension_;
    std::unique_ptr<Forbidden> forbidden_;
    std::unique_ptr<SpecialCommand> specialCommand_;
    std::unique_ptr<CardTable> cardTable_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<Combine> combine_;
    std::unique_ptr<UI> ui_;
    Notice notice_;
};
