#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

// Runs steps one after the other inside the modal run that starts next, each once a modal
// window is up; a failed step ends the run, so a failure never leaves the test waiting.
inline void WhileModal(std::vector<std::function<void()>> steps) {
    auto remaining = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<std::function<void()>>();
    *next = [remaining, next] {
        if (remaining->empty() || !QApplication::activeModalWidget()) {
            if (!remaining->empty())
                QTimer::singleShot(10, *next);
            return;
        }
        const auto step = remaining->front();
        remaining->erase(remaining->begin());
        step();
        if (QTest::currentTestFailed()) {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Rejected);
            return;
        }
        QTimer::singleShot(0, *next);
    };
    QTimer::singleShot(0, *next);
}
