#include "Platform/windowplacement.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace Platform {

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// `start` moved so that [start, start + length) lies within [low, high); the low end wins.
int clampSpan(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

QRect WindowPlacement::fit(const QRect& frame, const QSize& minimum, const QVector<QRect>& availableAreas) {
    if (availableAreas.isEmpty()) {
        return frame;
    }
    QRect area = availableAreas.first();
    qint64 best = 0;
    for (const QRect& candidate : availableAreas) {
        const qint64 shared = overlap(frame, candidate);
        if (shared > best) {
            best = shared;
            area = candidate;
        }
    }
    const int width = std::max(std::min(frame.width(), area.width()), minimum.width());
    const int height = std::max(std::min(frame.height(), area.height()), minimum.height());
    const int x = clampSpan(frame.x(), width, area.left(), area.left() + area.width());
    const int y = clampSpan(frame.y(), height, area.top(), area.top() + area.height());
    return QRect(x, y, width, height);
}

void WindowPlacement::keepOnScreen(QWindow& window) {
    QVector<QRect> areas;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        areas << screen->availableGeometry();
    }
    // Before the window manager has framed the window the margins are unknown; a title bar of some
    // thirty pixels is assumed so that it stays reachable.
    QMargins margins = window.frameMargins();
    if (margins.isNull()) {
        margins = QMargins(0, 30, 0, 0);
    }
    const QRect frame = window.geometry().marginsAdded(margins);
    const QSize minimum = window.minimumSize().grownBy(margins);
    const QRect fitted = fit(frame, minimum, areas);
    if (fitted != frame) {
        const QRect inner = fitted.marginsRemoved(margins);
        qInfo() << "Moving the window from" << window.geometry() << "to" << inner << "to keep it on a screen";
        window.setGeometry(inner);
    }
}

} // namespace Platform
