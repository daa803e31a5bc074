import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

ComboBox {
    id: dropdown
    property real fontSize: 18
    signal userChose(int index)
    font.pixelSize: fontSize
    onActivated: (index) => userChose(index)
    // The list opens over the window, outside the scaled canvas: it takes the canvas's scale,
    // so its rows are as large as the rest of the screen.
    popup.transformOrigin: Popup.TopLeft
    popup.scale: {
        let scale = 1
        for (let item = dropdown.parent; item; item = item.parent)
            scale *= item.scale
        return scale
    }

    // Flat, as the buttons are: the style's shadow is an offscreen pass of its own.
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: dropdown.Material.buttonHeight
        radius: 4
        color: dropdown.Material.dialogColor
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.3)

        Ripple {
            clipRadius: 4
            width: parent.width
            height: parent.height
            pressed: dropdown.pressed
            anchor: dropdown
            active: enabled && (dropdown.pressed || dropdown.visualFocus || dropdown.hovered)
            color: dropdown.Material.rippleColor
        }
    }
}
