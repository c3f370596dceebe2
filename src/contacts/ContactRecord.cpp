// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactRecord.h"

#include <QHash>
#include <QSharedData>

#include <algorithm>
#include <array>

// The nine text fields live end to end in one string, each located by where
// it ends: with a string of their own, each field would cost a pointer
// triple in the record and a heap block of its own, where one buffer makes
// that one block a record. Getters return a copy of their slice (a QString
// by value).
// A photo: its base64 text, or where it lies in the file its card came from.
// The base64 text of a photo is most of the size of its card; kept by
// location a photo costs a few bytes and is read back only when shown. One
// pointer in the record, null without a photo, instead of a QByteArray in
// every record.
struct StoredPhoto
{
    QByteArray encoded;
    std::shared_ptr<const PhotoSource> source;
    qint64 offset = 0;
    qint64 length = 0;
    bool version21 = false;

    QByteArray encodedData() const
    {
        return source ? source->encodedPhoto(offset, length, version21) : encoded;
    }
};

PhotoSource::~PhotoSource() = default;

// What few records have: social profiles, postal addresses (read, not shown)
// and a photo. One pointer in the record, null when it has none of them,
// instead of two lists and a photo pointer (40 bytes) in every record.
struct RecordExtras
{
    QList<LabeledValue> socialProfiles;
    QList<LabeledValue> postalAddresses;
    std::shared_ptr<const StoredPhoto> photo;
};

class ContactRecord::Data : public QSharedData
{
public:
    enum Field : quint8 {
        Identifier,
        GivenName,
        MiddleName,
        FamilyName,
        NamePrefix,
        NameSuffix,
        OrganizationName,
        JobTitle,
        Birthday,
        FieldCount
    };

    QStringView fieldView(Field field) const
    {
        const qsizetype start = field == 0 ? 0 : ends[field - 1];
        return QStringView(text).sliced(start, ends[field] - start);
    }
    QString field(Field field) const
    {
        const QStringView view = fieldView(field);
        return view.isEmpty() ? QString() : view.toString();
    }

    void setField(Field field, const QString &value)
    {
        const qsizetype start = field == 0 ? 0 : ends[field - 1];
        const qsizetype length = ends[field] - start;
        // Built at its exact size: replace() would leave growth room in
        // every record.
        QString joined(text.size() - length + value.size(), Qt::Uninitialized);
        QChar *out = joined.data();
        out = std::copy_n(text.constData(), start, out);
        out = std::copy_n(value.constData(), value.size(), out);
        std::copy(text.constBegin() + start + length, text.constEnd(), out);
        text = joined;
        const qsizetype delta = value.size() - length;
        for (int i = field; i < FieldCount; ++i)
            ends[i] = quint32(ends[i] + delta);
    }

    // The extras of this record alone, to be changed: copies of a record
    // share them until one of them changes.
    RecordExtras &editableExtras()
    {
        if (!extras)
            extras = std::make_shared<RecordExtras>();
        else if (extras.use_count() > 1)
            extras = std::make_shared<RecordExtras>(*extras);
        return *extras;
    }

    QString text;
    std::array<quint32, FieldCount> ends {};
    QList<LabeledValue> phoneNumbers;
    QList<LabeledValue> emailAddresses;
    std::shared_ptr<RecordExtras> extras;
};

namespace {

const QList<LabeledValue> noValues;

} // namespace

ContactRecord::ContactRecord()
    : d(new Data)
{
}
ContactRecord::ContactRecord(const ContactRecord &) = default;
ContactRecord::ContactRecord(ContactRecord &&) noexcept = default;
ContactRecord &ContactRecord::operator=(const ContactRecord &) = default;
ContactRecord &ContactRecord::operator=(ContactRecord &&) noexcept = default;
ContactRecord::~ContactRecord() = default;

QString ContactRecord::identifier() const
{
    return d->field(Data::Identifier);
}
QString ContactRecord::givenName() const
{
    return d->field(Data::GivenName);
}
QString ContactRecord::middleName() const
{
    return d->field(Data::MiddleName);
}
QString ContactRecord::familyName() const
{
    return d->field(Data::FamilyName);
}
QStringView ContactRecord::familyNameView() const
{
    return d->fieldView(Data::FamilyName);
}
QString ContactRecord::namePrefix() const
{
    return d->field(Data::NamePrefix);
}
QString ContactRecord::nameSuffix() const
{
    return d->field(Data::NameSuffix);
}
QString ContactRecord::organizationName() const
{
    return d->field(Data::OrganizationName);
}
QString ContactRecord::jobTitle() const
{
    return d->field(Data::JobTitle);
}
QString ContactRecord::birthday() const
{
    return d->field(Data::Birthday);
}
const QList<LabeledValue> &ContactRecord::phoneNumbers() const
{
    return d->phoneNumbers;
}
const QList<LabeledValue> &ContactRecord::emailAddresses() const
{
    return d->emailAddresses;
}
const QList<LabeledValue> &ContactRecord::socialProfiles() const
{
    return d->extras ? d->extras->socialProfiles : noValues;
}
const QList<LabeledValue> &ContactRecord::postalAddresses() const
{
    return d->extras ? d->extras->postalAddresses : noValues;
}
bool ContactRecord::imageDataAvailable() const
{
    return d->extras && d->extras->photo;
}
QByteArray ContactRecord::encodedImageData() const
{
    return imageDataAvailable() ? d->extras->photo->encodedData() : QByteArray();
}

QByteArray ContactRecord::thumbnailImageData() const
{
    return QByteArray::fromBase64(encodedImageData());
}

void ContactRecord::setIdentifier(const QString &value)
{
    d->setField(Data::Identifier, value);
}
void ContactRecord::setGivenName(const QString &value)
{
    d->setField(Data::GivenName, value);
}
void ContactRecord::setMiddleName(const QString &value)
{
    d->setField(Data::MiddleName, value);
}
void ContactRecord::setFamilyName(const QString &value)
{
    d->setField(Data::FamilyName, value);
}
void ContactRecord::setNamePrefix(const QString &value)
{
    d->setField(Data::NamePrefix, value);
}
void ContactRecord::setNameSuffix(const QString &value)
{
    d->setField(Data::NameSuffix, value);
}
void ContactRecord::setOrganizationName(const QString &value)
{
    d->setField(Data::OrganizationName, value);
}
void ContactRecord::setJobTitle(const QString &value)
{
    d->setField(Data::JobTitle, value);
}
void ContactRecord::setBirthday(const QString &value)
{
    d->setField(Data::Birthday, value);
}
void ContactRecord::setPhoneNumbers(const QList<LabeledValue> &values)
{
    d->phoneNumbers = values;
}
void ContactRecord::setEmailAddresses(const QList<LabeledValue> &values)
{
    d->emailAddresses = values;
}
void ContactRecord::setSocialProfiles(const QList<LabeledValue> &values)
{
    if (!values.isEmpty() || !socialProfiles().isEmpty())
        d->editableExtras().socialProfiles = values;
}
void ContactRecord::setPostalAddresses(const QList<LabeledValue> &values)
{
    if (!values.isEmpty() || !postalAddresses().isEmpty())
        d->editableExtras().postalAddresses = values;
}
void ContactRecord::addPhoneNumber(const LabeledValue &value)
{
    d->phoneNumbers.append(value);
}
void ContactRecord::addEmailAddress(const LabeledValue &value)
{
    d->emailAddresses.append(value);
}
void ContactRecord::addSocialProfile(const LabeledValue &value)
{
    d->editableExtras().socialProfiles.append(value);
}
void ContactRecord::addPostalAddress(const LabeledValue &value)
{
    d->editableExtras().postalAddresses.append(value);
}
void ContactRecord::setEncodedImageData(const QByteArray &base64)
{
    if (base64.isEmpty()) {
        if (imageDataAvailable())
            d->editableExtras().photo.reset();
        return;
    }
    d->editableExtras().photo
        = std::make_shared<const StoredPhoto>(StoredPhoto { base64, {}, 0, 0, false });
}
void ContactRecord::setImageLocation(std::shared_ptr<const PhotoSource> source, qint64 offset,
                                     qint64 length, bool version21)
{
    d->editableExtras().photo = std::make_shared<const StoredPhoto>(
        StoredPhoto { {}, std::move(source), offset, length, version21 });
}

namespace ContactLabels {

QString localizedStringForLabel(const QString &label)
{
    static const QHash<QString, QString> builtIns {
        { mobile, QStringLiteral("mobile") },    { home, QStringLiteral("home") },
        { work, QStringLiteral("work") },        { main, QStringLiteral("main") },
        { iPhone, QStringLiteral("iPhone") },    { pager, QStringLiteral("pager") },
        { homeFax, QStringLiteral("home fax") }, { workFax, QStringLiteral("work fax") },
        { other, QStringLiteral("other") },
    };
    if (const auto found = builtIns.constFind(label); found != builtIns.cend())
        return *found;
    const QLatin1StringView open("_$!<");
    const QLatin1StringView close(">!$_");
    if (label.size() > open.size() + close.size() && label.startsWith(open)
        && label.endsWith(close))
        return label.mid(open.size(), label.size() - open.size() - close.size());
    return label;
}

} // namespace ContactLabels

QString formattedFullName(const ContactRecord &record)
{
    QString name;
    for (const QString &part : { record.namePrefix(), record.givenName(), record.middleName(),
                                 record.familyName(), record.nameSuffix() }) {
        if (part.isEmpty())
            continue;
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += part;
    }
    return name.isEmpty() ? record.organizationName() : name;
}
