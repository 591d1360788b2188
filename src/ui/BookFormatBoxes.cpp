/*
 * Shows a caption and two check boxes, MOBI and AZW3, whose ticks the constructor copies from a
 * TRunPram. takeFormats later writes the current ticks back into a TRunPram the caller passes. The
 * widget keeps no other state, so the caller decides when the choice is read.
 */
#include "ui/BookFormatBoxes.h"

#include "ui/UiLook.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

BookFormatBoxes::BookFormatBoxes(const TRunPram &run, QWidget *parent)
    : QWidget(parent)
    , m_mobi(new QCheckBox(QStringLiteral("MOBI"), this))
    , m_azw3(new QCheckBox(QStringLiteral("AZW3"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The settings panel is light: texts in dark blue as its other captions, and boxes that
    // fill with the panel's blue when ticked.
    setStyleSheet(QStringLiteral("QLabel, QCheckBox { color: #013C66; }"
                                 "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #013C66;"
                                 " background: white; }"
                                 "QCheckBox::indicator:checked { background: #1BA1E2; }"));
    auto *caption = new QLabel(QStringLiteral("同时生成"), this);
    layout->addWidget(caption);
    // Both boxes get the same 12-point UI font and are added in order, so MOBI comes before AZW3
    // after the caption.
    for (QCheckBox *box : {m_mobi, m_azw3}) {
        box->setFont(uiFont(12));
        layout->addWidget(box);
    }
    // The caption is already in the layout, so setting its font after the loop only changes its
    // look.
    caption->setFont(uiFont(12));
    // These object names let the boxes be found with findChild.
    m_mobi->setObjectName(QStringLiteral("MakeMobi"));
    m_azw3->setObjectName(QStringLiteral("MakeAzw3"));
    m_mobi->setChecked(run.MakeMobi);
    m_azw3->setChecked(run.MakeAzw3);
}

void BookFormatBoxes::takeFormats(TRunPram &run) const
{
    // Both flags are overwritten on every call; the rest of run is left as it was.
    run.MakeMobi = m_mobi->isChecked();
    run.MakeAzw3 = m_azw3->isChecked();
}
