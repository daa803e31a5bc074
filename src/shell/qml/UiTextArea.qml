import QtQuick
import QtQuick.Controls

ScrollView {
    id: view
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property real fontSize: 18
    property bool integerOnly: false
    property bool invalid: false
    signal userEdited(string text)
    clip: true

    TextArea {
        id: area
        objectName: "field"
        font.pixelSize: view.fontSize
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        // TextArea has no textEdited: a change while it has focus is the user's.
        onTextChanged: if (activeFocus) view.userEdited(text)
    }
}
