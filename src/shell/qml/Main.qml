import QtQuick
import QtQuick.Controls
import QtQuick3D
// After QtQuick3D, whose Material type would otherwise hide the style's attached object.
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    visible: true
    title: "solotable"
    color: "#101412"
    Material.theme: Material.Dark
    Material.accent: Material.Amber
    Material.primary: "#2e4a3c"

    View3D {
        id: view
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
        // Soft light from the player's side, so that upright hand cards are not flat.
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

    MouseArea {
        objectName: "touchCatcher"
        anchors.fill: parent
        onClicked: (mouse) => shell.touch(mouse.x, mouse.y)
        // A quick second touch comes as a double click instead of a click; the table tells
        // single from double touches itself.
        onDoubleClicked: (mouse) => shell.touch(mouse.x, mouse.y)
    }

    // Sized and scaled to the canvas by the UI mirror.
    Item {
        objectName: "uiRoot"
    }
}
