#pragma once

// Fades of panels and overlays: the widget's opacity animated linearly through an opacity
// effect that stays on the widget, so a later fade starts where this one ended.


#include <QtGlobal>

#include <functional>

class QPropertyAnimation;
class QWidget;

// Starts the fade and answers the running animation; finished runs when it has ended, unless
// the widget is gone by then.
QPropertyAnimation *fadeOpacity(QWidget *widget, qreal from, qreal to, int milliseconds,
                                std::function<void()> finished = {});
// The widget's current opacity as the fades set it (1 without a fade).
qreal fadedOpacity(const QWidget *widget);
