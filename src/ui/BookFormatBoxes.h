#pragma once

// The check boxes of the settings panel that choose the Kindle books a conversion makes beside
// the EPUB: the MOBI and the AZW3.

#include "core/Vars.h"

#include <QWidget>

class QCheckBox;

class BookFormatBoxes : public QWidget {
    Q_OBJECT

public:
    BookFormatBoxes(const TRunPram &run, QWidget *parent);
    // Puts the boxes' choice into run.
    void takeFormats(TRunPram &run) const;

private:
    QCheckBox *m_mobi;
    QCheckBox *m_azw3;
};
