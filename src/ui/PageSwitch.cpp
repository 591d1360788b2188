/*
 * Switches which of two pages shows and keeps at most one preview widget on the preview page; the
 * preview can be hidden and shown again without leaving its page.
 */
#include "ui/PageSwitch.h"

#include <QLayout>
#include <QWidget>

PageSwitch::PageSwitch(QWidget *setupPage, QWidget *previewPage)
    : m_setupPage(setupPage)
    , m_previewPage(previewPage)
{
    m_previewPage->hide();
}

void PageSwitch::showPreview(bool shown)
{
    m_setupPage->setVisible(!shown);
    m_previewPage->setVisible(shown);
}

bool PageSwitch::previewShown() const { return m_previewPage->isVisible(); }

void PageSwitch::setPreview(QWidget *preview)
{
    delete m_preview;
    m_preview = preview;
    m_preview->setParent(m_previewPage);
    m_previewPage->layout()->addWidget(m_preview);
}

bool PageSwitch::collapsePreview()
{
    // False when there is no preview, its page is hidden or it is already hidden, so true means
    // this call hid it.
    if (!m_preview || !m_previewPage->isVisible() || !m_preview->isVisible())
        return false;
    m_preview->hide();
    return true;
}

void PageSwitch::restorePreview()
{
    if (m_preview)
        m_preview->show();
}
