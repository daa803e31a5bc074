import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

Button {
    id: button
    property real fontSize: 18
    property bool bold: false
    signal userClicked()
    font.pixelSize: fontSize
    font.bold: bold
    // The captions are written as they should read; the style would upper-case Latin.
    font.capitalization: Font.MixedCase
    topInset: 0
    bottomInset: 0
    padding: 4
    onClicked: userClicked()

    // Dark text on the light accent colour: the style's own choice reads poorly there.
    contentItem: Label {
        text: button.text
        font: button.font
        color: !button.enabled ? button.Material.hintTextColor
                               : button.highlighted ? "#202020" : button.Material.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        lineHeight: 0.85
    }

    // A flat plate instead of the style's raised one: its shadow gives every button an
    // offscreen pass of its own, and a table screen has dozens of buttons.
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: button.Material.buttonHeight
        radius: 4
        color: !button.enabled ? button.Material.buttonDisabledColor
                               : button.highlighted ? button.Material.highlightedButtonColor
                                                    : button.Material.buttonColor
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.3)

        Ripple {
            clipRadius: 4
            width: parent.width
            height: parent.height
            pressed: button.pressed
            anchor: button
            active: enabled && (button.down || button.visualFocus || button.hovered)
            color: button.highlighted ? button.Material.highlightedRippleColor
                                      : button.Material.rippleColor
        }
    }
}
