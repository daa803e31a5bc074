import QtQuick
import QtQuick3D

View3D {
    objectName: "view3d"
    anchors.fill: parent
    camera: camera
    environment: SceneEnvironment {
        objectName: "environment"
        backgroundMode: SceneEnvironment.Color
        clearColor: "#1e2a24"
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
    }

    PerspectiveCamera {
        id: camera
        objectName: "camera"
        clipNear: 0.1
        clipFar: 1000
    }
    DirectionalLight {
        objectName: "light"
        brightness: 1.0
    }
    // Soft light from the player's side, so that upright hand cards are not flat; the flat
    // scene (flat_scene.h) adds the same.
    DirectionalLight {
        eulerRotation.x: -20
        brightness: 0.35
    }
    Node {
        // The table's world is left-handed; mirroring z here draws it right way round.
        objectName: "world"
        scale: Qt.vector3d(1, 1, -1)
    }
}
