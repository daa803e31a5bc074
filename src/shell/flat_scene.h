#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <QVector3D>
#include <vector>

namespace platform {
class Scene;
} // namespace platform

// A scene of flat, lit shapes (the menu's felt and its fanned cards, the table's mats and
// card faces) seen by the scene's camera, as 2D shapes in window pixels, far ones first.
// Directional light on a flat face is the same across it, so each face is one colour, or
// one image under one light: drawn in 2D it looks as the 3D view draws it, without waiting
// for the 3D renderer to start.
class FlatScene {
public:
    struct Face {
        QPainterPath shape; // window pixels, origin top left
        QColor color;       // without a texture: as lit
        // With a texture: its image, each channel's linear value times `light`, mapped by
        // `toWindow` from texture coordinates (u right, v up, 0 to 1) to window pixels; a
        // mesh without texture coordinates shows the image's texel at (0, 0) all over.
        QString texture;
        QVector3D light;
        bool mapped = false;
        QTransform toWindow;
        bool operator==(const Face&) const = default;
    };

    // Whether the scene has only shapes this can draw: no shaders but the lit and the
    // unlit colour, each of them with or without a texture.
    static bool Drawable(const platform::Scene& scene);
    // Whether a shown shape has a texture.
    static bool Textured(const platform::Scene& scene);
    // The faces in painting order; empty without a camera.
    static std::vector<Face> Faces(const platform::Scene& scene);

    // The light the window adds to every scene from the player's side (Scene3d.qml).
    static constexpr float kFillBrightness = 0.35f;
    static constexpr float kFillPitchDegrees = -20.0f;

    // Colours are given in sRGB; light adds up in linear values.
    static float Linear(float c);
    static float Srgb(float c);
};
