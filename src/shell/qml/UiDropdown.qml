import QtQuick
import QtQuick.Controls

ComboBox {
    property real fontSize: 18
    signal userChose(int index)
    font.pixelSize: fontSize
    onActivated: (index) => userChose(index)
}
