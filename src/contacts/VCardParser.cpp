// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "VCardParser.h"

#include <QByteArray>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace VCardParser {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(QByteArrayView text, QByteArrayView lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

bool startsWithIgnoreCase(QByteArrayView text, QByteArrayView lowerWord)
{
    return text.size() >= lowerWord.size()
        && equalsIgnoreCase(text.first(lowerWord.size()), lowerWord);
}

QByteArray lowered(QByteArrayView text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = asciiLower(text[i]);
    return result;
}

bool isFoldSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool startsWithFoldSpace(QByteArrayView line)
{
    return !line.isEmpty() && isFoldSpace(line.front());
}

bool isBase64Line(QByteArrayView line)
{
    return std::ranges::all_of(line, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '+' || c == '/' || c == '=' || isFoldSpace(c);
    });
}

// The physical lines of the text, without their CR LF or LF.
class Lines
{
public:
    explicit Lines(QByteArrayView text)
        : m_pos(text.data())
        , m_end(text.data() + text.size())
    {
    }

    bool atEnd() const { return m_pos >= m_end; }
    // Where the next line begins.
    const char *position() const { return m_pos; }
    qsizetype number() const { return m_number; }

    QByteArrayView peek() const
    {
        const char *next;
        return scan(&next);
    }
    QByteArrayView take()
    {
        const char *next;
        const QByteArrayView line = scan(&next);
        m_pos = next;
        ++m_number;
        return line;
    }

private:
    QByteArrayView scan(const char **next) const
    {
        const auto *newline
            = static_cast<const char *>(std::memchr(m_pos, '\n', size_t(m_end - m_pos)));
        const char *stop = newline ? newline : m_end;
        *next = newline ? newline + 1 : m_end;
        const char *lineEnd = stop;
        if (lineEnd > m_pos && lineEnd[-1] == '\r')
            --lineEnd;
        return QByteArrayView(m_pos, lineEnd - m_pos);
    }

    const char *m_pos;
    const char *m_end;
    qsizetype m_number = 0;
};

enum TypeFlag : unsigned {
    typeCell = 1u << 0,
    typeHome = 1u << 1,
    typeWork = 1u << 2,
    typeFax = 1u << 3,
    typePager = 1u << 4,
    typeMain = 1u << 5,
    typeIPhone = 1u << 6,
};

struct Parameters
{
    unsigned types = 0;
    QString firstType; // as written, for labels of social profiles
    bool quotedPrintable = false;
    bool base64 = false;
    QByteArray charset;
};

void addType(Parameters &parameters, QByteArrayView token)
{
    if (token.startsWith('"') && token.endsWith('"') && token.size() >= 2)
        token = token.sliced(1, token.size() - 2);
    while (!token.isEmpty()) {
        const qsizetype comma = token.indexOf(',');
        const QByteArrayView one = comma < 0 ? token : token.first(comma);
        token = comma < 0 ? QByteArrayView() : token.sliced(comma + 1);
        if (one.isEmpty())
            continue;
        if (equalsIgnoreCase(one, "cell"))
            parameters.types |= typeCell;
        else if (equalsIgnoreCase(one, "home"))
            parameters.types |= typeHome;
        else if (equalsIgnoreCase(one, "work"))
            parameters.types |= typeWork;
        else if (equalsIgnoreCase(one, "fax"))
            parameters.types |= typeFax;
        else if (equalsIgnoreCase(one, "pager"))
            parameters.types |= typePager;
        else if (equalsIgnoreCase(one, "main"))
            parameters.types |= typeMain;
        else if (equalsIgnoreCase(one, "iphone"))
            parameters.types |= typeIPhone;
        else if (equalsIgnoreCase(one, "quoted-printable"))
            parameters.quotedPrintable = true;
        else if (equalsIgnoreCase(one, "base64"))
            parameters.base64 = true;
        if (parameters.firstType.isEmpty() && !equalsIgnoreCase(one, "pref")
            && !equalsIgnoreCase(one, "internet") && !equalsIgnoreCase(one, "voice"))
            parameters.firstType = QString::fromUtf8(one);
    }
}

// `text` is everything between the property name and the colon, starting
// with ';'. Values may be quoted; parameter names are in any case; 2.1
// allows bare types (TEL;CELL;WORK).
Parameters parseParameters(QByteArrayView text)
{
    Parameters parameters;
    while (!text.isEmpty()) {
        if (text.front() == ';') {
            text = text.sliced(1);
            continue;
        }
        qsizetype end = 0;
        bool quoted = false;
        while (end < text.size() && (quoted || text[end] != ';')) {
            if (text[end] == '"')
                quoted = !quoted;
            ++end;
        }
        const QByteArrayView parameter = text.first(end);
        text = text.sliced(end);
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0) {
            addType(parameters, parameter);
            continue;
        }
        const QByteArrayView name = parameter.first(equals);
        QByteArrayView value = parameter.sliced(equals + 1);
        if (equalsIgnoreCase(name, "type")) {
            addType(parameters, value);
        } else if (equalsIgnoreCase(name, "encoding")) {
            if (equalsIgnoreCase(value, "quoted-printable"))
                parameters.quotedPrintable = true;
            else if (equalsIgnoreCase(value, "base64") || equalsIgnoreCase(value, "b"))
                parameters.base64 = true;
        } else if (equalsIgnoreCase(name, "charset")) {
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.sliced(1, value.size() - 2);
            parameters.charset = value.toByteArray();
        }
    }
    return parameters;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=XX" becomes the byte XX. A literal "=" is always written "=3D", so any
// other "=" is what is left of a soft line break and goes.
QByteArray decodeQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        if (text[i] != '=')
            bytes.append(text[i]);
    }
    return bytes;
}

// Windows-1252 is Latin-1 but for 0x80 to 0x9F, which hold printable
// characters instead of control codes; the five of them it leaves undefined
// keep their control codes, as Latin-1 has them.
constexpr std::array<char16_t, 32> windows1252Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView raw)
{
    QString text(raw.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : raw) {
        const auto byte = char16_t(static_cast<unsigned char>(c));
        *out++ = QChar((byte >= 0x80 && byte < 0xA0) ? windows1252Controls[byte - 0x80] : byte);
    }
    return text;
}

bool isWindows1252(QByteArrayView charset)
{
    return equalsIgnoreCase(charset, "windows-1252") || equalsIgnoreCase(charset, "cp1252");
}

// A value without CHARSET is UTF-8, unless it is not valid UTF-8: old
// programs wrote their 8-bit text in Windows-1252 without saying so.
QString fromUtf8OrWindows1252(QByteArrayView raw)
{
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless
                            | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(raw);
}

QString decodeText(QByteArrayView raw, const Parameters &parameters)
{
    QByteArray decoded;
    if (parameters.quotedPrintable) {
        decoded = decodeQuotedPrintable(raw);
        raw = decoded;
    }
    if (parameters.charset.isEmpty())
        return fromUtf8OrWindows1252(raw);
    if (equalsIgnoreCase(parameters.charset, "utf-8")
        || equalsIgnoreCase(parameters.charset, "utf8"))
        return QString::fromUtf8(raw);
    if (isWindows1252(parameters.charset))
        return fromWindows1252(raw);
    QStringDecoder decoder(parameters.charset.constData());
    if (decoder.isValid())
        return decoder.decode(raw);
    return QString::fromLatin1(raw);
}

// The number of a TEL value: a tel: URI (4.0 writes them, with or without
// VALUE=uri) gives its number, with an extension ";ext=" kept as written;
// its other parameters (phone-context, isub) are not dialled. Any other
// value, a sip: URI among them, is the number as it is.
QString phoneNumber(const QString &value)
{
    if (!value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        return value;
    const QStringView uri = QStringView(value).sliced(4);
    const qsizetype semicolon = uri.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return uri.trimmed().toString();
    QString number = uri.first(semicolon).trimmed().toString();
    for (const QStringView parameter : uri.sliced(semicolon + 1).split(QLatin1Char(';'))) {
        if (parameter.startsWith(QLatin1String("ext="), Qt::CaseInsensitive))
            number += QLatin1Char(';') + parameter.trimmed();
    }
    return number;
}

// Splits a structured value (N, ORG, ADR) at the semicolons that are not
// escaped, and unescapes each component.
QStringList structuredComponents(const QString &value)
{
    QStringList components;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
        } else if (c == QLatin1Char(';')) {
            components.append(unescapeText(current));
            current.clear();
        } else {
            current += c;
        }
    }
    components.append(unescapeText(current));
    return components;
}

QString component(const QStringList &components, qsizetype index)
{
    return index < components.size() ? components.at(index).trimmed() : QString();
}

QByteArray withoutWhitespace(QByteArrayView text)
{
    QByteArray result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            result.append(c);
    }
    return result;
}

enum class DetailKind { phone, email, social, address };

struct PendingDetail
{
    DetailKind kind;
    QByteArray group; // lower case; empty without a group
    unsigned types;
    QString firstType;
    QString value;
};

QString phoneLabel(unsigned types)
{
    if (types & typeIPhone)
        return ContactLabels::iPhone;
    if (types & typeCell)
        return ContactLabels::mobile;
    if (types & typePager)
        return ContactLabels::pager;
    if (types & typeFax)
        return (types & typeHome) ? ContactLabels::homeFax : ContactLabels::workFax;
    if (types & typeMain)
        return ContactLabels::main;
    if (types & typeHome)
        return ContactLabels::home;
    if (types & typeWork)
        return ContactLabels::work;
    return ContactLabels::other;
}

QString placeLabel(unsigned types)
{
    if (types & typeHome)
        return ContactLabels::home;
    if (types & typeWork)
        return ContactLabels::work;
    return ContactLabels::other;
}

// Where a content line lies in the text, from its first byte to past the
// last line it took.
struct Span
{
    qsizetype offset;
    qsizetype length;
};

// One card being read.
class Card
{
public:
    Card(int index, qsizetype line, const std::shared_ptr<const PhotoSource> &photoSource)
        : m_index(index)
        , m_line(line)
        , m_photoSource(photoSource)
    {
    }

    int index() const { return m_index; }
    qsizetype line() const { return m_line; }
    bool isBroken() const { return !m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }
    void fail(const QString &reason)
    {
        if (m_failure.isEmpty())
            m_failure = reason;
    }
    bool isVersion21() const { return m_version21; }

    void add(QByteArrayView group, QByteArrayView name, const Parameters &parameters,
             QByteArrayView value, Span span)
    {
        auto text = [&] { return decodeText(value, parameters); };
        if (equalsIgnoreCase(name, "version")) {
            m_version21 = value.trimmed() == "2.1";
        } else if (equalsIgnoreCase(name, "uid")) {
            m_record.setIdentifier(unescapeText(text()).trimmed());
        } else if (equalsIgnoreCase(name, "n")) {
            const QStringList parts = structuredComponents(text());
            m_record.setFamilyName(component(parts, 0));
            m_record.setGivenName(component(parts, 1));
            m_record.setMiddleName(component(parts, 2));
            m_record.setNamePrefix(component(parts, 3));
            m_record.setNameSuffix(component(parts, 4));
            m_hasName = true;
        } else if (equalsIgnoreCase(name, "fn")) {
            m_formattedName = unescapeText(text()).trimmed();
        } else if (equalsIgnoreCase(name, "org")) {
            m_record.setOrganizationName(component(structuredComponents(text()), 0));
        } else if (equalsIgnoreCase(name, "title")) {
            m_record.setJobTitle(unescapeText(text()).trimmed());
        } else if (equalsIgnoreCase(name, "bday")) {
            m_record.setBirthday(unescapeText(text()).trimmed());
        } else if (equalsIgnoreCase(name, "tel")) {
            addDetail(DetailKind::phone, group, parameters,
                      phoneNumber(unescapeText(text()).trimmed()));
        } else if (equalsIgnoreCase(name, "email")) {
            addDetail(DetailKind::email, group, parameters, unescapeText(text()).trimmed());
        } else if (equalsIgnoreCase(name, "x-socialprofile") || equalsIgnoreCase(name, "impp")) {
            addDetail(DetailKind::social, group, parameters, unescapeText(text()).trimmed());
        } else if (equalsIgnoreCase(name, "adr")) {
            QStringList lines;
            for (const QString &part : structuredComponents(text())) {
                if (!part.trimmed().isEmpty())
                    lines.append(part.trimmed());
            }
            addDetail(DetailKind::address, group, parameters, lines.join(QLatin1Char('\n')));
        } else if (equalsIgnoreCase(name, "x-ablabel")) {
            if (!group.isEmpty())
                m_groupLabels.insert(lowered(group), unescapeText(text()).trimmed());
        } else if (equalsIgnoreCase(name, "photo")) {
            addPhoto(parameters, value, span);
        }
    }

    ContactRecord finish(const QString &fallbackIdPrefix)
    {
        if (m_record.identifier().isEmpty())
            m_record.setIdentifier(fallbackIdPrefix + QLatin1Char('#') + QString::number(m_index));
        // A 4.0 card may name its person by FN alone.
        if (!m_hasName && !m_formattedName.isEmpty()
            && m_formattedName != m_record.organizationName())
            m_record.setGivenName(m_formattedName);
        // The lists are filled at their exact size: grown one append at a
        // time they would keep room they never use for as long as the record
        // is loaded.
        QList<LabeledValue> lists[4];
        qsizetype counts[4] = {};
        for (const PendingDetail &detail : std::as_const(m_details))
            ++counts[int(detail.kind)];
        for (int kind = 0; kind < 4; ++kind)
            lists[kind].reserve(counts[kind]);
        for (const PendingDetail &detail : std::as_const(m_details)) {
            QString label;
            const auto custom = detail.group.isEmpty() ? m_groupLabels.cend()
                                                       : m_groupLabels.constFind(detail.group);
            if (custom != m_groupLabels.cend())
                label = *custom;
            else if (detail.kind == DetailKind::phone)
                label = phoneLabel(detail.types);
            else if (detail.kind == DetailKind::social && !detail.firstType.isEmpty())
                label = detail.firstType;
            else
                label = placeLabel(detail.types);
            lists[int(detail.kind)].append({ label, detail.value });
        }
        m_record.setPhoneNumbers(lists[int(DetailKind::phone)]);
        m_record.setEmailAddresses(lists[int(DetailKind::email)]);
        m_record.setSocialProfiles(lists[int(DetailKind::social)]);
        m_record.setPostalAddresses(lists[int(DetailKind::address)]);
        return m_record;
    }

private:
    void addDetail(DetailKind kind, QByteArrayView group, const Parameters &parameters,
                   const QString &value)
    {
        if (value.isEmpty())
            return;
        m_details.append({ kind, lowered(group), parameters.types, parameters.firstType, value });
    }

    void addPhoto(const Parameters &parameters, QByteArrayView value, Span span)
    {
        value = value.trimmed();
        QByteArray encoded;
        if (startsWithIgnoreCase(value, "data:")) {
            const qsizetype comma = value.indexOf(',');
            if (comma < 0)
                return;
            const QByteArrayView header = value.first(comma);
            if (header.size() < 7 || !equalsIgnoreCase(header.last(7), ";base64"))
                return;
            encoded = withoutWhitespace(value.sliced(comma + 1));
        } else if (parameters.base64) {
            encoded = withoutWhitespace(value);
        } else {
            // Other photos are links; nothing is fetched for them.
            return;
        }
        if (m_photoSource && !encoded.isEmpty())
            m_record.setImageLocation(m_photoSource, span.offset, span.length, m_version21);
        else
            m_record.setEncodedImageData(encoded);
    }

    int m_index;
    qsizetype m_line;
    const std::shared_ptr<const PhotoSource> &m_photoSource;
    QString m_failure;
    bool m_version21 = false;
    bool m_hasName = false;
    QString m_formattedName;
    ContactRecord m_record;
    QList<PendingDetail> m_details;
    QHash<QByteArray, QString> m_groupLabels;
};

// Splits a content line into group, name, parameters and value. Returns
// false when the line has no colon.
bool splitContentLine(QByteArrayView line, QByteArrayView &group, QByteArrayView &name,
                      QByteArrayView &parameters, QByteArrayView &value)
{
    qsizetype i = 0;
    qsizetype nameStart = 0;
    while (i < line.size() && line[i] != ';' && line[i] != ':') {
        if (line[i] == '.' && nameStart == 0) {
            group = line.first(i);
            nameStart = i + 1;
        }
        ++i;
    }
    name = line.sliced(nameStart, i - nameStart);
    const qsizetype parametersStart = i;
    bool quoted = false;
    while (i < line.size() && (quoted || line[i] != ':')) {
        if (line[i] == '"')
            quoted = !quoted;
        ++i;
    }
    if (i >= line.size())
        return false;
    parameters = line.sliced(parametersStart, i - parametersStart);
    value = line.sliced(i + 1);
    return true;
}

bool isBeginCard(QByteArrayView trimmedLine)
{
    return equalsIgnoreCase(trimmedLine, "begin:vcard");
}

QString tooLargeReason()
{
    return QStringLiteral("card larger than %1 bytes").arg(maxCardBytes);
}

// Reads the cards of a text into a result, one logical line at a time: the
// open card, and how many bytes and lines it took so far.
class CardReader
{
public:
    CardReader(QByteArrayView text, const QString &fallbackIdPrefix,
               const std::shared_ptr<const PhotoSource> &photoSource, Result &result)
        : m_textStart(text.data())
        , m_lines(text.startsWith("\xEF\xBB\xBF") ? text.sliced(3) : text)
        , m_fallbackIdPrefix(fallbackIdPrefix)
        , m_photoSource(photoSource)
        , m_result(result)
    {
    }

    bool atEnd() const { return m_lines.atEnd(); }
    bool inCard() const { return m_card.has_value(); }
    // The number of the line takeLine() gives next, from 1.
    qsizetype nextLineNumber() const { return m_lines.number() + 1; }

    // The next physical line, counted towards the open card.
    QByteArrayView takeLine()
    {
        const QByteArrayView line = m_lines.take();
        if (m_card) {
            m_cardBytes += line.size() + 1;
            ++m_cardLines;
        }
        return line;
    }

    // Unfolding: a line that begins with a space or a tab continues the one
    // before. Joined on bytes, so a character split across the fold comes
    // back whole. vCard 2.1 keeps the folding space, later versions drop
    // it. False when the joined line would be larger than a card may be: it
    // is dropped then, and the open card fails.
    bool unfold(QByteArrayView &line)
    {
        if (m_lines.atEnd() || !startsWithFoldSpace(m_lines.peek()))
            return true;
        m_unfolded.clear();
        bool tooLong = line.size() > maxCardBytes;
        if (!tooLong)
            m_unfolded.append(line);
        const bool keepSpace = m_card && m_card->isVersion21();
        while (!m_lines.atEnd() && startsWithFoldSpace(m_lines.peek())) {
            const QByteArrayView continuation = takeLine();
            if (m_unfolded.size() + continuation.size() > maxCardBytes)
                tooLong = true;
            if (!tooLong)
                m_unfolded.append(keepSpace ? continuation : continuation.sliced(1));
        }
        if (tooLong) {
            if (m_card)
                m_card->fail(tooLargeReason());
            return false;
        }
        line = m_unfolded;
        return true;
    }

    // `line` begins a card.
    void openCard(QByteArrayView line)
    {
        m_card.emplace(m_cardCount++, m_lines.number(), m_photoSource);
        m_cardBytes = line.size() + 1;
        m_cardLines = 1;
    }

    // A logical line within the open card, which begins at `lineStart` in
    // the text, on its line `lineNumber`.
    void readCardLine(QByteArrayView line, const char *lineStart, qsizetype lineNumber)
    {
        checkLimits();
        const QByteArrayView trimmed = line.trimmed();
        if (equalsIgnoreCase(trimmed, "end:vcard")) {
            closeCard();
            return;
        }
        if (isBeginCard(trimmed)) {
            closeBroken(QStringLiteral("no END:VCARD"));
            openCard(line);
            return;
        }
        if (m_card->isBroken() || trimmed.isEmpty())
            return;
        readProperty(line, lineStart, lineNumber);
    }

    // The text ended within a card.
    void closeUnended()
    {
        if (m_card)
            closeBroken(QStringLiteral("no END:VCARD"));
    }

private:
    void checkLimits()
    {
        if (m_cardBytes > maxCardBytes)
            m_card->fail(tooLargeReason());
        if (m_cardLines > maxCardLines)
            m_card->fail(QStringLiteral("card longer than %1 lines").arg(maxCardLines));
    }

    void closeCard()
    {
        if (m_card->isBroken()) {
            closeBroken(QString());
        } else {
            m_result.records.append(m_card->finish(m_fallbackIdPrefix));
            m_card.reset();
        }
    }

    void closeBroken(const QString &reason)
    {
        m_card->fail(reason);
        m_result.issues.append({ m_card->index(), m_card->line(), m_card->failure(), false });
        m_card.reset();
    }

    void readProperty(QByteArrayView line, const char *lineStart, qsizetype lineNumber)
    {
        if (line.contains('\0')) {
            m_card->fail(QStringLiteral("binary data in a content line"));
            return;
        }
        QByteArrayView group;
        QByteArrayView name;
        QByteArrayView parameterText;
        QByteArrayView value;
        // Old programs write a bare name (FN) for an empty value: only that
        // line is lost, not the card with its numbers.
        if (!splitContentLine(line, group, name, parameterText, value)) {
            m_result.issues.append(
                { m_card->index(), m_card->line(),
                  QStringLiteral("content line without a colon at line %1").arg(lineNumber),
                  true });
            return;
        }
        const Parameters parameters = parseParameters(parameterText);
        QByteArray joined;
        if (parameters.quotedPrintable && value.endsWith('='))
            value = joinSoftBreaks(value, joined);
        if (parameters.base64)
            value = joinBase64Lines(value, joined);
        if (m_cardBytes > maxCardBytes) {
            m_card->fail(tooLargeReason());
            return;
        }
        m_card->add(group, name, parameters, value,
                    { lineStart - m_textStart, m_lines.position() - lineStart });
    }

    // 2.1 quoted-printable: "=" at the end of a line is a soft break. The
    // value goes on in the next lines, joined in `joined`.
    QByteArrayView joinSoftBreaks(QByteArrayView value, QByteArray &joined)
    {
        joined = value.toByteArray();
        while (joined.endsWith('=') && !m_lines.atEnd() && m_cardBytes <= maxCardBytes) {
            joined.chop(1);
            joined.append(takeLine());
        }
        return joined;
    }

    // 2.1 base64: the data may go on over lines of its own, up to a blank
    // line; joined in `joined`, after what it holds already.
    QByteArrayView joinBase64Lines(QByteArrayView value, QByteArray &joined)
    {
        while (!m_lines.atEnd() && !m_lines.peek().isEmpty() && isBase64Line(m_lines.peek())
               && m_cardBytes <= maxCardBytes) {
            if (joined.isEmpty())
                joined = value.toByteArray();
            joined.append(takeLine());
            value = joined;
        }
        if (!m_lines.atEnd() && m_lines.peek().trimmed().isEmpty())
            m_lines.take();
        return value;
    }

    const char *const m_textStart;
    Lines m_lines;
    const QString &m_fallbackIdPrefix;
    const std::shared_ptr<const PhotoSource> &m_photoSource;
    Result &m_result;
    std::optional<Card> m_card;
    int m_cardCount = 0;
    qsizetype m_cardBytes = 0;
    qsizetype m_cardLines = 0;
    QByteArray m_unfolded; // the folded line being read, its room kept from one to the next
};

} // namespace

QString unescapeText(const QString &value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value;
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char(',') || next == QLatin1Char(';') || next == QLatin1Char(':')
                 || next == QLatin1Char('\\'))
            result += next;
        else
            result += c, result += next;
    }
    return result;
}

namespace {

// The encoding a byte-order mark at the start of the text names, when it is
// UTF-16's; UTF-8 (with its mark or without) is read as it is.
std::optional<QStringConverter::Encoding> utf16Encoding(QByteArrayView text)
{
    if (text.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (text.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

Result parseUtf8(QByteArrayView text, const QString &fallbackIdPrefix,
                 const std::shared_ptr<const PhotoSource> &photoSource)
{
    Result result;
    CardReader reader(text, fallbackIdPrefix, photoSource, result);
    while (!reader.atEnd()) {
        const qsizetype lineNumber = reader.nextLineNumber();
        QByteArrayView line = reader.takeLine();
        const char *const lineStart = line.data();
        if (!reader.unfold(line))
            continue;
        if (reader.inCard())
            reader.readCardLine(line, lineStart, lineNumber);
        else if (isBeginCard(line.trimmed()))
            reader.openCard(line);
    }
    reader.closeUnended();
    return result;
}

} // namespace

Result parse(QByteArrayView text, const QString &fallbackIdPrefix,
             const std::shared_ptr<const PhotoSource> &photoSource)
{
    // A UTF-16 file is read as the UTF-8 text it holds, converted once. Its
    // photos are kept with the records: the ranges a PhotoSource reads back
    // would be those of the converted text, not of the file.
    if (const auto encoding = utf16Encoding(text)) {
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(text.sliced(2));
        return parseUtf8(decoded.toUtf8(), fallbackIdPrefix, {});
    }
    return parseUtf8(text, fallbackIdPrefix, photoSource);
}

QByteArray encodedPhoto(QByteArrayView property, bool version21)
{
    // Read as the one property of a card of its own, so that it is unfolded
    // and decoded by the very code that read it the first time.
    QByteArray card;
    card.reserve(property.size() + 48);
    card.append("BEGIN:VCARD\r\n");
    if (version21)
        card.append("VERSION:2.1\r\n");
    card.append(property);
    card.append("\r\nEND:VCARD\r\n");
    const Result result = parse(card, QString());
    return result.records.isEmpty() ? QByteArray() : result.records.first().encodedImageData();
}

} // namespace VCardParser
