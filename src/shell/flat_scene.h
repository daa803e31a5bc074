#pragma once

#include <QColor>
#include <QPolygonF>
#include <QSizeF>
#include <vector>

namespace platform {
class Scene;
} // namespace platform

// A scene of flat, untextured, lit shapes (the menu's felt and its fanned cards) seen by
// the scene's camera, as 2D polygons in window pixels, far ones first. Directional light on
// a flat face is the same across it, so each face is one colour: drawn in 2D it looks as
// the 3D view draws it, without waiting for the 3D renderer to start.
class FlatScene {
public:
    struct Face {
        QPolygonF polygon; // window pixels, origin top left
        QColor color;
        bool operator==(const Face&) const = default;
    };

    // Whether the scene has only shapes this can draw: no textures, no shaders but the
    // lit and the unlit colour.
    static bool Drawable(const platform::Scene& scene);
    // The faces in painting order; empty without a camera.
    static std::vector<Face> Faces(const platform::Scene& scene);

    // The light the window adds to every scene from the player's side (Main.qml).
    static constexpr float kFillBrightness = 0.35f;
    static constexpr float kFillPitchDegrees = -20.0f;
};
