// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactRecord.h"

#include <QHash>
#include <QSharedData>

class ContactRecord::Data : public QSharedData
{
public:
    QString identifier;
    QString givenName;
    QString middleName;
    QString familyName;
    QString namePrefix;
    QString nameSuffix;
    QString organizationName;
    QString jobTitle;
    QString birthday;
    QList<LabeledValue> phoneNumbers;
    QList<LabeledValue> emailAddresses;
    QList<LabeledValue> socialProfiles;
    QList<LabeledValue> postalAddresses;
    QByteArray encodedImage;
};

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
    return d->identifier;
}
QString ContactRecord::givenName() const
{
    return d->givenName;
}
QString ContactRecord::middleName() const
{
    return d->middleName;
}
QString ContactRecord::familyName() const
{
    return d->familyName;
}
QString ContactRecord::namePrefix() const
{
    return d->namePrefix;
}
QString ContactRecord::nameSuffix() const
{
    return d->nameSuffix;
}
QString ContactRecord::organizationName() const
{
    return d->organizationName;
}
QString ContactRecord::jobTitle() const
{
    return d->jobTitle;
}
QString ContactRecord::birthday() const
{
    return d->birthday;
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
    return d->socialProfiles;
}
const QList<LabeledValue> &ContactRecord::postalAddresses() const
{
    return d->postalAddresses;
}
bool ContactRecord::imageDataAvailable() const
{
    return !d->encodedImage.isEmpty();
}
QByteArray ContactRecord::encodedImageData() const
{
    return d->encodedImage;
}

QByteArray ContactRecord::thumbnailImageData() const
{
    return QByteArray::fromBase64(d->encodedImage);
}

void ContactRecord::setIdentifier(const QString &value)
{
    d->identifier = value;
}
void ContactRecord::setGivenName(const QString &value)
{
    d->givenName = value;
}
void ContactRecord::setMiddleName(const QString &value)
{
    d->middleName = value;
}
void ContactRecord::setFamilyName(const QString &value)
{
    d->familyName = value;
}
void ContactRecord::setNamePrefix(const QString &value)
{
    d->namePrefix = value;
}
void ContactRecord::setNameSuffix(const QString &value)
{
    d->nameSuffix = value;
}
void ContactRecord::setOrganizationName(const QString &value)
{
    d->organizationName = value;
}
void ContactRecord::setJobTitle(const QString &value)
{
    d->jobTitle = value;
}
void ContactRecord::setBirthday(const QString &value)
{
    d->birthday = value;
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
    d->socialProfiles = values;
}
void ContactRecord::setPostalAddresses(const QList<LabeledValue> &values)
{
    d->postalAddresses = values;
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
    d->socialProfiles.append(value);
}
void ContactRecord::addPostalAddress(const LabeledValue &value)
{
    d->postalAddresses.append(value);
}
void ContactRecord::setEncodedImageData(const QByteArray &base64)
{
    d->encodedImage = base64;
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
