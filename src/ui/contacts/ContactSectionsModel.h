// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/Contact.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class HomeWindowViewModel;

// The contacts screen's list as one column of rows: each section's header
// followed by the section's contacts, so that the list view builds only
// the rows on screen. Sections follow the view model's contactsToShow; a
// section lists the contacts filed under its initial, from every contact
// while the search text is empty and from the search's result otherwise.
// A contact filed under several initials is listed in each.
class ContactSectionsModel : public QAbstractListModel
{
    Q_OBJECT

    Q_PROPERTY(HomeWindowViewModel *vm READ vm WRITE setVm NOTIFY vmChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        InitialRole,
        ContactRole,
        ContactIdRole,
    };
    Q_ENUM(Role)

    explicit ContactSectionsModel(QObject *parent = nullptr);

    HomeWindowViewModel *vm() const { return m_vm; }
    void setVm(HomeWindowViewModel *vm);
    int count() const { return int(m_rows.size()); }

    // The row of the header of `initial`, -1 when there is none.
    Q_INVOKABLE int rowOfInitial(const QString &initial) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void vmChanged();
    void countChanged();

private:
    struct Row
    {
        QString initial;
        std::optional<Contact> contact; // none for a header
    };

    void rebuild();

    QPointer<HomeWindowViewModel> m_vm;
    QList<Row> m_rows;
};

// The sections model for QML: a list view's model is any object, and QML
// tools need not know the item-model classes to read this one.
class ContactSections : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(HomeWindowViewModel *vm READ vm WRITE setVm NOTIFY vmChanged)
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ContactSections(QObject *parent = nullptr);

    HomeWindowViewModel *vm() const { return m_model.vm(); }
    void setVm(HomeWindowViewModel *vm) { m_model.setVm(vm); }
    QObject *model() { return &m_model; }
    int count() const { return m_model.count(); }
    const ContactSectionsModel &sections() const { return m_model; }

    Q_INVOKABLE int rowOfInitial(const QString &initial) const
    {
        return m_model.rowOfInitial(initial);
    }

Q_SIGNALS:
    void vmChanged();
    void countChanged();

private:
    ContactSectionsModel m_model;
};
