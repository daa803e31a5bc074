import QtQuick
import QtQuick.Controls

// An element drawn as a picture or a plain colour, with an optional text on it. A
// blocking panel keeps touches from what lies under it; a clickable one is a picture
// button.
Item {
    id: panel
    property color fill: "transparent"
    property real radius: 0
    property string source: ""
    property bool blocks: false
    property bool clickable: false
    property string text: ""
    property real fontSize: 18
    property color textColor: "white"
    property int align: Text.AlignHCenter
    property bool bold: false
    property bool textShown: true
    signal userClicked()

    Rectangle {
        anchors.fill: parent
        color: panel.fill
        radius: panel.radius
        visible: panel.source === ""
    }
    Image {
        anchors.fill: parent
        source: panel.source
        visible: panel.source !== ""
        smooth: true
    }
    Label {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        visible: panel.textShown && panel.text !== ""
        text: panel.text
        font.pixelSize: panel.fontSize
        font.bold: panel.bold
        color: panel.textColor
        horizontalAlignment: panel.align
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        enabled: panel.blocks || panel.clickable
        onClicked: if (panel.clickable) panel.userClicked()
    }
}
