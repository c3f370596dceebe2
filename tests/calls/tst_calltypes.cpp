// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "calls/CallTypes.h"

#include <QSet>

using Source = CallTypes::Icon::Source;

// Checks what each CallTypes kind reports about itself and how text is turned back into a kind.
// Each function ending in _data fills a table, and Qt Test runs the function of the same name once
// per row, fetching the columns by name. The last two tests have no table and walk
// CallTypes::allCases() instead, so what they check depends on what that list holds and, for the
// meetings, on its order.
class TestCallTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void describesEveryKind_data();
    void describesEveryKind();
    void fromRawValue_data();
    void fromRawValue();
    void equalityAndHashFollowRawValue();
    void meetingsAreTheWebKinds();
};

void TestCallTypes::describesEveryKind_data()
{
    QTest::addColumn<CallTypes>("type");
    QTest::addColumn<QString>("rawValue");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("iconSource");
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QString>("urlPrefix");

    // The source travels through the table as an int and is cast back to Source in
    // describesEveryKind().
    const int symbol = int(Source::systemSymbol);
    const int asset = int(Source::asset);
    auto row = [&](CallTypes::Kind kind, const char *raw, const char *name, int source,
                   const char *icon, const QString &prefix) {
        // The raw text doubles as the row name, so a failure names its kind. The values must be
        // streamed in the order in which the columns were added.
        QTest::newRow(raw) << CallTypes(kind) << QString::fromUtf8(raw) << QString::fromUtf8(name)
                           << source << QString::fromUtf8(icon) << prefix;
    };
    row(CallTypes::telephone, "telephone", "Telephone", symbol, "phone.fill",
        QStringLiteral("tel://"));
    row(CallTypes::facetime, "facetime", "Facetime", symbol, "video.fill",
        QStringLiteral("facetime://"));
    row(CallTypes::facetimeaudio, "facetime-audio", "Facetime Audio", symbol,
        "waveform.circle.fill", QStringLiteral("facetime-audio://"));
    row(CallTypes::messages, "messages", "Message", symbol, "message.fill", QStringLiteral("sms:"));
    // The braces make a null QString, for a kind without a prefix. QCOMPARE takes null and empty
    // strings as equal.
    row(CallTypes::skype, "skype", "Skype", asset, "icon_skype", {});
    row(CallTypes::slack, "slack", "Slack", symbol, "minus.circle.fill", {});
    row(CallTypes::telegram, "telegram", "Telegtram", asset, "icon_telegram", {});
    row(CallTypes::mail, "mail", "Mail", symbol, "envelope.fill", QStringLiteral("mailto:"));
    // This kind and the next share name and icon, so only the raw text and the prefix tell them
    // apart.
    row(CallTypes::googleMeet, "meet", "Google Meet", asset, "icon_googlemeet",
        QStringLiteral("https://meet.google.com/"));
    row(CallTypes::googleMeetNew, "newMeet", "Google Meet", asset, "icon_googlemeet",
        QStringLiteral("https://meet.google.com/new"));
    row(CallTypes::zoom, "zoom", "Zoom", asset, "icon_zoom", {});
    row(CallTypes::webex, "webex", "Webex", asset, "icon_webex", {});
    row(CallTypes::jitsi, "jitsi", "Jitsi", symbol, "minus.circle.fill", {});
    // The raw text is itself a known one: fromRawValue() has to return this kind for it, not an
    // empty optional.
    row(CallTypes::notRecognized, "not recognized", "", symbol, "minus.circle.fill", {});
}

void TestCallTypes::describesEveryKind()
{
    QFETCH(CallTypes, type);
    QFETCH(QString, rawValue);
    QFETCH(QString, typeName);
    QFETCH(int, iconSource);
    QFETCH(QString, iconName);
    QFETCH(QString, urlPrefix);

    QCOMPARE(type.rawValue(), rawValue);
    QCOMPARE(type.typeName(), typeName);
    // The outer parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    QCOMPARE(type.icon(), (CallTypes::Icon { Source(iconSource), iconName }));
    QCOMPARE(type.urlPrefix(), urlPrefix);
    QCOMPARE(CallTypes::fromRawValue(rawValue), std::optional<CallTypes>(type));
}

void TestCallTypes::fromRawValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QTest::addColumn<CallTypes>("type");

    QTest::newRow("newMeet") << QStringLiteral("newMeet") << true
                             << CallTypes(CallTypes::googleMeetNew);
    QTest::newRow("capital Meet") << QStringLiteral("Meet") << false << CallTypes();
    // This spells the enumerator, while the raw text has a hyphen: "facetime-audio".
    QTest::newRow("facetimeaudio") << QStringLiteral("facetimeaudio") << false << CallTypes();
    QTest::newRow("trailing space") << QStringLiteral("zoom ") << false << CallTypes();
    QTest::newRow("empty") << QString() << false << CallTypes();
}

void TestCallTypes::fromRawValue()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    QFETCH(CallTypes, type);

    const std::optional<CallTypes> made = CallTypes::fromRawValue(text);
    QCOMPARE(made.has_value(), known);
    // A failed QCOMPARE returns from the function, so the optional is dereferenced only when it
    // holds a value.
    if (known)
        QCOMPARE(*made, type);
    // The same kind through kindOf, notRecognized for text that names none.
    QCOMPARE(CallTypes::kindOf(text), type.kind());
}

void TestCallTypes::equalityAndHashFollowRawValue()
{
    QSet<CallTypes> seen;
    QSet<QString> rawValues;
    for (CallTypes type : CallTypes::allCases()) {
        seen.insert(type);
        rawValues.insert(type.rawValue());
        // Both hashes need the same seed to be comparable; 7 has no other role.
        QCOMPARE(qHash(type, 7), qHash(type.rawValue(), 7));
        QVERIFY(type == CallTypes(type.kind()));
    }
    // A set drops duplicates, so two cases that compared equal, or shared a raw text, would leave
    // it short of caseCount.
    QCOMPARE(seen.size(), CallTypes::caseCount);
    QCOMPARE(rawValues.size(), CallTypes::caseCount);
    QVERIFY(CallTypes(CallTypes::googleMeet) != CallTypes(CallTypes::googleMeetNew));
}

void TestCallTypes::meetingsAreTheWebKinds()
{
    QStringList meetings;
    for (CallTypes type : CallTypes::allCases()) {
        if (type.isMeeting())
            meetings.append(type.rawValue());
    }
    // The lists are compared in order, so moving a meeting kind within allCases() changes the
    // result too.
    QCOMPARE(
        meetings,
        (QStringList { QStringLiteral("meet"), QStringLiteral("newMeet"), QStringLiteral("zoom"),
                       QStringLiteral("webex"), QStringLiteral("jitsi") }));
}

RINGLOFT_TEST_MAIN(TestCallTypes)
#include "tst_calltypes.moc"
