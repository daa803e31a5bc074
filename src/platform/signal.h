#pragma once

#include <functional>
#include <vector>

namespace platform {

// A list of listeners, as the UI widgets expose for their events. Invoke works on a copy,
// so a listener may add or remove listeners without disturbing the running call.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& listener : copy)
            listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace platform
