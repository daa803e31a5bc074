import QtQuick
import QtQuick.Controls
import QtQuick3D
import QtQuick.Controls.Material

// The 2D window's controls over a multisampled 3D view of one lit model.
ApplicationWindow {
    visible: true
    width: 1280
    height: 720
    color: "#101412"
    Material.theme: Material.Dark
    Material.accent: Material.Amber
    Material.primary: "#2e4a3c"

    View3D {
        anchors.fill: parent
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: "#1e2a24"
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
        }
        PerspectiveCamera {
            z: 300
        }
        DirectionalLight {
        }
        Model {
            source: "#Rectangle"
            materials: DefaultMaterial {
                diffuseColor: "#2f7fd8"
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 12
        Label {
            text: "デッキ Deck"
            font.pixelSize: 24
        }
        Button {
            text: "OK"
            font.pixelSize: 18
        }
        Image {
            source: "image://floor/face"
        }
    }
}
