/*
 * Empties the registry's slots without deleting the objects they point to; a slot added to the
 * class needs a line in Clear().
 */
#include "cards/function_instance.h"

void FunctionInstance::Clear() {
    deck = nullptr;
    hand = nullptr;
    mana = nullptr;
    graveyard = nullptr;
    battle = nullptr;
    shieldZone = nullptr;
    forbidden = nullptr;
    ui = nullptr;
    resourceManager = nullptr;
    overlay = nullptr;
    combine = nullptr;
    cardTable = nullptr;
    hyperdimension = nullptr;
    specialCommand = nullptr;
    selection = nullptr;
    battleZone = nullptr;
    hyperdimensionZone = nullptr;
}
