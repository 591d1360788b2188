/*
 * Fades a widget through an opacity effect attached to it. The first call makes the effect at full
 * opacity and later calls reuse it, so setOpacity, opacityOf and fadeTo all act on the same value.
 */
#include "ui/Fade.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace {

QGraphicsOpacityEffect *opacityEffect(QWidget *widget)
{
    // If the widget has a graphics effect of another kind, the opacity effect replaces it.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect()))
        return effect;
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(1.0);
    widget->setGraphicsEffect(effect);
    return effect;
}

} // namespace

void setOpacity(QWidget *widget, double opacity) { opacityEffect(widget)->setOpacity(opacity); }

double opacityOf(const QWidget *widget)
{
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(widget->graphicsEffect());
    // A widget that never got the effect counts as fully opaque.
    return effect ? effect->opacity() : 1.0;
}

QPropertyAnimation *fadeTo(QWidget *widget, double target, int durationMs)
{
    QGraphicsOpacityEffect *effect = opacityEffect(widget);
    auto *animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(durationMs);
    animation->setStartValue(effect->opacity());
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}
