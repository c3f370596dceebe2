// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeContactStore.h"
#include "TestMain.h"
#include "contacts/ContactSearch.h"
#include "ui/contacts/ContactSectionsModel.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

using Row = ContactSectionsModel::Row;
using Change = ContactSectionsModel::Change;
Q_DECLARE_METATYPE(QList<Contact>)
Q_DECLARE_METATYPE(QList<Change>)

class TestContactSectionsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sectionsInOnePass_data();
    void sectionsInOnePass();
    void indexKeepsKeysOfUnchangedRecords();
    void differences_data();
    void differences();
    void differencesReplaceABlockInPlace_data();
    void differencesReplaceABlockInPlace();
    void differencesRebuildTheList();
    void spliceShowsEachStep();
};

namespace {

Contact contact(const QString &id, const QString &family, const QString &given = {},
                const QString &organization = {})
{
    ContactRecord record = makeRecord(id, family, given);
    record.setOrganizationName(organization);
    return Contact(record);
}

// The rows "[X]" for a header and "X:id" for a contact, from a shared
// pool of records: a name given twice is the same record, "id*" a record
// of `id` read again with other details.
QList<Row> rows(const QStringList &names)
{
    static QHash<QString, Contact> records;
    QList<Row> made;
    QString initial;
    for (const QString &name : names) {
        if (name.startsWith(u'[')) {
            initial = name.mid(1, name.size() - 2);
            made.append({ initial, std::nullopt });
            continue;
        }
        auto found = records.find(name);
        if (found == records.end()) {
            QString id = name;
            id.remove(u'*');
            found = records.insert(name, contact(id, initial + id));
        }
        made.append({ initial, *found });
    }
    return made;
}

QStringList names(const QList<Row> &list)
{
    QStringList shown;
    for (const Row &row : list)
        shown.append(row.contact ? QString(row.initial + u':' + row.contact->id())
                                 : QString(u'[' + row.initial + u']'));
    return shown;
}

// `from` with `changes` applied, as a view sees them.
QList<Row> applied(QList<Row> from, const QList<Row> &to, const QList<Change> &changes)
{
    for (const Change &change : changes) {
        if (change.replaced) {
            for (qsizetype i = 0; i < change.count; ++i)
                from[change.first + i] = to.at(change.first + i);
            continue;
        }
        if (!change.insert) {
            from.remove(change.first, change.count);
            continue;
        }
        for (qsizetype i = 0; i < change.count; ++i)
            from.insert(change.first + i, to.at(change.first + i));
    }
    return from;
}

// The exact changes from the data row's `from` to its `to`, with at most
// `maxRuns` runs (the model's own limit when none), and the list they make.
void compareDifferences(std::optional<qsizetype> maxRuns = std::nullopt)
{
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QList<Change>, expected);
    const QList<Row> before = rows(from);
    const QList<Row> after = rows(to);
    const QList<Change> changes = maxRuns
        ? ContactSectionsModel::differences(before, after, *maxRuns)
        : ContactSectionsModel::differences(before, after);
    QCOMPARE(changes, expected);
    QCOMPARE(names(applied(before, after, changes)), names(after));
}

} // namespace

void TestContactSectionsModel::sectionsInOnePass_data()
{
    QTest::addColumn<QList<Contact>>("contacts");
    QTest::newRow("letters, diacritics and case")
        << QList<Contact> { contact(u"1"_s, u"Émile"_s), contact(u"2"_s, u"evans"_s),
                            contact(u"3"_s, u"Zoë"_s), contact(u"4"_s, u""_s, u"ana"_s),
                            contact(u"5"_s, u"Ábalos"_s) };
    QTest::newRow("numbers, signs and no name") << QList<Contact> {
        contact(u"1"_s, u"3M"_s),   contact(u"2"_s, u""_s, u""_s, u"-Dash Ltd"_s),
        contact(u"3"_s, u""_s),     contact(u"4"_s, u"_under"_s),
        contact(u"5"_s, u".dot"_s), contact(u"6"_s, u"#hash"_s)
    };
    QTest::newRow("a surrogate pair and other scripts")
        << QList<Contact> { contact(u"1"_s, u"𝒜lpha"_s), contact(u"2"_s, u"Łukasz"_s),
                            contact(u"3"_s, u"Øster"_s), contact(u"4"_s, u"Ωmega"_s),
                            contact(u"5"_s, u"ωmega"_s) };
}

// One pass gives what asking each initial in turn gives, for every way a
// name can start.
void TestContactSectionsModel::sectionsInOnePass()
{
    QFETCH(QList<Contact>, contacts);
    const ContactSearch::Index index(contacts);
    const QStringList initials = index.initials();
    QCOMPARE(initials, ContactSearch::initials(contacts));
    const QList<ContactSearch::Index::Section> sections = index.sections(initials);
    QCOMPARE(sections.size(), initials.size());
    for (qsizetype i = 0; i < initials.size(); ++i) {
        QCOMPARE(sections.at(i).initial, initials.at(i));
        QCOMPARE(sections.at(i).contacts, index.contactsWithInitial(initials.at(i)));
    }
    // Initials with nobody under them are empty sections.
    const QList<ContactSearch::Index::Section> none = index.sections({ QStringLiteral("Q") });
    QCOMPARE(none.size(), 1);
    QVERIFY(none.first().contacts.isEmpty());
}

// A reload that touched one card: the index built from the last one finds
// what a fresh one finds, the changed card by its new details.
void TestContactSectionsModel::indexKeepsKeysOfUnchangedRecords()
{
    QList<Contact> contacts;
    for (int i = 0; i < 50; ++i)
        contacts.append(contact(QString::number(i), QStringLiteral("Name%1").arg(i)));
    const ContactSearch::Index before(contacts);
    QList<Contact> reloaded = contacts;
    reloaded[20] = contact(QStringLiteral("20"), QStringLiteral("Zulu"));
    reloaded.removeAt(30);
    reloaded.insert(3, contact(QStringLiteral("new"), QStringLiteral("Alpha")));
    std::swap(reloaded[40], reloaded[10]);
    const ContactSearch::Index patched(reloaded, before);
    const ContactSearch::Index fresh(reloaded);
    QCOMPARE(patched.initials(), fresh.initials());
    for (const QString &text : { u"zulu"_s, u"alpha"_s, u"name2"_s, u"name30"_s, u"name4"_s })
        QCOMPARE(patched.filter(text).contacts(), fresh.filter(text).contacts());
    QCOMPARE(patched.sections(fresh.initials()).last().contacts,
             fresh.sections(fresh.initials()).last().contacts);

    // A list in another order, two cards removed side by side and one read
    // again beside them: past a few steps aside, the records are looked up.
    QList<Contact> shuffled(reloaded.crbegin(), reloaded.crend());
    shuffled.remove(12, 2);
    shuffled[12] = contact(QStringLiteral("15"), QStringLiteral("Yankee"));
    const ContactSearch::Index reordered(shuffled, patched);
    const ContactSearch::Index freshReordered(shuffled);
    QCOMPARE(reordered.initials(), freshReordered.initials());
    for (const QString &text : { u"zulu"_s, u"yankee"_s, u"alpha"_s, u"name1"_s, u"name4"_s })
        QCOMPARE(reordered.filter(text).contacts(), freshReordered.filter(text).contacts());
}

// The differences tables' columns (the rows before and after, the changes
// expected), and the book most of their rows start from: three sections
// of three, two and one cards.
static QStringList differencesColumnsAndBook()
{
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QList<Change>>("expected");
    return { u"[A]"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"[B]"_s, u"b1"_s, u"b2"_s, u"[C]"_s, u"c1"_s };
}

void TestContactSectionsModel::differences_data()
{
    const QStringList book = differencesColumnsAndBook();
    QTest::newRow("nothing changed") << book << book << QList<Change> {};
    QTest::newRow("one card read again")
        << book << QStringList { u"[A]"_s, u"a1"_s, u"a2*"_s, u"a3"_s, u"[B]"_s,
                                 u"b1"_s,  u"b2"_s, u"[C]"_s, u"c1"_s }
        << QList<Change> { { false, 2, 1 }, { true, 2, 1 } };
    QTest::newRow("a card added to a section")
        << book << QStringList { u"[A]"_s, u"a1"_s,  u"a2"_s, u"a3"_s,  u"[B]"_s,
                                 u"b1"_s,  u"b15"_s, u"b2"_s, u"[C]"_s, u"c1"_s }
        << QList<Change> { { true, 6, 1 } };
    QTest::newRow("a search narrows the list")
        << book << QStringList { u"[A]"_s, u"a2"_s, u"[B]"_s, u"b2"_s }
        << QList<Change> { { false, 7, 2 }, { false, 5, 1 }, { false, 3, 1 }, { false, 1, 1 } };
    QTest::newRow("the search cleared")
        << QStringList { u"[A]"_s, u"a2"_s, u"[B]"_s, u"b2"_s } << book
        << QList<Change> { { true, 1, 1 }, { true, 3, 1 }, { true, 5, 1 }, { true, 7, 2 } };
    QTest::newRow("a card renamed into another section")
        << book << QStringList { u"[A]"_s, u"a1"_s,  u"a3"_s, u"[B]"_s, u"b1"_s,
                                 u"b2"_s,  u"[C]"_s, u"a2"_s, u"c1"_s }
        << QList<Change> { { false, 2, 1 }, { true, 7, 1 } };
    QTest::newRow("everyone gone") << book << QStringList {} << QList<Change> { { false, 0, 9 } };
    QTest::newRow("the first cards") << QStringList {} << book << QList<Change> { { true, 0, 9 } };
    QTest::newRow("a contact listed twice under one initial")
        << QStringList { u"[#]"_s, u"n1"_s, u"n1"_s } << QStringList { u"[#]"_s, u"n1"_s }
        << QList<Change> { { false, 2, 1 } };
}

// The exact rows a view is told of, and the list they make.
void TestContactSectionsModel::differences()
{
    compareDifferences();
}

void TestContactSectionsModel::differencesReplaceABlockInPlace_data()
{
    const QStringList book = differencesColumnsAndBook();
    const QStringList found { u"[A]"_s, u"a2"_s, u"[B]"_s, u"b2"_s };
    QTest::newRow("a search narrows the list")
        << book << found << QList<Change> { { false, 1, 3, true }, { false, 4, 5 } };
    QTest::newRow("the search cleared")
        << found << book << QList<Change> { { false, 1, 3, true }, { true, 4, 5 } };
    QTest::newRow("as many rows, other cards")
        << QStringList { u"[A]"_s, u"a1"_s, u"[B]"_s, u"b1"_s, u"[C]"_s, u"c1"_s }
        << QStringList { u"[A]"_s, u"a2"_s, u"[B]"_s, u"b2"_s, u"[C]"_s, u"c1"_s }
        << QList<Change> { { false, 1, 3, true } };
    QTest::newRow("nothing left") << book << QStringList {} << QList<Change> { { false, 0, 9 } };
    QTest::newRow("the first cards") << QStringList {} << book << QList<Change> { { true, 0, 9 } };
}

// Past the limit of runs, the rows between the common beginning and end
// that both lists have are replaced where they stand, and only the rest is
// removed or inserted: a view keeps their delegates.
void TestContactSectionsModel::differencesReplaceABlockInPlace()
{
    compareDifferences(1);
}

// Shuffled, thinned and grown lists, with few and with many runs: the
// changes always make the new list, and past the limit they are one block.
void TestContactSectionsModel::differencesRebuildTheList()
{
    QRandomGenerator random(16);
    QStringList book;
    for (int i = 0; i < 400; ++i) {
        if (i % 40 == 0)
            book.append(QStringLiteral("[%1]").arg(QChar(u'A' + i / 40)));
        book.append(QStringLiteral("p%1").arg(i));
    }
    for (int round = 0; round < 20; ++round) {
        QStringList next;
        for (const QString &name : std::as_const(book)) {
            const quint32 roll = random.bounded(10);
            if (name.startsWith(u'[') || roll > 2)
                next.append(name);
            if (roll == 0)
                next.append(name + QStringLiteral("n%1").arg(round));
        }
        if (round % 2)
            std::swap(next[5], next[next.size() - 5]);
        const QList<Row> before = rows(book);
        const QList<Row> after = rows(next);
        const QList<Change> exact = ContactSectionsModel::differences(before, after, 100000);
        QCOMPARE(names(applied(before, after, exact)), names(after));
        const QList<Change> block = ContactSectionsModel::differences(before, after, 4);
        QVERIFY(block.size() <= 2);
        QCOMPARE(names(applied(before, after, block)), names(after));
    }
}

// While the changes are told one by one, the rows a view reads are, after
// each, what that change leaves: the rows before it as they end, the rest
// as they were. Few and many runs, lists thinned, grown and shuffled.
void TestContactSectionsModel::spliceShowsEachStep()
{
    QRandomGenerator random(61);
    QStringList book;
    for (int i = 0; i < 300; ++i) {
        if (i % 30 == 0)
            book.append(QStringLiteral("[%1]").arg(QChar(u'A' + i / 30)));
        book.append(QStringLiteral("s%1").arg(i));
    }
    for (int round = 0; round < 12; ++round) {
        QStringList next;
        for (const QString &name : std::as_const(book)) {
            const quint32 roll = random.bounded(8);
            if (name.startsWith(u'[') || roll > 1)
                next.append(name);
            if (roll == 0)
                next.append(name + QStringLiteral("t%1").arg(round));
        }
        if (round % 3 == 1)
            std::swap(next[4], next[next.size() - 4]);
        if (round == 6)
            next.clear();
        const QList<Row> before = rows(book);
        const QList<Row> after = rows(next);
        for (const qsizetype maxRuns : { qsizetype(100000), qsizetype(3) }) {
            const QList<Change> changes = ContactSectionsModel::differences(before, after, maxRuns);
            ContactSectionsModel::Splice splice(before, after);
            QList<Row> expected = before;
            for (const Change &change : changes) {
                if (change.replaced)
                    splice.replace(change.first, change.count);
                else if (change.insert)
                    splice.insert(change.first, change.count);
                else
                    splice.remove(change.first, change.count);
                expected = applied(expected, after, { change });
                QCOMPARE(splice.size(), expected.size());
                QList<Row> seen;
                for (qsizetype row = 0; row < splice.size(); ++row)
                    seen.append(splice.at(row));
                QCOMPARE(names(seen), names(expected));
            }
            QCOMPARE(names(expected), names(after));
        }
        book = next.isEmpty() ? book : next;
    }
}
RINGLOFT_TEST_MAIN(TestContactSectionsModel)
#include "tst_contactsectionsmodel.moc"
