#pragma once

#include <QRandomGenerator>

namespace platform {

// A seeded generator whose state is two numbers: the seed and how many 32-bit values it has
// given. A game can keep that state and take the generator back to it, so a shuffle after
// the restore is the one it would have been.
class RandomSource {
public:
    struct State {
        quint32 seed = 0;
        quint64 draws = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomSource(quint32 seed) : generator_(seed), state_{seed, 0} {}

    quint32 generate() {
        state_.draws += 1;
        return generator_.generate();
    }
    quint64 generate64() {
        state_.draws += 2;
        return generator_.generate64();
    }
    State state() const { return state_; }
    // Forward from here when it can, from the seed otherwise.
    void Restore(const State& state) {
        if (state.seed != state_.seed || state.draws < state_.draws) {
            generator_.seed(state.seed);
            state_ = {state.seed, 0};
        }
        generator_.discard(state.draws - state_.draws);
        state_ = state;
    }

private:
    QRandomGenerator generator_;
    State state_;
};

} // namespace platform
