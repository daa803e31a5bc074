#pragma once

namespace platform {
class BehaviourFactory;
}

// Makes the table's screen behaviours known to the platform, so screen files can name them.
void RegisterTableBehaviours(platform::BehaviourFactory& factory);
