// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeContactStore.h"
#include "TestMain.h"
#include "contacts/Contact.h"

class TestContactModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void phoneLabelMap();
    void detailGroupsOrderByCharacterCode();
    void selectableKeyTagId();
    void displayName_data();
    void displayName();
    void formattedFullName_data();
    void formattedFullName();
    void contactIdentity();
};

void TestContactModel::phoneLabelMap()
{
    QCOMPARE(phoneNumbersByLabel(makeRecord(QStringLiteral("a"), QStringLiteral("A"))), LabelMap());
    QVERIFY(sortedDetailGroups({}).isEmpty());

    const ContactRecord record = makeRecord(QStringLiteral("a"), QStringLiteral("A"), {},
                                            { { ContactLabels::mobile, QStringLiteral("1") },
                                              { QString(), QStringLiteral("no label, left out") },
                                              { QStringLiteral(""), QStringLiteral("2") },
                                              { ContactLabels::mobile, QStringLiteral("3") },
                                              { ContactLabels::mobile, QStringLiteral("1") },
                                              { QStringLiteral("Boat"), QStringLiteral("4") } });
    const LabelMap expected { { QStringLiteral("mobile"),
                                { QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1") } },
                              { QStringLiteral("other"), { QStringLiteral("2") } },
                              { QStringLiteral("Boat"), { QStringLiteral("4") } } };
    QCOMPARE(phoneNumbersByLabel(record), expected);
}

void TestContactModel::detailGroupsOrderByCharacterCode()
{
    const LabelMap labels { { QStringLiteral("home"), { QStringLiteral("1") } },
                            { QStringLiteral("Work"), { QStringLiteral("2") } },
                            { QStringLiteral("mobile"), { QStringLiteral("3") } },
                            { QStringLiteral("work"),
                              { QStringLiteral("5"), QStringLiteral("4") } } };
    const QList<DetailGroup> expected {
        { QStringLiteral("work"), { QStringLiteral("5"), QStringLiteral("4") } },
        { QStringLiteral("mobile"), { QStringLiteral("3") } },
        { QStringLiteral("home"), { QStringLiteral("1") } },
        { QStringLiteral("Work"), { QStringLiteral("2") } },
    };
    QCOMPARE(sortedDetailGroups(labels), expected);
}

void TestContactModel::selectableKeyTagId()
{
    const SelectableKeyTag tag { QStringLiteral("mobile"), QStringLiteral("600 100 200"),
                                 CallTypes::telephone };
    QCOMPARE(tag.id(), QStringLiteral("mobile.600 100 200"));
}

void TestContactModel::displayName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both") << "Ana"
                          << "Abad"
                          << "Ana Abad";
    QTest::newRow("given only") << "Ana"
                                << ""
                                << "Ana";
    QTest::newRow("family only") << ""
                                 << "Abad"
                                 << "Abad";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
    QTest::newRow("a space counts") << " "
                                    << "Abad"
                                    << "  Abad";
}

void TestContactModel::displayName()
{
    QFETCH(QString, given);
    QFETCH(QString, family);
    QFETCH(QString, shown);
    ContactRecord record = makeRecord(QStringLiteral("a"), family, given);
    record.setMiddleName(QStringLiteral("Middle"));
    QCOMPARE(::displayName(record), shown);
}

void TestContactModel::formattedFullName_data()
{
    QTest::addColumn<QString>("joined"); // prefix|given|middle|family|suffix|org
    QTest::addColumn<QString>("full");
    QTest::newRow("all") << QStringLiteral("Dr.|Ana|María|Abad|PhD|Org")
                         << "Dr. Ana María Abad PhD";
    QTest::newRow("gaps") << QStringLiteral("|Ana||Abad||Org") << "Ana Abad";
    QTest::newRow("company") << QStringLiteral("|||||Taxi") << "Taxi";
    QTest::newRow("nothing") << QStringLiteral("|||||") << "";
}

void TestContactModel::formattedFullName()
{
    QFETCH(QString, joined);
    const QStringList parts = joined.split(QLatin1Char('|'));
    QFETCH(QString, full);
    ContactRecord record;
    record.setNamePrefix(parts.at(0));
    record.setGivenName(parts.at(1));
    record.setMiddleName(parts.at(2));
    record.setFamilyName(parts.at(3));
    record.setNameSuffix(parts.at(4));
    record.setOrganizationName(parts.at(5));
    QCOMPARE(::formattedFullName(record), full);
}

void TestContactModel::contactIdentity()
{
    const Contact a(makeRecord(QStringLiteral("id-1"), QStringLiteral("A")));
    const Contact sameId(makeRecord(QStringLiteral("id-1"), QStringLiteral("Other")));
    const Contact b(makeRecord(QStringLiteral("id-2"), QStringLiteral("A")));
    QCOMPARE(a.id(), QStringLiteral("id-1"));
    QVERIFY(a == sameId);
    QVERIFY(!(a == b));
    QVERIFY(a.phoneNumbers().isEmpty());
    QVERIFY(a.alleMails.isEmpty() && a.allSocialAccounts.isEmpty() && a.allAdresses.isEmpty());
}

RINGLOFT_TEST_MAIN(TestContactModel)
#include "tst_contactmodel.moc"
