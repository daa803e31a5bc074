import QtQuick
import QtQuick.Controls

Label {
    property real fontSize: 18
    property color textColor: "white"
    property int align: Text.AlignHCenter
    property bool bold: false
    property bool textShown: true
    visible: textShown
    font.pixelSize: fontSize
    font.bold: bold
    color: textColor
    horizontalAlignment: align
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    elide: Text.ElideRight
}
