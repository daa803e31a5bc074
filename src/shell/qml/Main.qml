import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Two-dimensional only, so that the first screen shows without waiting for the 3D
// renderer: the shell puts the 3D view (Scene3d.qml) and the flat scene into sceneHost.
ApplicationWindow {
    id: window
    visible: true
    title: "solotable"
    color: "#101412"
    Material.theme: Material.Dark
    Material.accent: Material.Amber
    Material.primary: "#2e4a3c"

    Item {
        objectName: "sceneHost"
        anchors.fill: parent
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
