#include "table/main_process.h"

#include "battle/battle.h"
#include "battle/combine.h"
#include "battle/overlay.h"
#include "cards/function_instance.h"
#include "cards/resource_manager.h"
#include "controls/card_table.h"
#include "controls/reset.h"
#include "controls/special_command.h"
#include "controls/ui.h"
#include "deckfile/exec_parameters.h"
#include "deckfile/game_seed.h"
#include "deckfile/kept_game_file.h"
#include "platform/engine.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield_zone.h"

namespace {

platform::Node* ZoneNode(const char* name) {
    return platform::Engine::Get().scene().Find(QString::fromLatin1(name));
}

// Makes the object into its owner and registers it at once, so the next constructor
// already finds it.
template <class T, class... Args> void Make(std::unique_ptr<T>& owner, T*& slot, Args&&... args) {
    owner = std::make_unique<T>(std::forward<Args>(args)...);
    slot = owner.get();
}

} // namespace

MainProcess::MainProcess() = default;

// The slots go first: while the objects are taken down nothing may reach them.
MainProcess::~MainProcess() {
    FunctionInstance::Clear();
}

void MainProcess::Start() {
    viewportSerial_ = platform::Engine::Get().viewportSerial();
    ExecParameters::manaLimit = 8;
    ExecParameters::creautureLimit = 6;
    CreateInstance();
    FunctionInstance::ui->UiSetting();
    // The seed text stays empty until a deal has a seed; a resumed game brings its own
    // copy of the cards and its seed.
    GameSeed::current.reset();
    if (ExecParameters::deckFile.isEmpty() || KeptGameFile::resume)
        return;
    // A deck file that cannot be read to its end ends the start here: no deal, the
    // cards read so far stay in the deck, and the controls work. The player is told where.
    if (!FunctionInstance::deck->Load()) {
        if (const int line = FunctionInstance::deck->failedLine(); line > 0) {
            notice_.Find(platform::Engine::Get().ui());
            notice_.Show(QStringLiteral("デッキの%1行目が読めません").arg(line));
        }
        return;
    }
    GameSeed::current = GameSeed::Choose();
    GameSeed::Show();
    Reset::SetStartingStatus(*GameSeed::current);
}

void MainProcess::Update(float dt) {
    notice_.Update(dt);
    const int serial = platform::Engine::Get().viewportSerial();
    if (serial != viewportSerial_) {
        viewportSerial_ = serial;
        shieldZone_->PlaceLabels();
    }
    // Every frame: they keep off the shield numbers, which a shield coming or going moves.
    forbidden_->PlaceLabels();
}

void MainProcess::CreateInstance() {
    Make(resourceManager_, FunctionInstance::resourceManager);
    Make(deck_, FunctionInstance::deck, ZoneNode("DeckZone"));
    Make(hand_, FunctionInstance::hand, ZoneNode("HandZone"));
    Make(mana_, FunctionInstance::mana, ZoneNode("ManaZone"));
    Make(graveyard_, FunctionInstance::graveyard, ZoneNode("GraveyardZone"));
    Make(battle_, FunctionInstance::battle, ZoneNode("BattleZone"));
    FunctionInstance::battleZone = battle_.get();
    Make(shieldZone_, FunctionInstance::shieldZone, ZoneNode("ShieldZone"));
    Make(hyperdimension_, FunctionInstance::hyperdimension, ZoneNode("HyperdimensionZone"));
    FunctionInstance::hyperdimensionZone = hyperdimension_.get();
    Make(forbidden_, FunctionInstance::forbidden, ZoneNode("ForbiddenZone"));
    Make(specialCommand_, FunctionInstance::specialCommand);
    Make(cardTable_, FunctionInstance::cardTable);
    Make(overlay_, FunctionInstance::overlay);
    Make(combine_, FunctionInstance::combine);
    Make(ui_, FunctionInstance::ui);
    FunctionInstance::selection = ui_.get();
}
