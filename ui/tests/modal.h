#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Runs whileOpen on the modal dialog that start() opens, once it is open, and
// closes any dialog still open after five seconds, so that a test fails
// rather than hangs. Returns what start returned.
template <typename Start>
int WithModal(Start start, std::function<void(QWidget*)> whileOpen) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            whileOpen(modal);
        }
    });
    poll.start();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog was left open";
            modal->close();
        }
    });
    guard.start(5000);
    return start();
}

// An answer for the modal dialog of WithModal: a message box, whose text it
// keeps in text before it accepts the box.
inline std::function<void(QWidget*)> AcceptMessageBox(QString& text) {
    return [&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->accept();
    };
}
