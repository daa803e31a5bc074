import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Button {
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
}
