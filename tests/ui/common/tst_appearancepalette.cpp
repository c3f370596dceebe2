// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The contrast of what the screens draw, in the light and the dark
// palette: text at 4.5:1 against its background, icons, borders and the
// focus frame at 3:1.
#include "TestMain.h"
#include "ui/common/AppearancePalette.h"
#include "ui/common/CallKindStyle.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

constexpr double text = 4.5;
constexpr double icon = 3.0;

} // namespace

class TestAppearancePalette : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void contrastRatio_data();
    void contrastRatio();
    void readable_data();
    void readable();
    void callKindsReadable_data();
    void callKindsReadable();
    void windowFollowsTheApplicationPalette();
};

// The formula itself, on the pairs WCAG names.
void TestAppearancePalette::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    QTest::newRow("either order") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
}

void TestAppearancePalette::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QCOMPARE(qRound(AppearancePalette::contrast(a, b) * 100) / 100.0, ratio);
}

void TestAppearancePalette::readable_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    for (const bool dark : { false, true }) {
        const QPalette p = AppearancePalette::palette(dark);
        const auto row = [dark](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", dark ? "dark" : "light", what);
        };
        row("window text") << p.color(QPalette::WindowText) << p.color(QPalette::Window) << text;
        row("field text") << p.color(QPalette::Text) << p.color(QPalette::Base) << text;
        row("button text") << p.color(QPalette::ButtonText) << p.color(QPalette::Button) << text;
        row("placeholder in a field")
            << p.color(QPalette::PlaceholderText) << p.color(QPalette::Base) << text;
        // The sidebar's "Tools" and the welcome screen's lines.
        row("placeholder on the window")
            << p.color(QPalette::PlaceholderText) << p.color(QPalette::Window) << text;
        row("disabled text") << p.color(QPalette::Disabled, QPalette::ButtonText)
                             << p.color(QPalette::Button) << text;
        row("chosen link") << p.color(QPalette::HighlightedText) << p.color(QPalette::Highlight)
                           << text;
        row("tooltip") << p.color(QPalette::ToolTipText) << p.color(QPalette::ToolTipBase) << text;
        row("link") << p.color(QPalette::Link) << p.color(QPalette::Window) << text;
        row("invalid-number warning")
            << AppearancePalette::warningColor(dark) << p.color(QPalette::Window) << text;
        row("error on the window")
            << AppearancePalette::errorColor(dark) << p.color(QPalette::Window) << text;
        row("deleting button's text")
            << AppearancePalette::errorColor(dark) << p.color(QPalette::Button) << text;
        row("focus frame on a button")
            << p.color(QPalette::Highlight) << p.color(QPalette::Button) << icon;
        row("focus frame on the window")
            << p.color(QPalette::Highlight) << p.color(QPalette::Window) << icon;
        row("focus frame around a field")
            << p.color(QPalette::Highlight) << p.color(QPalette::Base) << icon;
        row("field border") << p.color(QPalette::Mid) << p.color(QPalette::Window) << icon;
        // The delete key and the search bar's clear key and "+".
        row("icon on the window") << p.color(QPalette::WindowText) << p.color(QPalette::Window)
                                  << text;
        row("key on the window") << AppearancePalette::keyEdgeColor(dark)
                                 << p.color(QPalette::Window) << icon;
        row("call button on the window")
            << AppearancePalette::callColor() << p.color(QPalette::Window) << icon;
    }
    // The dial pad's keys keep their colours in both: white digits, the
    // small "+" under 0 and the call symbol.
    QTest::newRow("digit on a light key")
        << QColor(Qt::white) << AppearancePalette::keyColor(false) << text;
    QTest::newRow("digit on a dark key")
        << QColor(Qt::white) << AppearancePalette::keyColor(true) << text;
    QTest::newRow("digit on a pressed key")
        << QColor(Qt::white) << AppearancePalette::keyPressedColor() << icon;
    QTest::newRow("call symbol") << QColor(Qt::white) << AppearancePalette::callColor() << icon;
}

void TestAppearancePalette::readable()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, minimum);
    const double ratio = AppearancePalette::contrast(foreground, background);
    QVERIFY2(ratio >= minimum,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(foreground.name(), background.name())
                            .arg(ratio, 0, 'f', 2)));
}

// The colours of the kinds of call, computed from their table for either
// palette: the avatar's ring, the badge's disc (or its ring, for the white
// discs of the meetings) and the white icon on it, the history's detail tag
// and the contact card's quick actions and chips.
void TestAppearancePalette::callKindsReadable_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    const QMetaEnum names = QMetaEnum::fromType<CallTypes::Kind>();
    for (const bool dark : { false, true }) {
        const QPalette p = AppearancePalette::palette(dark);
        const char *palette = dark ? "dark" : "light";
        for (int i = 0; i < int(CallTypes::caseCount); ++i) {
            const auto kind = CallTypes::Kind(i);
            const char *name = names.valueToKey(i);
            for (const QPalette::ColorRole behind : { QPalette::Window, QPalette::Base }) {
                const char *on = behind == QPalette::Window ? "window" : "field";
                QTest::addRow("%s %s ring on the %s", palette, name, on)
                    << CallKindStyle::ringColor(kind, dark) << p.color(behind) << icon;
                const QColor badge = CallKindStyle::badgeColor(kind, dark);
                if (badge.alpha() == 0)
                    continue;
                // A white disc stands out by its ring.
                const QColor edge
                    = badge == Qt::white ? CallKindStyle::badgeRingColor(kind, dark) : badge;
                QTest::addRow("%s %s badge on the %s", palette, name, on)
                    << edge << p.color(behind) << icon;
            }
            const QColor badge = CallKindStyle::badgeColor(kind, dark);
            if (badge.alpha() > 0 && badge != Qt::white)
                QTest::addRow("%s %s badge icon", palette, name)
                    << QColor(Qt::white) << badge << icon;
            QTest::addRow("%s %s detail tag text", palette, name)
                << CallKindStyle::keyTagTextColor(kind) << CallKindStyle::keyTagColor(kind, dark)
                << text;
        }
        const char *groups[] = { "phone", "e-mail", "social" };
        for (int group = 0; group < 3; ++group) {
            const QColor chip = CallKindStyle::chipColor(group, dark);
            QTest::addRow("%s chosen %s chip text", palette, groups[group])
                << QColor(Qt::white) << chip << text;
            // The fill is what says which chip is chosen.
            QTest::addRow("%s chosen %s chip on the window", palette, groups[group])
                << chip << p.color(QPalette::Window) << icon;
        }
    }
}

void TestAppearancePalette::callKindsReadable()
{
    readable();
}

// A window's controls, nested ones too, take the application palette, and
// each palette after it. (A running application tells its windows of a new
// palette; a test, which runs no event loop, asks again.)
void TestAppearancePalette::windowFollowsTheApplicationPalette()
{
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "ApplicationWindow { Column { Button { objectName: \"button\" }\n"
                      "Item { TextField { objectName: \"field\" } } } }",
                      QUrl());
    const std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY2(window, qPrintable(component.errorString()));
    const auto color = [window](const char *item, const char *group, const char *role) {
        auto *palette = window->findChild<QObject *>(QString::fromLatin1(item))
                            ->property("palette")
                            .value<QObject *>();
        if (group)
            palette = palette->property(group).value<QObject *>();
        return palette->property(role).value<QColor>();
    };

    for (const bool dark : { true, false, true }) {
        const QPalette expected = AppearancePalette::palette(dark);
        QGuiApplication::setPalette(expected);
        AppearancePalette::follow(window);
        QCOMPARE(color("button", nullptr, "button"), expected.color(QPalette::Button));
        QCOMPARE(color("button", nullptr, "buttonText"), expected.color(QPalette::ButtonText));
        QCOMPARE(color("button", "disabled", "buttonText"),
                 expected.color(QPalette::Disabled, QPalette::ButtonText));
        QCOMPARE(color("field", nullptr, "base"), expected.color(QPalette::Base));
        QCOMPARE(color("field", "inactive", "text"),
                 expected.color(QPalette::Inactive, QPalette::Text));
    }
    QGuiApplication::setPalette(QPalette());
}

RINGLOFT_TEST_MAIN(TestAppearancePalette)

#include "tst_appearancepalette.moc"
