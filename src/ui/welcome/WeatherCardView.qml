// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Templates as T
import Ringloft
import "FirstUse.js" as FirstUse

// The weather's icon and temperature, large on the welcome screen and small
// in the sidebar. Hovering opens the daily forecast.
Item {
    id: root

    required property HomeWindowViewModel vm
    property bool showDailyWeatherPopOver: false
    property bool isLarge: false

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        objectName: "weatherCardRow"
        anchors.centerIn: parent
        spacing: 6
        // A new weather value springs into place.
        scale: arrival.value

        Image {
            objectName: "weatherIcon"
            anchors.verticalCenter: parent.verticalCenter
            readonly property int size: root.isLarge ? 40 : 10
            width: size * 1.2
            height: size * 1.2
            sourceSize.width: width
            sourceSize.height: height
            source: root.vm.hasWeatherInfo && root.vm.weatherInfo.icon.length > 0
                    ? "image://symbol/" + root.vm.weatherInfo.icon + "?color=" + encodeURIComponent(temperature.color)
                    : ""
        }
        Label {
            id: temperature
            objectName: "temperature"
            anchors.verticalCenter: parent.verticalCenter
            text: WelcomeTexts.temperature(root.vm.weatherInfo.temp)
            font.pixelSize: root.isLarge ? 60 : 14
            font.bold: true
        }
    }

    SpringFollower {
        id: arrival
        objectName: "weatherArrival"
        target: 1
    }
    Connections {
        target: root.vm
        function onWeatherInfoAnimated() {
            arrival.springFrom(0.85)
        }
    }

    HoverHandler {
        id: hover
        onHoveredChanged: root.showDailyWeatherPopOver = hovered
    }

    // The forecast's pop-over is made the first time it opens, from its
    // file, so that the window's start compiles neither it nor the
    // forecast.
    property T.Popup popOver: null

    onShowDailyWeatherPopOverChanged: {
        if (showDailyWeatherPopOver && !popOver)
            popOver = FirstUse.make("DailyWeatherPopOver.qml", root, {
                objectName: "dailyWeatherPopOver",
                vm: root.vm,
                visible: Qt.binding(() => root.showDailyWeatherPopOver)
            }) as T.Popup
    }

    // Made before the pop-over, so gone before it when the card goes: a
    // pop-up closes as it is destroyed.
    Connections {
        target: root.popOver
        function onClosed() {
            root.showDailyWeatherPopOver = false
        }
    }
}
