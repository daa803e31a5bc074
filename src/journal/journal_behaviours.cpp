/*
 * Ties two names to functions that add a Journal or a LogPanel to a node, so that a name alone is
 * enough to create either.
 */
#include "journal/journal_behaviours.h"

#include "journal/journal.h"
#include "journal/log_panel.h"
#include "platform/behaviour_factory.h"
#include "platform/node.h"

void RegisterJournalBehaviours(platform::BehaviourFactory& factory) {
    factory.Register(QStringLiteral("Journal"),
                     [](platform::Node* node) { return node->AddComponent<Journal>(); });
    factory.Register(QStringLiteral("LogPanel"),
                     [](platform::Node* node) { return node->AddComponent<LogPanel>(); });
}
