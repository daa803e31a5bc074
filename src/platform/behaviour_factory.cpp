/*
 * Turns a type name into a behaviour by running the maker registered under it.
 */
#include "platform/behaviour_factory.h"

namespace platform {

Behaviour* BehaviourFactory::Make(const QString& type, Node* node) const {
    const auto maker = makers_.constFind(type);
    if (maker == makers_.constEnd())
        return nullptr;
    return (*maker)(node);
}

} // namespace platform
