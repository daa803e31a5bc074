import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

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
    }
}
