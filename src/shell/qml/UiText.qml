import QtQuick
import QtQuick.Controls.Material

// A plain Text inside, not the style's Label: its bindings compile to C++ (a Label's type is
// the style's, known only when the program runs) and a new text is laid out without the
// control's extras. The plate's margin is the Text's place, not its padding: a centred text
// with a padding is laid out twice. A caption whose count changes pays for each of these in
// every busy frame.
Item {
    id: root
    property alias text: label.text
    property color backdrop: "transparent"
    property real fontSize: 18
    property color textColor: "white"
    property int align: Text.AlignHCenter
    property bool bold: false
    property bool textShown: true
    // Whether the plate shows: there is a backdrop and a text (the mirror works it out).
    property bool plated: false
    readonly property real margin: backdrop.a > 0 ? 6 : 0
    // Not visible: the mirror sets that from the element's own activity on every sync.
    opacity: textShown ? 1 : 0

    Rectangle {
        // Fits the text, not the element, so a short name gets a small plate.
        anchors.centerIn: parent
        width: Math.min(parent.width, label.contentWidth + 2 * root.margin)
        height: Math.min(parent.height, label.contentHeight + 4)
        radius: 4
        color: root.backdrop
        visible: root.plated
    }
    Text {
        id: label
        x: root.margin
        width: root.width - 2 * root.margin
        height: root.height
        font.pixelSize: root.fontSize
        font.bold: root.bold
        color: root.textColor
        // As the style's Label shows a link of a rich text.
        linkColor: Material.accentColor
        horizontalAlignment: root.align
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
}
