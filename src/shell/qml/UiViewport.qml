import QtQuick
import QtQuick.Controls

// The clipping part of a scroll view; the content element's item lives in contentItem.
Flickable {
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    // Says that there is more below (or above) while the list holds more than it shows; it
    // takes no touches.
    ScrollIndicator.vertical: ScrollIndicator {
        active: true
    }
}
