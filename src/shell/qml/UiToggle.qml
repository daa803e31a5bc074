import QtQuick
import QtQuick.Controls

Switch {
    property real fontSize: 18
    signal userToggled(bool on)
    font.pixelSize: fontSize
    onToggled: userToggled(checked)
}
