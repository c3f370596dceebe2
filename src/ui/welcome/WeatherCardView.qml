// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Ringloft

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

    Popup {
        id: popOver
        objectName: "dailyWeatherPopOver"
        y: root.height
        x: (root.width - width) / 2
        // Pushed back inside the window rather than cut at its edge: the
        // large card sits at the window's right edge.
        margins: 6
        visible: root.showDailyWeatherPopOver
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.showDailyWeatherPopOver = false

        // The forecast is made the first time the pop-over opens, and read
        // anew from the view model each time it opens, at the view model's
        // present moment (the one the weather icons were chosen for).
        onAboutToShow: {
            if (forecastFrame.forecast)
                forecastFrame.forecast.refresh()
            else
                forecastFrame.forecast = forecastComponent.createObject(forecastFrame) as DailyWeatherPopOverView
        }

        Item {
            id: forecastFrame
            property DailyWeatherPopOverView forecast: null
            implicitWidth: forecast ? forecast.implicitWidth : 0
            implicitHeight: forecast ? forecast.implicitHeight : 0
        }
    }

    Component {
        id: forecastComponent

        DailyWeatherPopOverView {
            objectName: "dailyWeather"
            vm: root.vm
        }
    }
}
