import QtQuick 2.9
import QtQuick.Window 2.2

Window {
    id: mainWindow
    width: 400
    height: 420
    visible: true
    title: qsTr("Kestrova")
}
