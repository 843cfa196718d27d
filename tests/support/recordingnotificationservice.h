/*
 * Replaces the real notification service in model tests and has no effect on any desktop. Each
 * overridden method appends its name to one shared list, so a test can check the order of calls
 * across methods; arguments worth checking go to separate lists or, for startInterval, into the
 * name itself.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Services/inotificationservice.h"

namespace TestSupport {

// Records every call the models make, in order, as readable strings.
class RecordingNotificationService : public Services::INotificationService {
public:
    struct Message {
        QString title;
        QString text;
        QStringList actions; // keys and labels, for a message with buttons
    };

    void sendNotification(const QString& title, const QString& text) override {
        messages.append({title, text, {}});
        calls.append(QStringLiteral("sendNotification"));
    }
    // Recorded as a message like any other, with its buttons.
    void sendActionNotification(const QString& title, const QString& text, const QStringList& actions) override {
        messages.append({title, text, actions});
        // Uses the same name as the plain variant, so in the call list both look alike; the
        // message's actions tell them apart.
        calls.append(QStringLiteral("sendNotification"));
    }
    void blinkInTaskbar() override { calls.append(QStringLiteral("blinkInTaskbar")); }
    void setWindow(QQuickWindow* w) override {
        window = w;
        calls.append(QStringLiteral("setWindow"));
    }
    void raiseWindow() override { calls.append(QStringLiteral("raiseWindow")); }
    void setTrayIconProgress(double progress) override {
        // The call string carries no number; the nth value here belongs to the nth
        // "setTrayIconProgress" since the last clear.
        progressValues.append(progress);
        calls.append(QStringLiteral("setTrayIconProgress"));
    }
    void startInterval(bool enabled) override {
        calls.append(enabled ? QStringLiteral("startInterval(true)") : QStringLiteral("startInterval(false)"));
    }
    void endInterval() override { calls.append(QStringLiteral("endInterval")); }
    void reset() override { calls.append(QStringLiteral("reset")); }

    // Forgets what was recorded but keeps the window pointer, which is state and not a record.
    void clear() {
        calls.clear();
        messages.clear();
        progressValues.clear();
    }

    QStringList calls;
    QList<Message> messages;
    QList<double> progressValues;
    QQuickWindow* window = nullptr;
};

} // namespace TestSupport
