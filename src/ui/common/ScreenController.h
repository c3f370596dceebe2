// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class HomeWindowViewModel;
Q_MOC_INCLUDE("viewmodel/HomeWindowViewModel.h")

// What every screen's controller shares: the view model its commands act
// on, given once when the screen makes the controller. The commands do
// nothing while there is none.
class ScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(HomeWindowViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged FINAL)

public:
    explicit ScreenController(QObject *parent = nullptr);

    HomeWindowViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(HomeWindowViewModel *viewModel);

Q_SIGNALS:
    void viewModelChanged();

private:
    QPointer<HomeWindowViewModel> m_viewModel;
};
