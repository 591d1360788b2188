#pragma once

// The look every widget of the window shares: the interface font, icon pictures and the
// application-wide style of the stock controls.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QApplication;
class QPainter;
class QRectF;
class QWidget;

// Noto Sans CJK SC at the given pixel size; any sans-serif with Chinese glyphs when it is missing.
QFont uiFont(int pixelSize);

// An icon of resources/icons (by base name) drawn in one colour at the given size.
QPixmap iconPixmap(const QString &name, int size, const QColor &color);

// The program icon.
QPixmap appIconPixmap(int size);

// A soft shadow under a box, drawn by the box's parent; strength scales it (the box's opacity).
void paintSoftShadow(QPainter &painter, const QRectF &box, qreal radius, qreal strength = 1.0);

// A plain area filled with one colour; the name keeps the colour from reaching its children.
QWidget *filledArea(const QString &name, const QString &colour, QWidget *parent);

// The style sheet of the panels that open at the window's right over the preview.
QString sidePanelStyle();

// Fonts, palette and the stock controls' style sheet; called once before any window is made.
void applyQuirnLook(QApplication &app);
