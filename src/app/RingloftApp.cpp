// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingloftApp.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

namespace RingloftApp {

void configureApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
    QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RINGLOFT_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ringloft"));
    QGuiApplication::setDesktopFileName(QStringLiteral(RINGLOFT_APP_ID));
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
}

QUrl mainWindowUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ringloft/Main.qml"));
}

int run(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    configureApplication();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [](QObject *object, const QUrl &) {
            if (!object)
                QCoreApplication::exit(EXIT_FAILURE);
        },
        Qt::QueuedConnection);
    engine.load(mainWindowUrl());
    return app.exec();
}

} // namespace RingloftApp
