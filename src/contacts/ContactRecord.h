// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QSharedDataPointer>
#include <QString>

#include <memory>

// One labelled detail of a contact: a phone number, an e-mail address, a
// social profile or a postal address. `label` is the label constant (one of
// ContactLabels' built-ins, or a custom label as written); a null label
// means the entry has none.
struct LabeledValue
{
    QString label;
    QString value;

    bool operator==(const LabeledValue &) const = default;
};

// The label constants of the contact store and their display texts.
namespace ContactLabels {

inline const QString mobile = QStringLiteral("_$!<Mobile>!$_");
inline const QString home = QStringLiteral("_$!<Home>!$_");
inline const QString work = QStringLiteral("_$!<Work>!$_");
inline const QString main = QStringLiteral("_$!<Main>!$_");
inline const QString iPhone = QStringLiteral("iPhone");
inline const QString pager = QStringLiteral("_$!<Pager>!$_");
inline const QString homeFax = QStringLiteral("_$!<HomeFAX>!$_");
inline const QString workFax = QStringLiteral("_$!<WorkFAX>!$_");
inline const QString other = QStringLiteral("_$!<Other>!$_");

// The text shown for a label: "mobile", "home fax", ... for the built-ins,
// the label itself for a custom one (an Apple-style "_$!<Text>!$_" that is
// not a built-in shows as "Text").
QString localizedStringForLabel(const QString &label);

} // namespace ContactLabels

// Reads a photo back from where a record's card was read: the bytes
// [offset, offset + length) of the source, decoded as the parser decodes a
// PHOTO property. Empty when the source changed since it was read.
class PhotoSource
{
public:
    virtual ~PhotoSource();
    virtual QByteArray encodedPhoto(qint64 offset, qint64 length, bool version21) const = 0;
};

// A record of the contact store: what one vCard says about one person or
// company. Implicitly shared, so copies are cheap. The photo is kept as it
// was written (base64 text), or only as where it lies in its file, and is
// decoded only when asked for.
class ContactRecord
{
public:
    ContactRecord();
    ContactRecord(const ContactRecord &);
    ContactRecord(ContactRecord &&) noexcept;
    ContactRecord &operator=(const ContactRecord &);
    ContactRecord &operator=(ContactRecord &&) noexcept;
    ~ContactRecord();

    // Whether both are copies of one record, without comparing fields: a
    // record read once and not changed since stays shared across reloads.
    bool isSharedWith(const ContactRecord &other) const { return d == other.d; }
    // The same identity as a key: equal exactly for records shared with each
    // other. A cache keyed by it must hold the record, so that the key is
    // not reused by another record.
    const void *sharedDataKey() const { return d.constData(); }

    // The card's UID, or an id made from its file and position.
    QString identifier() const;
    QString givenName() const;
    QString middleName() const;
    QString familyName() const;
    // The family name where the record keeps it, without a copy: valid
    // while the record lives and is not changed.
    QStringView familyNameView() const;
    QString namePrefix() const;
    QString nameSuffix() const;
    QString organizationName() const;
    QString jobTitle() const;
    // As written in the card (for example 1985-04-12 or --0412).
    QString birthday() const;
    const QList<LabeledValue> &phoneNumbers() const;
    const QList<LabeledValue> &emailAddresses() const;
    const QList<LabeledValue> &socialProfiles() const;
    const QList<LabeledValue> &postalAddresses() const;

    bool imageDataAvailable() const;
    // The decoded photo bytes (PNG, JPEG, ... as stored); empty without one.
    QByteArray thumbnailImageData() const;
    // The photo as written in the card: base64 text.
    QByteArray encodedImageData() const;

    void setIdentifier(const QString &value);
    void setGivenName(const QString &value);
    void setMiddleName(const QString &value);
    void setFamilyName(const QString &value);
    void setNamePrefix(const QString &value);
    void setNameSuffix(const QString &value);
    void setOrganizationName(const QString &value);
    void setJobTitle(const QString &value);
    void setBirthday(const QString &value);
    void setPhoneNumbers(const QList<LabeledValue> &values);
    void setEmailAddresses(const QList<LabeledValue> &values);
    void setSocialProfiles(const QList<LabeledValue> &values);
    void setPostalAddresses(const QList<LabeledValue> &values);
    void addPhoneNumber(const LabeledValue &value);
    void addEmailAddress(const LabeledValue &value);
    void addSocialProfile(const LabeledValue &value);
    void addPostalAddress(const LabeledValue &value);
    void setEncodedImageData(const QByteArray &base64);
    // The photo is not kept, only where it lies: `source` reads it back
    // when asked for (see PhotoSource).
    void setImageLocation(std::shared_ptr<const PhotoSource> source, qint64 offset, qint64 length,
                          bool version21);

private:
    class Data;
    QSharedDataPointer<Data> d;
};

// The full-name style of the desktop: prefix, given, middle, family and
// suffix joined by single spaces, empty parts left out; the organization
// when all of them are empty; otherwise empty.
QString formattedFullName(const ContactRecord &record);
