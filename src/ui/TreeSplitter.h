#pragma once

// The line between the chapter column and the pages: the user drags it to widen the column,
// and the width is kept in the settings file for the next start.

#include "core/SettingsFile.h"

#include <QSplitter>

class QTimer;

class TreeSplitter : public QSplitter {
    Q_OBJECT

public:
    static constexpr int defaultWidth = 265;
    static constexpr int narrowest = 180;

    // column goes on the left at the width the settings file remembers, pages fill the rest.
    TreeSplitter(QWidget *column, QWidget *pages, SettingsFile settings, QWidget *parent);

    int columnWidth() const;

private:
    void saveWidth();

    SettingsFile m_settings;
    QTimer *m_saveLater;
};
