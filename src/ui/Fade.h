#pragma once

// Opacity animations of whole widgets (through a QGraphicsOpacityEffect made on first use).

class QPropertyAnimation;
class QWidget;

// Sets the widget's opacity at once.
void setOpacity(QWidget *widget, double opacity);
double opacityOf(const QWidget *widget);

// Starts an opacity animation from the current opacity to target, linear; the animation
// deletes itself when it stops. Continue after it in its finished signal.
QPropertyAnimation *fadeTo(QWidget *widget, double target, int durationMs);
