import QtQuick
import QtQuick.Controls

// A colour toggle: a chip in its colour, bright and ringed when on.
AbstractButton {
    id: chip
    property color chipColor: "grey"
    property real fontSize: 16
    signal userToggled(bool on)
    checkable: true
    onToggled: userToggled(checked)

    contentItem: Item {}
    background: Rectangle {
        radius: Math.min(chip.width, chip.height) / 2
        color: chip.chipColor
        opacity: chip.checked ? 1.0 : 0.28
        border.width: chip.checked ? 3 : 1
        border.color: chip.checked ? "white" : "#80ffffff"
        Label {
            anchors.centerIn: parent
            text: chip.text
            font.pixelSize: chip.fontSize
            font.bold: true
            color: chip.checked ? "#101010" : "#c0ffffff"
        }
    }
}
