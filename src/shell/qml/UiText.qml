import QtQuick
import QtQuick.Controls

Label {
    id: label
    property color backdrop: "transparent"
    property real fontSize: 18
    property color textColor: "white"
    property int align: Text.AlignHCenter
    property bool bold: false
    property bool textShown: true
    // Not visible: the mirror sets that from the element's own activity on every sync.
    opacity: textShown ? 1 : 0
    font.pixelSize: fontSize
    font.bold: bold
    color: textColor
    horizontalAlignment: align
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    elide: Text.ElideRight
    leftPadding: backdrop.a > 0 ? 6 : 0
    rightPadding: leftPadding

    background: Rectangle {
        // Fits the text, not the element, so a short name gets a small plate.
        anchors.centerIn: parent
        width: Math.min(parent.width, label.contentWidth + 2 * label.leftPadding)
        height: Math.min(parent.height, label.contentHeight + 4)
        radius: 4
        color: label.backdrop
        visible: label.backdrop.a > 0 && label.text !== ""
    }
}
