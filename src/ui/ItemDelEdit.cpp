/*
 * Builds an overlay with two centred boxes: a main box with the title edit and four actions, and a
 * hidden confirmation box. An action writes the question, locks the actions and cross-fades to the
 * confirmation box. Confirming checks again whether a workspace job runs, then calls RenameItem,
 * MergeItem or DelItemText with the chapter from SetJO, emits edited and closes. A busy
 * confirmation and either cancel button close without an edit. The web view state taken at
 * construction is restored on close, and the panel deletes itself.
 */
#include "ui/ItemDelEdit.h"

#include "analysis/ChapterEdits.h"
#include "text/TrimTxt.h"
#include "ui/BaseBut.h"
#include "ui/Fade.h"
#include "ui/UiLook.h"
#include "ui/WebGuard.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

constexpr int switchMs = 300;

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(18));
    label->setStyleSheet(QStringLiteral("color: #ffec72; background: transparent;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFDelItem::TFDelItem(Workspace &workspace, const JobRunner &jobs, QWidget *window)
    : AnchoredPanel(window, QMargins(1, 32, 1, 1))
    , m_workspace(workspace)
    , m_jobs(jobs)
    , m_webWasShowing(HideWeb(window))
{
    setObjectName(QStringLiteral("DelItem"));
    // Keeps presses on the overlay from reaching the window below.
    setAttribute(Qt::WA_NoMousePropagation);

    m_Rectangle2 = box(QStringLiteral("Rectangle2"), {453, 163});
    QLabel *title = heading(QStringLiteral("章 节 标 题 编 辑"), m_Rectangle2);
    title->setGeometry(0, 12, 453, 28);
    m_Edit1 = new QLineEdit(m_Rectangle2);
    m_Edit1->setObjectName(QStringLiteral("Edit1"));
    m_Edit1->setFont(uiFont(15));
    // Centres the 297 px edit in the 453 px box at x 78.
    m_Edit1->setGeometry((453 - 297) / 2, 54, 297, 32);
    m_ButEdit = button(QStringLiteral("修改名称"), m_Rectangle2);
    m_Rectangle3 = button(QStringLiteral("合 并 章 节"), m_Rectangle2);
    m_Rectangle4 = button(QStringLiteral("删 除 章 节"), m_Rectangle2);
    m_Rectangle5 = button(QStringLiteral("取    消"), m_Rectangle2);
    const QList<TBaseBut *> actions{m_ButEdit, m_Rectangle3, m_Rectangle4, m_Rectangle5};
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setGeometry(18 + i * 106, 110, 98, 32);
    // Tags 1, 2 and 3 stand for rename, merge and delete; actionButton and m_confirmTag use the
    // same numbers.
    connect(m_ButEdit, &QAbstractButton::clicked, this, [this] { Rectangle3Click(1); });
    connect(m_Rectangle3, &QAbstractButton::clicked, this, [this] { Rectangle3Click(2); });
    connect(m_Rectangle4, &QAbstractButton::clicked, this, [this] { Rectangle3Click(3); });
    connect(m_Rectangle5, &QAbstractButton::clicked, this, &TFDelItem::CloseBox);
    // A chapter without a name would leave an empty entry in the book's table of contents.
    connect(m_Edit1, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ButEdit->setEnabled(!trimBlanks(text).isEmpty()); });

    m_Rectangle6 = box(QStringLiteral("Rectangle6"), {393, 137});
    m_Text6 = heading(QStringLiteral("章节标题编辑"), m_Rectangle6);
    m_Text6->setGeometry(12, 16, 369, 56);
    m_Text6->setWordWrap(true);
    // Plain text keeps a chapter title inside the question from being read as markup.
    m_Text6->setTextFormat(Qt::PlainText);
    m_Rectangle8 = button(QStringLiteral("确   定"), m_Rectangle6);
    m_Rectangle7 = button(QStringLiteral("取    消"), m_Rectangle6);
    m_Rectangle8->setGeometry(60, 88, 120, 32);
    m_Rectangle7->setGeometry(213, 88, 120, 32);
    connect(m_Rectangle8, &QAbstractButton::clicked, this, &TFDelItem::Rectangle8Click);
    connect(m_Rectangle7, &QAbstractButton::clicked, this, &TFDelItem::CloseBox);
    m_Rectangle6->hide();
    // The confirmation box starts hidden at opacity 0, so its fade-in begins from invisible.
    setOpacity(m_Rectangle6, 0.0);

    show();
    raise();
    m_Edit1->setFocus();
}

QWidget *TFDelItem::box(const QString &name, const QSize &size)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { background: #1e1d1d; border-radius: 6px; }").arg(name));
    panel->resize(size);
    return panel;
}

TBaseBut *TFDelItem::button(const QString &caption, QWidget *parent)
{
    auto *control = new TBaseBut(parent, caption);
    control->setColors(QColor(0xff069dc4u), QColor(0xff21ccf8u), 200);
    control->setCaptionPixelSize(14);
    return control;
}

void TFDelItem::SetJO(const QByteArray &Jostr)
{
    // Blank input leaves the chapter and the edit as they are; so does JSON that
    // chapterFromJsonText rejects.
    if (Jostr.trimmed().isEmpty())
        return;
    if (const std::optional<Chapter> chapter = chapterFromJsonText(Jostr)) {
        m_chapter = *chapter;
        m_Edit1->setText(m_chapter.item);
    }
}

QString TFDelItem::question() const { return m_Text6->text(); }

TBaseBut *TFDelItem::actionButton(int tag) const
{
    switch (tag) {
    case 1: return m_ButEdit;
    case 2: return m_Rectangle3;
    case 3: return m_Rectangle4;
    default: return nullptr;
    }
}

void TFDelItem::Rectangle3Click(int tag)
{
    const QString title = trimBlanks(m_Edit1->text()).toString();
    // Only renaming needs a name; merge and delete go ahead with a blank edit.
    if (tag == 1 && title.isEmpty())
        return;
    // Tag 0 marks a running workspace job: the question shows the busy text and confirming only
    // closes.
    m_confirmTag = m_jobs.busy(JobRunner::Role::Workspace) ? 0 : tag;
    switch (m_confirmTag) {
    case 0: m_Text6->setText(busyEditText()); break;
    case 1: m_Text6->setText(QStringLiteral("是否将章节名称修改：") + title + QLatin1Char('?')); break;
    case 2: m_Text6->setText(QStringLiteral("是否与上一章合并 ") + title + QLatin1Char('?')); break;
    default: m_Text6->setText(QStringLiteral("是否彻底删除章节") + title + QLatin1Char('?')); break;
    }
    // The actions stay disabled, because every button of the confirmation box closes the dialog
    // and the main box is never shown again.
    for (TBaseBut *action : {m_ButEdit, m_Rectangle3, m_Rectangle4, m_Rectangle5})
        action->setEnabled(false);
    m_Rectangle6->show();
    m_Rectangle6->raise();
    fadeTo(m_Rectangle2, 0.0, switchMs);
    // When the fade-in ends, the main box is hidden and its opacity reset to 1, so paintEvent no
    // longer draws its shadow.
    connect(fadeTo(m_Rectangle6, 1.0, switchMs), &QAbstractAnimation::finished, this, [this] {
        m_Rectangle2->hide();
        setOpacity(m_Rectangle2, 1.0);
    });
}

void TFDelItem::Rectangle8Click()
{
    // A job may have started since the question was asked.
    if (m_jobs.busy(JobRunner::Role::Workspace))
        m_confirmTag = 0;
    switch (m_confirmTag) {
    case 1: RenameItem(m_workspace, m_chapter, m_Edit1->text()); break;
    case 2: MergeItem(m_workspace, m_chapter); break;
    case 3: DelItemText(m_workspace, m_chapter); break;
    // A busy or unknown tag closes without an edit and without emitting edited.
    default: return CloseBox();
    }
    // edited is emitted only after the workspace call has returned.
    emit edited();
    CloseBox();
}

void TFDelItem::CloseBox()
{
    // hide removes the panel at once, while the deletion waits for the event loop.
    ReShowWeb(parentWidget(), m_webWasShowing);
    deleteLater();
    hide();
}

void TFDelItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1c, 0x1c, 0x1c, 0x96));
    for (QWidget *panel : {m_Rectangle2, m_Rectangle6}) {
        // The shadow uses the panel's current opacity, so it fades together with its box.
        if (panel->isVisible())
            paintSoftShadow(painter, QRectF(panel->geometry()), 6, opacityOf(panel));
    }
}

void TFDelItem::resizeEvent(QResizeEvent *event)
{
    for (QWidget *panel : {m_Rectangle2, m_Rectangle6})
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    AnchoredPanel::resizeEvent(event);
}
