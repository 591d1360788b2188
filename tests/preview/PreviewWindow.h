#pragma once

// The base of the browser tests that drive a whole window: each test function gets a shown
// main window with the preview installed, over a private settings file and work folder.

#include "TestSupport.h"

#include <QObject>
#include <QSize>

#include <memory>

class TFrame_Web;
class TQuirn_Main;

class PreviewWindowTest : public QObject {
protected:
    PreviewWindowTest();
    ~PreviewWindowTest() override;

    // For a test's init(): a new window of the given size, shown.
    void openWindow(QSize size);
    // For a test's cleanup(): lets a running job end, then drops the window (unless the test
    // dropped it itself), its settings and its folder.
    void closeWindow();

    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<ScopedSettings> m_settings;
    std::unique_ptr<TQuirn_Main> m_window;
    TFrame_Web *m_preview = nullptr;
};
