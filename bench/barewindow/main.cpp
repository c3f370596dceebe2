// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt itself needs to show a window: an ApplicationWindow of Qt Quick
// Controls in the Fusion style with one Label, compiled ahead of time like
// Ringloft's own QML. It says "first frame" on standard error when its
// window has shown its first frame, as Ringloft does in its start-up log,
// and then runs until it is stopped.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *object, const QUrl &) {
            auto *window = qobject_cast<QQuickWindow *>(object);
            if (!window) {
                QCoreApplication::exit(EXIT_FAILURE);
                return;
            }
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [] {
                    std::fputs("first frame\n", stderr);
                    std::fflush(stderr);
                },
                static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::SingleShotConnection));
        });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/BareWindow/Main.qml")));
    return QGuiApplication::exec();
}
