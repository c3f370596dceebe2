// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main of every Qt Quick Test: one QML test file (QUICK_TEST_SOURCE_DIR,
// set by ringloft_add_qml_test) in the same isolated home as the C++ tests,
// with the engine set up as the application sets up its own.
#include "TestMain.h"
#include "app/RingloftApp.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)
Q_IMPORT_QML_PLUGIN(RingloftTestPlugin)

class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    // Runs before the application object exists.
    QmlTestSetup() { RingloftTest::prepareIsolatedHome(); }

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
        QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        RingloftApp::configureEngine(*engine);
        // Every warning of the QML engine (a TypeError in a binding, a
        // binding loop, a missing import) is a fault, even when the test's
        // checks pass.
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                m_warnings.append(warning.toString());
        });
    }

public:
    const QStringList &warnings() const { return m_warnings; }

private:
    QStringList m_warnings;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QmlTestSetup setup;
    const int failed
        = quick_test_main_with_setup(argc, argv, "ringloft_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (setup.warnings().isEmpty())
        return failed;
    std::fprintf(stderr, "FAIL: the QML engine warned %d time(s):\n", int(setup.warnings().size()));
    for (const QString &warning : setup.warnings())
        std::fprintf(stderr, "  %s\n", qPrintable(warning));
    return failed != 0 ? failed : 1;
}

#include "QmlTestMain.moc"
