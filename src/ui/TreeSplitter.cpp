/*
 * Builds a two-pane horizontal splitter whose left column width is read from the settings file at
 * construction. The width is written back once dragging stops. Each splitterMoved restarts a 500
 * ms single-shot timer, and only its timeout calls saveWidth, so one drag writes the file once.
 */
#include "ui/TreeSplitter.h"

#include "core/Settings.h"

#include <QTimer>

namespace {

const QString windowSection = QStringLiteral("Window");
const QString widthKey = QStringLiteral("ChapterColumn");
constexpr int saveDelayMs = 500;

} // namespace

TreeSplitter::TreeSplitter(QWidget *column, QWidget *pages, SettingsFile settings, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_settings(std::move(settings))
    , m_saveLater(new QTimer(this))
{
    setObjectName(QStringLiteral("TreeSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(4);
    setStyleSheet(QStringLiteral("QSplitter::handle { background: #5f5d5d; }"
                                 "QSplitter::handle:hover { background: #3c9afe; }"));
    column->setMinimumWidth(narrowest);
    addWidget(column);
    addWidget(pages);
    // A wider window widens the pages; the column keeps its width.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    const int remembered = m_settings.load().readInteger(windowSection, widthKey, defaultWidth);
    // A remembered width below narrowest is raised to 180, matching the column's minimum width.
    setSizes({qMax(narrowest, remembered), 1000000});

    // A drag moves the line many times; the file is written once it rests.
    m_saveLater->setSingleShot(true);
    m_saveLater->setInterval(saveDelayMs);
    connect(m_saveLater, &QTimer::timeout, this, &TreeSplitter::saveWidth);
    connect(this, &QSplitter::splitterMoved, m_saveLater, qOverload<>(&QTimer::start));
}

// value(0) gives 0 rather than failing when the splitter holds no widgets.
int TreeSplitter::columnWidth() const { return sizes().value(0); }

void TreeSplitter::saveWidth() { writeIniString(windowSection, widthKey, QString::number(columnWidth()), m_settings); }
