/*
 * Ties five behaviour names to functions that each add the matching component to a node. It has to
 * run before the factory is asked for one of them.
 */
#include "core/table_behaviours.h"

#include "core/main_process.h"
#include "menu/deck_editor.h"
#include "menu/main_menu.h"
#include "platform/behaviour_factory.h"
#include "platform/node.h"
#include "play_ui/table_status.h"
#include "view/card_labels.h"

void RegisterTableBehaviours(platform::BehaviourFactory& factory) {
    // The string is the key, separate from the class name: renaming the class leaves it alone,
    // while changing it breaks lookups by the old name.
    factory.Register(QStringLiteral("MainProcess"),
                     [](platform::Node* node) { return node->AddComponent<MainProcess>(); });
    factory.Register(QStringLiteral("CardLabels"),
                     [](platform::Node* node) { return node->AddComponent<CardLabels>(); });
    factory.Register(QStringLiteral("TableStatus"),
                     [](platform::Node* node) { return node->AddComponent<TableStatus>(); });
    factory.Register(QStringLiteral("MainMenu"),
                     [](platform::Node* node) { return node->AddComponent<MainMenu>(); });
    factory.Register(QStringLiteral("DeckEditor"),
                     [](platform::Node* node) { return node->AddComponent<DeckEditor>(); });
}
