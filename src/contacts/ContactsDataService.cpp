// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactsDataService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>

namespace {

// Runs `work` on the service in the main thread, unless the service is gone
// by then. Results that arrive on the main thread are applied at once, so
// they keep their order with those that travel there.
template<typename Work> void onMainThread(const QPointer<ContactsDataService> &service, Work work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        if (service)
            work(*service);
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [service, work = std::move(work)]() mutable {
            if (service)
                work(*service);
        },
        Qt::QueuedConnection);
}

// Two bits of 64 for the decimal digits of `text`: texts with equal digits
// (decimalDigits) set the same bits, worked out without building them.
quint64 numberFilter(QStringView text)
{
    quint64 hash = 14695981039346656037ull;
    for (const QChar c : text) {
        if (c.isDigit())
            hash = (hash ^ c.unicode()) * 1099511628211ull;
    }
    return (quint64(1) << (hash & 63)) | (quint64(1) << ((hash >> 6) & 63));
}

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

ContactsDataService::ContactsDataService(QObject *parent, Load load)
    : QObject(parent)
    , m_contactStore(ContactStoreManager::shared())
{
    // One load at a time, in the order asked for.
    m_loader.setMaxThreadCount(1);
    if (load == Load::atOnce)
        loadContacts();
    connect(&m_contactStore, &ContactStoreManager::contactStoreDidChange, this,
            &ContactsDataService::addressBookDidChange);
}

ContactsDataService::~ContactsDataService()
{
    m_loader.clear();
    m_loader.waitForDone();
}

void ContactsDataService::loadContacts()
{
    const auto status = m_contactStore.authorizationStatus();
    if (status == ContactStore::AuthorizationStatus::authorized) {
        reload();
        return;
    }
    const QPointer<ContactsDataService> self(this);
    m_contactStore.requestAccess([self](const ContactStoreManager::AccessResult &answer) {
        if (!answer.isSuccess()) {
            onMainThread(self, [](ContactsDataService &service) {
                service.setPermissionError(ContactStoreManagerError::permissionError());
            });
            return;
        }
        // Whatever the answer: when access was refused the read fails and
        // says so.
        onMainThread(self, [](ContactsDataService &service) { service.reload(); });
    });
}

void ContactsDataService::addressBookDidChange()
{
    reload();
}

void ContactsDataService::reload()
{
    const QPointer<ContactsDataService> self(this);
    ContactStoreManager *store = &m_contactStore;
    m_loader.start([self, store, derived = m_derived] {
        store->fetchAllContacts(
            std::nullopt, [self, derived](const ContactStoreManager::FetchResult &result) {
                if (!result.isSuccess()) {
                    onMainThread(self, [error = result.error()](ContactsDataService &service) {
                        service.setPermissionError(error);
                    });
                    return;
                }
                onMainThread(self,
                             [snapshot = makeSnapshot(result.value(), *derived)](
                                 ContactsDataService &service) mutable {
                                 service.publish(std::move(snapshot));
                             });
            });
    });
}

void ContactsDataService::derive(Derived &derived)
{
    // Kept only when it differs from the family name: most names are plain
    // ASCII, and a copy of each would be a second string in every record.
    if (const QStringView family = derived.record.familyNameView(); !isAscii(family)) {
        QString folded = sortKey(family.toString());
        if (folded != family)
            derived.sortKey = std::move(folded);
    }
    derived.numbers = 0;
    for (const LabeledValue &entry : derived.record.phoneNumbers()) {
        if (!entry.label.isNull())
            derived.numbers |= numberFilter(entry.value);
    }
}

void ContactsDataService::numbersOf(const ContactRecord &record, RecordNumbers &numbers)
{
    // The order of sortedDetailGroups(phoneNumbersByLabel(record)): labels
    // by display text, descending; numbers in store order within a label.
    // Worked out on the few numbers directly, without building the map.
    numbers.clear();
    const QList<LabeledValue> &phones = record.phoneNumbers();
    for (qsizetype i = 0; i < phones.size(); ++i) {
        if (!phones.at(i).label.isNull())
            numbers.append({ decimalDigits(phones.at(i).value), {}, qint32(i) });
    }
    if (numbers.size() < 2)
        return;
    for (RecordNumber &number : numbers)
        number.label = labelText(phones.at(number.phone));
    // A stable insertion sort: records hold a few numbers, and
    // std::stable_sort would allocate a buffer for each.
    for (auto *next = numbers.begin(); next != numbers.end(); ++next) {
        for (auto *at = next; at != numbers.begin() && (at - 1)->label < at->label; --at)
            std::iter_swap(at - 1, at);
    }
}

QString ContactsDataService::labelText(const LabeledValue &phone)
{
    QString label = ContactLabels::localizedStringForLabel(phone.label);
    return label.isEmpty() ? QStringLiteral("other") : label;
}

// The derived values of each record: from the last load when the record is
// the very one read then, otherwise worked out again (in parallel: the text
// folding of the sort keys is most of the cost of a first load). Those of
// the last load are used where they lie in the cache, not copied: copying
// them, with their records' reference counts, would be a good part of a
// reload. New records get their entries in the cache straight away (built
// in a list of their own and moved in at the end, that list and the cache
// would both be alive at the peak of a first load); the cache's entries
// stay where they are as it grows.
class ContactsDataService::SnapshotBuilder
{
public:
    SnapshotBuilder(const QList<ContactRecord> &records, DerivedCache &cache)
        : m_records(records)
        , m_cache(cache)
        , m_load(++cache.loads)
        , m_previousCount(qsizetype(cache.byRecord.size()))
        , m_previousOrder(cache.listSize, -1)
        , m_derived(records.size(), nullptr)
    {
    }

    // Finds the records that are in the cache, and whether the list of the
    // last load can be merged into: only when the records that did not
    // change kept their order in the store (they do unless containers were
    // renamed), and each record is listed once.
    void findCached()
    {
        m_storeOrderHeld = m_previousCount > 0;
        qsizetype lastStoreIndex = -1;
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            const auto found = m_cache.byRecord.find(m_records.at(i).sharedDataKey());
            if (found == m_cache.byRecord.end()) {
                m_changed.append(i);
                continue;
            }
            Derived &same = found->second;
            m_derived[i] = &same;
            if (same.load == m_load) {
                m_storeOrderHeld = false;
                m_listedTwice = true;
                continue;
            }
            if (same.storeIndex < lastStoreIndex)
                m_storeOrderHeld = false;
            lastStoreIndex = same.storeIndex;
            m_previousOrder[same.listIndex] = i;
            same.storeIndex = qint32(i);
            same.load = m_load;
        }
    }

    // Gives the records that are not in the cache their entries there, and
    // works out their derived values. A record listed twice shares one entry.
    void deriveChanged()
    {
        m_cache.byRecord.reserve(size_t(m_previousCount + m_changed.size()));
        m_fresh.reserve(m_changed.size());
        for (const qsizetype i : std::as_const(m_changed)) {
            const auto [entry, added] = m_cache.byRecord.try_emplace(
                m_records.at(i).sharedDataKey(),
                Derived { m_records.at(i), {}, 0, qint32(i), -1, m_load });
            m_derived[i] = &entry->second;
            if (added)
                m_fresh.append(&entry->second);
            else
                m_listedTwice = true;
        }
        const auto work = [](Derived *one) { derive(*one); };
        if (m_fresh.size() > 64)
            QtConcurrent::blockingMap(m_fresh, work);
        else
            std::for_each(m_fresh.begin(), m_fresh.end(), work);
    }

    // The list order: by sort key, records with equal keys in store order.
    void sortList()
    {
        const auto before = [this](qsizetype a, qsizetype b) { return listedBefore(a, b); };
        m_order.reserve(m_records.size());
        if (m_storeOrderHeld) {
            // The unchanged records are still in list order as the last
            // load left them: only the changed ones are sorted and merged
            // in, k log n comparisons instead of n log n.
            m_previousOrder.removeAll(-1);
            std::sort(m_changed.begin(), m_changed.end(), before);
            auto from = m_previousOrder.cbegin();
            for (const qsizetype one : std::as_const(m_changed)) {
                const auto to = std::upper_bound(from, m_previousOrder.cend(), one, before);
                m_order.append(from, to);
                m_order.append(one);
                from = to;
            }
            m_order.append(from, m_previousOrder.cend());
        } else {
            m_order.resize(m_records.size());
            std::iota(m_order.begin(), m_order.end(), 0);
            std::sort(m_order.begin(), m_order.end(), before);
        }
        m_previousOrder = {};
    }

    // The contacts in list order; each record's entry learns its place.
    // A record listed twice keeps its first place, the one its store index
    // sorts it to: the next load merges into this list by that index.
    void fillList(QList<Contact> &contacts)
    {
        contacts.reserve(m_records.size());
        for (qsizetype i = 0; i < m_order.size(); ++i) {
            Derived &one = *m_derived.at(m_order.at(i));
            one.listIndex = qint32(i);
            contacts.append(Contact(one.record));
            m_numberCount += one.record.phoneNumbers().size();
        }
        if (m_listedTwice) {
            for (qsizetype i = m_order.size() - 1; i >= 0; --i)
                m_derived.at(m_order.at(i))->listIndex = qint32(i);
        }
    }

    // Whether the list of the last load was merged into: then its number
    // index is patched rather than built again.
    bool mergedIntoLastList() const { return m_storeOrderHeld; }

    // Only the numbers of records that came or went can change owner: rather
    // than built again, the index of the last load is patched with their
    // owners now, the first in list order (no owner where nobody has it any
    // more).
    void patchNumberIndex(NumberIndex &patch)
    {
        openNumbersOfChanged(patch);
        findOpenOwners(patch);
    }

    // The answers of contactForNumber, in the order it would look: contacts
    // in list order, labels in display order, numbers in store order.
    // Walked backwards, so that the first owner of a number is the last to
    // be written: one hash look-up per number instead of two.
    void buildNumberIndex(NumberIndex &index)
    {
        index.reserve(m_numberCount);
        for (qsizetype i = m_order.size() - 1; i >= 0; --i) {
            const ContactRecord &record = m_derived.at(m_order.at(i))->record;
            numbersOf(record, m_numbers);
            for (auto number = m_numbers.crbegin(); number != m_numbers.crend(); ++number)
                index.insert(number->digits, NumberOwner { record, number->phone });
        }
    }

    // Drops the entries of the records this load did not see.
    void forgetGone()
    {
        if (anyGone())
            std::erase_if(m_cache.byRecord,
                          [load = m_load](const auto &entry) { return entry.second.load != load; });
        m_cache.listSize = m_order.size();
    }

private:
    QStringView sortKeyOf(qsizetype i) const
    {
        const Derived &one = *m_derived.at(i);
        return one.sortKey.isNull() ? one.record.familyNameView() : QStringView(one.sortKey);
    }

    // Whether the record at store index `a` comes before the one at `b` in
    // the list.
    bool listedBefore(qsizetype a, qsizetype b) const
    {
        const int order = sortKeyOf(a).compare(sortKeyOf(b));
        return order < 0 || (order == 0 && a < b);
    }

    bool anyGone() const { return m_records.size() - m_changed.size() < m_previousCount; }

    // Enters each number of the records that came or went without an owner.
    void openNumbersOfChanged(NumberIndex &patch)
    {
        const auto open = [&](const ContactRecord &record) {
            numbersOf(record, m_numbers);
            for (const auto &number : std::as_const(m_numbers))
                patch.insert(number.digits, NumberOwner {});
        };
        for (const Derived *one : std::as_const(m_fresh))
            open(one->record);
        if (anyGone()) {
            for (const auto &[key, one] : m_cache.byRecord) {
                if (one.load != m_load)
                    open(one.record);
            }
        }
    }

    // Gives each open number its first owner in list order. The records
    // that may hold an open number are told apart by their numbers'
    // filter, without reading the records themselves, so that the walk
    // touches little more than the cache's entries. Only those that pass
    // are worked out in full, for the labels in display order. Many open
    // numbers (a whole address book gone) fill the filter, and every record
    // is read.
    void findOpenOwners(NumberIndex &patch)
    {
        qsizetype open = patch.size();
        QVarLengthArray<quint64, 16> openFilters;
        if (open <= 64) {
            for (auto number = patch.cbegin(); number != patch.cend(); ++number)
                openFilters.append(numberFilter(number.key()));
        }
        for (qsizetype i = 0; open > 0 && i < m_order.size(); ++i) {
            const Derived &one = *m_derived.at(m_order.at(i));
            const bool holdsOpen = openFilters.isEmpty()
                || std::any_of(openFilters.cbegin(), openFilters.cend(),
                               [&](quint64 filter) { return (one.numbers & filter) == filter; });
            if (!holdsOpen)
                continue;
            const ContactRecord &record = one.record;
            numbersOf(record, m_numbers);
            for (const auto &number : std::as_const(m_numbers)) {
                const auto owner = patch.find(number.digits);
                if (owner != patch.end() && owner->phone < 0) {
                    *owner = { record, number.phone };
                    --open;
                }
            }
        }
    }

    const QList<ContactRecord> &m_records;
    DerivedCache &m_cache;
    const quint32 m_load;
    const qsizetype m_previousCount; // entries in the cache from the last load
    QList<qsizetype> m_previousOrder; // list position -> store index
    QList<Derived *> m_derived; // in store order
    QList<qsizetype> m_changed; // store indices of the records not in the cache
    QList<Derived *> m_fresh; // the cache entries this load added
    bool m_storeOrderHeld = false;
    bool m_listedTwice = false; // some record is at more than one store index
    QList<qsizetype> m_order; // store indices in list order
    qsizetype m_numberCount = 0;
    // The numbers of a record are worked out again whenever they are needed
    // rather than kept with it, which would hold a list of digit strings
    // for every record loaded.
    RecordNumbers m_numbers;
};

ContactsDataService::Snapshot ContactsDataService::makeSnapshot(const QList<ContactRecord> &records,
                                                                DerivedCache &cache)
{
    SnapshotBuilder load(records, cache);
    load.findCached();
    load.deriveChanged();
    load.sortList();
    Snapshot snapshot;
    load.fillList(snapshot.contacts);
    if (load.mergedIntoLastList()) {
        load.patchNumberIndex(snapshot.numbers);
        snapshot.patch = true;
    } else {
        load.buildNumberIndex(snapshot.numbers);
    }
    load.forgetGone();
    return snapshot;
}

void ContactsDataService::publish(Snapshot snapshot)
{
    if (snapshot.patch) {
        for (auto entry = snapshot.numbers.cbegin(); entry != snapshot.numbers.cend(); ++entry) {
            if (entry->phone < 0)
                m_numberOwners.remove(entry.key());
            else
                m_numberOwners.insert(entry.key(), *entry);
        }
    } else {
        m_numberOwners = std::move(snapshot.numbers);
    }
    m_allContacts = std::move(snapshot.contacts);
    Q_EMIT allContactsChanged();
}

void ContactsDataService::setPermissionError(const ContactStoreManagerError &error)
{
    m_permissionError = error;
    Q_EMIT permissionErrorChanged();
}

ContactNumberMatch ContactsDataService::contactForNumber(const QString &number) const
{
    if (number.isEmpty())
        return {};
    const auto owner = m_numberOwners.constFind(decimalDigits(number));
    if (owner == m_numberOwners.cend())
        return {};
    return { Contact(owner->record), labelText(owner->record.phoneNumbers().at(owner->phone)),
             number };
}

QString ContactsDataService::sortKey(const QString &familyName)
{
    if (isAscii(familyName))
        return familyName;
    const QString decomposed = familyName.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            folded += c;
    }
    return folded.normalized(QString::NormalizationForm_C);
}

QString ContactsDataService::decimalDigits(const QString &text)
{
    // Counted first so that the digits are held at their exact size: the
    // index keeps them for every number, and room for the spaces and signs
    // of "+34 600 100 200" would be a third of each string.
    QString digits(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }),
                   Qt::Uninitialized);
    std::copy_if(text.cbegin(), text.cend(), digits.data(), [](QChar c) { return c.isDigit(); });
    return digits;
}
