#pragma once

#include "platform/scene.h"

#include <QRectF>
#include <vector>

class Card;
namespace platform {
class Engine;
} // namespace platform

namespace script {

class ScreenCover;

// How a card is seen through the main camera: the rectangle its outline is drawn in, and
// the share of it that shows: inside the window, under no drawn 2D element (name labels
// included) and under no other card.
class CardSight {
public:
    CardSight(const platform::Engine& engine, const ScreenCover& cover);

    // Pixels, origin lower left; empty when the card has no node or no camera sees it.
    QRectF ScreenRect(const Card& card) const;
    // From 0 to 1, sampled over the face.
    double Visible(const Card& card) const;

private:
    bool Seen(const Card& card, const QPointF& pixel) const;

    const platform::Engine& engine_;
    const ScreenCover& cover_;
    // The dump reads a scene that does not change while it is taken: each collider with
    // the screen rectangle its box is drawn in, so a sample tests only the few under it.
    struct Drawn {
        QRectF screen;
        platform::Scene::Collider collider;
    };
    std::vector<Drawn> drawn_;
    mutable std::vector<platform::Scene::Collider> under_;
};

} // namespace script
