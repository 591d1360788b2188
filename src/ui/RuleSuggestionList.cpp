/*
 * Draws a fixed-width dropdown of rule suggestions over a soft shadow: a header line, then one row
 * per suggestion with its caption on the left and its chapter count on the right. setSuggestions
 * works out both texts once and resizes the widget to the rows. Mouse tracking drives the hover
 * highlight. A tooltip shows the first and last chapter of the row under the pointer, and a
 * left-button release on a row emits chosen with a copy of that suggestion.
 */
#include "ui/RuleSuggestionList.h"

#include "ui/RuleSuggestionOffer.h"
#include "ui/UiLook.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Room for the shadow in pixels: the box starts this far from the left, and the widget is this
// much wider on each side and taller below.
constexpr int shadow = 12;
constexpr int boxWidth = 566;
constexpr int headerHeight = 28;
constexpr int rowHeight = 30;
constexpr int padding = 6;
constexpr int textInset = 14;

const QColor boxFill(0xff3b3a3au);
const QColor hoverFill(0xff4d4b4bu);
const QColor ruleLine(0xff5f5d5du);
const QColor headerText(0xffa9a6a6u);
const QColor captionText(0xfff0f0f0u);
const QColor outcomeText(0xffffc53du);

} // namespace

RuleSuggestionList::RuleSuggestionList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RuleSuggestions"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Starts hidden; setting suggestions does not show it.
    hide();
}

int RuleSuggestionList::shadowMargin() { return shadow; }

void RuleSuggestionList::setSuggestions(const QList<RuleSuggestion> &suggestions, const TTXTPram &inForce)
{
    m_suggestions = suggestions;
    m_captions.clear();
    m_outcomes.clear();
    for (const RuleSuggestion &suggestion : suggestions) {
        m_captions.append(suggestionCaption(suggestion.rules, inForce));
        m_outcomes.append(suggestionOutcome(suggestion.outline));
    }
    m_hovered = -1;
    // The box hangs from the top edge; the shadow needs room at the sides and below only.
    resize(boxWidth + 2 * shadow, headerHeight + int(suggestions.size()) * rowHeight + padding + shadow);
    update();
}

QString RuleSuggestionList::rowText(int row) const { return m_captions.value(row); }

// The box runs from y 0 down to the bottom shadow.
QRect RuleSuggestionList::boxRect() const { return QRect(shadow, 0, boxWidth, height() - shadow); }

QRect RuleSuggestionList::rowRect(int row) const
{
    // Rows start under the header: row 2 spans y 88 to 117.
    return QRect(shadow, headerHeight + row * rowHeight, boxWidth, rowHeight);
}

int RuleSuggestionList::rowAt(const QPoint &point) const
{
    for (int row = 0; row < m_suggestions.size(); ++row) {
        if (rowRect(row).contains(point))
            return row;
    }
    // Points in the header, padding or shadow belong to no row.
    return -1;
}

void RuleSuggestionList::setHovered(int row)
{
    // Mouse tracking reports every move, so only a change of row repaints.
    if (row == m_hovered)
        return;
    m_hovered = row;
    update();
}

bool RuleSuggestionList::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = rowAt(help->pos());
        if (row < 0) {
            QToolTip::hideText();
        } else {
            const OutlineSummary &outline = m_suggestions[row].outline;
            QToolTip::showText(help->globalPos(),
                               outline.firstChapter.trimmed() + QStringLiteral(" … ") + outline.lastChapter.trimmed(),
                               this, rowRect(row));
        }
        // The event is consumed either way. Passing the row's rect makes Qt hide the tip once the
        // pointer leaves that row.
        return true;
    }
    return QWidget::event(event);
}

void RuleSuggestionList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = boxRect();
    // The shadow rectangle is lifted by the shadow size, so no shadow shows above the box that
    // hangs from the top edge.
    paintSoftShadow(painter, box.adjusted(0, -shadow, 0, 0), 4);
    painter.fillRect(box, boxFill);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), ruleLine);

    painter.setFont(uiFont(12));
    painter.setPen(headerText);
    const QRect header(box.left() + textInset, box.top(), box.width() - 2 * textInset, headerHeight);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("这些规则分出的章节更完整"));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("点击应用并重新分析"));

    painter.setFont(uiFont(13));
    for (int row = 0; row < m_suggestions.size(); ++row) {
        const QRect place = rowRect(row);
        if (row == m_hovered)
            painter.fillRect(place.adjusted(padding, 0, -padding, 0), hoverFill);
        const QRect text = place.adjusted(textInset, 0, -textInset, 0);
        painter.setPen(outcomeText);
        const QString outcome = m_outcomes[row];
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, outcome);
        // The caption gets the width the outcome leaves, with 16 px between them, and is elided
        // with an ellipsis when longer.
        const int outcomeWidth = painter.fontMetrics().horizontalAdvance(outcome) + 16;
        painter.setPen(captionText);
        const QRect caption = text.adjusted(0, 0, -outcomeWidth, 0);
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_captions[row], Qt::ElideRight, caption.width()));
    }
}

void RuleSuggestionList::mouseMoveEvent(QMouseEvent *event) { setHovered(rowAt(event->position().toPoint())); }

void RuleSuggestionList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    // Presses are not checked: a left-button release over a row is enough to choose it.
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    // Choosing usually empties the list: the signal gets its own copy.
    const RuleSuggestion suggestion = m_suggestions[row];
    emit chosen(suggestion);
}

// No move event follows the pointer out, so the highlight is cleared here.
void RuleSuggestionList::leaveEvent(QEvent *) { setHovered(-1); }
