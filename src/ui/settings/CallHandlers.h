// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewmodel/CallHandlersModel.h"

#include <QObject>
#include <QtQml/qqml.h>

// Where each kind of call goes, for the settings window's "Calls" tab. A
// list view's model is any object, and QML tools need not know the
// item-model classes to read this one.
class CallHandlers : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QObject *model READ model CONSTANT FINAL)

public:
    explicit CallHandlers(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    QObject *model() { return &m_model; }

    // Looks again at what the desktop has installed and chosen.
    Q_INVOKABLE void refresh() { m_model.refresh(); }

private:
    CallHandlersModel m_model;
};
