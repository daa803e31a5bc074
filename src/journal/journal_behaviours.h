#pragma once

namespace platform {
class BehaviourFactory;
}

// Makes the journal known to the platform, so the play screen's file can name it.
void RegisterJournalBehaviours(platform::BehaviourFactory& factory);
