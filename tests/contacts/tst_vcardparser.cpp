// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "contacts/Contact.h"
#include "contacts/VCardParser.h"

#include <QFile>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RINGLOFT_CONTACTS_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return file.readAll();
}

// "label=value" for each entry, with the label's display text.
QStringList labelled(const QList<LabeledValue> &entries)
{
    QStringList texts;
    for (const LabeledValue &entry : entries)
        texts.append(ContactLabels::localizedStringForLabel(entry.label) + QLatin1Char('=')
                     + entry.value);
    return texts;
}

} // namespace

class TestVCardParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realWorldShapes_data();
    void realWorldShapes();
    void photosDecodeLazily_data();
    void photosDecodeLazily();
    void locatedPhotosReadBackAsParsed_data();
    void locatedPhotosReadBackAsParsed();
    void textEncodings_data();
    void textEncodings();
    void telephoneUris_data();
    void telephoneUris();
    void brokenCardsAreSkipped_data();
    void brokenCardsAreSkipped();
    void lineWithoutColonIsSkipped_data();
    void lineWithoutColonIsSkipped();
    void hugeLineIsRefusedWithoutHarm();
    void manyLinesAreRefused();
    void fallbackIdentifierIsStable();
    void unescape_data();
    void unescape();
};

void TestVCardParser::realWorldShapes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("organization");
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<QStringList>("emails");

    QTest::newRow("apple export") << "apple.vcf" << 0 << "5B1A7C1E-0001-4000-8000-000000000001"
                                  << QStringLiteral("Dr. María José Ábalos PhD")
                                  << QStringLiteral("Universidad de Málaga")
                                  << QStringList { QStringLiteral("mobile=+34 600 100 200"),
                                                   QStringLiteral("Despacho=+34 952 000 111"),
                                                   QStringLiteral("home=952 111 222") }
                                  << QStringList { QStringLiteral("work=maria@uma.example"),
                                                   QStringLiteral("home=maria@home.example") };
    QTest::newRow("google export")
        << "google.vcf" << 0 << QString() << QStringLiteral("Peter Müller") << QString()
        << QStringList { QStringLiteral("mobile=+49 151 1234567"),
                         QStringLiteral("work fax=+49 30 7654321"),
                         QStringLiteral("Boat=+49 40 555") }
        << QStringList { QStringLiteral("work=peter@firma.example"),
                         QStringLiteral("other=peter@mail.example") };
    QTest::newRow("android 2.1 quoted-printable")
        << "android21.vcf" << 0 << QString() << QStringLiteral("José Ñúñez")
        << QStringLiteral("Pizzería Ñam Ñam")
        << QStringList { QStringLiteral("mobile=600 200 300"),
                         QStringLiteral("home=+34 91 000 0000"),
                         QStringLiteral("other=+34 91 111 1111") }
        << QStringList { QStringLiteral("other=jose@example.org") };
    QTest::newRow("4.0 with quoted types")
        << "v4-photo.vcf" << 0 << "urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1"
        << QStringLiteral("Zoë Lefèvre") << QString()
        << QStringList { QStringLiteral("mobile=+33-6-12-34-56-78"),
                         QStringLiteral("work=+33-1-23-45-67-89") }
        << QStringList { QStringLiteral("work=zoe@example.fr") };
    QTest::newRow("folded inside a character")
        << "folded-utf8.vcf" << 0 << QString() << QStringLiteral("Łucja Żak") << QString()
        << QStringList { QStringLiteral("other=+48 600 700 800") } << QStringList();
    QTest::newRow("multi-card file, first")
        << "multi.vcf" << 0 << "multi-1" << QStringLiteral("Luis Zamora") << QString()
        << QStringList { QStringLiteral("home=+34 600-100-200") } << QStringList();
    QTest::newRow("multi-card file, escapes")
        << "multi.vcf" << 2 << QString() << QStringLiteral("Ana Escaped, Name;Part") << QString()
        << QStringList() << QStringList();
    for (const char *file : { "utf16le-bom.vcf", "utf16be-bom.vcf" }) {
        QTest::newRow(file) << QString::fromLatin1(file) << 0 << QString()
                            << QStringLiteral("Åse Øvregård") << QString()
                            << QStringList { QStringLiteral("mobile=+47 912 34 567") }
                            << QStringList { QStringLiteral("other=ase@example.no") };
        QTest::newRow(QByteArray(file).append(", second card").constData())
            << QString::fromLatin1(file) << 1 << QString() << QStringLiteral("小龙 李") << QString()
            << QStringList { QStringLiteral("home=+86 10 1234 5678") } << QStringList();
    }
    QTest::newRow("Windows-1252 without CHARSET")
        << "windows1252.vcf" << 0 << QString() << QStringLiteral("Jürgen Müller")
        << QStringLiteral("Bäckerei „Zum Mühlrad“")
        << QStringList { QStringLiteral("work=+49 89 123456") }
        << QStringList { QStringLiteral("other=juergen@baeckerei.example") };
    QTest::newRow("ORG only") << "org-only.vcf" << 0 << QString() << QStringLiteral("Taxi Zürich")
                              << QStringLiteral("Taxi Zürich")
                              << QStringList { QStringLiteral("work=+41 44 444 44 44") }
                              << QStringList();
}

void TestVCardParser::realWorldShapes()
{
    QFETCH(QString, file);
    QFETCH(int, card);
    QFETCH(QString, identifier);
    QFETCH(QString, fullName);
    QFETCH(QString, organization);
    QFETCH(QStringList, phones);
    QFETCH(QStringList, emails);

    const VCardParser::Result result = VCardParser::parse(fixture(file), file);
    QVERIFY2(result.issues.isEmpty(), qPrintable(result.issues.value(0).reason));
    QVERIFY(card < result.records.size());
    const ContactRecord &record = result.records.at(card);
    if (!identifier.isEmpty())
        QCOMPARE(record.identifier(), identifier);
    QCOMPARE(formattedFullName(record), fullName);
    QCOMPARE(record.organizationName(), organization);
    QCOMPARE(labelled(record.phoneNumbers()), phones);
    QCOMPARE(labelled(record.emailAddresses()), emails);
}

void TestVCardParser::photosDecodeLazily_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("3.0 base64, folded") << "apple.vcf";
    QTest::newRow("2.1 base64 up to a blank line") << "android21.vcf";
    QTest::newRow("4.0 data URI") << "v4-photo.vcf";
}

void TestVCardParser::photosDecodeLazily()
{
    QFETCH(QString, file);
    const VCardParser::Result result = VCardParser::parse(fixture(file), file);
    QCOMPARE(result.records.size(), 1);
    const ContactRecord &record = result.records.first();
    QVERIFY(record.imageDataAvailable());
    const QByteArray image = record.thumbnailImageData();
    QVERIFY(image.startsWith("\x89PNG\r\n\x1a\n"));
    QVERIFY(image.endsWith("IEND\xae\x42\x60\x82"));
    // The 2.1 photo's blank line ends it; the card goes on to END.
    QVERIFY(result.issues.isEmpty());
}

namespace {

// Reads located photos back from a copy of the parsed text, as the store
// reads them back from the file.
class TextPhotoSource final : public PhotoSource
{
public:
    explicit TextPhotoSource(QByteArray bytes)
        : text(std::move(bytes))
    {
    }
    QByteArray encodedPhoto(qint64 offset, qint64 length, bool version21) const override
    {
        return VCardParser::encodedPhoto(QByteArrayView(text).sliced(offset, length), version21);
    }
    QByteArray text;
};

} // namespace

void TestVCardParser::locatedPhotosReadBackAsParsed_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const char *file : { "apple.vcf", "android21.vcf", "v4-photo.vcf", "multi.vcf" })
        QTest::newRow(file) << fixture(QString::fromLatin1(file));
    const QByteArray png = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgAAACAAFU"
                           "ok9dAAAAAElFTkSuQmCC";
    // 2.1 keeps the folding space; here the fold splits the data: header.
    QTest::newRow("2.1 folded data URI, CRLF, BOM")
        << "\xEF\xBB\xBF"
           "BEGIN:VCARD\r\nVERSION:2.1\r\nN:A;B\r\nPHOTO:data:ima\r\n ge/png;base64,"
            + png.first(30) + "\r\n " + png.sliced(30) + "\r\nEND:VCARD\r\n";
    QTest::newRow("photo before VERSION, then a second photo") << "BEGIN:VCARD\nPHOTO;ENCODING=b:"
            + png.first(20) + "\n\t" + png.sliced(20) + "\nVERSION:3.0\nN:A;B\nPHOTO;ENCODING=b:"
            + png + "\nEND:VCARD\n" + "BEGIN:VCARD\nVERSION:2.1\nN:C;D\nPHOTO;ENCODING=BASE64:\n"
            + png.first(40) + "\n" + png.sliced(40) + "\n\nTEL:1\nEND:VCARD\n";
    // Located in the converted text, so kept with the record instead.
    const QString utf16 = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ödén;B\r\n"
                                         "PHOTO;ENCODING=b:")
        + QString::fromLatin1(png) + QStringLiteral("\r\nEND:VCARD\r\n");
    QByteArray utf16le = "\xFF\xFE";
    for (const QChar c : utf16)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16 LE") << utf16le;
    QTest::newRow("a later empty photo clears it")
        << "BEGIN:VCARD\nVERSION:3.0\nN:A;B\nPHOTO;ENCODING=b:" + png
            + "\nPHOTO;ENCODING=b:\nEND:VCARD\n";
}

void TestVCardParser::locatedPhotosReadBackAsParsed()
{
    QFETCH(QByteArray, text);
    const VCardParser::Result eager = VCardParser::parse(text, QStringLiteral("f"));
    const auto source = std::make_shared<const TextPhotoSource>(text);
    const VCardParser::Result located = VCardParser::parse(text, QStringLiteral("f"), source);
    QCOMPARE(located.records.size(), eager.records.size());
    QVERIFY(!eager.records.isEmpty());
    for (qsizetype i = 0; i < eager.records.size(); ++i) {
        const ContactRecord &want = eager.records.at(i);
        const ContactRecord &got = located.records.at(i);
        QCOMPARE(got.imageDataAvailable(), want.imageDataAvailable());
        QCOMPARE(got.encodedImageData(), want.encodedImageData());
        QCOMPARE(got.thumbnailImageData(), want.thumbnailImageData());
    }
}

void TestVCardParser::textEncodings_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("name");
    QTest::newRow("UTF-8") << QByteArray("FN:Zo\xC3\xAB \xE2\x82\xAC") << QStringLiteral("Zoë €");
    QTest::newRow("UTF-8 replacement character")
        << QByteArray("FN:a\xEF\xBF\xBDz") << QStringLiteral("a\uFFFDz");
    QTest::newRow("Latin-1 letters")
        << QByteArray("FN:Zo\xEB M\xFCller") << QStringLiteral("Zoë Müller");
    QTest::newRow("Windows-1252 punctuation")
        << QByteArray("FN:\x93Quoted\x94 \x80 \x8A\x9F") << QStringLiteral("“Quoted” € ŠŸ");
    QTest::newRow("undefined Windows-1252 byte")
        << QByteArray("FN:a\x81z") << QStringLiteral("a\u0081z");
    QTest::newRow("UTF-8 cut at the end") << QByteArray("FN:Jos\xC3") << QStringLiteral("JosÃ");
    QTest::newRow("quoted-printable without CHARSET")
        << QByteArray("FN;ENCODING=QUOTED-PRINTABLE:Jos=E9 =80") << QStringLiteral("José €");
    QTest::newRow("quoted-printable UTF-8 without CHARSET")
        << QByteArray("FN;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9") << QStringLiteral("José");
    QTest::newRow("CHARSET=windows-1252")
        << QByteArray("FN;CHARSET=windows-1252:\x80 \xE9") << QStringLiteral("€ é");
    QTest::newRow("CHARSET=ISO-8859-1 is not widened")
        << QByteArray("FN;CHARSET=ISO-8859-1:\x80 \xE9") << QStringLiteral("\u0080 é");
}

void TestVCardParser::textEncodings()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, name);
    const QByteArray text = "BEGIN:VCARD\r\nVERSION:2.1\r\n" + property + "\r\nEND:VCARD\r\n";
    const VCardParser::Result result = VCardParser::parse(text, QStringLiteral("f"));
    QCOMPARE(result.records.size(), 1);
    QCOMPARE(result.records.first().givenName(), name);
}

void TestVCardParser::telephoneUris_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("number");
    QTest::newRow("4.0 uri") << QByteArray("TEL;VALUE=uri:tel:+1-418-262-6501")
                             << QStringLiteral("+1-418-262-6501");
    QTest::newRow("4.0 uri with types")
        << QByteArray("TEL;VALUE=uri;TYPE=\"voice,home\":tel:+1-418-262-6501")
        << QStringLiteral("+1-418-262-6501");
    QTest::newRow("extension kept") << QByteArray("TEL;VALUE=uri:tel:+1-555-555-5555;ext=5555")
                                    << QStringLiteral("+1-555-555-5555;ext=5555");
    QTest::newRow("escaped extension") << QByteArray("TEL:tel:+1-555-555-5555\\;ext=5555")
                                       << QStringLiteral("+1-555-555-5555;ext=5555");
    QTest::newRow("other parameters dropped")
        << QByteArray("TEL;VALUE=uri:tel:7042;phone-context=example.com;EXT=12")
        << QStringLiteral("7042;EXT=12");
    QTest::newRow("without VALUE=uri")
        << QByteArray("TEL:tel:+1-418-262-6501") << QStringLiteral("+1-418-262-6501");
    QTest::newRow("scheme in capitals")
        << QByteArray("TEL;VALUE=uri:TEL:+1-418-262-6501") << QStringLiteral("+1-418-262-6501");
    QTest::newRow("sip stays") << QByteArray("TEL;VALUE=uri:sip:alice@example.com")
                               << QStringLiteral("sip:alice@example.com");
    QTest::newRow("plain number") << QByteArray("TEL;TYPE=cell:+1 418 262 6501")
                                  << QStringLiteral("+1 418 262 6501");
    QTest::newRow("text merely beginning with tel")
        << QByteArray("TEL:telephone") << QStringLiteral("telephone");
}

void TestVCardParser::telephoneUris()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, number);
    const QByteArray text
        = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\n" + property + "\r\nEND:VCARD\r\n";
    const VCardParser::Result result = VCardParser::parse(text, QStringLiteral("f"));
    QCOMPARE(result.records.size(), 1);
    QCOMPARE(result.records.first().phoneNumbers().size(), 1);
    QCOMPARE(result.records.first().phoneNumbers().first().value, number);
}

void TestVCardParser::brokenCardsAreSkipped_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<int>("issues");
    QTest::newRow("no END") << "broken-no-end.vcf"
                            << QStringList { QStringLiteral("Before"), QStringLiteral("After") }
                            << 2;
    QTest::newRow("binary garbage")
        << "broken-binary.vcf" << QStringList { QStringLiteral("Before"), QStringLiteral("After") }
        << 1;
}

void TestVCardParser::brokenCardsAreSkipped()
{
    QFETCH(QString, file);
    QFETCH(QStringList, families);
    QFETCH(int, issues);
    const VCardParser::Result result = VCardParser::parse(fixture(file), file);
    QStringList read;
    for (const ContactRecord &record : result.records)
        read.append(record.familyName());
    QCOMPARE(read, families);
    QCOMPARE(result.issues.size(), issues);
}

void TestVCardParser::lineWithoutColonIsSkipped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<qsizetype>("cardLine");
    QTest::addColumn<qsizetype>("skippedLine");
    QTest::newRow("bare FN") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kept;A;;;\r\nFN\r\n"
                                           "TEL;TYPE=CELL:600 100 200\r\nEND:VCARD\r\n")
                             << QStringList { QStringLiteral("mobile=600 100 200") } << qsizetype(1)
                             << qsizetype(4);
    QTest::newRow("2.1, parameters without a value")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nN:Kept;A\nTEL;CELL:600\nTEL;HOME\n"
                      "TEL;WORK:700\nEND:VCARD\n")
        << QStringList { QStringLiteral("mobile=600"), QStringLiteral("work=700") } << qsizetype(1)
        << qsizetype(5);
    QTest::newRow("second card, folded line")
        << QByteArray("BEGIN:VCARD\nN:First;A\nEND:VCARD\nBEGIN:VCARD\nN:Kept;A\nNOTE\n "
                      "folded\nTEL:800\nEND:VCARD\n")
        << QStringList { QStringLiteral("other=800") } << qsizetype(4) << qsizetype(6);
}

void TestVCardParser::lineWithoutColonIsSkipped()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, phones);
    QFETCH(qsizetype, cardLine);
    QFETCH(qsizetype, skippedLine);
    const VCardParser::Result result = VCardParser::parse(text, QStringLiteral("f"));
    QVERIFY(!result.records.isEmpty());
    const ContactRecord &record = result.records.last();
    QCOMPARE(record.familyName(), QStringLiteral("Kept"));
    QCOMPARE(labelled(record.phoneNumbers()), phones);
    QCOMPARE(result.issues.size(), 1);
    const VCardParser::Issue &issue = result.issues.first();
    QCOMPARE(issue.cardIndex, int(result.records.size() - 1));
    QCOMPARE(issue.line, cardLine);
    QCOMPARE(issue.reason,
             QStringLiteral("content line without a colon at line %1").arg(skippedLine));
    QVERIFY(issue.cardKept);
}

void TestVCardParser::hugeLineIsRefusedWithoutHarm()
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Before;A;;;\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:";
    text.append(QByteArray(10 * 1024 * 1024, 'x'));
    text.append("\r\nN:Huge;B;;;\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:After;C;;;\r\nEND:VCARD\r\n");
    const VCardParser::Result result = VCardParser::parse(text, QStringLiteral("huge.vcf"));
    QCOMPARE(result.records.size(), 2);
    QCOMPARE(result.records.at(0).familyName(), QStringLiteral("Before"));
    QCOMPARE(result.records.at(1).familyName(), QStringLiteral("After"));
    QCOMPARE(result.issues.size(), 1);
    QCOMPARE(result.issues.first().cardIndex, 1);
    QCOMPARE(result.issues.first().line, 5);
    QVERIFY(!result.issues.first().cardKept);
}

void TestVCardParser::manyLinesAreRefused()
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Long;A;;;\r\n";
    for (int i = 0; i < 100000; ++i)
        text.append("TEL:1\r\n");
    text.append("END:VCARD\r\nBEGIN:VCARD\r\nN:After;C;;;\r\nEND:VCARD\r\n");
    const VCardParser::Result result = VCardParser::parse(text, QStringLiteral("long.vcf"));
    QCOMPARE(result.records.size(), 1);
    QCOMPARE(result.records.first().familyName(), QStringLiteral("After"));
    QCOMPARE(result.issues.size(), 1);
}

void TestVCardParser::fallbackIdentifierIsStable()
{
    const QByteArray text = fixture(QStringLiteral("multi.vcf"));
    const auto first = VCardParser::parse(text, QStringLiteral("/books/a/multi.vcf"));
    const auto second = VCardParser::parse(text, QStringLiteral("/books/a/multi.vcf"));
    QCOMPARE(first.records.at(2).identifier(), QStringLiteral("/books/a/multi.vcf#2"));
    QCOMPARE(second.records.at(2).identifier(), first.records.at(2).identifier());
}

void TestVCardParser::unescape_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("meant");
    QTest::newRow("plain") << "abc"
                           << "abc";
    QTest::newRow("newlines") << "a\\nb\\Nc"
                              << "a\nb\nc";
    QTest::newRow("punctuation") << "a\\,b\\;c\\:d\\\\e"
                                 << "a,b;c:d\\e";
    QTest::newRow("unknown escape kept") << "a\\qb"
                                         << "a\\qb";
    QTest::newRow("trailing backslash") << "a\\"
                                        << "a\\";
}

void TestVCardParser::unescape()
{
    QFETCH(QString, written);
    QFETCH(QString, meant);
    QCOMPARE(VCardParser::unescapeText(written), meant);
}

RINGLOFT_TEST_MAIN(TestVCardParser)
#include "tst_vcardparser.moc"
