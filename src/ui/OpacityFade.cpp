/*
 * Fades a widget by animating the opacity of a QGraphicsOpacityEffect on it, reusing one that is
 * already installed. fadeOpacity sets the start opacity at once, so no frame shows the old value.
 * Its animation deletes itself when it stops. fadedOpacity reads the same effect and gives 1.0
 * when there is none.
 */
#include "ui/OpacityFade.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace {

QGraphicsOpacityEffect *opacityEffect(QWidget *widget)
{
    // Reusing the effect means repeated fades animate one effect; any other effect the widget had
    // is replaced.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect()))
        return effect;
    auto *effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

} // namespace

QPropertyAnimation *fadeOpacity(QWidget *widget, qreal from, qreal to, int milliseconds, std::function<void()> finished)
{
    QGraphicsOpacityEffect *effect = opacityEffect(widget);
    // Parented to the widget, so a running fade goes away together with the widget.
    auto *animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    if (finished)
        QObject::connect(animation, &QPropertyAnimation::finished, widget, std::move(finished));
    effect->setOpacity(from);
    // The returned pointer is no longer valid after the animation stops, because the animation
    // deletes itself then.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

qreal fadedOpacity(const QWidget *widget)
{
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(widget->graphicsEffect());
    // A widget with no opacity effect counts as fully opaque.
    return effect ? effect->opacity() : 1.0;
}
