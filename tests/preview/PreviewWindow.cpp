/*
 * Sets up and takes down one window per test: openWindow makes a work folder, settings whose
 * [system] dir points into it, then the window with its startup check off, installs the preview
 * and waits until exposed; closeWindow waits out a busy job, then frees these in reverse order.
 */
#include "PreviewWindow.h"

#include "preview/PreviewHookup.h"
#include "ui/BoxMain.h"
#include "ui/MainWindow.h"

#include <QTest>

PreviewWindowTest::PreviewWindowTest() = default;

PreviewWindowTest::~PreviewWindowTest() = default;

void PreviewWindowTest::openWindow(QSize size)
{
    m_folder = std::make_unique<TempFolder>();
    m_settings = std::make_unique<ScopedSettings>(
        QStringLiteral("[system]\r\ndir=%1/\r\n").arg(m_folder->path()).toUtf8());
    TQuirn_Main::Options options;
    options.startupCheck = false;
    m_window = std::make_unique<TQuirn_Main>(options);
    m_window->resize(size);
    m_preview = installPreview(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void PreviewWindowTest::closeWindow()
{
    if (m_window)
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy(), 60000);
    m_window.reset();
    m_preview = nullptr;
    m_settings.reset();
    m_folder.reset();
}
