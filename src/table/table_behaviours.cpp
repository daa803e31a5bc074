/*
 * Hands the factory one entry per screen behaviour: a name and a lambda that attaches the matching
 * component to the node it is given. Registering builds no component; one comes into being when a
 * lambda is run with a node. The lambdas capture nothing, so they depend on no state of this
 * function once it has returned.
 */
#include "table/table_behaviours.h"

#include "cards/card_labels.h"
#include "cards/selection_frame.h"
#include "controls/table_status.h"
#include "menu/deck_editor.h"
#include "menu/deck_odds_view.h"
#include "menu/main_menu.h"
#include "platform/behaviour_factory.h"
#include "platform/node.h"
#include "table/main_process.h"

void RegisterTableBehaviours(platform::BehaviourFactory& factory) {
    // The text is the key, so it must stay the same as the name a screen file uses. AddComponent
    // needs the full class, hence the include.
    factory.Register(QStringLiteral("MainProcess"),
                     [](platform::Node* node) { return node->AddComponent<MainProcess>(); });
    factory.Register(QStringLiteral("CardLabels"),
                     [](platform::Node* node) { return node->AddComponent<CardLabels>(); });
    factory.Register(QStringLiteral("SelectionFrame"),
                     [](platform::Node* node) { return node->AddComponent<SelectionFrame>(); });
    factory.Register(QStringLiteral("TableStatus"),
                     [](platform::Node* node) { return node->AddComponent<TableStatus>(); });
    factory.Register(QStringLiteral("MainMenu"),
                     [](platform::Node* node) { return node->AddComponent<MainMenu>(); });
    factory.Register(QStringLiteral("DeckEditor"),
                     [](platform::Node* node) { return node->AddComponent<DeckEditor>(); });
    factory.Register(QStringLiteral("DeckOddsView"),
                     [](platform::Node* node) { return node->AddComponent<DeckOddsView>(); });
}
