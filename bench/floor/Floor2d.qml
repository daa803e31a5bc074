import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The app's style on a window with one button, one label and one image, no 3D.
ApplicationWindow {
    visible: true
    width: 1280
    height: 720
    color: "#101412"
    Material.theme: Material.Dark
    Material.accent: Material.Amber
    Material.primary: "#2e4a3c"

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
